// The shipped game, headless: every target box of the boards it spawns wears the model of its shape for
// the selected power-box skin, painted with its expected colour's material for that skin, so the player
// sees which colour each target wants; buying and selecting a skin repaints the board, a new spawn
// keeps the selection, and cables follow the selected cable skin.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/cables/CableView.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/colors/SkinPowerBoxView.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/economy/SkinsController.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/platform/CrashReporter.h"
#include "game/platform/LocalPublisherBridge.h"

namespace economy_test {
namespace {

using game::ElectroColorTarget;
using game::SkinPowerBoxView;
using game::SkinsController;

class QuietCrashReporter final : public game::CrashReporter {
public:
    void SetDebugMode(bool) override {}
    void Initialize(const std::string&) override {}
    void EnableExceptionHandler() override {}
};

class ShippedSkins : public ::testing::Test {
protected:
    ShippedSkins() {
        engine::Log::SetConsoleEnabled(false);
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (engine::IsProblem(level)) complaints.emplace_back(text);
        });
        game::PublisherBridge::SetCurrent(&_bridge);
        game::CrashReporter::SetCurrent(&_crash);
    }
    ~ShippedSkins() override {
        _engine.reset();
        game::PublisherBridge::SetCurrent(nullptr);
        game::CrashReporter::SetCurrent(nullptr);
        engine::Log::RemoveSink(_sink);
        engine::Log::SetConsoleEnabled(true);
    }

    // "Main" with these stored values, played until its first boards are on the stage.
    void Play(const std::map<std::string, int>& stored = {}) {
        engine::EngineOptions options;
        options.inMemorySettings = true;
        _engine = std::make_unique<engine::Engine>(options);
        for (const auto& [key, value] : stored) _engine->Settings().SetInt(key, value);
        _engine->LoadSceneNow("Main");
        for (int i = 0; i < 120 && Targets().empty(); ++i) _engine->RunFrames(1);
        _engine->RunFrames(2);
        ASSERT_FALSE(Targets().empty()) << "the first stage spawned no target box";
    }

    template <class T>
    std::vector<T*> All() const {
        return _engine->GetWorld().FindAll<T>(true);
    }
    std::vector<ElectroColorTarget*> Targets() const { return All<ElectroColorTarget>(); }
    SkinsController& Skins() const { return *All<SkinsController>().at(0); }

    // Each target shows one model, of its shape, for `skinId` (`modelSkinId` when the skin has no
    // model of its own and the shape's default one stands in), and every slot of it wears the expected
    // colour's material of that skin with the glow centred on the model's marker.
    void ExpectEveryTargetWears(int skinId, int modelSkinId) const {
        for (ElectroColorTarget* target : Targets()) {
            const std::string where = target->GetGameObject().Path();
            SCOPED_TRACE(where);
            ASSERT_NE(target->expectedColor, nullptr);
            const std::vector<SkinPowerBoxView*> models =
                target->GetGameObject().GetComponentsInChildren<SkinPowerBoxView>(true);
            ASSERT_EQ(models.size(), 1u) << "the model it replaced is gone";
            SkinPowerBoxView* model = models.front();
            EXPECT_EQ(model, target->GetBoxSkinObject());
            EXPECT_EQ(model->type, target->type);
            EXPECT_EQ(model->skinId, modelSkinId);
            EXPECT_EQ(model->GetTransform().Parent()->GetGameObject().Name(), "Model");
            ASSERT_FALSE(model->defaultMaterialSlots.empty());
            for (const game::ElectroMaterialSlots& slot : model->defaultMaterialSlots) {
                ASSERT_NE(slot.meshRenderer, nullptr);
                engine::MaterialAsset* wanted =
                    target->expectedColor->GetMaterialForPowerBox(skinId, slot.configIndex);
                ASSERT_NE(wanted, nullptr);
                engine::Material* painted = slot.meshRenderer->GetMaterial(slot.materialIndex);
                ASSERT_NE(painted, nullptr);
                EXPECT_EQ(painted->Name(), wanted->Id()) << "slot " << slot.configIndex;
                EXPECT_EQ(painted->MainColor(), wanted->Shared()->MainColor());
                EXPECT_EQ(painted->GetVector("_Pos"), engine::Vec4(model->GlowWorldPosition(), 0.0f));
                EXPECT_EQ(painted->GetFloat("_Animate", -1.0f), 0.0f);
            }
        }
    }

    engine::Engine& Game() { return *_engine; }

    std::vector<std::string> complaints;

private:
    game::LocalPublisherBridge _bridge{":memory:"};
    QuietCrashReporter _crash;
    std::unique_ptr<engine::Engine> _engine;
    int _sink = -1;
};

TEST_F(ShippedSkins, AFirstRunPaintsEveryTargetInItsExpectedColour) {
    Play();
    ExpectEveryTargetWears(0, 0);
    // Targets of different colours look different: the colour is on the box, not a shared grey.
    std::map<std::string, engine::Color> seen;
    for (ElectroColorTarget* target : Targets()) {
        const engine::Renderer* body =
            target->GetBoxSkinObject()->GetGameObject().GetComponent<engine::Renderer>();
        seen[target->expectedColor->Id()] = body->SharedMaterial(0)->MainColor();
    }
    for (const auto& [id, color] : seen)
        for (const auto& [otherId, otherColor] : seen)
            if (id != otherId) {
                EXPECT_NE(color, otherColor) << id << " and " << otherId;
            }
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(ShippedSkins, BuyingAndSelectingPowerBoxSkinsRepaintsTheBoardAndANewSpawnKeepsIt) {
    Play();
    SkinsController& skins = Skins();
    skins.UnlockNextPowerBoxSkin();
    ExpectEveryTargetWears(0, 0);  // a purchase alone changes nothing on the board

    skins.SelectPowerBoxSkin(1);
    Game().RunFrames(1);
    ExpectEveryTargetWears(1, 1);

    // The stage's boards again, as a restart spawns them: the new boxes take the selection.
    auto& segments = *All<game::SegmentsController>().at(0);
    auto& stages = *All<game::StagesController>().at(0);
    segments.OnStageSpawnRequested(stages.GetCurrentStageId(), stages.GetCurrentStageConfig());
    Game().RunFrames(2);
    ExpectEveryTargetWears(1, 1);

    // A skin with no model of its own puts its materials on each shape's default model.
    skins.UnlockNextPowerBoxSkin();
    skins.SelectPowerBoxSkin(2);
    Game().RunFrames(1);
    ExpectEveryTargetWears(2, 0);
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(ShippedSkins, StoredSelectionsDressTheFirstBoards) {
    Play({{std::string(SkinsController::kUnlockedPowerBoxSkinsKey), 2},
          {std::string(SkinsController::kSelectedPowerBoxSkinKey), 1},
          {std::string(SkinsController::kUnlockedCableSkinsKey), 2},
          {std::string(SkinsController::kSelectedCableSkinKey), 2}});
    ExpectEveryTargetWears(1, 1);
    const std::vector<game::CableView*> cables = All<game::CableView>();
    ASSERT_FALSE(cables.empty());
    for (const game::CableView* cable : cables) EXPECT_EQ(cable->GetCurrentSkinId(), 2);
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

}  // namespace
}  // namespace economy_test
