// The shared ascending index list 0, 1, 2, ... that every quad batch (sprites, boxes) draws with.
// Leans on the C heap: the list grows when a batch needs more and never shrinks.
#pragma once

// At least count entries; a longer list replaces the old one (which is freed) only when needed.
const unsigned int* sequence_indices(int count);
// Entries the list holds now (0 before the first use).
int sequence_capacity();
