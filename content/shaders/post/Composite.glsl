// The frame: the scene plus its glow's halo (half resolution: the tight halo with the wide one blended
// in).
#include "include/Fullscreen.glsl"
#include "include/Glow.glsl"
#ifdef FRAGMENT
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
void main() {
    vec3 scene = texture(uScene, vUV).rgb;
    // Inside a large glowing area the halo adds about its glow again (times the intensity).
    vec3 bloom = texture(uBloom, vUV).rgb;
    vec3 c = scene + bloom * (uBloomIntensity / kGlowEncode);
    outColor = vec4(min(c, vec3(1.0)), 1.0);
}
#endif
