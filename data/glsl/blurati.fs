// Blur pass, fragment stage: one axis of a separable Gaussian (sigma 5 texels, 29 texels wide),
// run once across and once down for a soft, wide glow.
//
// Uniforms:
//   t_color  the picture to blur, on texture unit 0, sampled bilinearly and clamped to the edge;
//            texture_clamped keeps the black border beyond it.
//   radius   one step along the blurred axis in texture coordinates: two texels, (2/width, 0)
//            or (0, 2/height). Each tap lies between two texels at the offset that makes the
//            bilinear filter weight that pair as the Gaussian does, so 15 taps cover 29 texels
//            with no texel skipped.
//   scale    multiplies the blurred colour; above 1 it brightens the glow (the frame
//            composition uses 1.75 on each axis).
//   bias     added to every channel after scaling; 0 keeps black black.
//
// Built with TAPS_ON_TEXELS defined, for a target of the source's size and pixels whose taps all lie
// inside the picture, each tap reads its two texels by index and weights them as the bilinear
// filter would: the same sum, for about two thirds of what filtering costs a software rasterizer.

uniform sampler2D t_color;
uniform vec2 radius;
uniform float scale;
uniform float bias;

in vec2 uv;

out vec4 fragment_colour;

#ifdef TAPS_ON_TEXELS
vec4 tap_pair(float offset, float weight)
{
    ivec2 centre = ivec2(gl_FragCoord.xy);
    vec2 shift = radius * vec2(textureSize(t_color, 0)) * offset;
    ivec2 axis = shift.x > 0.0 ? ivec2(1, 0) : ivec2(0, 1);
    float texels = shift.x + shift.y;
    int near = int(texels);
    float far_share = texels - float(near);
    vec4 near_pair = texelFetch(t_color, centre + axis * near, 0) + texelFetch(t_color, centre - axis * near, 0);
    vec4 far_pair = texelFetch(t_color, centre + axis * (near + 1), 0) + texelFetch(t_color, centre - axis * (near + 1), 0);
    return mix(near_pair, far_pair, far_share) * weight;
}

vec4 centre_tap()
{
    return texelFetch(t_color, ivec2(gl_FragCoord.xy), 0);
}
#else
vec4 tap_pair(float offset, float weight)
{
    vec2 shift = radius * offset;
    return (texture_clamped(t_color, uv + shift) + texture_clamped(t_color, uv - shift)) * weight;
}

vec4 centre_tap()
{
    return texture_clamped(t_color, uv);
}
#endif

void main()
{
    vec4 sum = centre_tap() * 0.0800827;
    sum += tap_pair(0.742502, 0.1524226);
    sum += tap_pair(1.732529, 0.1250427);
    sum += tap_pair(2.722610, 0.0875531);
    sum += tap_pair(3.712779, 0.0523219);
    sum += tap_pair(4.703063, 0.0266863);
    sum += tap_pair(5.693493, 0.0116165);
    sum += tap_pair(6.684094, 0.0043155);
    fragment_colour = sum * scale + bias;
}
