// The lit surface most props use: a colour, an optional texture, and an emission that glows.
//! property _Color color 1 1 1 1
//! property _MainTex texture white
//! property _EmissionColor color 0 0 0 1
//! property _Smoothness float 0.3
#include "include/Surface.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _EmissionColor;
uniform float _Smoothness;

void main() {
    vec4 tex = texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
    vec3 albedo = _Color.rgb * tex.rgb;
    outColor = vec4(Shade(albedo, SurfaceNormal(), _Smoothness) + _EmissionColor.rgb, _Color.a * tex.a);
    outGlow = vec4(_EmissionColor.rgb * kGlowEncode, 1.0);
}
#endif
