// The Voronoi eye's cones as one batch of triangles, drawn in one call.
// Leans on demo/scene_eye.h (the cells) and demo/cell_reach.h (how far each rim vertex reaches).
#pragma once

// Draws, in the order of the cells, the cone of every cell i with shown[i] != 0 at its centre in
// cell_positions(), each rim vertex j pulled in to the share rims[i * CONE_RIM + j] of its length;
// cell 0 black, the others in their colours. Cell i always fills the batch's slot i, so the
// colours and the triangles stay put from frame to frame and only the positions change: with
// buffer objects the first two live on the GPU and only the positions travel.
void draw_cone_batch(const float* rims, const unsigned char* shown);
// Makes the batch if it is not made yet (draw_cone_batch does on its first call): the colours, the
// triangles, their buffer objects and the positions' storage, every page of it written once. Called
// while loading, so that the first frame with cones pays nothing for it.
void prepare_cone_batch();
