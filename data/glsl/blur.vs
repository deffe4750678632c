// Blur pass, vertex stage: passes the full-screen quad through the render layer's matrices and
// hands its texture coordinates (unit 0, 0..1 over the quad) to the fragment stage.
// No uniforms of its own; see blurati.fs.
layout(location = 0) in vec4 a_position;
layout(location = 3) in vec4 a_texcoord0;
uniform mat4 u_mvp;

out vec2 uv;

void main()
{
    uv = a_texcoord0.xy;
    gl_Position = u_mvp * a_position;
}
