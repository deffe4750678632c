// The quads every batch (sprites, boxes) draws: the arrays' vertices in order, four to a quad,
// each quad two triangles through a shared index list that grows with the largest batch.
// Leans on the C heap: the list grows when a batch needs more and never shrinks.
#pragma once

// Vertices (four per quad) the list covers now (0 before the first use).
int sequence_capacity();
// The triangles of count / 4 quads: on a software rasterizer split along the diagonal from each
// quad's second vertex to its fourth, as the driver split indexed quads, so the pictures the show
// was made with stay the same to the last pixel; elsewhere along the first to the third, as it
// split quads drawn in order. Never fewer than 6 * (count / 4) entries.
const unsigned int* quad_triangle_indices(int count);
// The same list in an index buffer of the driver's, uploaded again only when the list grew or
// changed its diagonal (or the context is new).
unsigned int quad_index_buffer(int count);
