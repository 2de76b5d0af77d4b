// One triangle that covers the screen; vUV runs 0..1 over the target.
#ifdef VERTEX
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUV;
layout(location = 0) out vec4 outColor;
#endif
