// What makes the colour network visible: renderer views, the burst at plug points, the effects and the
// opening of target boxes, and the mixing hint.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TubeRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/cables/AttachementPoint.h"
#include "game/colors/ElectroColorConnectorParticleSystemView.h"
#include "game/colors/ElectroColorMeshRendererView.h"
#include "game/colors/ElectroColorSkinnedMeshRendererView.h"
#include "game/colors/ElectroColorTargetAnimationController.h"
#include "game/colors/ElectroColorTargetParticleSystemController.h"
#include "game/colors/ElectroColorsMixerWidget.h"
#include "game/config/AttachementPointsConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/core/events/AttachementPointEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "tests/colors/ColorBoard.h"

namespace colors_test {
namespace {

// Adds a component whose fields must be set before its creation handler runs.
template <class T>
T* AddConfigured(engine::GameObject* object, const std::function<void(T&)>& setup) {
    auto component = std::make_unique<T>();
    setup(*component);
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
    // object owns the component from the next line on, so callers must not delete what they get
    // back.
    T* raw = component.get();
    object->AttachComponent(std::move(component), engine::CallMaskOf<T>());
    return raw;
}

// Binds a default-made configuration of type T, as an installer would.
template <class T>
void BindDefault(Board& board) {
    // The downcast holds because the asset handed in was made as a T. It is stored under the
    // typeid name, whose spelling depends on the compiler, so it should be reached by type and not
    // by a literal name.
    auto* config = static_cast<T*>(board.World().Content().AddAsset(std::make_unique<T>(), typeid(T).name()));
    board.World().Container().Bind<T>(config);
}

// ---- Renderer views -------------------------------------------------------------------------------

TEST(ColorViewsTest, RenderersTakeTheColoursMaterialSharedOrAsTheirOwnCopy) {
    // The tube branch does not read instanced; its false value there only selects the expectations
    // for a shared material.
    struct Case {
        const char* name;
        bool tube;
        bool instanced;
    };
    for (const Case& c : {Case{"mesh, shared", false, false}, Case{"mesh, instanced", false, true},
                          Case{"tube (always shared)", true, false}}) {
        SCOPED_TRACE(c.name);
        Board board;
        ElectroColorConnector* connector = board.Connector("Connector");
        engine::GameObject* object = board.World().World().CreateObject("Shown");
        engine::Renderer* renderer = nullptr;
        // In both branches the renderer goes on first, so it is already on the object when the
        // view's creation handler runs. The view gets its connector and type through the setup
        // step, also ahead of that handler.
        if (c.tube) {
            renderer = object->AddComponent<engine::TubeRenderer>();
            AddConfigured<game::ElectroColorSkinnedMeshRendererView>(object, [&](auto& view) {
                view.attachedConnector = connector;
                view.type = game::ElectroColorType::Output;
            });
        } else {
            renderer = object->AddComponent<engine::MeshRenderer>();
            AddConfigured<game::ElectroColorMeshRendererView>(object, [&](auto& view) {
                view.attachedConnector = connector;
                view.type = game::ElectroColorType::Output;
                view.useInstancedMaterials = c.instanced;
            });
        }
        // Both views are set to the Output type, so the colour's output material is the one to
        // compare with. The pointer is kept so that identity, not just equal content, can be
        // checked.
        const std::shared_ptr<engine::Material> red = board.Color("Red")->output->Shared();
        connector->ApplyColor(board.Color("Red"));
        if (!c.instanced) {
            EXPECT_EQ(renderer->SharedMaterial().get(), red.get());
        } else {
            // Fatal, because the lines below dereference the material.
            ASSERT_NE(renderer->SharedMaterial(), nullptr);
            EXPECT_NE(renderer->SharedMaterial().get(), red.get());
            // The same shader in a different object shows a copy of the red material and not some
            // unrelated one.
            EXPECT_EQ(renderer->SharedMaterial()->Shader(), red->Shader());
            // The write goes to a property that the red material is expected to lack. If the
            // renderer still held the shared object, _Fade would turn up on the colour and on
            // everything else painted with it.
            renderer->SharedMaterial()->SetFloat("_Fade", 0.5f);
            EXPECT_FALSE(red->HasProperty("_Fade")) << "painting one object repainted the colour";
        }
        // A later colour replaces it, whichever way it is held.
        connector->ApplyColor(board.Color("Blue"));
        // An instanced renderer holds another object than the colour does, so the shader is what
        // both ways can be compared by. Pointer identity is checked in addition where the material
        // is shared.
        EXPECT_EQ(renderer->SharedMaterial()->Shader(), board.Color("Blue")->output->Shared()->Shader());
        if (!c.instanced) {
            EXPECT_EQ(renderer->SharedMaterial().get(), board.Color("Blue")->output->Shared().get());
        }
    }
}

// ---- Burst at plug points -------------------------------------------------------------------------

struct PlugPoints {
    // Every burst adds this many particles, so the particle count divided by it gives the number
    // of bursts: 10 particles mean two.
    static constexpr int kBurst = 5;
    Board board;
    ElectroColorConnector* connector = nullptr;
    game::AttachementPoint* socket = nullptr;
    game::AttachementPoint* other = nullptr;
    engine::ParticleSystem* burst = nullptr;
    game::ElectroColorConnectorParticleSystemView* view = nullptr;

