// The real umbrafold-render cut into pieces: chunks and ranges split between two frames tile one
// render of the whole range, pieces joined give its very frames and music, and the parallel script
// does the same with two job slots. Also what must fail: an empty range, pieces that do not fit,
// and a disk that fills up before the video's end is written.
#include "renderer/png_frames.h"
#include "run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Two tenths of a pattern at 30 frames a second: 45 frames, the shell's first ones.
const std::vector<std::string> RANGE = {"--size", "160x90", "--fps", "30", "--from", "20", "--to", "20.2"};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// "frames A-B" from the renderer itself.
void frames_of(const std::vector<std::string>& args, long long* first, long long* end) {
  ProgramRun run = run_renderer(with(args, {"--print-frames"}));
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(sscanf(run.out.c_str(), "frames %lld-%lld", first, end), 2) << run.out;
}

std::string frame_file(const TempDir& dir, const char* prefix, long long frame) {
  char name[64];
  snprintf(name, sizeof name, "%s%05lld.png", prefix, frame);
  return dir.file(name);
}

std::vector<uint8_t> frame_pixels(const TempDir& dir, const char* prefix, long long frame) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  char error[256];
  EXPECT_TRUE(read_png_rgb(frame_file(dir, prefix, frame).c_str(), &width, &height, &rgb, error, sizeof error))
      << error;
  return rgb;
}

