// The board camera's fit: from the authored pose the camera comes nearer or goes back and slides until
// the board's box fills the free part of the screen, whatever its shape and safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/config/CameraConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/BoardFraming.h"
#include "game/levels/CameraController.h"
#include "game/levels/SegmentView.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

const engine::Vec3 kBoxMin{-1.3f, 0.0f, -1.45f};
const engine::Vec3 kBoxMax{1.3f, 0.6f, 1.6f};
const engine::Vec3 kAuthored{0.0f, 5.25f, -3.3f};

game::BoardView ViewAt(int width, int height) {
    game::BoardView view;
    view.rotation = engine::EulerDegrees({58.0f, 0.0f, 0.0f});
    view.width = width;
    view.height = height;
    view.tanHalfFov =
        engine::Camera::TanHalfFov(55.0f, static_cast<float>(width) / static_cast<float>(height));
    return view;
}

struct Shape {
    const char* name;
    int width, height;
    game::ScreenArea area;
};

TEST(BoardFraming, TheBoxFillsTheAreaOnEveryShapeAndStaysInside) {
    const Shape shapes[] = {
        {"9:16 phone under a top band", 540, 960, {12, 12, 528, 725}},
        {"9:21 phone under a top band", 1080, 2340, {24, 24, 1056, 1870}},
        {"9:21 phone with a notch and a home bar", 1080, 2340, {40, 150, 1040, 1700}},
        {"3:4 column (landscape window)", 540, 720, {9, 9, 531, 540}},
        {"an area far off centre", 720, 1280, {400, 100, 700, 500}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const game::BoardView view = ViewAt(s.width, s.height);
        const engine::Vec3 at = game::FitBoxInArea(kAuthored, view, kBoxMin, kBoxMax, s.area);
        const game::ScreenArea box = game::ProjectedBox(at, view, kBoxMin, kBoxMax);
        // Inside, to within a pixel...
        EXPECT_GE(box.left, s.area.left - 1.0f);
        EXPECT_LE(box.right, s.area.right + 1.0f);
        EXPECT_GE(box.bottom, s.area.bottom - 1.0f);
        EXPECT_LE(box.top, s.area.top + 1.0f);
        // ...as large as it can be: it meets the area on two opposite sides...
        const float widthShare = (box.right - box.left) / (s.area.right - s.area.left);
        const float heightShare = (box.top - box.bottom) / (s.area.top - s.area.bottom);
        EXPECT_NEAR(std::max(widthShare, heightShare), 1.0f, 0.01f);
        // ...and sits in its middle.
        EXPECT_NEAR(box.left + box.right, s.area.left + s.area.right, 2.0f);
        EXPECT_NEAR(box.bottom + box.top, s.area.bottom + s.area.top, 2.0f);
    }
}

TEST(BoardFraming, AnEmptyAreaOrABoxBehindTheCameraLeavesTheAuthoredPose) {
    const game::BoardView view = ViewAt(540, 960);
    EXPECT_EQ(game::FitBoxInArea(kAuthored, view, kBoxMin, kBoxMax, {100, 500, 100, 900}), kAuthored);
    const engine::Vec3 behind = kAuthored - engine::Vec3(0.0f, 0.0f, 20.0f);
    EXPECT_EQ(game::FitBoxInArea(kAuthored, view, behind, behind + engine::Vec3(1.0f), {0, 0, 540, 960}),
              kAuthored);
}

// A camera rig and one board, as the game sets them up, with a top band of 450 and a bottom band (the
// mixing hint's, shown from the fourth stage on) of `bottomBand`.
struct FramingRig {
    explicit FramingRig(float bottomBand) {
        config.segmentPosition = kAuthored;
        config.segmentRotation = {58, 0, 0};
        config.segmentFOV = 55;
        config.segmentMoveSpeed = config.segmentRotateSpeed = config.segmentFOVChangeSpeed = 5.0f;
        config.segmentClippingChangeSpeed = 5.0f;
        config.segmentClipping = {0.1f, 60};
        config.segmentBoardMin = kBoxMin;
        config.segmentBoardMax = kBoxMax;
        config.segmentTopBand = 450;
        config.segmentBottomBand = bottomBand;
        config.segmentBoardMargin = 24;
        colors.mixerWidgetAppearLevel = 4;
        world.Container().Bind<game::CameraConfig>(&config);
        world.Container().Bind<game::SegmentsConfig>(&segments);
        world.Container().Bind<game::ElectroColorsConfig>(&colors);
        engine::GameObject* rig = world.World().CreateObject("CameraRig");
        world.World().BeginBatch();
        engine::GameObject* cameraObject = world.World().CreateObject("Camera", &rig->GetTransform());
        camera = cameraObject->AddComponent<engine::Camera>();
        rig->AddComponent<game::CameraController>();
        world.World().EndBatch();
        engine::GameObject* board = world.World().CreateObject("Board");
        board->GetTransform().SetPosition(base);
        segment = board->AddComponent<game::SegmentView>();
        world.Frames(1);
    }
    ~FramingRig() {
        engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
        engine::Screen::SetSafeAreaInsets({});
    }
    // The board on screen as the camera now sees it, in pixels.
    game::ScreenArea BoardOnScreen(int width, int height) const {
        game::BoardView view = ViewAt(width, height);
        view.rotation = camera->GetTransform().Rotation();
        return game::ProjectedBox(camera->GetTransform().Position(), view, base + kBoxMin, base + kBoxMax);
    }

    testing_support::TestWorld world;
    game::CameraConfig config;
    game::SegmentsConfig segments;
    game::ElectroColorsConfig colors;
    const engine::Vec3 base{10, 0, 0};
    engine::Camera* camera = nullptr;
    game::SegmentView* segment = nullptr;
};

// The controller keeps the authored pose on a screen of the design shape and, on other shapes and
// with a notch and a home bar, puts the board where it sits on the design screen relative to the part
// of the screen the interface leaves free; a screen turned or resized during play is followed.
TEST(BoardFraming, TheCameraFollowsTheScreensShapeAndSafeArea) {
    FramingRig rig(0.0f);
    // Where the box sits in the free area: each edge's place as a share of the area's size.
    struct Place {
        float left, bottom, right, top;
    };
    const auto placeOf = [&](int width, int height, const engine::ScreenInsets& insets) {
        const float scale = std::min(width / 1080.0f, height / 1920.0f);
        const float margin = 24.0f * scale;
        const game::ScreenArea area{insets.left + margin, insets.bottom + margin,
                                    width - insets.right - margin,
                                    height - insets.top - 450.0f * scale - margin};
        const game::ScreenArea box = rig.BoardOnScreen(width, height);
        const float w = area.right - area.left, h = area.top - area.bottom;
        return Place{(box.left - area.left) / w, (box.bottom - area.bottom) / h, (box.right - area.left) / w,
                     (box.top - area.bottom) / h};
    };

    struct Case {
        const char* name;
        int width, height;
        engine::ScreenInsets insets;
        // A shape far from the design's: the board sits in the middle of the free area. Otherwise it
        // sits where the design screen has it, unless (with a notch and a home bar) it must shrink.
        enum { Design, Inside, Centred } expect;
    };
    const Case cases[] = {{"design", 1080, 1920, {}, Case::Design},
                          {"9:16", 540, 960, {}, Case::Design},
                          {"9:16 notched", 540, 960, {70, 0, 45, 0}, Case::Inside},
                          {"9:21", 1080, 2340, {}, Case::Centred},
                          {"9:21 notched", 1080, 2340, {140, 0, 90, 0}, Case::Centred},
                          {"3:4 column", 540, 720, {}, Case::Centred}};
    Place design{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetSafeAreaInsets(c.insets);
        if (&c == &cases[0]) game::SegmentsControllerEvents::SegmentStarted.Raise(rig.segment, 0);
        rig.world.Seconds(4.0f);
        if (c.width * 16 == c.height * 9 && c.insets == engine::ScreenInsets{}) {
            EXPECT_LT(glm::distance(rig.camera->GetTransform().Position(), kAuthored + rig.base), 1e-3f);
        }
        const Place place = placeOf(c.width, c.height, c.insets);
        if (&c == &cases[0]) design = place;
        // Inside the free area and centred across it...
        EXPECT_GE(place.left, -0.005f);
        EXPECT_LE(place.right, 1.005f);
        EXPECT_GE(place.bottom, -0.005f);
        EXPECT_LE(place.top, 1.005f);
        EXPECT_NEAR(place.left + place.right, 1.0f, 0.005f);
        const float share = std::max(place.right - place.left, place.top - place.bottom);
        if (c.expect == Case::Centred) {
            // ...filling it along the side that limits it, in its middle...
            EXPECT_NEAR(share, 1.0f, 0.01f);
            EXPECT_NEAR(place.bottom + place.top, 1.0f, 0.01f);
        } else if (c.expect == Case::Design) {
            // ...or where the design screen has it.
            EXPECT_NEAR(place.bottom, design.bottom, 0.01f);
            EXPECT_NEAR(place.top, design.top, 0.01f);
        }
    }
}

// The bottom band is kept for the mixing hint, which first shows on the fourth stage: the boards of the
// first three stages are framed as if it were not there, from the fourth on they stay above it. On a
// tall phone (the board as wide as the screen allows) the early boards sit lower, in the middle of the
// screen below the top band; on a tablet (the board as tall as the free area allows) they are larger.
// The design screen keeps the authored pose either way.
TEST(BoardFraming, TheBoardTakesTheMixingHintsBandOnlyBeforeTheHintShows) {
    FramingRig rig(390.0f);
    const auto framedAt = [&](int stageId, int width, int height) {
        engine::Screen::SetSize(width, height);
        game::StagesControllerEvents::RequestStageSpawn.Raise(stageId, nullptr);
        game::SegmentsControllerEvents::SegmentStarted.Raise(rig.segment, 0);
        rig.world.Seconds(4.0f);
        return rig.BoardOnScreen(width, height);
    };
    // A 1080-wide phone draws the interface at its reference scale: the band and margin in pixels.
    const float bandTop = 390.0f + 24.0f;
    const game::ScreenArea early = framedAt(2, 1080, 2340);
    const game::ScreenArea hinted = framedAt(3, 1080, 2340);
    EXPECT_LT(early.bottom, hinted.bottom - 100.0f) << "before the hint, the board sits lower";
    EXPECT_GE(hinted.bottom, bandTop - 1.0f) << "with the hint, the board stays above its band";
    EXPECT_NEAR(early.right - early.left, hinted.right - hinted.left, 1.0f);
    const game::ScreenArea earlyTablet = framedAt(0, 768, 1024);
    const game::ScreenArea hintedTablet = framedAt(5, 768, 1024);
    EXPECT_GT(earlyTablet.top - earlyTablet.bottom, hintedTablet.top - hintedTablet.bottom + 20.0f);
    for (int stageId : {0, 3}) {
        SCOPED_TRACE(stageId);
        framedAt(stageId, 1080, 1920);
        EXPECT_LT(glm::distance(rig.camera->GetTransform().Position(), kAuthored + rig.base), 1e-3f);
    }
}

}  // namespace
}  // namespace levels_test
