// Generator of the show's music: composes the score, renders and mixes it, and writes "melodi3.ogg".
// Leans on song.cpp (the arrangement), tracks.h, mixdown.h and vorbis_writer.h.
#include "common/output.h"
#include "music/mixdown.h"
#include "music/vorbis_writer.h"

int main(int argc, char** argv)
{
    std::string directory = output_directory(argc, argv, "data");
    Score score = compose_song();
    Tracks tracks = render_tracks(score);
    Stereo master = mix_song(tracks, score);
    write_ogg_vorbis(master, directory + "/melodi3.ogg");
    return 0;
}