// Each decoded frame's checksum (without ffmpeg's header lines, which name the file).
std::string frame_checksums(const std::string& video) {
  ProgramRun run = run_program({"ffmpeg", "-v", "error", "-i", video, "-map", "0:v", "-f", "framemd5", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string lines;
  for (size_t start = 0; start < run.out.size();) {
    size_t end = run.out.find('\n', start);
    if (end == std::string::npos) end = run.out.size();
    if (run.out[start] != '#') lines += run.out.substr(start, end - start + 1);
    start = end + 1;
  }
  return lines;
}

std::string decoded_audio(const std::string& video) {
  ProgramRun run = run_program({"ffmpeg", "-v", "error", "-i", video, "-map", "0:a", "-f", "s16le", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

void expect_same_video(const std::string& joined, const std::string& whole, int frames) {
  std::string checksums = frame_checksums(whole);
  EXPECT_EQ(std::count(checksums.begin(), checksums.end(), '\n'), frames);
  EXPECT_EQ(frame_checksums(joined), checksums);
  std::string audio = decoded_audio(whole);
  EXPECT_GT(audio.size(), 0u);
  EXPECT_TRUE(decoded_audio(joined) == audio) << "the music differs";
  EXPECT_TRUE(read_file(joined) == read_file(whole)) << "the files differ";
}

TEST(ChunksE2e, ChunksAndRangesSplitBetweenFramesTileOneRender) {
  TempDir dir;
  long long first, end;
  frames_of(RANGE, &first, &end);
  ASSERT_EQ(end - first, 45);
  ASSERT_EQ(run_renderer(with(RANGE, {"--quiet", "--out", dir.file("w%05d.png")})).status, 0);
  for (const char* chunk : {"1/2", "2/2"}) {
    ProgramRun run = run_renderer(with(RANGE, {"--chunk", chunk, "--quiet", "--out", dir.file("c%05d.png")}));
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // 20.1 lies between two frames of the grid at 30 fps; the halves still meet without a gap.
  for (auto bounds : {std::vector<std::string>{"--from", "20", "--to", "20.1"}, {"--from", "20.1", "--to", "20.2"}}) {
    ProgramRun run = run_renderer(with({"--size", "160x90", "--fps", "30", "--quiet", "--out", dir.file("s%05d.png")},
                                       bounds));
    ASSERT_EQ(run.status, 0) << run.err;
  }
  for (long long frame = first; frame < end; frame++) {
    std::vector<uint8_t> whole = frame_pixels(dir, "w", frame);
    EXPECT_TRUE(frame_pixels(dir, "c", frame) == whole) << "chunk frame " << frame;
    EXPECT_TRUE(frame_pixels(dir, "s", frame) == whole) << "split frame " << frame;
  }
  EXPECT_TRUE(read_file(frame_file(dir, "c", end)).empty());
  EXPECT_TRUE(read_file(frame_file(dir, "c", first - 1)).empty());
}

TEST(ChunksE2e, JoinedPiecesAreTheFramesAndMusicOfOneRender) {
  TempDir dir;
  ProgramRun run = run_renderer(with(RANGE, {"--quiet", "--out", dir.file("whole.mp4")}));
  ASSERT_EQ(run.status, 0) << run.err;
  for (int chunk = 1; chunk <= 3; chunk++) {
    std::string piece = dir.file("piece-" + std::to_string(chunk) + ".mkv");
    run = run_renderer(with(RANGE, {"--chunk", std::to_string(chunk) + "/3", "--piece", "--quiet", "--out", piece}));
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // Given in any order, the pieces go by their frames.
  run = run_renderer({"--join", dir.file("piece-3.mkv"), dir.file("piece-1.mkv"), dir.file("piece-2.mkv"), "--out",
                      dir.file("joined.mp4")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.err, "45 frames (")) << run.err;
  expect_same_video(dir.file("joined.mp4"), dir.file("whole.mp4"), 45);

  // Pieces that do not make the range, and files that are no pieces, are refused by name.
  const struct {
    std::vector<std::string> pieces;
    std::string error;
  } refused[] = {
      {{dir.file("piece-1.mkv"), dir.file("piece-3.mkv")}, "are missing between " + dir.file("piece-1.mkv")},
      {{dir.file("piece-1.mkv"), dir.file("whole.mp4")}, dir.file("whole.mp4") + " is not a piece made with --piece"},
      {{dir.file("none.mkv")}, "cannot read " + dir.file("none.mkv") + ": ffmpeg failed with exit status"},
  };
  for (const auto& c : refused) {
    std::vector<std::string> args = {"--join"};
    args.insert(args.end(), c.pieces.begin(), c.pieces.end());
    run = run_renderer(with(args, {"--out", dir.file("bad.mp4")}));
    EXPECT_EQ(run.status, 1) << c.error;
    EXPECT_TRUE(contains(run.err, c.error)) << run.err;
    EXPECT_TRUE(read_file(dir.file("bad.mp4")).empty());
  }
}

TEST(ChunksE2e, TheScriptRendersChunksWithParallelAndJoinsThem) {
  TempDir dir;
  ProgramRun run = run_renderer(with(RANGE, {"--quiet", "--out", dir.file("whole.mp4")}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> script = {"bash", "scripts/render-parallel.sh", "--jobs", "2", "--chunks", "3",
                                     "--renderer", renderer_path()};
  run = run_program(with(with(script, RANGE), {"--out", dir.file("joined.mp4")}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.err, "frame 45 of 45")) << run.err;
  EXPECT_TRUE(contains(run.err, "3 of 3 chunks done")) << run.err;
  expect_same_video(dir.file("joined.mp4"), dir.file("whole.mp4"), 45);
}

// A farm's second run finishes the job: a chunk that failed (here once, as one that ran out of
// memory would) or whose piece was cut short is rendered again, and nothing else is.
TEST(ChunksE2e, TheSameCommandAgainRendersOnlyTheChunksWithoutAWholePiece) {
  TempDir dir;
  ProgramRun run = run_renderer(with(RANGE, {"--quiet", "--out", dir.file("whole.mp4")}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::string renderer = dir.file("renderer"), renders = dir.file("renders.log");
  ASSERT_TRUE(write_file(renderer, "#!/bin/bash\n"
                                   "case \" $* \" in *' --piece '*) echo \"$*\" >> '" + renders + "' ;; esac\n"
                                   "case \" $* \" in *' --chunk 2/3 --piece '*)\n"
                                   "  if [ ! -e '" + dir.file("failed-once") + "' ]; then\n"
                                   "    touch '" + dir.file("failed-once") + "'; echo 'out of memory' >&2; exit 1\n"
                                   "  fi ;;\n"
                                   "esac\n"
                                   "exec '" + renderer_path() + "' \"$@\"\n"));
  chmod(renderer.c_str(), 0755);
  std::vector<std::string> command = with(with({"bash", "scripts/render-parallel.sh", "--jobs", "2", "--chunks", "3",
                                                "--pieces", dir.file("pieces"), "--renderer", renderer},
                                               RANGE),
                                          {"--out", dir.file("joined.mp4")});
  auto rendered_chunks = [&]() {
    std::string chunks;
    for (const char* chunk : {"1/3", "2/3", "3/3"})
      if (contains(read_file(renders), std::string("--chunk ") + chunk + " --piece")) chunks += chunk + std::string(" ");
    EXPECT_EQ(run_program({"rm", "-f", renders}).status, 0);
    return chunks;
  };

  run = run_program(command);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "out of memory")) << run.err;
  EXPECT_TRUE(contains(run.err, "render-parallel: chunks 2 of 3 failed")) << run.err;
  EXPECT_TRUE(contains(run.err, "run the same command again to render only those and join")) << run.err;
  EXPECT_EQ(rendered_chunks(), "1/3 2/3 3/3 ");
  EXPECT_TRUE(read_file(dir.file("joined.mp4")).empty());

  run = run_program(command);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.err, "2 of 3 chunks are done already; rendering 1")) << run.err;
  EXPECT_EQ(rendered_chunks(), "2/3 ");
  expect_same_video(dir.file("joined.mp4"), dir.file("whole.mp4"), 45);

  // A piece cut short, as a machine that died mid-write leaves it.
  std::string piece = read_file(dir.file("pieces/piece-3.mkv"));
  ASSERT_TRUE(write_file(dir.file("pieces/piece-3.mkv"), piece.substr(0, piece.size() / 2)));
  run = run_program(command);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.err, "render-parallel: rendering chunk 3 again: ")) << run.err;
  EXPECT_EQ(rendered_chunks(), "3/3 ");
  expect_same_video(dir.file("joined.mp4"), dir.file("whole.mp4"), 45);

  // All there: nothing is rendered, the join is made again.
  run = run_program(command);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(rendered_chunks(), "");
  expect_same_video(dir.file("joined.mp4"), dir.file("whole.mp4"), 45);
}

// Nothing in the range is a mistake on the command line, told before any file is made.
TEST(ChunksE2e, AnEmptyRangeExits2BeforeWritingAnything) {
  TempDir dir;
  const std::vector<std::vector<std::string>> cases = {
      {"--from", "39", "--out", dir.file("e.mp4")},
      {"--from", "39", "--out", dir.file("%05d.png")},
      {"--frames", "0-2", "--chunk", "1/3", "--out", dir.file("e.mkv"), "--piece"},
  };
  for (const auto& args : cases) {
    ProgramRun run = run_renderer(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(contains(run.err, "holds no frame (the show at 60 fps is --frames 0-")) << run.err;
  }
  EXPECT_EQ(run_program({"ls", "-A", dir.file("")}).out, "");
}

// A small file system of its own, unmounted whatever the test's end.
struct TinyDisk {
  std::string path;
  bool mounted = false;
  TinyDisk(const std::string& where, const char* size) : path(where) {
    run_program({"mkdir", "-p", path});
    mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
  }
  ~TinyDisk() {
    if (mounted) umount(path.c_str());
  }
};

// ffmpeg exits 0 after it could not write the end of a video; the renderer must not.
TEST(ChunksE2e, AFullDiskIsAFailureAndLeavesNoBrokenFile) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  TempDir dir;
  ProgramRun run = run_renderer(with(RANGE, {"--quiet", "--out", dir.file("fits.mp4")}));
  ASSERT_EQ(run.status, 0) << run.err;
  size_t size = read_file(dir.file("fits.mp4")).size();
  TinyDisk disk(dir.file("disk"), "1m");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a tmpfs here";
  // Room for all but the video's last page: the frames go in, its end does not.
  size_t room = (size + 4095) / 4096 * 4096 - 4096;
  ASSERT_TRUE(write_file(disk.path + "/filler", std::string(1024 * 1024 - room, 'x')));
  run = run_renderer(with(RANGE, {"--quiet", "--out", disk.path + "/show.mp4"}));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "No space left on device")) << run.err;
  EXPECT_TRUE(contains(run.err, "(the incomplete " + disk.path + "/show.mp4 was removed)")) << run.err;
  EXPECT_TRUE(read_file(disk.path + "/show.mp4").empty());

  // A PNG that cannot be written whole: the system's reason, and no half file.
  ASSERT_TRUE(write_file(disk.path + "/filler", std::string(1024 * 1024 - 4096, 'x')));
  run = run_renderer(with(RANGE, {"--quiet", "--out", disk.path + "/%05d.png"}));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, ".png: No space left on device\n")) << run.err;
  EXPECT_EQ(run_program({"find", disk.path, "-name", "*.png"}).out, "");
}

}  // namespace
