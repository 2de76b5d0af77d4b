// Floors and fills painted by a gradient.
//   Linear: from "_Start" to "_End" (world positions) along the horizontal direction that "_Rotation"
//   gives (radians: the signed angle from (end - start) to world forward about up, plus pi).
//   Radial (keyword _RADIAL_ON): around "_Start" out to "_End", both in the object's own space.
// The colour runs from "_Color" at the start to `_EndColor` at the end (its alpha says how far towards
// it). Past "_ColorDistanceLimit" (world units from the start along the gradient) the surface shows
// `_EmptyColor`: the fake loading fills a shape by raising the limit.
//! property _Color color 0.2 0.22 0.3 1
//! property _EndColor color 0.05 0.05 0.08 1
//! property _EmptyColor color 0.1 0.1 0.12 1
//! property _Start vector 0 0 0 0
//! property _End vector 0 0 10 0
//! property _Rotation float 3.14159265 if !_RADIAL_ON
//! property _ColorDistanceLimit float 100000
//! property _Lighting float 0.6
//! property _Glow float 0
//! keyword _RADIAL_ON
// Matte and flat: lit per vertex (the plane mesh is fine where the board stands), and the distance along
// the gradient is worked out per vertex too: exact for the linear gradient on a flat mesh; the radial
// one strays at most a quarter of a unit on the floor's grid (round its centre), under half a colour
// level across the backdrop's 30-unit gradient.
#define VERTEX_LIGHTING 0.15
uniform vec4 _Start;
uniform vec4 _End;
uniform float _Rotation;
#ifdef VERTEX
out float vAlong;
void GradientVertex(vec3 world, vec3 object) {
#ifdef _RADIAL_ON
    vAlong = distance(object, _Start.xyz);
#else
    float angle = _Rotation - 3.14159265;
    vAlong = dot(world - _Start.xyz, vec3(-sin(angle), 0.0, cos(angle)));
#endif
}
#define SURFACE_VERTEX GradientVertex
#endif
#include "include/Surface.glsl"
#ifdef FRAGMENT
in float vAlong;
uniform vec4 _Color;
uniform vec4 _EndColor;
uniform vec4 _EmptyColor;
uniform float _ColorDistanceLimit;
uniform float _Lighting;
uniform float _Glow;

void main() {
#ifdef _RADIAL_ON
    float span = distance(_End.xyz, _Start.xyz);
#else
    float angle = _Rotation - 3.14159265;
    float span = dot(_End.xyz - _Start.xyz, vec3(-sin(angle), 0.0, cos(angle)));
#endif
    float t = vAlong;
    float g = abs(span) > 0.0001 ? clamp(t / span, 0.0, 1.0) : 0.0;
    vec3 gradient = mix(_Color.rgb, _EndColor.rgb, g * _EndColor.a);
    float filled = 1.0 - smoothstep(_ColorDistanceLimit - 0.1, _ColorDistanceLimit + 0.1, t);
    vec3 albedo = mix(_EmptyColor.rgb, gradient, filled);
    vec3 color = mix(albedo, Shade(albedo, SurfaceNormal(), float(VERTEX_LIGHTING)), clamp(_Lighting, 0.0, 1.0));
    outColor = vec4(color, 1.0);
    outGlow = vec4((gradient * filled * _Glow) * kGlowEncode, 1.0);
}
#endif