    // The connector exists before the socket is configured with it, and the burst object is a
    // child of the socket. The view is handed no pointer to its point, so this placement is what
    // ties it to the socket.
    PlugPoints() {
        BindDefault<game::AttachementPointsConfig>(board);
        engine::World& world = board.World().World();
        engine::GameObject* socketObject = world.CreateObject("Socket");
        connector = socketObject->AddComponent<ElectroColorConnector>();
        socket = AddConfigured<game::AttachementPoint>(socketObject,
                                                       [&](auto& p) { p.assosiatedConnector = connector; });
        // A point without a connector and outside the burst's parents, used to raise reports that
        // the view must ignore.
        other = world.CreateObject("Other")->AddComponent<game::AttachementPoint>();
        engine::GameObject* burstObject = world.CreateObject("Burst", &socketObject->GetTransform());
        burst = AddConfigured<engine::ParticleSystem>(burstObject, [](auto& ps) {
            ps.emission.burstCount = kBurst;
            ps.main.startLifetime = 100.0f;  // every particle of the test stays countable
            // Room for 20 bursts, so the cap cannot hide a surplus burst in cases that expect two
            // at most.
            ps.main.maxParticles = 100;
        });
        // Added last, when the particle system it shares the object with already carries its burst
        // settings.
        view = burstObject->AddComponent<game::ElectroColorConnectorParticleSystemView>();
    }
};

// Reports are raised between frames, then one frame is run. Counting particles before and after
// tells scheduling apart from bursting, and the total at the end shows whether reports of one
// frame were merged.
TEST(ColorViewsTest, PlugAndPullReportsBurstOncePerFrameAndOnlyForTheirOwnPoint) {
    enum Report { AttachedHere, DetachedHere, AttachedElsewhere };
    struct Case {
        const char* name;
        // The outer list holds frames, the inner one the reports raised before that frame runs. An
        // empty inner list is a frame without reports.
        std::vector<std::vector<Report>> frames;
        int bursts;
    };
    const std::vector<Case> cases = {
        {"plugged in", {{AttachedHere}}, 1},
        {"plugged in and pulled out in one frame", {{AttachedHere, DetachedHere}}, 1},
        {"plugged in, pulled out a frame later", {{AttachedHere}, {DetachedHere}}, 2},
        {"another point", {{AttachedElsewhere}}, 0},
        {"quiet frame after a burst", {{DetachedHere}, {}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlugPoints f;
        // One frame passes before the first report, so that first-frame work of the components is
        // not mixed up with the reaction to it.
        f.board.Frame();
        for (const auto& frame : c.frames) {
            // Sampled anew for each frame, because earlier bursts stay alive: in the case with a
            // pull a frame later it is 0 at first and 5 the second time.
            const int before = f.burst->ParticleCount();
            // Becomes true once a report of this frame concerns the socket. It starts false each
            // time, so a quiet frame also proves that the previous frame cleared the schedule.
            bool here = false;
            for (Report report : frame) {
                if (report == AttachedHere) game::AttachementPointEvents::Attached.Raise(f.socket);
                if (report == DetachedHere) game::AttachementPointEvents::Detached.Raise(f.socket);
                if (report == AttachedElsewhere) game::AttachementPointEvents::Attached.Raise(f.other);
                here = here || report != AttachedElsewhere;
            }
            // The reports only schedule; the burst waits for the late step of the frame.
            EXPECT_EQ(f.burst->ParticleCount(), before);
            EXPECT_EQ(f.view->IsTriggerScheduled(), here);
            f.board.Frame();
        }
        // A plug and a pull in one frame must give 5 particles, not 10, while the same two reports
        // in separate frames give 10.
        EXPECT_EQ(f.burst->ParticleCount(), c.bursts * PlugPoints::kBurst);
        EXPECT_FALSE(f.view->IsTriggerScheduled());
    }
}

TEST(ColorViewsTest, TheBurstTakesTheParticleColourOfThePointsConnector) {
    PlugPoints f;
    ElectroColorConfig* red = f.board.Color("Red");
    // The colour is set before it is applied and before the burst, so the particles are born with
    // it. No blending is expected, hence the exact comparison at the end.
    red->particlesColor = engine::Color(1.0f, 0.2f, 0.1f, 1.0f);
    f.connector->ApplyColor(red);
    EXPECT_EQ(f.view->GetCurrentColor(), red);
    game::AttachementPointEvents::Attached.Raise(f.socket);
    f.board.Frame();
    // Fatal, because the loop below would pass without checking anything if no particle had been
    // emitted.
    ASSERT_EQ(f.burst->ParticleCount(), PlugPoints::kBurst);
    for (const engine::Particle& p : f.burst->Particles()) EXPECT_EQ(p.color, red->particlesColor);
}

// ---- Target box effects and opening ---------------------------------------------------------------

constexpr const char* kLid = R"({
  "name": "Lid",
  "components": [
    {"type": "Animator", "parameters": [{"name": "Open", "kind": "Trigger"}],
     "states": [{"name": "Closed"}, {"name": "Open"}],
     "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open"}]}]},
    {"type": "ElectroColorTargetAnimationController"}
  ]
})";

