#pragma once

#include "engine/core/log.h"
#include "engine/scene/object.h"

// What becomes of a manager that finds another of its kind registered.
enum class SecondCopy { LogAndDestroy, Destroy, Keep };

// A component of which the scene has one, reached through `T::instance`: null until it registers and once it is gone.
template <class T>
class Singleton : public Component {
public:
    static inline T* instance = nullptr;

    ~Singleton() override {
        if (isRegistered_) instance = nullptr;
    }

protected:
    // False for a second copy.
    bool RegisterInstance(SecondCopy secondCopy = SecondCopy::LogAndDestroy) {
        if (!instance) {
            instance = static_cast<T*>(this);
            isRegistered_ = true;
        }
        if (isRegistered_) return true;
        if (secondCopy == SecondCopy::LogAndDestroy) Log::Info("Destroyed Instance");
        if (secondCopy != SecondCopy::Keep) Owner().Destroy();
        return false;
    }

private:
    bool isRegistered_ = false;
};
