// A flat colour unaffected by light (markers, circles, backdrops); `_Glow` makes it bloom.
// _UNTEXTURED: the renderer's, for a plain white texture (see Standard.glsl).
//! property _Color color 1 1 1 1
//! property _MainTex texture white if !_UNTEXTURED
//! property _Glow float 0
//! keyword _UNTEXTURED
#include "include/Surface.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
#ifndef _UNTEXTURED
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#endif
uniform float _Glow;

void main() {
#ifdef _UNTEXTURED
    vec4 c = _Color;
#else
    vec4 c = _Color * texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
#endif
    outColor = c;
    outGlow = vec4((c.rgb * _Glow) * kGlowEncode, 1.0);
}
#endif
