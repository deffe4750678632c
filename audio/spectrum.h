// Four spectrum bands of the music and their running statistics, updated once per frame.
// Leans on the sound layer's spectrum and output levels (platform/sound.h).
#pragma once

constexpr int BAND_COUNT = 4;

// One frame's band sums: bins 0-15, 16-63, 64-127, 128-511.
struct Bands {
  float level[BAND_COUNT];
};

// The running statistics beside the bands; nothing in the show reads them.
struct SpectrumStatistics {
  float band_level[BAND_COUNT];        // the last update's bands
  float band_power[BAND_COUNT];        // (0.1 x level)^4
  float band_sum[BAND_COUNT];          // running total of band_level
  float band_power_sum[BAND_COUNT];    // running total of band_power
  float band_peak[BAND_COUNT];
  float band_average[BAND_COUNT];
  float band_relative[BAND_COUNT];     // level / average; 0 while the average is 0
  int band_hits[BAND_COUNT];           // rises above the on-threshold
  int band_high[BAND_COUNT];           // 1 from a rise until a fall below the off-threshold
  float band_emphasis[BAND_COUNT];
  float relative_total;
  float spectrum_tilt;
  float stereo_balance;                // ((right - left) x 10)^3
  float stereo_balance_smooth;
  float level_smooth;
  int spectrum_updates;
};

constexpr float BAND_ON_THRESHOLD[BAND_COUNT] = {0.6f, 0.4f, 0.2f, 0.6f};
constexpr float BAND_OFF_THRESHOLD[BAND_COUNT] = {0.45f, 0.25f, 0.15f, 0.45f};

// Clears the per-band arrays and level_smooth (music_init does this at start-up); the hysteresis
// state, the balance, the tilt and the update count go on.
void spectrum_clear();
// Reads the spectrum and levels of the music channel, updates the statistics and returns the bands.
Bands spectrum_update();
const SpectrumStatistics& spectrum_statistics();

// Copies the stream's artist, title and comment tags into the given buffers (each cut to its
// size and terminated); a tag that is absent leaves an empty text.
void read_stream_tags(char* artist, int artist_size, char* title, int title_size, char* comment, int comment_size);
