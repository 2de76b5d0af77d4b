// A cable's body. The ribbed texture tiles along the cable ("_MainTex" scale: so many ribs per cable
// whatever its length); "_Animate" 1 is the selection highlight: the cable brightens and pulses with a
// light rim; the keyword "_WARNINGBLINK_ON" blinks it red while a laser is cutting it. "_Tension" (0 to
// 1, 1 where the cable lets go) heats it toward "_TensionColor", most around "_TensionAt" (where
// along it, 0 to 1, it is stretched most), throbbing faster the nearer it is to letting go.
//! property _Color color 1 1 1 1
//! property _MainTex texture builtin/cable
//! property _Animate float 0
//! property _HighlightColor color 1 1 1 1
//! property _Tension float 0
//! property _TensionAt float 0.5
//! property _TensionColor color 1 0.45 0.08 1
//! property _WarningColor color 1 0.12 0.05 1 if _WARNINGBLINK_ON
//! property _BlinkSpeed float 5 if _WARNINGBLINK_ON
//! keyword _WARNINGBLINK_ON
//! keyword _PIXELLIGHT_ON
#include "include/Surface.glsl"
#ifdef FRAGMENT
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _Animate;
uniform vec4 _HighlightColor;
uniform float _Tension;
uniform float _TensionAt;
uniform vec4 _TensionColor;
#ifdef _WARNINGBLINK_ON
uniform vec4 _WarningColor;
uniform float _BlinkSpeed;
#endif

void main() {
    vec4 tex = texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
    vec3 albedo = _Color.rgb * tex.rgb;
    vec3 n = SurfaceNormal();
    vec3 color = Shade(albedo, n, 0.55);
    vec3 glow = vec3(0.0);

    float selected = clamp(_Animate, 0.0, 1.0);
    float pulse = 0.5 + 0.5 * sin(uTime * 7.0);
    float rim = pow(1.0 - max(dot(n, ViewDirection()), 0.0), 2.0);
    color += selected * (_Color.rgb * (0.35 + 0.35 * pulse) + _HighlightColor.rgb * rim * 0.6);
    glow += selected * _Color.rgb * (0.35 + 0.45 * pulse);

    float strain = clamp(_Tension, 0.0, 1.0);
    float around = exp(-pow((vUV.x - _TensionAt) / 0.25, 2.0));
    float throb = 0.75 + 0.25 * sin(uTime * (5.0 + 12.0 * strain));
    float heat = strain * (0.3 + 0.7 * around) * throb;
    color = mix(color, _TensionColor.rgb * (0.8 + 0.5 * rim), 0.85 * heat);
    glow += _TensionColor.rgb * heat;

#ifdef _WARNINGBLINK_ON
    float on = step(0.5, fract(uTime * _BlinkSpeed));
    color = mix(color, _WarningColor.rgb * (0.8 + 0.4 * rim), 0.8 * on);
    glow = mix(glow, _WarningColor.rgb, on);
#endif
    outColor = vec4(color, 1.0);
    outGlow = vec4(glow * kGlowEncode, 1.0);
}
#endif
