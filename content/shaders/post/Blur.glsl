// One direction of a 9-tap Gaussian, in five bilinear taps.
#include "include/Fullscreen.glsl"
#ifdef FRAGMENT
uniform sampler2D uSource;
uniform vec2 uDirection;  // the tap spacing along the blur axis (a texel or more)
void main() {
    vec3 c = texture(uSource, vUV).rgb * 0.2270270270;
    c += texture(uSource, vUV + uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUV - uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUV + uDirection * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUV - uDirection * 3.2307692308).rgb * 0.0702702703;
    outColor = vec4(c, 1.0);
}
#endif
