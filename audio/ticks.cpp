// Beat markers and their source-table writer.
// Leans on the C library's stdio (text mode, the platform's line ends).
#include "audio/ticks.h"

#include <cstdio>

namespace {

constexpr int ROWS = 64;
constexpr char HEADER[] = "static int ticktable[]={\n";

// The markers, in the order they were added.
struct TickState {
  int table[TICK_CAPACITY];
  int count = 0;
};

TickState ticks;

}  // namespace

void add_tick(int position) {
  if (ticks.count < TICK_CAPACITY) ticks.table[ticks.count++] = position;
}

void clear_ticks() { ticks.count = 0; }

int tick_count() { return ticks.count; }

void write_tick_file() {
  FILE* file = fopen("ticks.inc", "w");
  if (!file) return;
  fwrite(HEADER, 1, sizeof HEADER - 1, file);
  for (int i = 0; i < ticks.count; i++) fprintf(file, " 64*%i + %i,\n", ticks.table[i] / ROWS, ticks.table[i] % ROWS);
  fputs("};\n", file);
  fclose(file);
}
