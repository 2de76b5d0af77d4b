// Halves the glow: one bilinear tap in the middle of each 2×2 block of the source averages the block.
#include "include/Fullscreen.glsl"
#ifdef FRAGMENT
uniform sampler2D uSource;
void main() { outColor = vec4(texture(uSource, vUV).rgb, 1.0); }
#endif
