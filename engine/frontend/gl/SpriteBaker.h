#pragma once
// Renders the interface pictures asked for through SpriteBakes: each one once, offscreen, with the
// scene renderer, into a texture the interface finds under the sprite's name. Needs a current GL context.
#include <cstddef>

namespace engine::frontend {

class SceneRenderer;

class SpriteBaker {
public:
    // Bakes what was asked for since the last call; returns how many pictures it made.
    int BakeNew(SceneRenderer& scene);

private:
    std::size_t _seen = 0;
};

}  // namespace engine::frontend
