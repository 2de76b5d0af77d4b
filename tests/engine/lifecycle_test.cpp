/*
 * Pins down the order and timing of component callbacks, destruction, routines, hierarchy queries
 * and transforms in a scene world. Recorder components append "id.event" entries to the shared
 * gLog while TestWorld runs frames of a chosen length, and the tests then check counts and
 * positions in that log. Destruction takes effect at the end of a frame, so tests call Destroy,
 * run a frame and only then look at the result. The log, the time scale and the Bell event are
 * global and must be reset between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string> gLog;

class Recorder : public engine::Component {
public:
    std::string id = "?";
    engine::GameObject* spawnOnCreate = nullptr;

    void OnCreate() override { gLog.push_back(id + ".create"); }
    void OnEnable() override { gLog.push_back(id + ".enable"); }
    void OnStart() override { gLog.push_back(id + ".start"); }
    void OnUpdate() override { gLog.push_back(id + ".update"); }
    void OnPhysicsStep() override { gLog.push_back(id + ".physics"); }
    void OnAfterUpdate() override { gLog.push_back(id + ".after"); }
    void OnDisable() override { gLog.push_back(id + ".disable"); }
    void OnDestroy() override { gLog.push_back(id + ".destroy"); }
};

// Runs during static initialisation, so templates can name the type in JSON. The id field is
// filled in before OnCreate, as the expected "a.create" entries show.
const auto registration = engine::RegisterComponent<Recorder>("LifecycleRecorder").Field("id", &Recorder::id);

int Count(const std::string& entry) {
    int n = 0;
    // The comparison binds before the addition, so each match adds 1 and each mismatch 0.
    for (const auto& e : gLog) n += e == entry;
    return n;
}

int IndexOf(const std::string& entry) {
    for (std::size_t i = 0; i < gLog.size(); ++i)
        if (gLog[i] == entry) return static_cast<int>(i);
    // An entry that was never logged counts as earlier than any real one, so an order check says
    // something only if its left entry is known to exist.
    return -1;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    testing_support::TestWorld world;
};

TEST_F(LifecycleTest, EveryCreationHandlerOfABatchRunsBeforeAnyFirstFrameHandler) {
    world.AddTemplate("pair", R"({
        "name": "A", "components": [{"type": "LifecycleRecorder", "id": "a"}],
        "children": [{"name": "B", "components": [{"type": "LifecycleRecorder", "id": "b"}]}]
    })");
    world.Spawn("pair");
    // Spawn alone creates and enables, parent before child, each object finishing both calls
    // before the next. Start waits for the first frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    // The frame is as long as one fixed step, so the physics callback runs within it.
    world.Frames(1, 0.02f);
    EXPECT_LT(IndexOf("b.create"), IndexOf("a.start"));
    EXPECT_LT(IndexOf("a.start"), IndexOf("a.update"));
    EXPECT_LT(IndexOf("b.start"), IndexOf("a.update"));
    // Frame order: updates, then the physics step, then after-updates.
    EXPECT_LT(IndexOf("a.update"), IndexOf("a.physics"));
    EXPECT_LT(IndexOf("a.physics"), IndexOf("a.after"));
    EXPECT_EQ(Count("a.start"), 1);
}

TEST_F(LifecycleTest, InactiveObjectsGetNoFrameCallsUntilActivated) {
    world.AddTemplate("sleeper", R"({"name": "S", "active": false,
        "components": [{"type": "LifecycleRecorder", "id": "s"}]})");
    engine::GameObject* object = world.Spawn("sleeper");
    world.Frames(3, 0.02f);
    // An inactive object still gets its creation call, but neither enable nor start.
    EXPECT_EQ(gLog, (std::vector<std::string>{"s.create"}));

    object->SetActive(true);
    world.Frames(1, 0.02f);
    EXPECT_EQ(Count("s.enable"), 1);
    EXPECT_EQ(Count("s.start"), 1);
    EXPECT_EQ(Count("s.update"), 1);

    object->SetActive(false);
    world.Frames(2, 0.02f);
    EXPECT_EQ(Count("s.disable"), 1);
    // Still 1: the two frames after deactivation added no update.
    EXPECT_EQ(Count("s.update"), 1);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    auto* object = world.World().CreateObject("r");
    object->AddComponent<Recorder>()->id = "r";
    // 0.05 s of frames at a 0.02 s fixed step: two steps, the remainder carried over.
    world.Frames(5, 0.01f);
    EXPECT_EQ(Count("r.physics"), 2);
    // With a scale of zero, frames still update components (5 + 10 = 15) but add no game time, so
    // the step count stays at 2.
    engine::Time::SetTimeScale(0.0f);
    world.Frames(10, 0.01f);
    EXPECT_EQ(Count("r.physics"), 2);
    EXPECT_EQ(Count("r.update"), 15);
    // The scale is global and would otherwise freeze game time for later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LifecycleTest, SlowFramesRunSeveralStepsAndAStallDoesNotLaunchTheGame) {
    auto* object = world.World().CreateObject("r");
    object->AddComponent<Recorder>()->id = "r";
    // A second at 15 frames a second: 50 steps of 0.02 s, three or four to a frame.
    for (int i = 0; i < 15; ++i) {
        // A frame holds 3.33 steps. Three steps use 0.06 of its 0.0667 s and the rest carries
        // over, so three frames run 3 + 3 + 4 = 10 steps, and fifteen run 50.
        world.Frames(1, 1.0f / 15.0f);
        const int steps = world.World().PhysicsStepsLastFrame();
        EXPECT_TRUE(steps == 3 || steps == 4) << "frame " << i << ": " << steps;
    }
    EXPECT_EQ(Count("r.physics"), 50);
    // A frame of a whole second runs the most steps a frame may, and the rest is dropped: the next
    // ordinary frame runs one step at most, not a burst.
    world.Frames(1, 1.0f);
    // One second would need 50 steps of 0.02 s; the cap is 8.
    EXPECT_EQ(world.World().PhysicsStepsLastFrame(), 8);
    world.Frames(1, 1.0f / 60.0f);
    // 1/60 s is about 0.0167 s, shorter than a step, so it can complete one only with the help of
    // a small remainder. A kept backlog would show up here as several steps.
    EXPECT_LE(world.World().PhysicsStepsLastFrame(), 1);
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    auto* parent = world.World().CreateObject("parent");
    parent->AddComponent<Recorder>()->id = "p";
    auto* child = world.World().CreateObject("child", &parent->GetTransform());
    child->AddComponent<Recorder>()->id = "c";
    // This frame gets the start and update calls out of the way, so that after the clear the log
    // holds only what destruction causes.
    world.Frames(1, 0.02f);
    gLog.clear();

    engine::Ref<engine::GameObject> ref(child);
    engine::Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(gLog.empty());
    world.Frames(1, 0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Count("p.destroy"), 1);
    // Only the parent was passed to Destroy; the child goes with it.
    EXPECT_EQ(Count("c.destroy"), 1);
    EXPECT_LT(IndexOf("c.disable"), IndexOf("c.destroy"));
    EXPECT_EQ(world.World().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ARefToATransformEmptiesWithItsObject) {
    auto* kept = world.World().CreateObject("kept");
    auto* gone = world.World().CreateObject("gone");
    engine::Ref<engine::Transform> toKept(&kept->GetTransform());
    engine::Ref<engine::Transform> toGone(&gone->GetTransform());
    engine::Destroy(gone);
    // The ref points at the transform, not at the object passed to Destroy, yet it must follow
    // that object's lifetime.
    EXPECT_EQ(toGone.Get(), &gone->GetTransform());  // still there until the frame ends
    world.Frames(1, 0.02f);
    EXPECT_FALSE(toGone);
    EXPECT_EQ(toGone.Get(), nullptr);
    EXPECT_EQ(toKept.Get(), &kept->GetTransform());
}

TEST_F(LifecycleTest, DestroyingTheSameObjectTwiceDestroysItOnce) {
    auto* object = world.World().CreateObject("o");
    object->AddComponent<Recorder>()->id = "o";
    engine::Destroy(object);
    engine::Destroy(object);
    world.Frames(1, 0.02f);
    // Both requests fall in the same frame, and the second must not queue another destruction.
    EXPECT_EQ(Count("o.destroy"), 1);
}

class Blinker : public engine::Component {
public:
    int ticks = 0;
    float firedAt = -1.0f;
    // Counts before it waits, so ticks equals the number of times the routine has run, the first
    // run included.
    engine::Routine Tick() {
        while (true) {
            ++ticks;
            co_await engine::WaitForNextFrame{};
        }
    }
    // Until the wait is over firedAt keeps its initial -1, so a negative value means not fired
    // yet.
    engine::Routine Delayed(float seconds) {
        co_await engine::WaitForSeconds{seconds};
        firedAt = static_cast<float>(engine::Time::TimeSinceStart());
    }
};

TEST_F(LifecycleTest, RoutinesResumeEachFrameAndStopWithTheirOwner) {
    auto* object = world.World().CreateObject("blinker");
    auto* blinker = object->AddComponent<Blinker>();
    blinker->StartRoutine(blinker->Tick());
    EXPECT_EQ(blinker->ticks, 1);  // runs at once up to its first wait
    world.Frames(3, 0.02f);
    // One run at the start plus one resume in each of three frames.
    EXPECT_EQ(blinker->ticks, 4);

    object->SetActive(false);
    world.Frames(2, 0.02f);
    EXPECT_EQ(blinker->ticks, 4);  // stands still while inactive
    object->SetActive(true);
    world.Frames(1, 0.02f);
    // The routine continues from its wait with a single tick; the two frames missed while inactive
    // are not made up.
    EXPECT_EQ(blinker->ticks, 5);

    engine::Destroy(object);
    world.Frames(3, 0.02f);  // no resume of a destroyed owner's routine (would crash under ASan)
    EXPECT_EQ(world.World().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, WaitForSecondsCountsGameTime) {
    auto* blinker = world.World().CreateObject("b")->AddComponent<Blinker>();
    blinker->StartRoutine(blinker->Delayed(0.5f));
    // 24 frames make 0.48 s, just short of the 0.5 s wait; the 25th reaches it.
    world.Frames(24, 0.02f);
    EXPECT_LT(blinker->firedAt, 0.0f);
    world.Frames(1, 0.02f);
    EXPECT_NEAR(blinker->firedAt, 0.5f, 1e-4f);
}

TEST_F(LifecycleTest, HierarchyQueriesRespectActivationAndOrder) {
    world.AddTemplate("tree", R"({
        "name": "Root", "components": [{"type": "LifecycleRecorder", "id": "root"}],
        "children": [
            {"name": "First", "components": [{"type": "LifecycleRecorder", "id": "first"}],
             "children": [{"name": "Deep", "components": [{"type": "LifecycleRecorder", "id": "deep"}]}]},
            {"name": "Off", "active": false, "components": [{"type": "LifecycleRecorder", "id": "off"}]},
            {"name": "Last", "components": [{"type": "LifecycleRecorder", "id": "last"}]}
        ]})");
    engine::GameObject* root = world.Spawn("tree");
    auto ids = [](const std::vector<Recorder*>& list) {
        std::vector<std::string> out;
        for (auto* r : list) out.push_back(r->id);
        return out;
    };
    // Depth-first order: deep comes before its parent's sibling last. Off is inactive and left out
    // unless the argument is true, and then it appears at its place among the siblings.
    EXPECT_EQ(ids(root->GetComponentsInChildren<Recorder>()),
              (std::vector<std::string>{"root", "first", "deep", "last"}));
    EXPECT_EQ(ids(root->GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"root", "first", "deep", "off", "last"}));
    engine::GameObject* deep = &root->GetTransform().Find("First/Deep")->GetGameObject();
    // The search starts at the object itself and goes outward to the root.
    EXPECT_EQ(ids(deep->GetComponentsInParent<Recorder>()),
              (std::vector<std::string>{"deep", "first", "root"}));
    // Find takes a path of names and also reaches inactive children.
    engine::GameObject* off = &root->GetTransform().Find("Off")->GetGameObject();
    EXPECT_EQ(off->GetComponentInParent<Recorder>()->id, "root");  // its own object is inactive
    EXPECT_EQ(off->GetComponentInParent<Recorder>(true)->id, "off");
}

TEST(TransformTest, WorldAndLocalPosesAgree) {
    testing_support::TestWorld world;
    auto* parent = world.World().CreateObject("parent");
    parent->GetTransform().SetLocalPosition({1, 2, 3});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto* child = world.World().CreateObject("child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({0, 0, 1});
    // Yaw 90° turns +Z into +X; scale 2 doubles the offset.
    const engine::Vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);

    child->GetTransform().SetPosition({5, 2, 3});
    // The world offset from the parent is (4, 0, 0). Undoing the yaw turns it into (0, 0, 4), and
    // dividing by the scale of 2 leaves z = 2.
    EXPECT_NEAR(child->GetTransform().LocalPosition().z, 2.0f, 1e-5f);

    // Re-parenting keeps the world pose.
    child->GetTransform().SetParent(nullptr);
    EXPECT_NEAR(child->GetTransform().Position().x, 5.0f, 1e-5f);
    // Without a parent, local and world positions are the same.
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, 5.0f, 1e-5f);

    // Different angle triples can describe one rotation, so the angles that come back are turned
    // into quaternions and compared as rotations.
    for (engine::Vec3 euler : {engine::Vec3(10, 20, 30), engine::Vec3(80, 200, 5), engine::Vec3(0, 359, 0)}) {
        const engine::Vec3 back = engine::ToEulerDegrees(engine::EulerDegrees(euler));
        const engine::Quat a = engine::EulerDegrees(euler), b = engine::EulerDegrees(back);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << euler.x << "," << euler.y << "," << euler.z;
    }
}

// A component that listens without ever unsubscribing; it can raise from its own destruction handler.
struct Bell {
    static inline engine::Event<int> Rung;
};

class Hearer : public engine::Component {
public:
    std::string id = "?";
    bool ringOnDestroy = false;

    void OnCreate() override {
        // Registers both as a method and as a lambda under the same owner, so the tests cover the
        // removal of either form. The handlers read id when called, so it may be assigned after
        // AddComponent.
        Bell::Rung.Add(this, &Hearer::OnRung);
        Bell::Rung.Add(this, [this](int n) { gLog.push_back(id + ".lambda" + std::to_string(n)); });
    }
    void OnDestroy() override {
        if (ringOnDestroy) Bell::Rung.Raise(2);
    }
    void OnRung(int n) { gLog.push_back(id + ".heard" + std::to_string(n)); }
};

class DestroyedSubscriberTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        Bell::Rung.Clear();
    }
    // Runs before the fixture's world member is destroyed, so a Hearer that rings during that
    // teardown finds no handlers.
    void TearDown() override { Bell::Rung.Clear(); }
    Hearer* Add(engine::GameObject* object, const std::string& id) {
        auto* hearer = object->AddComponent<Hearer>();
        hearer->id = id;
        return hearer;
    }
};

TEST_F(DestroyedSubscriberTest, IsNeverCalledOnceDestroyed) {
    struct Case {
        const char* name;
        bool destroyComponentOnly;
    };
    for (const Case& c : {Case{"the object", false}, Case{"the component alone", true}}) {
        SCOPED_TRACE(c.name);
        gLog.clear();
        auto* goes = world.World().CreateObject("goes");
        Hearer* gone = Add(goes, "gone");
        auto* stays = world.World().CreateObject("stays");
        Add(stays, "stays");
        if (c.destroyComponentOnly)
            engine::Destroy(gone);
        else
            engine::Destroy(goes);
        // The raise must come after this frame, since the subscriber exists until the frame ends.
        world.Frames(1, 0.02f);
        Bell::Rung.Raise(1);
        EXPECT_EQ(gLog, (std::vector<std::string>{"stays.heard1", "stays.lambda1"}));
        // The two left are the method and the lambda of stays.
        EXPECT_EQ(Bell::Rung.HandlerCount(), 2);
        engine::Destroy(stays);
        // When only the component was destroyed, its object is still in the world and has to go
        // before the next case.
        if (c.destroyComponentOnly) engine::Destroy(goes);
        world.Frames(1, 0.02f);
        EXPECT_EQ(Bell::Rung.HandlerCount(), 0);
    }
}

TEST_F(DestroyedSubscriberTest, IsNotCalledByALaterDestructionHandlerOfTheSameFrame) {
    // The parent's destruction handler runs first; the child rings from its own, while the parent
    // object still exists.
    auto* parent = world.World().CreateObject("parent");
    Add(parent, "parent");
    auto* child = world.World().CreateObject("child", &parent->GetTransform());
    Add(child, "child")->ringOnDestroy = true;
    engine::Destroy(parent);
    world.Frames(1, 0.02f);
    // The parent has already lost its handlers when the child rings, though both die in the same
    // frame. The child still hears itself, because its own registrations last through its
    // OnDestroy.
    EXPECT_EQ(gLog, (std::vector<std::string>{"child.heard2", "child.lambda2"}));
    EXPECT_EQ(Bell::Rung.HandlerCount(), 0);
}

}  // namespace
