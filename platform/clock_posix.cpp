// Wall-clock milliseconds and sleeping over the POSIX monotonic clock.
// Leans on clock_gettime and nanosleep only.
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace {

double monotonic_ms() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

const double process_start_ms = monotonic_ms();

}  // namespace

double clock_ms() { return monotonic_ms() - process_start_ms; }

unsigned timer_ms() { return static_cast<unsigned>(static_cast<unsigned long long>(monotonic_ms())); }

void sleep_ms(int milliseconds) {
  timespec delay = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
  }
}
