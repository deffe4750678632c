// Beat markers: positions in rows of demo time, written as a source table "ticks.inc" on Escape.
// Leans on the C library's stdio; nothing in this build adds markers.
#pragma once

constexpr int TICK_CAPACITY = 4096;

// Adds a marker at a position (pattern x 64 + row); a full table takes no more. Clearing empties it.
void add_tick(int position);
void clear_ticks();
int tick_count();

// Creates or replaces "ticks.inc" in the current directory; a file that cannot be made is skipped.
void write_tick_file();
