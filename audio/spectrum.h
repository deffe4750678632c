// Four spectrum bands of the music and their running statistics, updated once per frame.
// Leans on the sound layer's spectrum and output levels (platform/sound.h).
#pragma once

constexpr int BAND_COUNT = 4;

extern float band_level[BAND_COUNT];      // this frame's band sums: bins 0-15, 16-63, 64-127, 128-511
extern float band_power[BAND_COUNT];      // (0.1 x level)^4
extern float band_sum[BAND_COUNT];        // running total of band_level
extern float band_power_sum[BAND_COUNT];  // running total of band_power
extern float band_peak[BAND_COUNT];
extern float band_average[BAND_COUNT];
extern float band_relative[BAND_COUNT];   // level / average; 0 while the average is 0
extern int band_hits[BAND_COUNT];         // rises above the on-threshold
extern int band_high[BAND_COUNT];         // 1 from a rise until a fall below the off-threshold
extern const float band_on_threshold[BAND_COUNT];
extern const float band_off_threshold[BAND_COUNT];
extern float band_emphasis[BAND_COUNT];
extern float relative_total;
extern float spectrum_tilt;
extern float stereo_balance;  // ((right - left) x 10)^3
extern float stereo_balance_smooth;
extern float level_smooth;
extern int spectrum_updates;

// Clears the per-band arrays and level_smooth (music_init does this at start-up).
void spectrum_clear();
// Reads the spectrum and levels of the music channel and updates every value above. Returns 0.
int spectrum_update();

// Copies the stream's artist, title and comment tags into the given buffers (each cut to its
// size and terminated); a tag that is absent leaves an empty text.
void read_stream_tags(char* artist, int artist_size, char* title, int title_size, char* comment, int comment_size);
