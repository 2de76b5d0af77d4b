// Particle billboards: each particle's colour (faded over its life) times "_Color" and a soft spot,
// added on top of the scene and into the glow.
//! property _Color color 1 1 1 1
//! property _MainTex texture builtin/particle
//! blend additive
//! zwrite off
//! cull off
//! queue 3500
#include "include/Glow.glsl"
uniform mat4 uViewProjection;
uniform float uTime;
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 outGlow;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
void main() {
    vec4 c = vColor * _Color * texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
    vec3 added = c.rgb * c.a;
    outColor = vec4(added, 1.0);
    outGlow = vec4(added * kGlowEncode, 1.0);
}
#endif
