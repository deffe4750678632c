// The arrangement: which instruments play what in each pattern, following the show's scenes.
// Leans on score.h; one function per section, the harmony in small tables.
#include "music/score.h"

#include "music/dsp.h"

// One chord per bar, four bars per pattern, in D minor.
struct Harmony {
    // Pitches count in semitones, so adding 12 raises a note by an octave. The index is the bar
    // within the pattern.
    float bass_root[4];
    // Pad chords may have any number of notes, unlike the arpeggio row below, which needs exactly
    // four because arpeggio() and floating() index it from 0 to 3.
    std::vector<float> pad[4];
    float arp[4][4];
};

// The last bar's 61 is the raised seventh of D minor, which pulls back to the first chord when the
// pattern repeats.
static const Harmony MAIN_HARMONY = {
    {38, 34, 43, 45},
    {{57, 60, 62, 65}, {57, 58, 62, 65}, {55, 58, 62, 65}, {55, 57, 61, 64}},
    {{62, 65, 69, 74}, {62, 65, 70, 74}, {62, 67, 70, 74}, {61, 64, 69, 73}},
};

// The last chord has 62 where the main harmony has 61, so it hangs instead of pulling home.
static const Harmony FLOATING_HARMONY = {
    {34, 33, 31, 33},
    {{58, 62, 65, 69, 72}, {57, 60, 64, 65}, {55, 58, 62, 65, 69}, {57, 62, 64, 69}},
    {{70, 74, 77, 81}, {69, 72, 76, 77}, {67, 70, 74, 81}, {69, 74, 76, 81}},
};

// The lead's tune over one pattern of the main harmony: beat, length, note.
static const float MELODY[][3] = {
    {0, 1, 74},     {1, 0.5f, 72},  {1.5f, 0.5f, 74}, {2, 1.5f, 77},  {3.5f, 0.5f, 76},
    {4, 1.5f, 74},  {5.5f, 0.5f, 69}, {6, 1, 70},     {7, 1, 65},     {8, 1, 67},
    {9, 0.5f, 70},  {9.5f, 1, 74},  {10.5f, 1, 77},   {11.5f, 0.5f, 76}, {12, 1.5f, 76},
    {13.5f, 0.5f, 73}, {14, 2, 69},
};


// Turns a position within a pattern into beats from the start of the song: at(7, 12) is 7 * 16 +
// 12 = 124. The beat may run past 16 into later patterns, as the pings in outro() do.
static double at(int pattern, double beat) { return (double)pattern * BEATS_PER_PATTERN + beat; }

// Pattern ranges include first and exclude last, here and in the other helpers that take both, so
// a section ending at 8 and one starting at 8 meet without doubled hits.
static void four_on_the_floor(Score& s, int first, int last, float velocity)
{
    for (int p = first; p < last; ++p)
        for (int b = 0; b < 16; ++b) s.kicks.push_back({at(p, b), 0.28, 0, velocity, 0});
}

static void claps_on_two_and_four(Score& s, int first, int last, float velocity)
{
    // Beats count from 0, so the odd ones are the second and fourth of each bar.
    for (int p = first; p < last; ++p)
        for (int b = 1; b < 16; b += 2) s.claps.push_back({at(p, b), 0, 0, velocity, 0});
}

// Closed hats on every 16th, the off-beat 8th accented; open hats on the off-beats when asked.
static void hats(Score& s, int first, int last, float velocity, float brightness, bool open)
{
    for (int p = first; p < last; ++p)
        for (int step = 0; step < 64; ++step) {
            double beat = step * 0.25;
            bool offbeat = step % 4 == 2;
            if (offbeat && open) {
                // The open hat replaces the closed one on this step. It is longer and at 2.2 times
                // the base velocity, so a base of 0.5 gives 1.1.
                s.hats.push_back({at(p, beat), 0.15, 0, velocity * 2.2f, brightness});
                continue;
            }
            float accent = offbeat ? 0.8f : (step % 2 ? 0.35f : 0.45f);
            s.hats.push_back({at(p, beat), 0.03, 0, velocity * accent, brightness});
        }
}

static void offbeat_hats(Score& s, int first, int last, float velocity, float brightness)
{
    for (int p = first; p < last; ++p)
        for (int b = 0; b < 16; ++b) s.hats.push_back({at(p, b + 0.5), 0.05, 0, velocity, brightness});
}

static void pads(Score& s, const Harmony& h, int first, int last, float velocity, float tone_from, float tone_to)
{
    for (int p = first; p < last; ++p)
        for (int bar = 0; bar < 4; ++bar) {
            // The brightness moves once per pattern and stops short of tone_to: from 0.15 to 0.55
            // over patterns 2 to 7, the last one gets 0.15 + 0.4 * 5/6, about 0.48. A
            // single-pattern range stays at tone_from.
            float x = (float)(p - first) / (float)(last - first);
            s.pads.push_back({at(p, bar * 4), 3.9, h.pad[bar], velocity, tone_from + (tone_to - tone_from) * x});
        }
}

