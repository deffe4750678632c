// Writes a sine track as an Ogg Vorbis file: make_test_track PATH SECONDS [FREQUENCY_HZ].
// Leans on the tests' Ogg fixture.
#include "support/ogg_fixture.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: make_test_track PATH SECONDS [FREQUENCY_HZ]\n");
    return 2;
  }
  double frequency = argc > 3 ? atof(argv[3]) : 440.0;
  std::string bytes = sine_ogg(atof(argv[2]), frequency);
  FILE* file = fopen(argv[1], "wb");
  if (!file) return 1;
  size_t written = fwrite(bytes.data(), 1, bytes.size(), file);
  return fclose(file) == 0 && written == bytes.size() ? 0 : 1;
}
