// A flat, unlit symbol with soft edges laid over a surface (the colour-blind glyphs): the texture's
// alpha cuts its shape out, and it covers the glow of what lies beneath.
//! property _Color color 1 1 1 1
//! property _MainTex texture white
//! blend alpha
//! zwrite off
//! cull off
//! queue 3000
#include "include/Surface.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

void main() {
    vec4 c = _Color * texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
    outColor = c;
    outGlow = vec4(0.0, 0.0, 0.0, c.a);
}
#endif