// A segment with a source, a cable and a target box expecting green whose model carries a red, a
// green and a blue effect and an opening lid.
struct TargetBox {
    Board board;
    game::SegmentView* segment = nullptr;
    game::ElectroColorSource* source = nullptr;
    ElectroColorConnector* cable = nullptr;
    game::ElectroColorTarget* target = nullptr;
    std::vector<std::pair<std::string, engine::ParticleSystem*>> effects;
    engine::Animator* lid = nullptr;

    // Built from the top down: the connector, the model and its material are in place before the
    // target is created, and the effects and the lid join the model after it. The segment starts
    // last, once the whole tree stands, and one frame lets it settle.
    explicit TargetBox(bool skipSegmentFinishedAnimation) {
        BindDefault<game::SegmentsConfig>(board);
        engine::World& world = board.World().World();
        engine::GameObject* segmentObject = world.CreateObject("Segment");
        segment = segmentObject->AddComponent<game::SegmentView>();
        source = board.Source("Green");
        cable = board.Connector("Cable");

        engine::GameObject* box = world.CreateObject("Target", &segmentObject->GetTransform());
        board.Connector("Connector", &box->GetTransform());
        engine::GameObject* model = world.CreateObject("Model", &box->GetTransform());
        model->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
            {std::make_shared<engine::Material>("PowerBox")});
        model->AddComponent<game::SkinPowerBoxView>();
        // The target is given only its expected colour and the skip switch. Its connector is a
        // child object created above and is read back later through GetBaseConnector.
        target = AddConfigured<game::ElectroColorTarget>(box, [&](auto& t) {
            t.expectedColor = board.Color("Green");
            t.skipSegmentFinishedAnimation = skipSegmentFinishedAnimation;
        });
        for (const std::string id : {"Red", "Green", "Blue"}) {
            engine::GameObject* effect = world.CreateObject("Effect_" + id, &model->GetTransform());
            // A looping system goes on emitting until it is stopped, so IsEmitting answers whether
            // the effect is playing however many frames have passed.
            auto* particles =
                AddConfigured<engine::ParticleSystem>(effect, [](auto& ps) { ps.main.loop = true; });
            // Capturing id by reference is fine here, because AddConfigured runs the setup before
            // it returns and keeps nothing of it for later.
            AddConfigured<game::ElectroColorTargetParticleSystemController>(
                effect, [&](auto& controller) { controller.assosiatedColor = board.Color(id); });
            effects.emplace_back(id, particles);
        }
        // The template has to be registered before Spawn can find it by name.
        board.World().AddTemplate("Lid", kLid);
        lid = board.World().Spawn("Lid", &model->GetTransform())->GetComponent<engine::Animator>();
        board.StartSegment({cable, target->GetBaseConnector()});
        board.Frame();
    }
    // Links source to cable to target, then runs a frame so the green colour can travel along the
    // chain and the target can react.
    void PlugIn() {
        Board::Plug(source->GetBaseConnector(), cable);
        Board::Plug(cable, target->GetBaseConnector());
        board.Frame();
    }
    // Takes out the source end only. The cable stays in the target, so the box loses its colour
    // because nothing feeds the cable any more.
    void PullOut() {
        Board::Unplug(source->GetBaseConnector(), cable);
        board.Frame();
    }
    // The ids come back in the order the effects were created, Red, Green, Blue, and the tests
    // compare the list with that order in mind.
    std::vector<std::string> Emitting() const {
        std::vector<std::string> ids;
        for (const auto& [id, particles] : effects)
            if (particles->IsEmitting()) ids.push_back(id);
        return ids;
    }
};

