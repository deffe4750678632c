// Beat markers and their source-table writer.
// Leans on the C library's stdio (text mode, the platform's line ends).
#include "audio/ticks.h"

#include <cstdio>

int tick_table[TICK_CAPACITY];
int tick_count = 0;

namespace {

constexpr int ROWS = 64;
constexpr char HEADER[] = "static int ticktable[]={\n";

}  // namespace

void write_tick_file() {
  FILE* file = fopen("ticks.inc", "w");
  if (!file) return;
  fwrite(HEADER, 1, sizeof HEADER - 1, file);
  for (int i = 0; i < tick_count; i++) fprintf(file, " 64*%i + %i,\n", tick_table[i] / ROWS, tick_table[i] % ROWS);
  fputs("};\n", file);
  fclose(file);
}
