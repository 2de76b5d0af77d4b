// The cables that carry a solved board's power to the sign: lit in "_Color" within "_Distance" of
// "_PointPosition" (world), dark beyond; a _Distance of 0 leaves the whole cable dark. The lit front
// has a bright edge so the travelling light reads.
//! property _Color color 1 1 1 1
//! property _PointPosition vector 0 0 0 0
//! property _Distance float 0
//! property _DarkColor color 0.07 0.07 0.09 1
//! property _GlowStrength float 1.5
//! keyword _PIXELLIGHT_ON
#include "include/Surface.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _PointPosition;
uniform float _Distance;
uniform vec4 _DarkColor;
uniform float _GlowStrength;

void main() {
    float d = distance(vWorldPosition, _PointPosition.xyz);
    float lit = 1.0 - smoothstep(_Distance - 0.12, _Distance, d);
    float front = lit * (1.0 - smoothstep(0.0, 0.35, _Distance - d)) * step(0.0001, _Distance);
    vec3 dark = Shade(_DarkColor.rgb + _Color.rgb * 0.08, SurfaceNormal(), 0.5);
    vec3 color = mix(dark, _Color.rgb * 1.15 + vec3(0.25) * front, lit);
    outColor = vec4(color, 1.0);
    outGlow = vec4((_Color.rgb * lit * _GlowStrength * (1.0 + front)) * kGlowEncode, 1.0);
}
#endif
