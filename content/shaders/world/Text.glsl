// Texts in the world: a rectangle in the object's XY plane showing the text's baked coverage (its
// alpha) in the text's colour; `uGlow` of that colour blooms.
#include "include/Glow.glsl"
uniform mat4 uModel;
uniform mat4 uViewProjection;
#ifdef VERTEX
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;  // lower-left corner and size in the object's plane
out vec2 vUV;
void main() {
    vUV = aCorner;
    gl_Position = uViewProjection * uModel * vec4(uRect.xy + aCorner * uRect.zw, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUV;
layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 outGlow;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uGlow;
void main() {
    float alpha = uColor.a * texture(uTexture, vUV).a;
    // Empty texels write nothing, not even depth-tested colour of weight zero.
    if (alpha < 0.004) discard;
    outColor = vec4(uColor.rgb, alpha);
    outGlow = vec4(uColor.rgb * uGlow * kGlowEncode, alpha);
}
#endif
