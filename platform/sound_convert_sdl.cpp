// A decoded track of any channel count and rate made stereo at SOUND_RATE.
// Leans on SDL's audio conversion (no device needed).
#include "platform/sound_stream.h"

#include <SDL.h>

#include <climits>
#include <cstring>

// Any channel count or rate becomes stereo at SOUND_RATE, converted in one pass over the whole track.
// A track that decoded to nothing stays empty (and is refused by the caller).
std::vector<int16_t> to_output_layout(std::vector<int16_t> samples, int channels, int rate) {
  if (samples.empty() || (channels == 2 && rate == SOUND_RATE)) return samples;
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, channels, rate, AUDIO_S16SYS, 2, SOUND_RATE) < 0) return {};
  // SDL counts bytes in an int, before and after; a stated rate far below the output's (a damaged
  // header can state 1 Hz) multiplies the track past that.
  size_t bytes = samples.size() * sizeof(int16_t);
  if (bytes > static_cast<size_t>(INT_MAX) / static_cast<size_t>(convert.len_mult)) return {};
  convert.len = static_cast<int>(bytes);
  std::vector<int16_t> converted(samples.size() * convert.len_mult + 1);
  memcpy(converted.data(), samples.data(), convert.len);
  convert.buf = reinterpret_cast<Uint8*>(converted.data());
  if (SDL_ConvertAudio(&convert) < 0) return {};
  converted.resize(convert.len_cvt / 4 * 2);
  converted.shrink_to_fit();
  return converted;
}
