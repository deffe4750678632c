// Encoding of the finished master as Ogg Vorbis, with a fixed stream serial so every build writes the same file.
// Leans on libvorbisenc's VBR mode and libogg's page writer.
#include "music/vorbis_writer.h"

#include "common/output.h"

#include <algorithm>
#include <cstdio>

#include <vorbis/vorbisenc.h>

// Carries a stereo master through the encoder into a file: samples enter the analysis in chunks,
// blocks become packets, packets gather in the Ogg stream, and finished pages are written out. The
// helpers share one Encoder whose parts depend on each other, so info is set up before dsp and dsp
// before block, and the headers go out before any audio. write_ogg_vorbis owns the file and the
// library state and releases both at the end.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    FILE* file;
};

static void write_page(Encoder& e, const ogg_page& page)
{
    std::fwrite(page.header, 1, (size_t)page.header_len, e.file);
    std::fwrite(page.body, 1, (size_t)page.body_len, e.file);
}

static void write_headers(Encoder& e)
{
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // Flushing forces out part-filled pages, so the first audio packet starts on a fresh page, as
    // Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) write_page(e, page);
}

static void drain_blocks(Encoder& e)
{
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is taken here: the bitrate engine receives the block and hands out packets in
        // the inner loop.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&e.stream, &page)) write_page(e, page);
        }
    }
}

static void feed_samples(Encoder& e, const Stereo& master)
{
    const size_t chunk = 4096;
    for (size_t start = 0; start < master.left.size(); start += chunk) {
        size_t count = std::min(chunk, master.left.size() - start);
        // The library owns this buffer, so it is requested anew per chunk; 10000 frames go in as
        // 4096, 4096 and 1808.
        float** buffer = vorbis_analysis_buffer(&e.dsp, (int)count);
        for (size_t i = 0; i < count; ++i) {
            buffer[0][i] = master.left[start + i];
            buffer[1][i] = master.right[start + i];
        }
        vorbis_analysis_wrote(&e.dsp, (int)count);
        drain_blocks(e);
    }
    // Zero marks the end of input; the drain after it collects the remaining blocks, and the end
    // flag on the last packet makes pageout release the final page.
    vorbis_analysis_wrote(&e.dsp, 0);
    drain_blocks(e);
}

void write_ogg_vorbis(const Stereo& master, const std::string& path)
{
    Encoder e;
    e.file = std::fopen(path.c_str(), "wb");
    if (!e.file) fail_with_path("cannot write", path);
    vorbis_info_init(&e.info);
    if (vorbis_encode_init_vbr(&e.info, 2, SAMPLE_RATE, VORBIS_QUALITY) != 0) fail_with_path("encoder refused", path);
    vorbis_comment_init(&e.comment);
    vorbis_comment_add_tag(&e.comment, "TITLE", "Umbrafold");
    vorbis_comment_add_tag(&e.comment, "ARTIST", "VORX");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, OGG_SERIAL);
    write_headers(e);
    feed_samples(e, master);
    // Teardown runs against the order of setup, since the block refers to dsp and dsp to info.
    ogg_stream_clear(&e.stream);
    vorbis_block_clear(&e.block);
    vorbis_dsp_clear(&e.dsp);
    vorbis_comment_clear(&e.comment);
    vorbis_info_clear(&e.info);
    // fclose writes out buffered data, so a full disk may show up only here.
    if (std::fclose(e.file) != 0) fail_with_path("cannot write", path);
}
