// The score of the track: every hit, note and chord with its time in beats, grouped by instrument.
// Leans on nothing but the standard library; song.cpp writes it, tracks.cpp renders it.
#pragma once

#include <vector>

// One event; `length` is in beats (for drums: the decay or sweep length), `tone` the brightness 0..1.
struct NoteEvent {
    double beat;
    double length;
    float pitch;
    float velocity;
    float tone;
};

struct ChordEvent {
    double beat;
    double length;
    std::vector<float> notes;
    float velocity;
    float tone;
};

struct Score {
    std::vector<NoteEvent> kicks;
    std::vector<NoteEvent> booms;
    std::vector<NoteEvent> claps;
    std::vector<NoteEvent> snares;
    std::vector<NoteEvent> hats;
    std::vector<NoteEvent> crashes;
    std::vector<NoteEvent> risers;
    std::vector<NoteEvent> reverse_cymbals;
    std::vector<NoteEvent> bass;
    std::vector<ChordEvent> pads;
    std::vector<NoteEvent> plucks;
    std::vector<NoteEvent> leads;
    std::vector<NoteEvent> bells;
    std::vector<NoteEvent> drones;
};

// The whole arrangement, 38 patterns of 16 beats, in the show's schedule.
Score compose_song();

constexpr int SONG_PATTERNS = 38;
// Silence after the last pattern, so the show reaches its own end before the stream does.
constexpr double TAIL_SECONDS = 5.0;
