#pragma once
// Scene-wide look of the renderer: ambient light, the key light used when a scene has no directional
// light, and the bloom that makes glowing materials glow. The front end reads these every frame.
#include "engine/math/Types.h"

namespace engine {

struct RenderSettings {
    Color ambientColor{0.42f, 0.42f, 0.48f, 1.0f};
    // Lights the board from above and in front when the scene brings no directional light.
    bool defaultKeyLight = true;
    Vec3 defaultKeyLightDirection{0.25f, -1.0f, 0.45f};
    Color defaultKeyLightColor{0.75f, 0.75f, 0.72f, 1.0f};
    bool bloom = true;
    float bloomIntensity = 1.0f;
    // Point lights beyond this count (nearest to the camera kept) are ignored.
    int maxPointLights = 8;
    // Samples per pixel of the scene (1 = no multisampling; 4 smooths the edges of boxes and cables).
    int multisamples = 1;
    // The scene is drawn at this fraction of the window's resolution and scaled up (1 = full; lower
    // for weak devices). The interface is always drawn at full resolution.
    float resolutionScale = 1.0f;

    static RenderSettings& Current() {
        static RenderSettings settings;
        return settings;
    }
};

}  // namespace engine
