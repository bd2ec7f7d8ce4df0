#pragma once

#include <map>
#include <string>

#include "engine/core/data.h"
#include "engine/core/scene_state.h"

// A reference to a read-only record, written in data as the record's name (null or "" for none).
template <class T>
class Ref {
public:
    Ref(const T* record = nullptr) : record_(record) {}

    operator const T*() const { return record_; }
    const T* operator->() const { return record_; }
    const T& operator*() const { return *record_; }

private:
    const T* record_;
};

// Notes that `reference` names a record which is loaded once `isLoaded` is set.
void ExpectRecord(const DataNode& reference, const bool& isLoaded);

// Fails on the first reference so far to a record that has not been loaded.
void CheckRecordReferences();

// The records of one type, by name. They keep their addresses until the scene ends, and may be referred to before
// they are loaded.
template <class T>
class Records {
public:
    // Loads the file `path` + ".json"; the record's name is the last piece of the path.
    static T& Load(const std::string& path) {
        const DataNode node = DataFolder::Read(path + ".json");
        return Load(NameOf(path), node);
    }

    static T& Load(const std::string& name, const DataNode& node) {
        Slot& slot = Slots()[name];
        if (slot.isLoaded) node.Fail("a record named \"" + name + "\" exists already");
        ReadData(DataValue{node}, slot.record);
        slot.isLoaded = true;
        return slot.record;
    }

    static const T& Refer(const DataNode& reference) {
        Slot& slot = Slots()[reference.text];
        if (!slot.isLoaded) ExpectRecord(reference, slot.isLoaded);
        return slot.record;
    }

private:
    struct Slot {
        T record{};
        bool isLoaded = false;
    };

    static std::map<std::string, Slot>& Slots() {
        static SceneState<std::map<std::string, Slot>> slots;
        return *slots;
    }

    static std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
};

template <class T>
void ReadData(DataValue data, Ref<T>& reference) {
    reference = NamesNothing(data.node) ? nullptr : &Records<T>::Refer(data.node);
}
