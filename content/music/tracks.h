// Rendering of the score into one stereo buffer per instrument group, ready for the mixer.
// Leans on score.h for the events and on drums.h / voices.h for the sounds.
#pragma once

#include "music/dsp.h"
#include "music/score.h"

struct Tracks {
    Stereo kick;
    Stereo booms;
    Stereo claps;
    Stereo hats;
    Stereo cymbals;
    Stereo sweeps;
    Stereo bass;
    Stereo pads;
    Stereo plucks;
    Stereo leads;
    Stereo bells;
    Stereo drones;
};

size_t song_frames();
Tracks render_tracks(const Score& score);