// All figures except the quarters leave the beat itself free, which is where the kick lands.
enum BassFigure { BASS_OFFBEAT, BASS_ROLLING, BASS_OCTAVES, BASS_QUARTERS };

// beat is absolute here, already passed through at(), so the offsets are fractions of that one
// beat.
static void bass_beat(Score& s, double beat, float root, BassFigure figure, float velocity, float tone)
{
    switch (figure) {
    case BASS_OFFBEAT:
        s.bass.push_back({beat + 0.5, 0.4, root, velocity, tone});
        break;
    case BASS_ROLLING:
        for (double off : {0.25, 0.5, 0.75}) s.bass.push_back({beat + off, 0.2, root, velocity, tone});
        break;
    case BASS_OCTAVES:
        s.bass.push_back({beat + 0.25, 0.2, root, velocity, tone});
        s.bass.push_back({beat + 0.5, 0.2, root + 12, velocity * 0.9f, tone});
        s.bass.push_back({beat + 0.75, 0.2, root, velocity, tone});
        break;
    case BASS_QUARTERS:
        s.bass.push_back({beat, 0.7, root, velocity, tone});
        break;
    }
}

static void bass_line(Score& s, const Harmony& h, int first, int last, BassFigure figure, float velocity, float tone)
{
    for (int p = first; p < last; ++p)
        for (int b = 0; b < 16; ++b) bass_beat(s, at(p, b), h.bass_root[b / 4], figure, velocity, tone);
}

// 16th arpeggio up and down the bar's chord tones, brighter on the beat.
static void arpeggio(Score& s, const Harmony& h, int first, int last, float velocity)
{
    // Eight sixteenths make half a bar, so the figure plays twice per chord. Step 17, for example,
    // is bar 1, position 1, which picks the second tone of the second chord. Entries must stay
    // within 0 to 3.
    static const int order[8] = {0, 1, 2, 3, 2, 1, 3, 2};
    for (int p = first; p < last; ++p)
        for (int step = 0; step < 64; ++step) {
            float note = h.arp[step / 16][order[step % 8]];
            float tone = step % 4 == 0 ? 0.7f : 0.35f;
            s.plucks.push_back({at(p, step * 0.25), 0.25, note, velocity, tone});
        }
}

static void melody(Score& s, int first, int last, float velocity, float transpose)
{
    // Each note sounds for 95% of its written length, leaving a small gap before the next. The
    // transposition is in semitones.
    for (int p = first; p < last; ++p)
        for (const auto& n : MELODY) s.leads.push_back({at(p, n[0]), n[1] * 0.95, n[2] + transpose, velocity, 0});
}

static void snare_roll(Score& s, int pattern, double from, float velocity)
{
    // Sixteenths up to beat 14, then twice as fast. Starting at 12 gives 8 + 16 = 24 hits;
    // starting at 14 gives just the 16 fast ones. The roll ends before beat 16, leaving the next
    // downbeat to the following section.
    for (double b = from; b < 16.0; b += (b < 14.0 ? 0.25 : 0.125)) {
        // The velocity grows from 30% of the given value to nearly all of it at the last hit.
        float rise = (float)((b - from) / (16.0 - from));
        s.snares.push_back({at(pattern, b), 0, 0, velocity * (0.3f + 0.7f * rise), 0});
    }
}

// A level of zero adds no event, so callers can ask for a boom or a crash alone.
static void accent(Score& s, int pattern, float boom, float crash)
{
    if (boom > 0) s.booms.push_back({at(pattern, 0), 0, 0, boom, 0});
    if (crash > 0) s.crashes.push_back({at(pattern, 0), 1.8, 0, crash, 0});
}

// Patterns 0-2: a drone in the dark, a deep hit on every first beat (the eye blinks), distant pings.
static void opening(Score& s)
{
    // 34 beats carry the drone two beats into pattern 2, so it overlaps the start of the build.
    s.drones.push_back({at(0, 0), 34.0, 38, 0.55f, 0});
    accent(s, 0, 0.9f, 0);
    accent(s, 1, 0.9f, 0.25f);
    // Starting at beat 12 with a length of 4, the swell ends on the next downbeat, where an accent
    // lands.
    s.reverse_cymbals.push_back({at(0, 12), 4, 0, 0.5f, 0});
    s.reverse_cymbals.push_back({at(1, 12), 4, 0, 0.6f, 0});
    // These times are beats from the start of the song, not from a pattern: 20 is beat 4 of
    // pattern 1.
    static const float pings[][2] = {{6, 74}, {10.5f, 81}, {13, 77}, {20, 74}, {23, 72}, {27, 69}, {30.5f, 77}};
    for (const auto& p : pings) s.bells.push_back({p[0], 0, p[1], 0.3f, 0});
    // Four hits, on the third beat of each bar in pattern 1.
    for (int b = 18; b < 32; b += 4) s.hats.push_back({(double)b, 0.05, 0, 0.25f, 0.8f});
    pads(s, MAIN_HARMONY, 1, 2, 0.35f, 0.05f, 0.1f);
}

