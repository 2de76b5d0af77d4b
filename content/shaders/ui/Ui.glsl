// The interface: coloured, textured quads in screen pixels. Text samples a one-channel glyph atlas
// (uAlphaTexture 1) whose red channel is coverage.
#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
uniform sampler2D uTexture;
uniform float uAlphaTexture;
void main() {
    vec4 t = texture(uTexture, vUV);
    vec4 sampled = mix(t, vec4(1.0, 1.0, 1.0, t.r), uAlphaTexture);
    outColor = vColor * sampled;
}
#endif
