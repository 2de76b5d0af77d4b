// The frame: the scene plus its glow's halo (half resolution, already in screen levels: the tight halo
// with the wide one blended in). `uBloomWeight` is 0 with bloom off.
#include "include/Fullscreen.glsl"
#ifdef FRAGMENT
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomWeight;
void main() {
    vec3 scene = texture(uScene, vUV).rgb;
    // Inside a large glowing area the halo adds about its glow again (times the intensity).
    vec3 c = scene + texture(uBloom, vUV).rgb * uBloomWeight;
    outColor = vec4(min(c, vec3(1.0)), 1.0);
}
#endif
