#pragma once
// Interface pictures made once from a small 3D scene (shop previews of skins). Game code asks for a
// sprite by name with a function that builds the scene into an empty World and returns the camera to
// look through; each front end that draws renders every asked-for sprite once into a small texture
// before its next frame and serves it under that name, like a sprite file. Asking again for a name
// already asked for does nothing, so reopening a screen reuses the picture. Without a front end
// (headless) nothing is rendered. The build function should find what it shows by name when it runs
// (content may have been reloaded since it was asked for).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Camera;
class World;

struct SpriteBake {
    std::string sprite;
    int width = 128;
    int height = 128;
    // Fills the (empty, not current) World and returns the camera, or nullptr when there is nothing to show.
    std::function<Camera*(World&)> build;
};

class SpriteBakes {
public:
    // False when a bake of that sprite was asked for before (it is not asked for again).
    static bool Request(SpriteBake bake);
    static bool WasRequested(const std::string& sprite);
    // The bakes asked for after the first `seen` ones, in order; `seen` moves past them.
    static std::vector<SpriteBake> Since(std::size_t& seen);
    // Forgets every request (a new front end, tests).
    static void Reset();
};

}  // namespace engine
