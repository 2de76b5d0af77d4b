// Flat neon: a sign drawn as many flat tubes, one renderer per part. Lit tubes glow in their colour; the
// light runs along the sign as the part comes up (see include/Neon.glsl for what each value does).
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
#include "include/Surface.glsl"
#include "include/Neon.glsl"
#ifdef FRAGMENT
void main() {
    vec3 color;
    vec3 glow;
    NeonShade(_Color.rgb * 0.18, color, glow);
    outColor = vec4(color, 1.0);
    outGlow = vec4(glow * kGlowEncode, 1.0);
}
#endif