// Goes from satisfied to unsatisfied and back, so that an effect which plays just once, or is not
// stopped when the colour goes, would be noticed.
TEST(ColorViewsTest, OnlyTheExpectedColoursEffectPlaysWhileTheBoxIsSatisfied) {
    TargetBox box(false);
    EXPECT_TRUE(box.Emitting().empty());
    box.PlugIn();
    ASSERT_TRUE(box.target->IsTargetAchieved());
    EXPECT_EQ(box.Emitting(), std::vector<std::string>{"Green"});
    box.PullOut();
    ASSERT_FALSE(box.target->IsTargetAchieved());
    EXPECT_TRUE(box.Emitting().empty());
    box.PlugIn();
    EXPECT_EQ(box.Emitting(), std::vector<std::string>{"Green"});
}

TEST(ColorViewsTest, ASolvedSegmentOpensItsBoxesUnlessTheyAreToSkipTheShow) {
    struct Case {
        bool skip;
        const char* state;
        std::vector<std::string> emitting;
    };
    // With the show, the lid ends up open and the green effect plays on. When it is skipped, the
    // lid stays closed and no effect is emitting at the end, although the box has its colour.
    for (const Case& c : {Case{false, "Open", {"Green"}}, Case{true, "Closed", {}}}) {
        SCOPED_TRACE(c.skip ? "skipping the show" : "showing");
        TargetBox box(c.skip);
        box.PlugIn();
        // A further frame after the one in PlugIn, giving a lid that opened too early the time to
        // show it.
        box.board.Frame();
        EXPECT_EQ(box.lid->CurrentStateName(), "Closed") << "a satisfied box alone does not open";
        // This check is what makes the segment notice that its targets are satisfied. The frame
        // after it lets the animator act on the trigger.
        box.segment->CheckAllTargets();
        box.board.Frame();
        EXPECT_EQ(box.lid->CurrentStateName(), c.state);
        EXPECT_EQ(box.Emitting(), c.emitting);
    }
}

// ---- Mixing hint ----------------------------------------------------------------------------------

constexpr const char* kHint = R"({
  "name": "Hint",
  "components": [
    {"type": "CanvasGroup", "alpha": 0.5},
    {"type": "ElectroColorsMixerWidget", "colorImagePairs": [
      {"targetImage": "A", "sourceColor": "Red"}, {"targetImage": "B", "sourceColor": "Blue"}]}
  ],
  "children": [{"name": "A", "components": [{"type": "Image"}]}, {"name": "B", "components": [{"type": "Image"}]}]
})";

TEST(ColorViewsTest, TheMixingHintIsTintedAndShowsFromItsStageOn) {
    struct Case {
        int appearLevel;
        // Stage started (-1: none yet) and the transparency then.
        std::vector<std::pair<int, float>> stages;
    };
    // Stages count from 0 and levels from 1, so level 4 shows from stage 3 on: stage 2 gives 0,
    // stage 3 gives 1. Going back from stage 7 to stage 1 hides the hint again, so visibility is
    // worked out afresh for each stage and not latched.
    const std::vector<Case> cases = {
        {4, {{-1, 0.5f}, {0, 0.0f}, {2, 0.0f}, {3, 1.0f}, {7, 1.0f}, {1, 0.0f}}},
        {1, {{-1, 0.5f}, {0, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("appears at level " + std::to_string(c.appearLevel));
        Board board;
        // The level and both colours are set before the hint is spawned, because the images are
        // checked right after spawning, without a frame in between.
        board.Palette().mixerWidgetAppearLevel = c.appearLevel;
        board.Color("Red")->userInterfaceWidgetColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        board.Color("Blue")->userInterfaceWidgetColor = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
        board.World().AddTemplate("Hint", kHint);
        engine::GameObject* hint = board.World().Spawn("Hint");
        auto& group = *hint->GetComponent<engine::CanvasGroup>();
        EXPECT_EQ(hint->GetTransform().Find("A")->GetGameObject().GetComponent<engine::Image>()->color,
                  board.Color("Red")->userInterfaceWidgetColor);
        EXPECT_EQ(hint->GetTransform().Find("B")->GetGameObject().GetComponent<engine::Image>()->color,
                  board.Color("Blue")->userInterfaceWidgetColor);
        for (const auto& [stage, alpha] : c.stages) {
            // For -1 nothing is raised, so the group must still have the 0.5 written in the
            // template. The other values are expected at once, with no frame between the event and
            // the check.
            if (stage >= 0) game::StagesControllerEvents::StageStarted.Raise(stage);
            EXPECT_EQ(group.alpha, alpha) << "stage " << stage;
        }
        // The frame carries out the destruction before the event is raised once more. There is
        // nothing to expect afterwards: a subscription left behind would call into a destroyed
        // widget.
        engine::Destroy(hint);
        board.Frame();
        game::StagesControllerEvents::StageStarted.Raise(0);  // a destroyed hint no longer listens
    }
}

}  // namespace
}  // namespace colors_test
