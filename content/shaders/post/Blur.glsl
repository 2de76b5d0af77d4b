// One direction of a 9-tap Gaussian, in five bilinear taps. With _ADD_WIDE (the halo's last pass) the
// wide halo (`uWide`, a smaller image) is blended in at `uWideWeight`, saving a pass of its own, and the
// glow is decoded and scaled by `uBloomIntensity` into screen levels for the composite.
//! keyword _ADD_WIDE
#include "include/Fullscreen.glsl"
#include "include/Glow.glsl"
#ifdef FRAGMENT
uniform sampler2D uSource;
uniform vec2 uDirection;  // the tap spacing along the blur axis (a texel or more)
#ifdef _ADD_WIDE
uniform sampler2D uWide;
uniform float uWideWeight;
uniform float uBloomIntensity;
#endif
void main() {
    vec3 c = texture(uSource, vUV).rgb * 0.2270270270;
    c += texture(uSource, vUV + uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUV - uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUV + uDirection * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUV - uDirection * 3.2307692308).rgb * 0.0702702703;
#ifdef _ADD_WIDE
    c = mix(c, texture(uWide, vUV).rgb, uWideWeight) * (uBloomIntensity / kGlowEncode);
#endif
    outColor = vec4(c, 1.0);
}
#endif