// Patterns 2-8: hats, then kick, claps and bass join; the bass is strong from 6 and bursts at 7.
static void build(Score& s)
{
    // Events are added section by section and not in time order: pattern 7 comes before pattern 3
    // here. Code that reads the score must not assume sorted lists.
    accent(s, 2, 0.7f, 0.5f);
    accent(s, 4, 0.6f, 0.6f);
    accent(s, 7, 1.0f, 0.9f);
    accent(s, 3, 0.4f, 0.4f);
    accent(s, 5, 0.4f, 0.5f);
    accent(s, 6, 0.5f, 0.6f);
    pads(s, MAIN_HARMONY, 2, 8, 0.4f, 0.15f, 0.55f);
    offbeat_hats(s, 2, 3, 0.4f, 0.5f);
    hats(s, 3, 6, 0.45f, 0.5f, false);
    hats(s, 6, 8, 0.5f, 0.6f, true);
    four_on_the_floor(s, 3, 8, 0.9f);
    claps_on_two_and_four(s, 4, 8, 0.6f);
    // The bass builds over three single-pattern calls, from one note per beat to three, and gets
    // louder and brighter each time.
    bass_line(s, MAIN_HARMONY, 5, 6, BASS_OFFBEAT, 0.7f, 0.3f);
    bass_line(s, MAIN_HARMONY, 6, 7, BASS_ROLLING, 0.85f, 0.55f);
    bass_line(s, MAIN_HARMONY, 7, 8, BASS_ROLLING, 0.95f, 0.8f);
    // The riser fills the second half of pattern 6 and ends as the loudest accent of this section
    // hits at 7.
    s.risers.push_back({at(6, 8), 8, 0, 0.6f, 0});
    snare_roll(s, 7, 12, 0.6f);
    for (int p = 2; p < 4; ++p) s.bells.push_back({at(p, 14.5), 0, 81, 0.2f, 0});
}

// Patterns 8-16: the full groove under the sprite shell.
static void groove(Score& s)
{
    // Patterns 8 and 12 get boom and crash; the two calls below add crashes at 10 and 14, so a
    // crash marks every second pattern.
    for (int p = 8; p < 16; p += 4) accent(s, p, 0.5f, 0.8f);
    accent(s, 10, 0, 0.5f);
    accent(s, 14, 0, 0.5f);
    four_on_the_floor(s, 8, 16, 0.95f);
    claps_on_two_and_four(s, 8, 16, 0.7f);
    hats(s, 8, 16, 0.5f, 0.6f, true);
    bass_line(s, MAIN_HARMONY, 8, 16, BASS_OCTAVES, 0.9f, 0.6f);
    pads(s, MAIN_HARMONY, 8, 16, 0.38f, 0.45f, 0.6f);
    arpeggio(s, MAIN_HARMONY, 10, 16, 0.3f);
    // The riser takes the last eight beats and the roll the last two, both ending where the
    // floating section begins.
    s.risers.push_back({at(15, 8), 8, 0, 0.55f, 0});
    snare_roll(s, 15, 14, 0.5f);
}

// Patterns 16-21: floating; no kick, the bass pulses on every beat, bells and a soft shaker.
static void floating(Score& s)
{
    accent(s, 16, 0.6f, 0.7f);
    pads(s, FLOATING_HARMONY, 16, 21, 0.45f, 0.6f, 0.8f);
    bass_line(s, FLOATING_HARMONY, 16, 21, BASS_QUARTERS, 0.8f, 0.25f);
    offbeat_hats(s, 16, 21, 0.3f, 1.0f);
    for (int p = 16; p < 21; ++p)
        for (int bar = 0; bar < 4; ++bar) {
            s.snares.push_back({at(p, bar * 4 + 3), 0, 0, 0.25f, 0});
            // Stepping by 3 modulo 4 visits each chord tone once per bar, and p rotates the
            // starting tone: pattern 16 plays tones 0, 3, 2, 1 and pattern 17 plays 1, 0, 3, 2.
            for (int k = 0; k < 4; ++k)
                s.bells.push_back({at(p, bar * 4 + k), 0, FLOATING_HARMONY.arp[bar][(k * 3 + p) % 4], 0.22f, 0});
        }
    s.reverse_cymbals.push_back({at(18, 12), 4, 0, 0.5f, 0});
    // The kick returns halfway through pattern 20 and rises from 0.5 to 0.85, leading into the
    // full 1.0 of the flight.
    for (int b = 8; b < 16; ++b) s.kicks.push_back({at(20, b), 0.28, 0, 0.5f + 0.05f * (b - 8), 0});
    s.risers.push_back({at(20, 0), 16, 0, 0.6f, 0});
    snare_roll(s, 20, 12, 0.6f);
}

