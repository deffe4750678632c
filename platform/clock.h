// Wall-clock time and sleeping, standing in for the process clock and the millisecond timer.
// Contract only; clock_posix.cpp implements it with the monotonic clock.
#pragma once

// Milliseconds of wall-clock time since the process started (never CPU time).
double clock_ms();
// Milliseconds on a free-running unsigned timer, like a multimedia timer.
unsigned timer_ms();
void sleep_ms(int milliseconds);
