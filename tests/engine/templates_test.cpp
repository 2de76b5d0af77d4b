/*
 * Turns templates written as JSON into live objects and checks nesting, overrides, path
 * references, injection, world pose and the errors raised for bad content. A few small types are
 * registered with the engine during static initialisation, and the fixture adds templates built
 * from them to a new world for each test. A test then spawns by template id and reads the result
 * back through transform paths. The shared tuning asset is added and bound before a spawn, because
 * templates name it by id and plugs receive it by injection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/container/Installer.h"
#include "engine/content/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace {

enum class Size { Short, Medium, Long };

class TuningConfig : public engine::Asset {
public:
    float speed = 1.5f;
    int count = 3;
};

class Socket : public engine::Component {
public:
    std::string colour = "none";
    Size size = Size::Short;
};

// Gathers the kinds of reference a template can fill: a component, an object, an asset and a list.
// The field's type decides what a path yields: "In" gives the Socket component for target, but the
// object itself for partner.
class Plug : public engine::Component {
public:
    Socket* target = nullptr;
    engine::GameObject* partner = nullptr;
    TuningConfig* tuning = nullptr;
    // Registered through Inject and not through Field, so its value comes from the container
    // binding and not from template content.
    TuningConfig* _injected = nullptr;
    // A copy taken in OnCreate. Comparing it with the bound asset tells injection before the
    // handler from injection after it, which _injected alone could not show.
    TuningConfig* seenAtCreation = nullptr;
    std::vector<int> steps;
    void OnCreate() override { seenAtCreation = _injected; }
};

// The lambda is called on the spot, and its result only gives static initialisation a variable to
// fill. Objects in one source file initialise in order of declaration, so the names of Size are
// registered before the socket's size field that uses them.
const bool sizeNames = [] {
    engine::RegisterEnum<Size>("Size",
                               {{"Short", Size::Short}, {"Medium", Size::Medium}, {"Long", Size::Long}});
    return true;
}();
// "TestTuningConfig" names the type. Templates refer to an instance by its own id, which is
// "Tuning" in the fixture.
const auto tuningRegistration = engine::RegisterAsset<TuningConfig>("TestTuningConfig")
                                    .Field("speed", &TuningConfig::speed)
                                    .Field("count", &TuningConfig::count);
const auto socketRegistration = engine::RegisterComponent<Socket>("TestSocket")
                                    .Field("colour", &Socket::colour)
                                    .Field("size", &Socket::size);
const auto plugRegistration = engine::RegisterComponent<Plug>("TestPlug")
                                  .Field("target", &Plug::target)
                                  .Field("partner", &Plug::partner)
                                  .Field("tuning", &Plug::tuning)
                                  .Field("steps", &Plug::steps)
                                  .Inject(&Plug::_injected, "_injected");

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto tuning = std::make_unique<TuningConfig>();
        tuning->speed = 4.0f;
        // The content store takes the asset over, and the raw pointer is kept so that tests can
        // check identity, not just equal values.
        config = static_cast<TuningConfig*>(world.Content().AddAsset(std::move(tuning), "Tuning"));
        world.Container().Bind<TuningConfig>(config);

        // Size is left out on purpose of the values given here, so a socket without an override
        // keeps the member's default, Short. The left box relies on this.
        world.AddTemplate("parts/Socket",
                          R"({"name": "Socket", "components": [{"type": "TestSocket", "colour": "red"}]})");
        // A box with a socket inside and a plug that points at it by path.
        world.AddTemplate("parts/Box", R"({
            "name": "Box",
            "children": [
                {"template": "parts/Socket", "name": "In", "position": [0, 1, 0]},
                {"name": "Plug", "components": [{"type": "TestPlug", "target": "In", "partner": "In", "steps": [1, 2]}]}
            ]})");
        // A board with two boxes: overrides reach into nested instances, and a path written here resolves
        // from the board's root.
        world.AddTemplate("boards/Board", R"({
            "name": "Board",
            "children": [
                {"template": "parts/Box", "name": "Left", "position": [-2, 0, 0]},
                {"template": "parts/Box", "name": "Right", "position": [2, 0, 0],
                 "set": {
                     "In": {"TestSocket": {"colour": "blue", "size": "Long"}},
                     "Plug": {"TestPlug": {"target": "Left/In", "tuning": "Tuning"}}
                 }}
            ]})");
    }

    testing_support::TestWorld world;
    TuningConfig* config = nullptr;
};

// Only the right box has overrides. Its plug's target is replaced by "Left/In", while its partner
// keeps the path written in the box, so one component mixes references resolved from two different
// roots.
TEST_F(TemplateTest, NestedInstancesWithOverrides) {
    engine::GameObject* board = world.Spawn("boards/Board");
    auto& root = board->GetTransform();
    auto* leftSocket = root.Find("Left/In")->GetGameObject().GetComponent<Socket>();
    auto* rightSocket = root.Find("Right/In")->GetGameObject().GetComponent<Socket>();
    EXPECT_EQ(leftSocket->colour, "red");
    EXPECT_EQ(leftSocket->size, Size::Short);
    EXPECT_EQ(rightSocket->colour, "blue");
    EXPECT_EQ(rightSocket->size, Size::Long);
    // Positions add up through the nesting: the box at (2, 0, 0) plus its socket at (0, 1, 0)
    // gives (2, 1, 0).
    EXPECT_FLOAT_EQ(root.Find("Right/In")->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(root.Find("Right/In")->Position().y, 1.0f);

    auto* leftPlug = root.Find("Left/Plug")->GetGameObject().GetComponent<Plug>();
    auto* rightPlug = root.Find("Right/Plug")->GetGameObject().GetComponent<Plug>();
    // The box's own reference resolves inside its own instance...
    EXPECT_EQ(leftPlug->target, leftSocket);
    EXPECT_EQ(leftPlug->partner, &leftSocket->GetGameObject());
    // ...and the board's override resolves from the board.
    EXPECT_EQ(rightPlug->target, leftSocket);
    EXPECT_EQ(rightPlug->partner, &rightSocket->GetGameObject());
    EXPECT_EQ(rightPlug->tuning, config);
    // An override belongs to one instance: the tuning set on the right plug must not reach the
    // left one or the shared box template.
    EXPECT_EQ(leftPlug->tuning, nullptr);
    EXPECT_EQ(leftPlug->steps, (std::vector<int>{1, 2}));
}

// Spawns one board at the start and another 120 frames later, so injection is checked for late
// arrivals too.
TEST_F(TemplateTest, EveryReceiverHoldsTheOneBoundInstanceBeforeItsHandlersRun) {
    engine::GameObject* first = world.Spawn("boards/Board");
    world.Frames(120);
    engine::GameObject* later = world.Spawn("boards/Board");
    std::vector<Plug*> plugs = first->GetComponentsInChildren<Plug>();
    auto more = later->GetComponentsInChildren<Plug>();
    plugs.insert(plugs.end(), more.begin(), more.end());
    // Two boards with two boxes each make four plugs. Without this check, an empty list would let
    // the loop below pass without testing anything.
    ASSERT_EQ(plugs.size(), 4u);
    for (Plug* plug : plugs) {
        EXPECT_EQ(plug->_injected, config);
        EXPECT_EQ(plug->seenAtCreation, config);
    }
}

TEST_F(TemplateTest, WorldPoseOnInstantiate) {
    engine::GameObject* parent = world.World().CreateObject("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    // The pose passed in is in world space even though a parent is given. With the parent at x =
    // 10 and a requested x of 1, the local x has to be 1 - 10 = -9.
    engine::GameObject* box = engine::Instantiate("parts/Box", &parent->GetTransform(), {1, 2, 3},
                                                  engine::EulerDegrees({0, 90, 0}));
    EXPECT_EQ(box->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_NEAR(box->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(box->GetTransform().LocalPosition().x, -9.0f, 1e-5f);
}

// Content faults: each gives one message naming the file and the place inside it.
struct ErrorCase {
    const char* name;
    const char* json;
    // Compared in full, so it must spell out each key and list index from the template's root.
    const char* expectedPointer;
    // Only searched for inside the message, so the wording around it may change freely.
    const char* expectedText;
};

// An empty key under "set" addresses the root of the nested instance. It adds an empty step to the
// pointer, hence the double slash in "/children/0/set//TestPlug". Some cases nest parts/Box or
// parts/Socket and so depend on the templates added by SetUp.
const ErrorCase kErrorCases[] = {
    {"unknown component type", R"({"components": [{"type": "NoSuchThing"}]})", "/components/0/type",
     "unknown component type \"NoSuchThing\""},
    {"unknown field", R"({"components": [{"type": "TestSocket", "colur": "red"}]})", "/components/0/colur",
     "unknown field \"colur\" of TestSocket"},
    {"wrong kind of value", R"({"components": [{"type": "TestSocket", "colour": 3}]})",
     "/components/0/colour", "expected a text"},
    {"bad enum name", R"({"components": [{"type": "TestSocket", "size": "Huge"}]})", "/components/0/size",
     "\"Huge\" is not a Size"},
    {"unresolved object reference", R"({"components": [{"type": "TestPlug", "target": "Nowhere"}]})",
     "/components/0/target", "no object at path \"Nowhere\""},
    {"reference to an object without that component",
     R"({"name": "R", "children": [{"name": "Empty"}], "components": [{"type": "TestPlug", "target": "Empty"}]})",
     "/components/0/target", "has no component"},
    {"unknown asset id", R"({"components": [{"type": "TestPlug", "tuning": "Nope"}]})",
     "/components/0/tuning", "no configuration asset with id \"Nope\""},
    {"missing template", R"({"children": [{"template": "parts/Missing"}]})", "/children/0/template",
     "no template \"parts/Missing\""},
    {"override of a missing child",
     R"({"children": [{"template": "parts/Box", "set": {"Ghost": {"active": false}}}]})",
     "/children/0/set/Ghost", "no object \"Ghost\""},
    {"override of a missing component",
     R"({"children": [{"template": "parts/Socket", "set": {"": {"TestPlug": {"steps": []}}}}]})",
     "/children/0/set//TestPlug", "has no TestPlug"},
    {"bad vector", R"({"position": [1, 2]})", "/position", "expected a list of 3 numbers"},
    {"unknown layer", R"({"layer": "Lava"})", "/layer", "unknown layer \"Lava\""},
    {"unknown object key", R"({"childs": []})", "/childs", "unknown key \"childs\""},
};

TEST_F(TemplateTest, ContentErrorsNameFileAndPlace) {
    for (const auto& c : kErrorCases) {
        SCOPED_TRACE(c.name);
        // Each case reuses the same id, so adding a template has to replace the one before it.
        world.AddTemplate("bad/Case", c.json);
        // Taken before the spawn, as the objects made before the fault is found must be gone again
        // afterwards.
        const std::size_t before = world.World().ObjectCount();
        try {
            world.Spawn("bad/Case");
            // Reached only when Spawn returns normally. It records a failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            // The file is derived from the id: "bad/Case" becomes "templates/bad/Case.json".
            EXPECT_EQ(e.Where().file, "templates/bad/Case.json");
            EXPECT_EQ(e.Where().pointer, c.expectedPointer);
            EXPECT_NE(std::string(e.what()).find(c.expectedText), std::string::npos) << e.what();
        }
        // A failed instantiation leaves nothing behind.
        EXPECT_EQ(world.World().ObjectCount(), before);
    }
}

// The loop takes two steps, A to B and back to A, so comparing a template only with its direct
// child would miss it. Both are added outside the try block: adding them has to succeed, and the
// error is due when one is spawned.
TEST_F(TemplateTest, ATemplateThatContainsItselfIsAnError) {
    world.AddTemplate("loop/A", R"({"children": [{"template": "loop/B"}]})");
    world.AddTemplate("loop/B", R"({"children": [{"template": "loop/A"}]})");
    try {
        world.Spawn("loop/A");
        ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("contains an instance of itself"), std::string::npos)
            << e.what();
    }
}

}  // namespace
