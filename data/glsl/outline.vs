// Outline pass, vertex stage: the pass triangle comes in clip space already; its texture
// coordinates, 0..1 over the viewport, go on to the fragment stage.
// No uniforms of its own; see outline.fs.

layout(location = 0) in vec4 position;
layout(location = 3) in vec2 tex_coord;

out vec2 uv;

void main()
{
    uv = tex_coord;
    gl_Position = position;
}
