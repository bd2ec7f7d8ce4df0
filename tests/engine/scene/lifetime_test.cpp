/*
 * Runs a scene frame by frame and checks when the callbacks of components, their routines, delayed
 * calls and signal listeners run, and what is left once objects are destroyed. Many of the tests
 * add probes that write into one trace shared through the fixture, then compare that trace or
 * count the entries in it. A probe's reaction lets a test destroy, switch or throw from inside a
 * callback, while the scene is still walking its members. The trace lasts for the whole test, so
 * entries from the setup have to be cleared before the part that is compared.
 */
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <tuple>

#include "engine/core/signal.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/singleton.h"
#include "support/scene_test.h"

namespace {

using testing::ElementsAre;
using Trace = std::vector<std::string>;

// Writes down every callback, then does whatever the test has planned for it.
class Probe : public Component {
public:
    // While this is null nothing is written down, but the reaction still runs.
    Trace* trace = nullptr;
    std::function<void(const std::string&)> react;

    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    // Has no end of its own, so it runs until it is stopped or its component's object is
    // deactivated or destroyed. The first tick is noted inside StartRoutine, before any frame has
    // run.
    Routine Tick(float seconds) {
        while (true) {
            Note("tick");
            co_await Seconds(seconds);
        }
    }

    void Note(const std::string& event) {
        if (trace) trace->push_back(event);
        // The reaction goes last because it may destroy this very probe, after which no member may
        // be touched. The event is already in the trace by then, so a reaction can count itself.
        if (react) react(event);
    }
};

struct Manager : Singleton<Manager> {
    bool AwakeMe() { return RegisterInstance(); }
};

// A base of the fixture, so that the trace outlives the scene.
struct Traced {
    Trace trace;
    int Count(const std::string& event) const { return static_cast<int>(std::ranges::count(trace, event)); }
};

struct Lifetime : Traced, SceneTest {
    Probe& AddProbe(Object* parent = nullptr) {
        // The object stays detached until the probe has its trace. Adopted any sooner, it could
        // wake before there was anywhere to note it.
        auto object = Object::CreateDetached("Probe");
        Probe& probe = object->Add<Probe>();
        probe.trace = &trace;
        (parent ? *parent : scene.Root()).Adopt(std::move(object));
        return probe;
    }
};

TEST_F(Lifetime, AFrameRunsItsPhasesInOrderAndDestroysLast) {
    Probe& probe = AddProbe();
    // A millisecond is too short for a fixed step, so "fixed" is absent from this first frame.
    scene.RunFrame(0.001f);
    EXPECT_THAT(trace, ElementsAre("awake", "enable", "start", "update", "late"));

    probe.StartRoutine(probe.Tick(0));
    probe.Invoke(0.01f, [&] { probe.Note("call"); });
    // Destroy only marks the object: it still goes through all the phases of the next frame, and
    // is disabled and destroyed after the late update.
    probe.Owner().Destroy();
    // Drops the first frame's events and the tick that StartRoutine noted at once. The tick
    // expected below is the routine's second.
    trace.clear();
    // Long enough for two fixed steps, and past the 0.01 seconds at which the delayed call falls
    // due.
    scene.RunFrame(0.045f);
    EXPECT_THAT(trace, ElementsAre("fixed", "fixed", "update", "call", "tick", "late", "disable", "destroy"));
}

// An hour passed in as one frame moves the clock on by a third of a second only.
TEST_F(Lifetime, ALongFrameIsCapped) {
    scene.RunFrame(3600);
    EXPECT_NEAR(Time::now, 1.0 / 3, 1e-6);
}

TEST_F(Lifetime, AnObjectCanBeDestroyedFromEachOfItsOwnCallbacks) {
    for (const std::string moment : {"enable", "start", "fixed", "update", "tick", "late", "disable"}) {
        Object& parent = Object::Create("Parent");
        const Handle<Probe> probe = AddProbe(&parent);
        // The sibling shares the parent, so it goes too while the first probe's callback is still
        // running, possibly before its own turn in the same walk.
        const Handle<Probe> sibling = AddProbe(&parent);
        probe->StartRoutine(probe->Tick(0));
        probe->react = [&](const std::string& event) {
            if (event == moment) parent.DestroyNow();
        };
        trace.clear();
        RunFrames(3);
        // Switching off raises "disable", which the plain frames do not, and switching on raises
        // "enable". The handles are asked each time because the probe may be gone already.
        if (probe) probe->SetEnabled(false);
        if (probe) probe->SetEnabled(true);
        RunFrames(1);
        EXPECT_FALSE(probe || sibling) << moment;
        // Both probes write to the same trace, so two entries mean one for each, none skipped and
        // none repeated.
        EXPECT_EQ(Count("destroy"), 2) << moment;
        EXPECT_EQ(scene.ObjectCount() + Scheduler::RoutineCount(), 0) << moment;
    }
}

TEST_F(Lifetime, AHandleDoesNotFindTheNextObjectInItsPlace) {
    const Handle<Object> first = Object::Create("First");
    first->Destroy();
    // Destruction waits for the end of the frame, so the handle still finds the object here.
    EXPECT_TRUE(first);
    RunFrames(1);
    Object::Create("Second");
    EXPECT_FALSE(first);
    // Going through an empty handle throws instead of reaching the object created since.
    EXPECT_THROW(first->Id(), std::logic_error);
}

// What is kept of a group of objects holds while the count stands, so every way in which one comes, goes, switches or
// moves among the others counts, and what changes nothing does not.
TEST_F(Lifetime, CountsTheChangesOfTheHierarchy) {
    Object& parent = Object::Create("Parent");
    Object& first = Object::Create("First", &parent);
    Object& second = Object::Create("Second", &parent);
    // The cases build on one another and must stay in this order. Second can be left at index 0
    // only because the step before put it there, and switching First off again changes nothing
    // only because it is off already.
    const std::vector<std::tuple<std::string, std::function<void()>, bool>> cases{
        {"made", [&] { Object::Create("Third", &parent); }, true},
        {"switched off", [&] { first.SetActive(false); }, true},
        {"switched off again", [&] { first.SetActive(false); }, false},
        {"switched on", [&] { first.SetActive(true); }, true},
        {"moved among its siblings", [&] { second.SetSiblingIndex(0); }, true},
        {"left where it is", [&] { second.SetSiblingIndex(0); }, false},
        {"given to another parent", [&] { second.SetParent(&first); }, true},
        {"moved in place",
         [&] {
             first.SetLocalPosition({3, 4});
         },
         false},
        {"destroyed now", [&] { second.DestroyNow(); }, true},
    };
    for (const auto& [name, change, isCounted] : cases) {
        const std::uint64_t before = Object::HierarchyChanges();
        change();
        // Only whether the count moved is compared, not by how much, so one change may add more
        // than one.
        EXPECT_EQ(Object::HierarchyChanges() != before, isCounted) << name;
    }
}

TEST_F(Lifetime, ARoutineWaitsAndCanStopItself) {
    Probe& probe = AddProbe();
    const RoutineHandle routine = probe.StartRoutine(probe.Tick(0.5f));
    // Called for each event of the probe, and stops the routine from within its own third tick.
    probe.react = [this, routine](const std::string&) {
        if (Count("tick") == 3) routine.Stop();
    };
    // Just short of the half second, so only the tick from the start is there. The next two come
    // at about 0.5 and 1 second, and the rest of the wait adds none.
    Wait(0.45f);
    EXPECT_EQ(Count("tick"), 1);
    Wait(5);
    EXPECT_EQ(Count("tick"), 3);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(Lifetime, DeactivationEndsRoutinesButNotDelayedCalls) {
    Probe& probe = AddProbe();
    probe.StartRoutine(probe.Tick(0.1f));
    probe.InvokeRepeating(1, 2, [&] { probe.Note("call"); });
    // Switched off and on with no frame between: the routine is ended by then and does not resume,
    // which leaves the single tick from its start.
    probe.Owner().SetActive(false);
    probe.Owner().SetActive(true);
    Wait(1.1f);
    probe.Owner().SetActive(false);
    // Calls fall due at 1, 3 and 5 seconds. The first comes within 1.1 seconds, the other two in
    // these 4 seconds while the object is inactive, and the one due at 7 is cancelled.
    Wait(4);
    probe.CancelInvokes();
    Wait(4);
    EXPECT_EQ(Count("tick"), 1);
    EXPECT_EQ(Count("call"), 3);
}

// Each member is updated once in a frame, in the order in which it became active. One that leaves during a walk is
// skipped, and one that comes back goes last, from the next walk on; those that stay keep their order.
TEST_F(Lifetime, MembersThatLeaveAndComeBackDuringAWalkKeepTheOrderOfJoining) {
    struct Round {
        std::map<std::string, std::function<void()>> steps;  // by the member whose update takes them
        Trace updated;
    };
    std::map<std::string, Probe*> probes;
    const auto enable = [&probes](const std::string& name, bool isEnabled) {
        // The probe is looked up when the step is taken, since the rounds are written before any
        // probe exists. The name is copied because the closure outlives the call that made it.
        return [&probes, name, isEnabled] { probes[name]->SetEnabled(isEnabled); };
    };
    const auto both = [](std::function<void()> first, std::function<void()> second) {
        return [first, second] { first(), second(); };
    };
    // In the first round B switches A off and on, so A joins again behind F. D is off when its
    // turn comes, and E brings it back behind A. The order is then B, E, F, A, D, and in the
    // second round F switches A off just before its turn, which leaves B, E, F, D.
    const Round rounds[] = {
        {{{"B", both(enable("A", false), both(enable("D", false), enable("A", true)))},
          {"C", enable("C", false)},
          {"E", enable("D", true)}},
         {"A", "B", "C", "E", "F"}},
        {{{"F", enable("A", false)}}, {"B", "E", "F", "D"}},
        {{{"B", enable("A", true)}}, {"B", "E", "F", "D"}},
        {{}, {"B", "E", "F", "D", "A"}},
    };
    // Null during the first frame, so those updates are not recorded. The reactions hold a
    // reference to this pointer, so setting it gives all six probes the next plan.
    const Round* round = nullptr;
    for (const std::string name : {"A", "B", "C", "D", "E", "F"}) {
        Probe& probe = *(probes[name] = &AddProbe());
        // Only names go into the trace here, written by the reaction, so the probe's own notes are
        // turned off.
        probe.trace = nullptr;
        probe.react = [this, name, &round](const std::string& event) {
            if (event != "update" || !round) return;
            trace.push_back(name);
            if (const auto step = round->steps.find(name); step != round->steps.end()) step->second();
        };
    }
    RunFrames(1);
    for (const Round& each : rounds) {
        round = &each;
        trace.clear();
        RunFrames(1);
        EXPECT_EQ(trace, each.updated);
    }
}

TEST_F(Lifetime, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    const Log::Capture log;
    AddProbe().react = [](const std::string& event) {
        if (event == "update") throw std::runtime_error("broken");
    };
    AddProbe();
    RunFrames(1);
    // The failing probe noted its update before it threw, so the second entry shows that the other
    // probe was still reached.
    EXPECT_EQ(Count("update"), 2);
    EXPECT_THAT(Log::Problems(), ElementsAre("broken"));
}

TEST_F(Lifetime, ListenersMayUnsubscribeSubscribeAndDestroyDuringACall) {
    auto signal = std::make_unique<Signal<int>>();
    Object &a = Object::Create("a"), &b = Object::Create("b"), &c = Object::Create("c"), &d = Object::Create("d");
    // One listener does all of this in the middle of a call. Its own closure has to outlast its
    // unsubscribing and the end of the signal, as it still writes to the trace afterwards.
    signal->Subscribe(&a, [&](int) {
        signal->Unsubscribe(&a);
        signal->Unsubscribe(&b);
        signal->Subscribe(&b, [&](int) { trace.push_back("late"); });
        c.DestroyNow();
        signal.reset();
        trace.push_back("a");
    });
    for (Object* owner : {&b, &c, &d}) signal->Subscribe(owner, [this, owner](int) { trace.push_back(owner->name); });
    (*signal)(1);
    // The old listener of b and the destroyed c are skipped, and the new listener of b is not part
    // of the call under way. Only d is still called, though the signal itself is gone.
    EXPECT_THAT(trace, ElementsAre("a", "d"));
}

TEST(SingletonTest, TheFirstCopyStaysUntilTheSceneEnds) {
    {
        // The scene is a local in an inner block, not the fixture's, so that it ends before the
        // last check.
        Scene scene;
        const Log::Capture log;
        Manager& first = Object::Create("First").Add<Manager>();
        // Held by a handle because this copy is expected to go during the frame, while the first
        // may be a plain reference.
        const Handle<Manager> second = Object::Create("Second").Add<Manager>();
        EXPECT_TRUE(first.AwakeMe());
        EXPECT_FALSE(second->AwakeMe());
        scene.RunFrame(0);
        EXPECT_FALSE(second);
        EXPECT_EQ(Manager::instance, &first);
    }
    EXPECT_EQ(Manager::instance, nullptr);
}

}  // namespace

namespace {

TEST_F(Lifetime, ASiblingMovesToTheIndexItIsGivenAndTheOthersKeepTheirOrder) {
    Object& parent = Make(R"({"children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})");
    const auto names = [&] {
        std::string order;
        for (const Object* child : parent.Children()) order += child->name;
        return order;
    };
    for (const char* moved : {"A", "B", "C", "D"}) {
        // Runs past both ends of the valid indices 0 to 3. Each move starts from the order the
        // last one left, not from ABCD.
        for (int index = -1; index <= 5; ++index) {
            // Taken out and put back at the index, clamped to the places there are.
            std::string expected = names();
            const char name = moved[0];
            expected.erase(expected.find(name), 1);
            // The size is taken after the name is out, so it is 3. From ABCD, B moved to 5 leaves
            // ACD, the index is clamped to 3, and the result is ACDB.
            expected.insert(expected.begin() + std::clamp(index, 0, static_cast<int>(expected.size())), name);

            parent.At(moved).SetSiblingIndex(index);
            EXPECT_EQ(names(), expected) << moved << " to " << index;
            EXPECT_EQ(parent.At(moved).SiblingIndex(), std::clamp(index, 0, 3));
        }
    }
}

}  // namespace
