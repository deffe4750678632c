// Rendering of the score into one stereo buffer per instrument group, ready for the mixer.
// Leans on drums.h and voices.h; every noise seed comes from the event's index, so renders repeat exactly.
#include "music/tracks.h"

#include "music/drums.h"
#include "music/voices.h"

#include <cmath>

// Places each event's rendered sound in its group's buffer at the event's beat. render_tracks
// sizes all the buffers with song_frames, then hands them to the drum, sweep and tonal passes;
// these write to separate buffers, so their order does not matter. The buffers must have their
// full length before that, because add_stereo_at drops whatever falls beyond their end. Lengths of
// sweeps and sustained notes are stored in beats and go through seconds_of on the way to the
// voices.
size_t song_frames()
{
    return beat_to_sample((double)SONG_PATTERNS * BEATS_PER_PATTERN) + (size_t)(TAIL_SECONDS * SAMPLE_RATE);
}

static float seconds_of(double beats) { return (float)beats_to_seconds(beats); }

// Adds rather than overwrites, so overlapping sounds sum, with no limit applied here. A tail that
// passes the end of out is cut, and a start beyond the end adds nothing; in.right must be at least
// as long as in.left.
static void add_stereo_at(Stereo& out, size_t at, const Stereo& in, float gain)
{
    for (size_t i = 0; i < in.left.size() && at + i < out.left.size(); ++i) {
        out.left[at + i] += in.left[i] * gain;
        out.right[at + i] += in.right[i] * gain;
    }
}

// Multiplying by an odd constant and keeping 32 bits gives different indices different seeds, and
// the salt separates the instruments: the first boom gets 1, the first clap 2. Inserting an event
// shifts the index, and so the noise, of those after it.
static uint32_t seed_of(size_t index, uint32_t salt) { return (uint32_t)(index * 2654435761u) ^ salt; }

static void render_drum_tracks(const Score& s, Tracks& t)
{
    // Kicks, hats and crashes receive length as stored, without the conversion to seconds that
    // sweeps and sustained notes get.
    for (const NoteEvent& e : s.kicks)
        add_panned(t.kick, beat_to_sample(e.beat), render_kick(e.velocity, (float)e.length), 1.0f, 0.0f);
    for (size_t i = 0; i < s.booms.size(); ++i)
        add_stereo_at(t.booms, beat_to_sample(s.booms[i].beat), render_boom(s.booms[i].velocity, seed_of(i, 1)), 1.0f);
    for (size_t i = 0; i < s.claps.size(); ++i)
        add_panned(t.claps, beat_to_sample(s.claps[i].beat), render_clap(s.claps[i].velocity, seed_of(i, 2)), 1.0f,
                   0.0f);
    // Snares share the claps buffer, slightly off centre, so whatever is done to that buffer later
    // affects both.
    for (size_t i = 0; i < s.snares.size(); ++i)
        add_panned(t.claps, beat_to_sample(s.snares[i].beat), render_snare(s.snares[i].velocity, seed_of(i, 3)),
                   1.0f, 0.1f);
    for (size_t i = 0; i < s.hats.size(); ++i) {
        const NoteEvent& e = s.hats[i];
        float pan = (i % 2 ? 0.25f : -0.15f);
        add_panned(t.hats, beat_to_sample(e.beat), render_hat(e.velocity, (float)e.length, e.tone, seed_of(i, 4)),
                   1.0f, pan);
    }
    for (size_t i = 0; i < s.crashes.size(); ++i) {
        const NoteEvent& e = s.crashes[i];
        add_stereo_at(t.cymbals, beat_to_sample(e.beat), render_crash(e.velocity, (float)e.length, seed_of(i, 5)), 1.0f);
    }
}

static void render_sweep_tracks(const Score& s, Tracks& t)
{
    for (size_t i = 0; i < s.risers.size(); ++i) {
        const NoteEvent& e = s.risers[i];
        add_stereo_at(t.sweeps, beat_to_sample(e.beat), render_riser(e.velocity, seconds_of(e.length), seed_of(i, 6)),
                      1.0f);
    }
    for (size_t i = 0; i < s.reverse_cymbals.size(); ++i) {
        const NoteEvent& e = s.reverse_cymbals[i];
        Stereo swell = render_reverse_cymbal(e.velocity, seconds_of(e.length), seed_of(i, 7));
        add_stereo_at(t.sweeps, beat_to_sample(e.beat), swell, 1.0f);
    }
}

static void render_tonal_tracks(const Score& s, Tracks& t)
{
    for (const NoteEvent& e : s.bass)
        add_panned(t.bass, beat_to_sample(e.beat), render_bass(e.pitch, seconds_of(e.length), e.velocity, e.tone),
                   1.0f, 0.0f);
    for (const ChordEvent& e : s.pads)
        add_stereo_at(t.pads, beat_to_sample(e.beat), render_pad(e.notes, seconds_of(e.length), e.velocity, e.tone),
                      1.0f);
    for (size_t i = 0; i < s.plucks.size(); ++i) {
        const NoteEvent& e = s.plucks[i];
        // The pan stays within 0.35 either way and repeats about every 17 plucks, since 2 pi /
        // 0.37 is 16.98; it follows the index, not the time.
        float pan = 0.35f * std::sin(0.37f * (float)i);
        add_panned(t.plucks, beat_to_sample(e.beat), render_pluck(e.pitch, e.velocity, e.tone), 1.0f, pan);
    }
    for (const NoteEvent& e : s.leads)
        add_stereo_at(t.leads, beat_to_sample(e.beat), render_lead(e.pitch, seconds_of(e.length), e.velocity), 1.0f);
    for (size_t i = 0; i < s.bells.size(); ++i) {
        const NoteEvent& e = s.bells[i];
        add_panned(t.bells, beat_to_sample(e.beat), render_bell(e.pitch, e.velocity), 1.0f, i % 2 ? 0.4f : -0.4f);
    }
    for (const NoteEvent& e : s.drones)
        add_stereo_at(t.drones, beat_to_sample(e.beat), render_drone(e.pitch, seconds_of(e.length), e.velocity), 1.0f);
}

Tracks render_tracks(const Score& score)
{
    size_t frames = song_frames();
    Tracks t;
    for (Stereo* s : {&t.kick, &t.booms, &t.claps, &t.hats, &t.cymbals, &t.sweeps, &t.bass, &t.pads, &t.plucks,
                      &t.leads, &t.bells, &t.drones})
        *s = make_stereo(frames);
    render_drum_tracks(score, t);
    render_sweep_tracks(score, t);
    render_tonal_tracks(score, t);
    return t;
}
