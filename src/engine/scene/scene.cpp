/*
 * Owns the object tree and drives each frame in a fixed order. RunFrame advances the clock,
 * dispatches the pointer, catches up on fixed steps, then runs starts, updates, scheduled work,
 * tweens and late phases. Objects doomed along the way are destroyed at the end, so the phases
 * before it can finish their walks.
 */
#include "engine/scene/scene.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/scene_state.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/scene/object_file.h"
#include "engine/scene/phases.h"
#include "engine/scene/scheduler.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"

namespace {

Scene* current = nullptr;

void ResetClock() {
    Time::now = 0;
    Time::deltaTime = Time::stepFraction = 0;
    Time::scale = 1;
    Time::frameCount = Time::fixedStepCount = 0;
}

}  // namespace

Scene::Scene() {
    if (current) throw std::logic_error("A scene exists already");
    current = this;
    ResetClock();
    root_ = Object::CreateDetached("");
    root_->isActive_ = true;
}

Scene::~Scene() {
    Log::Guarded([this] { root_->Retire(); });
    retired_.clear();
    root_.reset();
    // Shared state is reset only after the objects are gone, and current is cleared last, so code
    // run during teardown can still reach both.
    ResetSceneState();
    current = nullptr;
}

Scene& Scene::Current() {
    if (!current) throw std::logic_error("There is no scene");
    return *current;
}

void Scene::Load(std::string_view path) {
    root_->Adopt(BuildObject(ReadObjectFile(path)));
}

Object* Scene::Find(std::string_view name) {
    Object* found = nullptr;
    root_->Walk([&](Object& object) {
        if (!found && object.name == name) found = &object;
    });
    return found;
}

int Scene::ObjectCount() {
    // Starts at -1 to leave out the root.
    int count = -1;
    root_->Walk([&count](Object&) { ++count; });
    return count;
}

void Scene::RunFrame(float seconds) {
    Input::BeginFrame();
    ++Time::frameCount;
    // Clamped before scaling, so one long stall does not bring on a flood of fixed steps.
    Time::deltaTime = std::clamp(seconds, 0.0f, Time::kLongestFrame) * Time::scale;
    Time::now += Time::deltaTime;
    Pointer::Dispatch();
    RunFixedSteps();
    Phases::RunStarts();
    Phases::Run(Hook::Update);
    Scheduler::RunDueCalls();
    Scheduler::ResumeDueRoutines();
    Tween::AdvanceAll(Time::deltaTime);
    Phases::Run(Hook::Animate);
    Phases::Run(Hook::LateUpdate);
    DestroyDoomed();
}

void Scene::RunFixedSteps() {
    const double frameTime = Time::now;
    // Fixed steps see their own time and delta; the frame's values are put back afterwards.
    const float frameDelta = std::exchange(Time::deltaTime, Time::kFixedStep);
    while (fixedTime_ + Time::kFixedStep <= frameTime) {
        Time::now = fixedTime_ += Time::kFixedStep;
        ++Time::fixedStepCount;
        Phases::Run(Hook::FixedUpdate);
        Physics::Step();
    }
    Time::now = frameTime;
    Time::deltaTime = frameDelta;
    // The part of a step left over, used to draw glides. If a step were 0.02, a first frame at
    // 0.05 would run two steps and leave 0.5.
    Time::stepFraction = static_cast<float>(frameTime - fixedTime_) / Time::kFixedStep;
}

void Scene::DestroyDoomed() {
    // Goes by index and rereads the size, since destroying one object may doom others.
    for (std::size_t i = 0; i < doomed_.size(); ++i) {
        if (Object* object = doomed_[i]) Log::Guarded([object] { object->DestroyNow(); });
    }
    doomed_.clear();
    retired_.clear();
}
