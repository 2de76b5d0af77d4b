// The frame: the scene plus its glow, a tight halo (half resolution) and a wide one (quarter).
#include "include/Fullscreen.glsl"
#include "include/Glow.glsl"
#ifdef FRAGMENT
uniform sampler2D uScene;
uniform sampler2D uBloomNear;
uniform sampler2D uBloomFar;
uniform float uBloomIntensity;
void main() {
    vec3 scene = texture(uScene, vUV).rgb;
    // Inside a large glowing area the halo adds about its glow again (times the intensity).
    vec3 bloom = texture(uBloomNear, vUV).rgb * 0.45 + texture(uBloomFar, vUV).rgb * 0.55;
    vec3 c = scene + bloom * (uBloomIntensity / kGlowEncode);
    outColor = vec4(min(c, vec3(1.0)), 1.0);
}
#endif
