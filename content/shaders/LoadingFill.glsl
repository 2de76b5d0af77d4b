// The tube of the loading animation between stages: it fills with "_Color" from its first end, as
// far as "_ColorDistanceLimit" has come. The tube's length (its texture u, 0 at the first end, 1 at
// the last) is laid over the fill parameter's range, `_FillStart` to `_FillEnd`, so the fill follows
// the tube however it winds. Beyond the front the tube shows `_EmptyColor`; a bright band marks the
// front.
//! property _Color color 1 1 1 1
//! property _EmptyColor color 0.09 0.1 0.13 1
//! property _ColorDistanceLimit float -8
//! property _FillStart float -8
//! property _FillEnd float 14.5
//! property _GlowStrength float 1.4
//! keyword _PIXELLIGHT_ON
#include "include/Surface.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _EmptyColor;
uniform float _ColorDistanceLimit;
uniform float _FillStart;
uniform float _FillEnd;
uniform float _GlowStrength;

void main() {
    float d = mix(_FillStart, _FillEnd, clamp(vUV.x, 0.0, 1.0));
    float filled = 1.0 - smoothstep(_ColorDistanceLimit - 0.15, _ColorDistanceLimit + 0.15, d);
    float front = filled * (1.0 - smoothstep(0.0, 0.6, _ColorDistanceLimit - d));
    vec3 empty = Shade(_EmptyColor.rgb, SurfaceNormal(), 0.5);
    vec3 color = mix(empty, _Color.rgb * 1.1 + vec3(0.3) * front, filled);
    outColor = vec4(color, 1.0);
    outGlow = vec4((_Color.rgb * filled * _GlowStrength * (1.0 + front)) * kGlowEncode, 1.0);
}
#endif