// Patterns 21-28: the driving flight through the box field.
static void flight(Score& s)
{
    // Crashes fall on 21, 23, 25 and 27, with a boom on the first alone.
    for (int p = 21; p < 28; p += 2) accent(s, p, p == 21 ? 0.8f : 0, 0.8f);
    four_on_the_floor(s, 21, 28, 1.0f);
    claps_on_two_and_four(s, 21, 28, 0.75f);
    hats(s, 21, 28, 0.55f, 0.75f, true);
    bass_line(s, MAIN_HARMONY, 21, 28, BASS_OCTAVES, 0.95f, 0.7f);
    pads(s, MAIN_HARMONY, 21, 28, 0.35f, 0.5f, 0.7f);
    arpeggio(s, MAIN_HARMONY, 21, 28, 0.32f);
    melody(s, 24, 28, 0.3f, 0);
    s.risers.push_back({at(27, 0), 16, 0, 0.6f, 0});
    // Starting at beat 8 makes this the longest roll, 24 sixteenths and 16 faster hits, under a
    // riser that spans the whole pattern.
    snare_roll(s, 27, 8, 0.65f);
}

// Patterns 28-34: the climax; everything at once, the tune an octave up in its second half.
static void climax(Score& s)
{
    for (int p = 28; p < 34; ++p) accent(s, p, p == 28 ? 1.0f : 0, 0.9f);
    four_on_the_floor(s, 28, 34, 1.0f);
    claps_on_two_and_four(s, 28, 34, 0.8f);
    // A quiet snare doubles the claps on the same beats.
    for (int p = 28; p < 34; ++p)
        for (int b = 1; b < 16; b += 2) s.snares.push_back({at(p, b), 0, 0, 0.35f, 0});
    hats(s, 28, 34, 0.6f, 0.85f, true);
    bass_line(s, MAIN_HARMONY, 28, 34, BASS_OCTAVES, 1.0f, 0.85f);
    pads(s, MAIN_HARMONY, 28, 34, 0.4f, 0.75f, 0.9f);
    arpeggio(s, MAIN_HARMONY, 28, 34, 0.3f);
    melody(s, 28, 31, 0.42f, 0);
    // The tune takes the higher octave at a slightly lower velocity than before.
    melody(s, 31, 34, 0.38f, 12);
    snare_roll(s, 33, 12, 0.6f);
}

// Patterns 34-38: the outro under the closing card; drums thin out, a hit on each first beat, done by 38.
static void outro(Score& s)
{
    accent(s, 34, 0.8f, 0.8f);
    accent(s, 35, 0.5f, 0.4f);
    accent(s, 36, 0.7f, 0.3f);
    accent(s, 37, 0.9f, 0);
    // The last steady kick plays in pattern 34, so the ducking driven by the kick list stops with
    // it.
    four_on_the_floor(s, 34, 35, 0.8f);
    hats(s, 34, 35, 0.45f, 0.7f, false);
    offbeat_hats(s, 35, 36, 0.3f, 0.8f);
    bass_line(s, MAIN_HARMONY, 34, 35, BASS_QUARTERS, 0.75f, 0.3f);
    // The target tone is below the starting one, so the pads darken: 0.6 in pattern 34 and 0.4 in
    // 35.
    pads(s, MAIN_HARMONY, 34, 36, 0.42f, 0.6f, 0.2f);
    // The closing chord is written by hand because it is longer than the helper's 3.9 beats and
    // adds a low 50 beneath the first main chord's upper notes.
    s.pads.push_back({at(36, 0), 6, {50, 57, 62, 65}, 0.4f, 0.15f});
    s.drones.push_back({at(35, 0), 12, 38, 0.45f, 0});
    melody(s, 34, 35, 0.25f, 0);
    // Beats count from pattern 35, so 20 and 26 fall in pattern 36.
    static const float pings[][2] = {{2, 74}, {6, 77}, {10, 76}, {14, 69}, {20, 74}, {26, 69}};
    for (const auto& p : pings) s.bells.push_back({at(35, p[0]), 0, p[1], 0.25f, 0});
}

Score compose_song()
{
    // Sections append to one score and share boundaries, so moving one means changing the
    // neighbour's range too, or a gap or doubled parts appear.
    Score s;
    opening(s);
    build(s);
    groove(s);
    floating(s);
    flight(s);
    climax(s);
    outro(s);
    return s;
}
