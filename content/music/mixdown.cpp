// The mixer: levels, kick ducking, reverb and delay sends, bus compression, loudness and limiting.
// Leans on effects.h and loudness.h; the loudness is measured, not guessed, so edits to the score keep the level.
#include "music/mixdown.h"

#include "music/effects.h"
#include "music/loudness.h"

#include <algorithm>
#include <cstdio>

// Level and sends of one instrument group.
struct Channel {
    Stereo* track;
    float gain;
    float reverb;
    float delay;
};

static Stereo drum_bus(Tracks& t)
{
    Stereo bus = make_stereo(t.kick.left.size());
    add_stereo(bus, t.kick, 1.0f);
    add_stereo(bus, t.claps, 1.9f);
    add_stereo(bus, t.hats, 0.45f);
    compress(bus, -10.0f, 3.0f, 0.004f, 0.09f, 1.5f);
    return bus;
}

static void duck_under_kick(Tracks& t, const Score& score)
{
    std::vector<double> kicks;
    for (const NoteEvent& e : score.kicks) kicks.push_back(e.beat);
    size_t frames = t.kick.left.size();
    apply_gain_curve(t.bass, duck_curve(frames, kicks, 0.7f, 0.08f));
    apply_gain_curve(t.pads, duck_curve(frames, kicks, 0.5f, 0.16f));
    apply_gain_curve(t.plucks, duck_curve(frames, kicks, 0.3f, 0.12f));
    apply_gain_curve(t.leads, duck_curve(frames, kicks, 0.2f, 0.12f));
}

static Stereo music_bus(Tracks& t)
{
    const Channel channels[] = {
        {&t.booms, 0.8f, 0.25f, 0.0f},   {&t.cymbals, 0.9f, 0.1f, 0.0f}, {&t.sweeps, 0.6f, 0.2f, 0.0f},
        {&t.bass, 0.9f, 0.0f, 0.0f},     {&t.pads, 0.3f, 0.3f, 0.0f},    {&t.plucks, 0.25f, 0.25f, 0.25f},
        {&t.leads, 0.32f, 0.3f, 0.3f},   {&t.bells, 0.3f, 0.5f, 0.4f},   {&t.drones, 0.5f, 0.3f, 0.0f},
        {&t.claps, 0.0f, 0.15f, 0.0f},
    };
    size_t frames = t.kick.left.size();
    Stereo bus = make_stereo(frames), reverb_send = make_stereo(frames), delay_send = make_stereo(frames);
    for (const Channel& c : channels) {
        add_stereo(bus, *c.track, c.gain);
        add_stereo(reverb_send, *c.track, c.reverb);
        add_stereo(delay_send, *c.track, c.delay);
    }
    Stereo echoes = render_delay(delay_send, 0.75, 0.4f);
    add_stereo(reverb_send, echoes, 0.3f);
    add_stereo(bus, echoes, 0.5f);
    add_stereo(bus, render_reverb(reverb_send, 0.86f, 0.35f), 0.6f);
    return bus;
}

// Silences everything after the last pattern with a short fade, so the show ends before the stream.
static void fade_out_end(Stereo& master)
{
    size_t end = beat_to_sample((double)SONG_PATTERNS * BEATS_PER_PATTERN);
    size_t start = beat_to_sample((SONG_PATTERNS - 0.5) * BEATS_PER_PATTERN);
    for (size_t i = start; i < master.left.size(); ++i) {
        float x = i >= end ? 0.0f : 1.0f - (float)(i - start) / (float)(end - start);
        master.left[i] *= x * x;
        master.right[i] *= x * x;
    }
}

// Two rounds of gain, limit and measure: the limiter lowers the loudness a little, the second round makes up.
static Stereo finish_master(const Stereo& mix)
{
    float gain_db = TARGET_LUFS - integrated_loudness(mix);
    Stereo master;
    for (int round = 0; round < 2; ++round) {
        master = mix;
        apply_gain(master, db_to_gain(gain_db));
        limit(master, CEILING_DB, 0.003f, 0.08f);
        float measured = integrated_loudness(master);
        std::fprintf(stderr, "master round %d: gain %.2f dB, %.2f LUFS\n", round, gain_db, measured);
        gain_db += TARGET_LUFS - measured;
    }
    return master;
}

Stereo mix_song(Tracks& t, const Score& score)
{
    duck_under_kick(t, score);
    Stereo mix = drum_bus(t);
    add_stereo(mix, music_bus(t), 1.0f);
    compress(mix, -16.0f, 2.0f, 0.01f, 0.15f, 0.0f);
    remove_rumble(mix, 18.0f);
    fade_out_end(mix);
    return finish_master(mix);
}
