// Outline pass, vertex stage: passes the full-screen quad through the fixed-function matrices and
// hands its texture coordinates (unit 0, 0..1 over the quad) to the fragment stage.
// No uniforms of its own; see outline.fs.
#version 110

varying vec2 uv;

void main()
{
    uv = gl_MultiTexCoord0.xy;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
