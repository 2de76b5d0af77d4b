// Spatial neon: a sign drawn by one renderer with one material per part, shaded as solid glass tubes
// (see include/Neon.glsl for what each value does).
//! property _Color color 1 1 1 1
//! property _OverallPower float 1
//! property _EditModeColor color 0.06 0.06 0.09 1
//! property _MinimumPower float 0.1
//! property _EditModeMix float 0
//! property _Value float -0.15
//! property _UseBGColor float 0
//! property _StartPoint vector 0 0 0 0
//! property _EndPoint vector 0 0 0 0
//! property _Rotation float 0
//! property _CenterPoint vector 0 0 0 0
//! property _LitDirection vector 0 0 0 0
//! property _Offset float 0.2
//! property _GlowStrength float 1.6
//! keyword _PIXELLIGHT_ON
#include "include/Surface.glsl"
#include "include/Neon.glsl"
#ifdef FRAGMENT
void main() {
    vec3 color;
    vec3 glow;
    NeonShade(Shade(_Color.rgb * 0.22, SurfaceNormal(), 0.8), color, glow);
    outColor = vec4(color, 1.0);
    outGlow = vec4(glow * kGlowEncode, 1.0);
}
#endif
