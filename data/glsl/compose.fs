// Frame composition, fragment stage: on the screen's band, two film-grain layers blended over
// black, the glow multiplied by them and the tinted picture added; what four blended draws would
// leave in the framebuffer, in one pass.
//
// Uniforms:
//   picture      the frame's picture, on texture unit 0, sampled bilinearly and clamped to the edge.
//   glow         its blurred half-size copy, on unit 1, likewise (texture_clamped keeps the black
//                border beyond the edges of both).
//   grain        the grain tile, on unit 2, repeated; its alpha is the grain's own coverage.
//   tint         multiplies the picture, alpha included.
//   grain_scale  grain texels per band across and up (one per screen pixel).
//   grain_shift  where each layer lies, in band coordinates: xy the first layer's, zw the second's.
//   grain_alpha  strength of the first (x) and second (y) layer.

uniform sampler2D picture;
uniform sampler2D glow;
uniform sampler2D grain;
uniform vec4 tint;
uniform vec2 grain_scale;
uniform vec4 grain_shift;
uniform vec2 grain_alpha;

in vec2 uv;

out vec4 fragment_colour;

// A grain layer blended by its own alpha over what lies under it, alpha blended the same way.
vec4 over(vec4 under, vec2 shift, float strength)
{
    vec4 texel = texture(grain, (uv + shift) * grain_scale);
    float a = texel.a * strength;
    return vec4(texel.rgb, a) * a + under * (1.0 - a);
}

void main()
{
    vec4 under = over(vec4(0.0), grain_shift.xy, grain_alpha.x);
    under = over(under, grain_shift.zw, grain_alpha.y);
    fragment_colour = under * texture_clamped(glow, uv) + texture_clamped(picture, uv) * tint;
}
