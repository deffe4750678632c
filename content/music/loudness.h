// Integrated loudness of a stereo signal in LUFS: K-weighting, 400 ms blocks, absolute and relative gates.
// Leans on dsp.h buffers; used to bring the master to its target level before limiting.
#pragma once

#include "music/dsp.h"

float integrated_loudness(const Stereo& signal);
