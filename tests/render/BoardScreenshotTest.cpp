// A small board drawn by the real renderer: the floor, two boxes in their colours and a cable between
// them must all be on screen where the camera says they are.
#include <gtest/gtest.h>

#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

// Each channel as a share of the pixel's brightness: robust to how strongly a face is lit.
struct Hue {
    float r, g, b;
    explicit Hue(const Color& c) {
        // Dividing by the sum cancels brightness: (0.9, 0.1, 0.1) and (0.45, 0.05, 0.05) both give
        // a red share of about 0.82. The lower bound keeps a black pixel from dividing by zero;
        // its shares come out as 0.
        const float sum = std::max(c.r + c.g + c.b, 1e-4f);
        r = c.r / sum;
        g = c.g / sum;
        b = c.b / sum;
    }
};

class BoardScreenshotTest : public RenderTest {};

TEST_F(BoardScreenshotTest, FloorBoxesAndCableShowInTheirColours) {
    // Nearly black, so a sample that misses its object falls short of the brightness limits below.
    const Color background{0.05f, 0.05f, 0.08f, 1.0f};
    AddCamera({0.0f, 7.0f, -5.0f}, {0.0f, 0.0f, 0.5f}, background);
    AddMesh("Floor", engine::MeshShape::Plane, {0, 0, 0}, {6.0f, 1.0f, 9.0f},
            MakeMaterial("Standard", {0.25f, 0.32f, 0.55f, 1}, "Floor"));
    AddMesh("RedBox", engine::MeshShape::RoundedBox, {-1.5f, 0.4f, 0.8f}, Vec3(0.8f),
            MakeMaterial("PowerBox", {0.9f, 0.12f, 0.1f, 1}, "Red"));
    AddMesh("GreenBox", engine::MeshShape::Box, {1.5f, 0.4f, 0.8f}, Vec3(0.8f),
            MakeMaterial("Standard", {0.1f, 0.8f, 0.2f, 1}, "Green"));
    AddTube("Cable",
            {{-1.2f, 0.15f, -1.5f},
             {-0.6f, 0.45f, -1.5f},
             {0.0f, 0.6f, -1.5f},
             {0.6f, 0.45f, -1.5f},
             {1.2f, 0.15f, -1.5f}},
            0.1f, MakeMaterial("Cable", {0.95f, 0.8f, 0.1f, 1}, "Yellow"));
    Tw().Frames(1);
    const engine::frontend::Image image = Render();
    ASSERT_EQ(image.width, _window->Width());
    ASSERT_GT(image.width, 0);

    const Color floor = ColorAt(image, {0.0f, 0.0f, 3.0f});
    // The box is 0.8 high with its centre at 0.4, so y = 0.8 is the middle of its top face, which
    // the raised camera sees. The green box is sampled the same way.
    const Color red = ColorAt(image, {-1.5f, 0.8f, 0.8f});
    const Color green = ColorAt(image, {1.5f, 0.8f, 0.8f});
    // The 0.09 lifts the sample from the cable's middle line, 0.6 high at this point, towards its
    // upper surface.
    const Color cable = ColorAt(image, {0.0f, 0.6f + 0.09f, -1.5f});
    const Color sky = PixelAt(image, image.width / 2, 3);

    // The floor faces up, so it shows only when its winding and culling agree with the camera.
    EXPECT_GT(Hue(floor).b, 0.4f) << "floor " << Describe(floor);
    EXPECT_GT(floor.b, 0.3f) << "floor " << Describe(floor);
    // Share and brightness are checked together: the share proves the colour, the plain channel
    // proves that the face is lit and not just a dark reddish pixel.
    EXPECT_GT(Hue(red).r, 0.6f) << "red box " << Describe(red);
    EXPECT_GT(red.r, 0.5f) << "red box " << Describe(red);
    EXPECT_GT(Hue(green).g, 0.6f) << "green box " << Describe(green);
    EXPECT_GT(green.g, 0.45f) << "green box " << Describe(green);
    EXPECT_GT(cable.r, 0.5f) << "cable " << Describe(cable);
    EXPECT_GT(cable.g, 0.4f) << "cable " << Describe(cable);
    EXPECT_LT(Hue(cable).b, 0.2f) << "cable " << Describe(cable);
    EXPECT_NEAR(sky.r, background.r, 0.03f) << "background " << Describe(sky);
    EXPECT_NEAR(sky.b, background.b, 0.03f) << "background " << Describe(sky);
}

