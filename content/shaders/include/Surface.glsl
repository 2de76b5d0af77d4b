#include "include/Glow.glsl"
// Shared by the surface shaders: the engine's per-frame and per-draw inputs, the standard vertex
// stage, and the lighting (ambient, one key light, point lights with a range).
// The key light is shaded per pixel. Point lights are soft coloured fills that change slowly across a
// surface, so they are worked out per vertex and blended across the triangle: software GL pays for
// every pixel that loops over them, and a phone's GPU for every pixel too.
// A shader that defines VERTEX_LIGHTING (its smoothness, 0..1) before the include gets all of its light
// per vertex: for large matte surfaces such as floors, whose meshes are fine enough for it.
// A shader that defines SURFACE_VERTEX as the name of a function (vec3 world, vec3 object) before the
// include, with the function under VERTEX, has it called at the end of the vertex stage: for values of
// its own that change slowly across a surface, worked out per vertex rather than on every pixel.
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uTime;
uniform vec3 uAmbient;
uniform vec3 uKeyLightDirection;
uniform vec3 uKeyLightColor;
uniform int uPointLightCount;
// The renderer turns on _PIXELLIGHT_ON (in a shader that declares it) when the object's nearest light
// stands among its own surfaces, where its spot per vertex would be lost: that light (the first) is
// then shaded per pixel. Without the keyword the per-pixel code is left out: software GL would pay for
// it on every pixel even when no light needs it.
uniform vec4 uPointLightPositionRange[8];
uniform vec3 uPointLightColor[8];

#ifdef VERTEX
// A renderer's material slots draw the same mesh with different programs; their depths must agree.
invariant gl_Position;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
out vec3 vWorldPosition;
out vec3 vObjectPosition;
out vec3 vNormal;
out vec2 vUV;
out vec3 vFillDiffuse;   // point lights' light on the front side, before the surface colour
out vec3 vFillSpecular;  // their soft highlight, before the material's highlight strength
#ifdef VERTEX_LIGHTING
out float vBackSky;  // the sky's share on the back side
#endif

// One shininess for every fill highlight, 12: blended between vertices, a narrow one would vanish.
// Raised by squaring, which software GL does in four multiplies instead of a logarithm and a power.
float FillHighlight(float x) {
    float x2 = x * x;
    float x4 = x2 * x2;
    return x4 * x4 * x4;
}

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vObjectPosition = aPosition;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUV = aUV;
    vec3 v = normalize(uCameraPosition - world.xyz);
    vFillDiffuse = vec3(0.0);
    vFillSpecular = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointLightCount) break;
#if defined(_PIXELLIGHT_ON) && !defined(VERTEX_LIGHTING)
        if (i == 0) continue;
#endif
        vec3 toLight = uPointLightPositionRange[i].xyz - world.xyz;
        float dist = length(toLight);
        float range = max(uPointLightPositionRange[i].w, 0.001);
        float falloff = max(1.0 - dist / range, 0.0);
        falloff *= falloff;
        vec3 pl = toLight / max(dist, 0.0001);
        float pndl = max(dot(vNormal, pl), 0.0);
        float pnh = max(dot(vNormal, normalize(pl + v)), 0.0);
        vFillDiffuse += uPointLightColor[i] * (pndl * falloff);
        vFillSpecular += uPointLightColor[i] * (FillHighlight(pnh) * falloff);
    }
#ifdef VERTEX_LIGHTING
    vec3 l = -normalize(uKeyLightDirection);
    vFillDiffuse += uAmbient * (0.8 + 0.2 * vNormal.y) + uKeyLightColor * max(dot(vNormal, l), 0.0);
    float nh = max(dot(vNormal, normalize(l + v)), 0.0);
    vFillSpecular += uKeyLightColor * pow(nh, mix(8.0, 96.0, float(VERTEX_LIGHTING)));
    vBackSky = 0.8 - 0.2 * vNormal.y;
#endif
#ifdef SURFACE_VERTEX
    SURFACE_VERTEX(world.xyz, aPosition);
#endif
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 vWorldPosition;
in vec3 vObjectPosition;
in vec3 vNormal;
in vec2 vUV;
in vec3 vFillDiffuse;
in vec3 vFillSpecular;
#ifdef VERTEX_LIGHTING
in float vBackSky;
#endif
layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 outGlow;

vec3 SurfaceNormal() {
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}

vec3 ViewDirection() { return normalize(uCameraPosition - vWorldPosition); }

// Diffuse plus a soft highlight; `smoothness` 0..1 narrows and brightens the highlight.
vec3 Shade(vec3 albedo, vec3 n, float smoothness) {
#ifdef VERTEX_LIGHTING
    // Lit in the vertex stage (from the front; seen from behind, the sky only). `n` is not needed:
    // unread, its per-pixel normalising is left out.
    if (!gl_FrontFacing) return albedo * uAmbient * vBackSky;
    return albedo * vFillDiffuse + vFillSpecular * mix(0.05, 0.5, float(VERTEX_LIGHTING));
#else
    vec3 v = ViewDirection();
    // Sky from above, a little less from below, so unlit sides are not flat.
    vec3 color = albedo * uAmbient * (0.8 + 0.2 * n.y);
    float shininess = mix(8.0, 96.0, smoothness);
    float specularScale = mix(0.05, 0.5, smoothness);
    vec3 l = -normalize(uKeyLightDirection);
    float ndl = max(dot(n, l), 0.0);
    color += albedo * uKeyLightColor * ndl;
    // Highlights are worked out only where they can show: software GL pays for every power it takes.
    float nh = max(dot(n, normalize(l + v)), 0.0);
    if (nh > 0.0 && ndl >= 0.0) color += uKeyLightColor * specularScale * pow(nh, shininess);
    // The fills light the front side only; a surface seen from behind gets the key light and sky.
    if (gl_FrontFacing) color += albedo * vFillDiffuse + vFillSpecular * specularScale;
#ifdef _PIXELLIGHT_ON
    if (uPointLightCount > 0) {
        vec3 toLight = uPointLightPositionRange[0].xyz - vWorldPosition;
        float dist = length(toLight);
        float range = max(uPointLightPositionRange[0].w, 0.001);
        float falloff = max(1.0 - dist / range, 0.0);  // beyond its range a light adds nothing
        falloff *= falloff;
        vec3 pl = toLight / max(dist, 0.0001);
        float pndl = max(dot(n, pl), 0.0);
        float pnh = max(dot(n, normalize(pl + v)), 0.0);
        float specular = pnh > 0.0 ? specularScale * pow(pnh, shininess) : 0.0;
        color += (albedo * pndl + specular) * uPointLightColor[0] * falloff;
    }
#endif
    return color;
#endif
}
#endif
