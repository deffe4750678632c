// Steps shared by the texture creations: a new record bound on the 2D target, and level uploads.
// Leans on gl/texture.h.
#pragma once

#include "gl/texture.h"

// Record with a fresh GL name (bound nowhere yet), the scales as given, flags AND texture_create_mask.
Texture* new_texture_record(int width, int height, float scale_s, float scale_t, float scale_r, RenderFlags flags);
// Both bind the texture on the 2D target of the active unit first.
// Level 0 alone with RF_NOMIPMAP, else the filtered chain (which overwrites the pixels).
void upload_filtered_texture(const Texture* t, unsigned char* pixels);
// Level 0 alone with RF_NOMIPMAP, else the driver's own box-filtered chain.
void upload_glu_texture(const Texture* t, const unsigned char* pixels);
