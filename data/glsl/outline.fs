// Outline pass, fragment stage: a colour edge image of the scene. A Sobel operator on each of red,
// green and blue finds where the colour changes (cell borders, silhouettes); the edge takes the
// colour of the change, so a border between two cells glows in their difference and a silhouette
// on black in the object's own colour.
//
// Uniforms:
//   colortex  the scene picture, on texture unit 0, sampled bilinearly (or nearest, where every tap
//             falls on a texel centre) and clamped to the edge; texture_clamped keeps the black
//             border beyond it.
//   radiusx   horizontal distance of the neighbours in texture coordinates (radius / width;
//             one texel with radius 1).
//   radiusy   vertical distance of the neighbours (radius / height).
//   scale     strength of the edges: a full step from black to a colour gives that colour times
//             scale. 0 switches the edges off.
//   bias      added to the edge strength before it is clipped at 0: above 0 lifts the whole
//             picture, below 0 hides faint edges.
//   cthru     share of the scene colour that shows through between the edges (0 gives edges on
//             black, 1 the whole picture under them).
// Alpha is always 1: the result is an opaque picture.

uniform sampler2D colortex;
uniform float radiusx;
uniform float radiusy;
uniform float scale;
uniform float bias;
uniform float cthru;

in vec2 uv;

out vec4 fragment_colour;

vec3 at(float x, float y)
{
    return texture_clamped(colortex, uv + vec2(x * radiusx, y * radiusy)).rgb;
}

void main()
{
    vec3 top_left = at(-1.0, 1.0);
    vec3 top = at(0.0, 1.0);
    vec3 top_right = at(1.0, 1.0);
    vec3 left = at(-1.0, 0.0);
    vec3 centre = at(0.0, 0.0);
    vec3 right = at(1.0, 0.0);
    vec3 bottom_left = at(-1.0, -1.0);
    vec3 bottom = at(0.0, -1.0);
    vec3 bottom_right = at(1.0, -1.0);

    vec3 across = (top_right + 2.0 * right + bottom_right) - (top_left + 2.0 * left + bottom_left);
    vec3 down = (top_left + 2.0 * top + top_right) - (bottom_left + 2.0 * bottom + bottom_right);
    // A step of 1 between neighbours gives 4 in the Sobel sums: a quarter makes it 1.
    vec3 edge = sqrt(across * across + down * down) * 0.25;

    vec3 colour = max(edge * scale + bias, 0.0) + centre * cthru;
    fragment_colour = vec4(colour, 1.0);
}
