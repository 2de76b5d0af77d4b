// Power boxes (sources and targets) and small props that glow with them. A glowing spot of radius
// "_Rad" sits around "_Pos" (world position); "_Animate" 1 lights the spot and pulses it at
// "_AnimSpeed" (1 a slow breath, 30 a flicker burst); "_Master" scales every glow of the box (a
// switching source fades it between colours). `_BaseGlow` is the box's own glow wherever the spot is.
// _UNTEXTURED: the renderer's, for a plain white texture (see Standard.glsl).
//! property _Color color 1 1 1 1
//! property _MainTex texture white if !_UNTEXTURED
//! property _Pos vector 0 -10000 0 0
//! property _Rad float 0.55
//! property _Animate float 0
//! property _AnimSpeed float 1
//! property _Master float 1
//! property _BaseGlow float 0.25
//! property _GlowStrength float 1.2
//! keyword _PIXELLIGHT_ON _UNTEXTURED
#include "include/Surface.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
#ifndef _UNTEXTURED
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#endif
uniform vec4 _Pos;
uniform float _Rad;
uniform float _Animate;
uniform float _AnimSpeed;
uniform float _Master;
uniform float _BaseGlow;
uniform float _GlowStrength;

void main() {
#ifdef _UNTEXTURED
    vec3 albedo = _Color.rgb;
#else
    vec4 tex = texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
    vec3 albedo = _Color.rgb * tex.rgb;
#endif
    vec3 color = Shade(albedo, SurfaceNormal(), 0.4);

    float radius = max(_Rad, 0.001);
    float spot = 1.0 - smoothstep(radius * 0.55, radius, distance(vWorldPosition, _Pos.xyz));
    float pulse = 0.55 + 0.45 * sin(uTime * _AnimSpeed * 3.14159265);
    float lit = mix(0.12, pulse, clamp(_Animate, 0.0, 1.0));
    float master = clamp(_Master, 0.0, 1.0);
    vec3 emission = _Color.rgb * master * (_BaseGlow + spot * lit * _GlowStrength);

    outColor = vec4(color + emission, 1.0);
    outGlow = vec4(emission * kGlowEncode, 1.0);
}
#endif
