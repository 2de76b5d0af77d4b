// A flat colour unaffected by light (markers, circles, backdrops); `_Glow` makes it bloom.
//! property _Color color 1 1 1 1
//! property _MainTex texture white
//! property _Glow float 0
#include "include/Surface.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _Glow;

void main() {
    vec4 c = _Color * texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
    outColor = c;
    outGlow = vec4((c.rgb * _Glow) * kGlowEncode, 1.0);
}
#endif
