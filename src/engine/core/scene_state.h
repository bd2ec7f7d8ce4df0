#pragma once

#include <functional>
#include <memory>

// Registers a step that runs whenever a scene ends, after its objects are gone. For static initialisers.
bool AtSceneEnd(std::function<void()> reset);

// Runs those steps; the scene does it.
void ResetSceneState();

// A static value that is made anew whenever a scene ends, so that one process can play many games.
template <class T>
class SceneState {
public:
    SceneState() {
        AtSceneEnd([this] {
            std::destroy_at(&value_);
            std::construct_at(&value_);
        });
    }
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    T value_{};
};