TEST_F(BoardScreenshotTest, CableFollowsItsBonesWhenTheyMove) {
    // The small z offset keeps the view from being exactly vertical, where a look-at with a
    // vertical up axis has no defined roll.
    AddCamera({0.0f, 6.0f, -0.01f}, {0.0f, 0.0f, 0.0f});
    engine::TubeRenderer* tube =
        AddTube("Cable", {{-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, 0.12f,
                MakeMaterial("Cable", {0.95f, 0.8f, 0.1f, 1}));
    Tw().Frames(1);
    const Vec3 away{0.0f, 0.0f, 1.5f};
    EXPECT_GT(ColorAt(Render(), {0.0f, 0.0f, 0.0f}).g, 0.4f);
    // The spot must be empty before the move, or finding the cable there later would prove
    // nothing.
    EXPECT_LT(ColorAt(Render(), away).g, 0.2f);

    // Only the middle bone moves; the two ends stay, so the cable has to bend to pass through the
    // new point.
    tube->bones[1]->SetPosition(away);
    Tw().Frames(1);
    const engine::frontend::Image moved = Render();
    EXPECT_GT(ColorAt(moved, away).g, 0.4f) << "the middle of the cable went with its bone";
    EXPECT_GT(_window->Scene().LastStats().tubesRebuilt, 0);
    // The statistics belong to the latest render. This second one, with no bone moved since, is
    // what the zero below is about.
    Render();
    EXPECT_EQ(_window->Scene().LastStats().tubesRebuilt, 0) << "a still cable is not rebuilt";
}

// Both ways round: which program sorts first must not decide which slot is seen.
TEST_F(BoardScreenshotTest, LaterMaterialSlotsDrawOverEarlierOnes) {
    AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
    const Color red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.1f, 0.9f, 1};
    struct Case {
        const char* first;
        const char* second;
    };
    // Red is in slot 0 and blue in slot 1 in both cases; only the programs swap places. An order
    // decided by program instead of slot would show red in one of them.
    const Case cases[] = {{"Standard", "Unlit"}, {"Unlit", "Standard"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        engine::MeshRenderer* box = AddMesh(std::string("Box") + c.first, engine::MeshShape::Box, {0, 0, 0},
                                            Vec3(1.0f), MakeMaterial(c.first, red));
        // Slot 1 covers the same box as slot 0, so both materials compete for the same pixels.
        box->SetSharedMaterial(MakeMaterial(c.second, blue), 1);
        Tw().Frames(1);
        // The camera looks from z = -3 at a box of size 1 around the origin, so the face it sees
        // lies at z = -0.5.
        const Color front = ColorAt(Render(), {0.0f, 0.0f, -0.5f});
        // Lit or not, blue is the colour that shows.
        EXPECT_GT(front.b, 2.0f * front.r) << Describe(front);
        EXPECT_GT(front.b, 0.3f) << Describe(front);
        // The next case puts its box in the same place, so this one has to go first; the frame
        // after it lets the destruction take effect.
        engine::Destroy(&box->GetGameObject());
        Tw().Frames(1);
    }
}

TEST_F(BoardScreenshotTest, ScreenshotFileIsAPngOfTheFrame) {
    AddCamera({0.0f, 5.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    AddMesh("Box", engine::MeshShape::Box, {0, 0, 0}, Vec3(1.0f),
            MakeMaterial("Standard", {0.9f, 0.1f, 0.1f, 1}));
    Tw().Frames(1);
    _window->Render(World());
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("plugline-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(_window->SaveScreenshot(file, error)) << error;
    _window->Present();
    ASSERT_TRUE(std::filesystem::exists(file));
    // A PNG starts with its signature; the width and height follow in the header chunk.
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Enough for the 8-byte signature, the chunk's length and type at 4 bytes each, then width at
    // offset 16 and height at offset 20.
    unsigned char header[24] = {};
    ASSERT_EQ(std::fread(header, 1, sizeof(header), f), sizeof(header));
    std::fclose(f);
    // The bytes needed are in memory by now, so the file is gone even if a check below fails.
    std::filesystem::remove(file);
    // The first byte of the signature is not a letter; the name starts at index 1.
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    // PNG stores numbers with the highest byte first. A width of 540 is the bytes 0, 0, 2, 28, and
    // 2 * 256 + 28 = 540.
    const int width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    const int height = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
    EXPECT_EQ(width, _window->Width());
    EXPECT_EQ(height, _window->Height());
}

}  // namespace
}  // namespace render_test
