// A decoded track of any channel count and rate made stereo at SOUND_RATE, in a web page, where
// there is no audio library to convert: channels beyond two are left out (one channel plays on
// both sides), and the rate is changed by linear interpolation.
// Leans on platform/sound_stream.h only.
#include "platform/sound_stream.h"

#include <cmath>
#include <cstddef>

namespace {

// Longer than any track a page could hold in memory: a damaged header's tiny rate stops here.
constexpr double MAX_OUTPUT_FRAMES = 1 << 28;

}  // namespace

std::vector<int16_t> to_output_layout(std::vector<int16_t> samples, int channels, int rate) {
  if (samples.empty() || (channels == 2 && rate == SOUND_RATE)) return samples;
  if (channels <= 0 || rate <= 0) return {};
  size_t in_frames = samples.size() / channels;
  double step = static_cast<double>(rate) / SOUND_RATE;
  double out_frames = std::floor(in_frames / step);
  if (in_frames == 0 || out_frames > MAX_OUTPUT_FRAMES) return {};
  std::vector<int16_t> converted(static_cast<size_t>(out_frames) * 2);
  for (size_t frame = 0; frame < converted.size() / 2; frame++) {
    double at = frame * step;
    size_t first = static_cast<size_t>(at);
    size_t next = first + 1 < in_frames ? first + 1 : first;
    double share = at - first;
    for (int side = 0; side < 2; side++) {
      int channel = channels == 1 ? 0 : side;
      double a = samples[first * channels + channel], b = samples[next * channels + channel];
      converted[frame * 2 + side] = static_cast<int16_t>(std::lround(a + (b - a) * share));
    }
  }
  return converted;
}
