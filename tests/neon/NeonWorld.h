#pragma once
// A small world for the neon signs: a palette of four colours, five signs on two templates (a flat sign
// of four tubes with an idle queue of three groups, and a spatial sign of two parts), the neon tuning
// with a straight fade-in curve, and a NeonController. Tests drive it through the level flow's events.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/config/CameraConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/neon/NeonController.h"
#include "game/neon/NeonView.h"
#include "tests/support/TestWorld.h"

namespace neon_test {

class NeonWorld {
public:
    NeonWorld();
    ~NeonWorld();

    testing_support::TestWorld& Tw() { return *_tw; }
    game::NeonController& Controller() { return *_controller; }
    game::NeonsConfig& Config() { return *_config; }
    game::CameraConfig& Camera() { return *_camera; }
    game::ElectroColorConfig* Color(const std::string& id) const;

    // The level flow's events, as SegmentsController and StagesController raise them.
    game::NeonView* CreateStage(int stageId, int segments = 3);
    void FinishSegment(int segmentId) {
        game::SegmentsControllerEvents::SegmentFinished.Raise(nullptr, segmentId);
    }
    void FinishStage(int stageId, bool success) {
        game::StagesControllerEvents::StageFinished.Raise(stageId, success);
    }

    game::NeonView* Sign() const { return _controller->GetSpawnedNeon(); }
    // Part i of a flat sign is the tube "Sign/Part<i>"; its own material.
    engine::Material* FlatPart(int i) const;
    engine::Renderer* FlatRenderer(int i) const;
    float PartPower(int i) const { return FlatPart(i)->GetFloat("_OverallPower", -99.0f); }

    static constexpr float kStep = 1.0f / 100.0f;
    void Seconds(float seconds) { _tw->Seconds(seconds, kStep); }

private:
    std::filesystem::path _root;
    std::unique_ptr<testing_support::TestWorld> _tw;
    game::NeonController* _controller = nullptr;
    game::NeonsConfig* _config = nullptr;
    game::CameraConfig* _camera = nullptr;
};

}  // namespace neon_test
