// What flat and spatial neon share: how lit a point of a part is, from the values the sign writes.
//
//   "_OverallPower"  0 dark .. 1 fully lit
//   "_Value"         -1 .. -0.15: how far the light has run from "_StartPoint" to "_EndPoint"
//   "_Rotation"      degrees: the signed angle from (start - end) to world forward about up; the light
//                    runs along that horizontal direction (along the markers when it gives none)
//   "_MinimumPower"  the faint glow of an unlit tube
//   "_EditModeMix"   0 shows the tube, 1 shows the unlit look
//   "_EditModeColor" the scene's background colour; "_UseBGColor" 1 makes the unlit look exactly that
//   "_CenterPoint", "_LitDirection", "_Offset"  a sign in a neon set is lit from one side: points facing
//                    away from _LitDirection (seen from _CenterPoint) dim; _Offset widens the lit side
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _OverallPower;
uniform vec4 _EditModeColor;
uniform float _MinimumPower;
uniform float _EditModeMix;
uniform float _Value;
uniform float _UseBGColor;
uniform vec4 _StartPoint;
uniform vec4 _EndPoint;
uniform float _Rotation;
uniform vec4 _CenterPoint;
uniform vec4 _LitDirection;
uniform float _Offset;
uniform float _GlowStrength;

float NeonFadeCoordinate() {
    vec3 along = _EndPoint.xyz - _StartPoint.xyz;
    float angle = radians(_Rotation);
    vec3 axis = vec3(sin(angle), 0.0, -cos(angle));
    float span = dot(along, axis);
    if (abs(span) < 0.001) {
        axis = along;
        span = dot(along, along);
    }
    if (abs(span) < 0.000001) return 0.0;
    return clamp(dot(vWorldPosition - _StartPoint.xyz, axis) / span, 0.0, 1.0);
}

float NeonDirectionFade() {
    vec3 toLight = _LitDirection.xyz - _CenterPoint.xyz;
    if (dot(toLight, toLight) < 0.000001) return 1.0;
    vec3 fromCentre = vWorldPosition - _CenterPoint.xyz;
    float facing = dot(normalize(fromCentre + toLight * 0.0001), normalize(toLight));
    return mix(0.25, 1.0, smoothstep(-1.0, 1.0, facing + _Offset * 2.0));
}

// Fills `color` (the surface) and `glow`; `surface` is the lit look of the tube without its light.
void NeonShade(vec3 surface, out vec3 color, out vec3 glow) {
    vec3 tube = _Color.rgb;
    float fill = clamp((_Value + 1.0) / 0.85, 0.0, 1.0);
    float reached = clamp((fill * 1.1 - NeonFadeCoordinate()) / 0.1, 0.0, 1.0);
    float power = max(clamp(_OverallPower, 0.0, 1.0) * reached, _MinimumPower) * NeonDirectionFade();

    // A lit tube is its colour with a hot, paler core.
    vec3 lit = surface + tube * power * 0.9 + vec3(0.15) * power * power;
    vec3 unlit = mix(surface * 0.6 + _EditModeColor.rgb * 0.4, _EditModeColor.rgb, clamp(_UseBGColor, 0.0, 1.0));
    float mixAmount = clamp(_EditModeMix, 0.0, 1.0);
    color = mix(lit, unlit, mixAmount);
    glow = tube * power * _GlowStrength * (1.0 - mixAmount);
}
#endif
