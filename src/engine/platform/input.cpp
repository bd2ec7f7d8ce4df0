/*
 * Gathers pointer and key input as it arrives and hands it out a frame at a time. Feeding calls
 * append to the fed lists, and BeginFrame turns these into the current lists, which Events,
 * WasPressed and WasKeyPressed read unchanged until the next BeginFrame. Position and IsDown skip
 * this step and show what was fed last.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/scene_state.h"

namespace {

using Kind = Input::Event::Kind;

struct State {
    bool isTouch = false;
    bool hasMoved = false;
    Vec2 position{0, 0};
    std::array<bool, 3> isDown{};
    std::vector<Input::Event> fed;
    std::vector<Input::Event> current;
    std::vector<Key> fedKeys;
    std::vector<Key> currentKeys;
};

SceneState<State> state;

void SetDown(PointerButton button, bool isDown) {
    if (std::exchange(state->isDown[static_cast<int>(button)], isDown) == isDown) return;
    // The event takes the position stored by now, so a press at a new place needs its MoveTo
    // first.
    state->fed.push_back({isDown ? Kind::Press : Kind::Release, state->position, button});
}

}  // namespace

bool Input::IsTouch() {
    return state->isTouch;
}

bool Input::HasPointer() {
    // A tap pressed and released before one BeginFrame is no longer down, but WasPressed still
    // gives it a pointer for that frame.
    return state->isTouch ? IsDown() || WasPressed() : state->hasMoved;
}

Vec2 Input::Position() {
    return state->position;
}

bool Input::IsDown(PointerButton button) {
    return state->isDown[static_cast<int>(button)];
}

bool Input::WasPressed(PointerButton button) {
    return std::ranges::any_of(
        state->current, [button](const Event& event) { return event.kind == Kind::Press && event.button == button; });
}

const std::vector<Input::Event>& Input::Events() {
    return state->current;
}

bool Input::WasKeyPressed(Key key) {
    return std::ranges::count(state->currentKeys, key) > 0;
}

void Input::SetTouch(bool isTouch) {
    state->isTouch = isTouch;
}

// A mouse reports many moves a frame; only the last of a series matters.
void Input::MoveTo(Vec2 position) {
    state->position = position;
    state->hasMoved = true;
    // Looks at the last event alone, so move, move, press, move becomes move, press, move, and the
    // press keeps its place between them.
    if (!state->fed.empty() && state->fed.back().kind == Kind::Move) state->fed.pop_back();
    state->fed.push_back({Kind::Move, position});
}

void Input::Press(PointerButton button) {
    SetDown(button, true);
}

void Input::Release(PointerButton button) {
    SetDown(button, false);
}

void Input::Scroll(float notches) {
    state->fed.push_back({.kind = Kind::Scroll, .position = state->position, .scroll = notches});
}

void Input::PressKey(Key key) {
    state->fedKeys.push_back(key);
}

void Input::BeginFrame() {
    // Swapping lets both lists keep their capacity; the clear then drops the events of the frame
    // before.
    state->current.swap(state->fed);
    state->fed.clear();
    state->currentKeys.swap(state->fedKeys);
    state->fedKeys.clear();
}
