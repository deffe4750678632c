// A lens blur with a pentagonal aperture, for pictures made once at start-up.
// Leans on nothing; image/lens_blur.cpp holds the filter.
#pragma once

// RGBA bytes of width x height from source into destination, the aperture's radius relative to
// the picture's width.
void lens_blur(const unsigned char* source, unsigned char* destination, float relative_radius, int width,
               int height);
