// Glow source, fragment stage: the tinted picture, drawn into a target of half its size, where
// each pixel's bilinear tap falls between four texels and so averages them.
//
// Uniforms:
//   picture  the frame's picture, on texture unit 0, sampled bilinearly and clamped to the edge;
//            texture_clamped keeps the black border beyond it.
//   tint     multiplies the picture, alpha included.

uniform sampler2D picture;
uniform vec4 tint;

in vec2 uv;

out vec4 fragment_colour;

void main()
{
    fragment_colour = texture_clamped(picture, uv) * tint;
}
