// Halves the glow: four bilinear taps average a 4×4 block of the source.
#include "include/Fullscreen.glsl"
#ifdef FRAGMENT
uniform sampler2D uSource;
uniform vec2 uSourceTexel;
void main() {
    vec2 o = uSourceTexel;
    vec3 c = texture(uSource, vUV + vec2(-o.x, -o.y)).rgb + texture(uSource, vUV + vec2(o.x, -o.y)).rgb +
             texture(uSource, vUV + vec2(-o.x, o.y)).rgb + texture(uSource, vUV + vec2(o.x, o.y)).rgb;
    outColor = vec4(c * 0.25, 1.0);
}
#endif
