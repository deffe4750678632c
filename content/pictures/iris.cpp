// The iris picture as a function: colour at longitude u and distance v from the pupil's centre.
// Leans on common/noise.h; every noise runs around u with a whole-number period so the seam is invisible.
#include "pictures/iris.h"

#include "common/noise.h"

#include <cmath>

constexpr float PUPIL_EDGE = 0.075f;
constexpr float COLLARETTE = 0.2f;
constexpr float LIMBUS = 0.47f;

// Radial fibres: fine noise around the circle, stretched along the radius and bent a little.
static float fibres(float u, float v)
{
    float bend = (wrapped_fractal(u * 12.0f, v * 6.0f, 12, 2, 11u) - 0.5f) * 0.012f;
    float fine = wrapped_fractal((u + bend) * 384.0f, v * 10.0f, 384, 3, 21u);
    float coarse = wrapped_fractal((u + bend) * 96.0f, v * 5.0f, 96, 2, 31u);
    float f = 0.55f * fine + 0.45f * coarse;
    return std::pow(f, 2.2f) * 3.2f;
}

// Dark pits in the ciliary zone, drawn from cellular-looking thresholded noise.
static float crypts(float u, float v)
{
    float n = wrapped_fractal(u * 48.0f, v * 18.0f, 48, 2, 41u);
    return 1.0f - 0.75f * smooth_step(0.6f, 0.78f, n) * smooth_step(COLLARETTE, 0.26f, v) *
                      (1.0f - smooth_step(0.4f, 0.45f, v));
}

// Concentric contraction furrows as thin dark rings.
static float furrows(float v)
{
    float ring = 1.0f;
    for (float r : {0.29f, 0.345f, 0.395f}) ring *= 1.0f - 0.45f * std::exp(-std::pow((v - r) / 0.005f, 2.0f));
    return ring;
}

static Colour iris_base(float u, float v)
{
    Colour gold{0.95f, 0.6f, 0.2f};
    Colour teal{0.12f, 0.55f, 0.6f};
    Colour deep{0.05f, 0.18f, 0.45f};
    float wobble = (wrapped_fractal(u * 16.0f, 0.0f, 16, 2, 51u) - 0.5f) * 0.05f;
    float collarette = COLLARETTE + wobble;
    // The gold reaches out along the fibres, so the zones interlock instead of meeting on a circle.
    float reach = (wrapped_fractal(u * 192.0f, v * 4.0f, 192, 2, 81u) - 0.5f) * 0.12f;
    Colour base = mix_colour(gold, teal, smooth_step(collarette - 0.04f, collarette + 0.08f, v - reach));
    base = mix_colour(base, deep, smooth_step(0.32f, LIMBUS, v));
    // The collarette: a bright zig-zag seam between the two zones.
    float seam = std::exp(-std::pow((v - collarette) / 0.012f, 2.0f));
    base = mix_colour(base, Colour{1.0f, 0.8f, 0.45f}, 0.55f * seam);
    return base;
}

static Colour iris_zone(float u, float v)
{
    float light = fibres(u, v) * crypts(u, v) * furrows(v);
    Colour c = scale_colour(iris_base(u, v), 0.25f + 0.6f * light);
    // Pigment flecks: rare bright specks.
    float fleck = hash_unit((int)(u * 1024.0f) % 1024, (int)(v * 512.0f), 61u);
    if (fleck > 0.9985f && v > 0.1f && v < 0.42f) c = mix_colour(c, Colour{1.0f, 0.85f, 0.5f}, 0.6f);
    // Dark ruff right at the pupil and the dark limbal ring at the rim.
    float ruff = smooth_step(PUPIL_EDGE, PUPIL_EDGE + 0.03f, v);
    float limbus = 1.0f - smooth_step(LIMBUS - 0.05f, LIMBUS + 0.01f, v);
    return scale_colour(c, ruff * (0.15f + 0.85f * limbus));
}

// Beyond the iris: near-black blue with thin branching red veins that fade towards the far pole.
static Colour sclera(float u, float v)
{
    float vein_field = wrapped_fractal(u * 40.0f, v * 3.0f, 40, 4, 71u);
    float vein = std::exp(-std::pow((vein_field - 0.5f) / 0.008f, 2.0f));
    vein *= smooth_step(0.45f, 0.6f, wrapped_fractal(u * 10.0f, v * 2.0f, 10, 2, 91u));
    float reach = smooth_step(LIMBUS, LIMBUS + 0.04f, v) * (1.0f - smooth_step(0.6f, 0.95f, v));
    float haze = 0.05f * (1.0f - smooth_step(LIMBUS, 0.75f, v));
    return Colour{0.35f * vein * reach + haze * 0.3f, 0.06f * vein * reach + haze * 0.4f,
                  0.1f * vein * reach + haze};
}

Colour iris_colour(float u, float v)
{
    if (v < PUPIL_EDGE) return Colour{0, 0, 0};
    Colour c = v < LIMBUS + 0.02f ? iris_zone(u, v) : Colour{0, 0, 0};
    Colour s = sclera(u, v);
    return Colour{c.r + s.r, c.g + s.g, c.b + s.b};
}
