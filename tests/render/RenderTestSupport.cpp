/*
 * Gives the render tests one window per process and a fresh world per test. SetUp fetches the
 * window and makes the world, the Add methods fill that world, and Render draws it and returns the
 * picture. ColorAt then turns a world point into a pixel through the camera stored by the latest
 * AddCamera, so a camera has to be added first. Nothing here advances the simulation; a test steps
 * its world itself before rendering.
 */
#include "tests/render/RenderTestSupport.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace render_test {

// The outcome of the first call is kept for the whole process: later calls return the same window,
// or null with the same reason, without trying again. On success the reason is set to the empty
// failure text.
engine::frontend::GameWindow* SharedWindow(std::string& reason) {
    static std::unique_ptr<engine::frontend::GameWindow> window;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        engine::frontend::FrontendOptions options;
        options.window.hidden = true;
        options.audio = false;
        auto candidate = std::make_unique<engine::frontend::GameWindow>();
        std::string error;
        if (!candidate->Open(options, error)) {
            // A display that cannot give a GL 3.3 context: draw offscreen instead.
            std::string offscreenError;
            // SDL reads this variable when its video part starts, so it must be set before the
            // second Open. It replaces an existing value and stays set for the rest of the
            // process. The same candidate is opened again, so Open has to work after a failed
            // attempt.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            if (!candidate->Open(options, offscreenError)) {
                failure = "no display can be opened (" + error + "; offscreen: " + offscreenError + ")";
                // Without this a window that never opened would be handed out; callers rely on
                // null to skip.
                candidate.reset();
            }
        }
        window = std::move(candidate);
    }
    reason = failure;
    return window.get();
}

void RenderTest::SetUp() {
    std::string reason;
    _window = SharedWindow(reason);
    // GTEST_SKIP returns from SetUp, so the world is not created and the test body does not run.
    // TearDown still does, and resetting the null pointer there is harmless.
    if (!_window) GTEST_SKIP() << reason;
    _tw = std::make_unique<testing_support::TestWorld>();
}

// Ends the world but leaves the shared window open for the next test. The camera pointer belongs
// to that world and must not be used afterwards.
void RenderTest::TearDown() {
    _tw.reset();
}

engine::Camera* RenderTest::AddCamera(const Vec3& position, const Vec3& target, const Color& background) {
    engine::GameObject* go = World().CreateObject("Camera");
    // The two points must differ, or normalizing a zero vector gives NaN angles. From (0, 0, -3)
    // to the origin d is (0, 0, 1), so yaw and pitch are both 0; looking straight down, d.y is -1
    // and pitch is 90.
    const Vec3 d = glm::normalize(target - position);
    // Pitch about X (positive looks down), then yaw about Y.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::asin(-d.y));
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetRotation(engine::EulerDegrees(Vec3(pitch, yaw, 0.0f)));
    _camera = go->AddComponent<engine::Camera>();
    _camera->backgroundColor = background;
    return _camera;
}

std::shared_ptr<engine::Material> RenderTest::MakeMaterial(const std::string& shader, const Color& color,
                                                           const std::string& name) {
    auto m = std::make_shared<engine::Material>(shader);
    m->SetName(name.empty() ? shader + "_test" : name);
    m->SetMainColor(color);
    return m;
}

engine::MeshRenderer* RenderTest::AddMesh(const std::string& name, engine::MeshShape shape,
                                          const Vec3& position, const Vec3& size,
                                          std::shared_ptr<engine::Material> material) {
    engine::GameObject* go = World().CreateObject(name);
    go->GetTransform().SetPosition(position);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    // The size goes to the renderer; the transform's scale is left alone.
    r->size = size;
    r->SetSharedMaterial(std::move(material));
    return r;
}

engine::TubeRenderer* RenderTest::AddTube(const std::string& name, const std::vector<Vec3>& points,
                                          float radius, std::shared_ptr<engine::Material> material) {
    engine::GameObject* root = World().CreateObject(name);
    std::vector<engine::Transform*> bones;
    // Bones are created in the order of the points, as children of the tube's object, and the tube
    // is given them in that same order.
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::GameObject* bone = World().CreateObject("Bone" + std::to_string(i), &root->GetTransform());
        bone->GetTransform().SetPosition(points[i]);
        bones.push_back(&bone->GetTransform());
    }
    auto* tube = root->AddComponent<engine::TubeRenderer>();
    tube->bones = bones;
    tube->radius = radius;
    tube->SetSharedMaterial(std::move(material));
    return tube;
}

engine::frontend::Image RenderTest::Render() {
    _window->Render(World());
    engine::frontend::Image image = _window->Capture();
    _window->Present();
    return image;
}

// Averages (2 * radius + 1) squared samples, 25 for the default radius of 2. Coordinates outside
// the picture are clamped, so near a border the edge pixels count several times. A negative radius
// would leave n at 0.
Color RenderTest::PixelAt(const engine::frontend::Image& image, int x, int y, int radius) {
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = std::clamp(x + dx, 0, image.width - 1),
                      py = std::clamp(y + dy, 0, image.height - 1);
            const std::uint8_t* p = image.At(px, py);
            r += p[0];
            g += p[1];
            b += p[2];
            ++n;
        }
    return {r / (255.0f * n), g / (255.0f * n), b / (255.0f * n), 1.0f};
}

// The image must come from the current camera pose. Screen y runs upward and rows run downward,
// hence the flip; a point off the screen yields the nearest edge pixels, not an error.
Color RenderTest::ColorAt(const engine::frontend::Image& image, const Vec3& world) const {
    const Vec3 s = _camera->WorldToScreenPoint(world, image.width, image.height);
    return PixelAt(image, static_cast<int>(std::lround(s.x)),
                   image.height - 1 - static_cast<int>(std::lround(s.y)));
}

std::string Describe(const Color& c) {
    char text[64];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return text;
}

}  // namespace render_test
