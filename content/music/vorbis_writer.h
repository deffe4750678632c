// Encoding of the finished master as Ogg Vorbis, with a fixed stream serial so every build writes the same file.
// Leans on libvorbisenc and libogg.
#pragma once

#include "music/dsp.h"

#include <string>

constexpr float VORBIS_QUALITY = 0.5f;
constexpr int OGG_SERIAL = 0x554D4246;

void write_ogg_vorbis(const Stereo& master, const std::string& path);
