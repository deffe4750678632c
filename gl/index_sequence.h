// The quads every batch (sprites, boxes) draws: the enabled arrays' vertices in order, four to a
// quad, and the shared ascending index list 0, 1, 2, ... that a software rasterizer draws them with.
// Leans on the C heap: the list grows when a batch needs more and never shrinks.
#pragma once

// At least count entries; a longer list replaces the old one (which is freed) only when needed.
const unsigned int* sequence_indices(int count);
// Entries the list holds now (0 before the first use).
int sequence_capacity();

// Draws the first vertex_count vertices of the enabled arrays as GL_QUADS. On a software rasterizer
// through the index list: the pictures the show was made with, to the last pixel (Mesa splits a few
// quads' edges a pixel apart without it). Elsewhere as a plain array draw: a GPU driver then has no
// index list to scan and upload with every batch, which cost more than the batch's vertices.
void draw_quad_sequence(int vertex_count);
