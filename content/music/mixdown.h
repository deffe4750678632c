// The mixer: levels, kick ducking, reverb and delay sends, bus compression, loudness and limiting.
// Leans on tracks.h for the instrument buffers and effects.h / loudness.h for the processing.
#pragma once

#include "music/score.h"
#include "music/tracks.h"

constexpr float TARGET_LUFS = -14.0f;
// Ceiling for samples and the peaks between them; the Vorbis round trip adds up to about 1.3 dB of
// overshoot on the bright accents, and the decoded peaks must stay below -1 dBFS.
constexpr float CEILING_DB = -2.8f;

// Mixes the tracks (they are consumed) into the finished master.
Stereo mix_song(Tracks& tracks, const Score& score);
