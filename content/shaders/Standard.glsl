// The lit surface most props use: a colour, an optional texture, and an emission that glows.
// The renderer turns on _UNTEXTURED when the material's texture is plain white, unscaled: nothing to sample.
//! property _Color color 1 1 1 1
//! property _MainTex texture white if !_UNTEXTURED
//! property _EmissionColor color 0 0 0 1
//! property _Smoothness float 0.3
//! keyword _PIXELLIGHT_ON _UNTEXTURED
#include "include/Surface.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
#ifndef _UNTEXTURED
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#endif
uniform vec4 _EmissionColor;
uniform float _Smoothness;

void main() {
#ifdef _UNTEXTURED
    const vec4 tex = vec4(1.0);
#else
    vec4 tex = texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
#endif
    vec3 albedo = _Color.rgb * tex.rgb;
    outColor = vec4(Shade(albedo, SurfaceNormal(), _Smoothness) + _EmissionColor.rgb, _Color.a * tex.a);
    outGlow = vec4(_EmissionColor.rgb * kGlowEncode, 1.0);
}
#endif
