// The real umbrafold-render stopped or failing part-way: a quit signal or the window's close ends a
// render or a join with a failing status and removes what it wrote, every failure leaves the
// output's folder as it was, and a join refuses an output that is one of its pieces or pieces
// drawn by different drivers. --check-piece tells a whole piece of the command from anything else.
#include "run_program.h"
#include "support/temp_dir.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Two tenths of a pattern at 30 frames a second: 45 frames of the shell.
const std::vector<std::string> RANGE = {"--size", "160x90", "--fps", "30", "--from", "20", "--to", "20.2"};
// Ten patterns: far longer than any test waits before it stops the render.
const std::vector<std::string> LONG_RANGE = {"--size", "160x90", "--fps", "30", "--from", "20", "--to", "30"};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Every name in a folder, hidden ones too.
std::set<std::string> listing(const std::string& folder) {
  std::set<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir))
    if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.insert(entry->d_name);
  closedir(dir);
  return names;
}

std::string names_of(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + " ";
  return text;
}

// Waits (up to a minute) until the program's stderr holds `part`, or it has ended.
bool wait_for_text(int pid, const std::string& err_path, const std::string& part) {
  for (int i = 0; i < 6000; i++) {
    if (contains(read_file(err_path), part)) return true;
    if (kill(pid, 0) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Progress lines with a frame count above 0: frames went out.
bool wait_for_frames(int pid, const std::string& err_path) {
  for (int i = 0; i < 6000; i++) {
    std::string err = read_file(err_path);
    for (size_t at = err.find("frames "); at != std::string::npos; at = err.find("frames ", at + 1))
      if (err.compare(at, 9, "frames 0 ") != 0 && err.find(" of ", at) != std::string::npos) return true;
    if (kill(pid, 0) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

const char* signal_name(int number) {
  switch (number) {
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    case SIGQUIT: return "SIGQUIT";
    default: return "SIGTERM";
  }
}

TEST(StopsE2e, AQuitSignalStopsARenderAndRemovesWhatItWrote) {
  const struct {
    int signal;
    const char* out;  // in the test's output folder
    std::vector<std::string> more;
  } cases[] = {
      {SIGTERM, "show.mp4", {}},
      {SIGINT, "%05d.png", {}},
      {SIGHUP, "piece.mkv", {"--piece"}},
      {SIGQUIT, "show.mkv", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(signal_name(c.signal));
    TempDir work, out;
    std::string err = work.file("err");
    int pid = start_program(with(with({renderer_path()}, LONG_RANGE), with(c.more, {"--progress-lines", "--out",
                                                                                   out.file(c.out)})),
                            {}, err);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(wait_for_frames(pid, err)) << read_file(err);
    kill(pid, c.signal);
    ProgramRun run = wait_program(pid, err);
    EXPECT_EQ(run.status, 128 + c.signal) << run.err;
    EXPECT_TRUE(contains(run.err, std::string("umbrafold-render: stopped by ") + signal_name(c.signal) + " after "))
        << run.err;
    EXPECT_TRUE(contains(run.err, " of 2216 frames; the incomplete " + out.file(c.out) + " was removed\n")) << run.err;
    EXPECT_EQ(names_of(listing(out.path)), "") << run.err;
  }
}

// A join is stopped the same way; the pieces stay as they were.
TEST(StopsE2e, AQuitSignalStopsAJoin) {
  TempDir dir;
  // Long enough that the join is still at work when the signal comes.
  std::vector<std::string> range = {"--size", "64x36", "--fps", "30", "--from", "20", "--to", "21.5"};
  ProgramRun run = run_renderer(with(range, {"--piece", "--quiet", "--out", dir.file("piece.mkv")}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::string piece = read_file(dir.file("piece.mkv"));
  std::string err = dir.file("err");
  int pid = start_program({renderer_path(), "--join", dir.file("piece.mkv"), "--progress-lines", "--out",
                           dir.file("show.mp4")},
                          {}, err);
  ASSERT_GT(pid, 0);
  // Held still from the moment ffmpeg runs, so that the signal meets the join and not its end.
  ASSERT_TRUE(wait_for_text(pid, err, "frames 0 of")) << read_file(err);
  kill(pid, SIGSTOP);
  kill(pid, SIGTERM);
  kill(pid, SIGCONT);
  run = wait_program(pid, err);
  EXPECT_EQ(run.status, 128 + SIGTERM) << run.err;
  EXPECT_TRUE(contains(run.err, "umbrafold-render: stopped by SIGTERM after ")) << run.err;
  EXPECT_EQ(names_of(listing(dir.path)), "err piece.mkv ");
  EXPECT_TRUE(read_file(dir.file("piece.mkv")) == piece);
}

// Closing the render window (as a window manager asks) is a stop too, not the show's end.
TEST(StopsE2e, ClosingTheRenderWindowFailsTheRender) {
  const char* display = getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "needs an X server";
  TempDir work, out;
  std::string err = work.file("err");
  int pid = start_program(with(with({renderer_path()}, LONG_RANGE), {"--progress-lines", "--out", out.file("show.mp4")}),
                          {}, err);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(wait_for_frames(pid, err)) << read_file(err);
  ProgramRun search = run_program({"xdotool", "search", "--pid", std::to_string(pid), "--name", "VORX"});
  std::string window = search.out.substr(0, search.out.find('\n'));
  ASSERT_FALSE(window.empty()) << search.err;
  EXPECT_EQ(run_program({WM_CLOSE_BINARY, window}).status, 0);
  ProgramRun run = wait_program(pid, err);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "umbrafold-render: stopped: the render window was closed after ")) << run.err;
  EXPECT_EQ(names_of(listing(out.path)), "") << run.err;
}

// However a render or join fails before or during its frames, the folder is left as it was: no
// empty file, no partial video.
TEST(StopsE2e, FailuresLeaveTheFolderAsItWas) {
  TempDir dir;
  ASSERT_TRUE(write_file(dir.file("earlier.mp4"), "an earlier video"));
  ASSERT_TRUE(write_file(dir.file("not-a-piece.mkv"), "not a piece"));
  ASSERT_TRUE(write_file(dir.file("a-file"), ""));
  mkdir(dir.file("empty").c_str(), 0755);
  mkdir(dir.file("bin").c_str(), 0755);
  // An ffmpeg that cannot make its output.
  ASSERT_TRUE(write_file(dir.file("bin/ffmpeg"), "#!/bin/sh\necho 'Unknown encoder' >&2\nexit 1\n"));
  chmod(dir.file("bin/ffmpeg").c_str(), 0755);
  const std::string broken_ffmpeg = "PATH=" + dir.file("bin") + ":/usr/bin:/bin";
  const struct {
    const char* label;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string error;
  } cases[] = {
      {"no ffmpeg", {renderer_path(), "--out", dir.file("earlier.mp4")}, {"PATH=/nonexistent"}, "ffmpeg is needed"},
      {"ffmpeg fails", with({renderer_path()}, with(RANGE, {"--out", dir.file("earlier.mp4")})), {broken_ffmpeg},
       "Unknown encoder"},
      {"no window", with({renderer_path()}, with(RANGE, {"--out", dir.file("f%03d.png")})),
       {"SDL_VIDEODRIVER=no-such-driver"}, "umbrafold-render: "},
      {"a folder that is a file", with({renderer_path()}, with(RANGE, {"--out", dir.file("a-file/show.mp4")})), {},
       "Not a directory"},
      {"a bad piece", {renderer_path(), "--join", dir.file("not-a-piece.mkv"), "--out", dir.file("joined.mp4")}, {},
       "cannot read " + dir.file("not-a-piece.mkv")},
      {"a join whose ffmpeg fails",
       {renderer_path(), "--join", dir.file("not-a-piece.mkv"), "--out", dir.file("earlier.mp4")},
       {broken_ffmpeg},
       "Unknown encoder"},
      // Last: where an installed copy of the content answers, these render and the loop ends.
      {"no content", with({"env", "-C", dir.file("empty"), renderer_path()}, with(RANGE, {"--out", "f%03d.png"})), {},
       "Could not find the show's data folder"},
      {"no content, a video",
       with({"env", "-C", dir.file("empty"), renderer_path()}, with(RANGE, {"--out", dir.file("earlier.mp4")})), {},
       "Could not find the show's data folder"},
  };
  std::set<std::string> before = listing(dir.path), before_empty = listing(dir.file("empty"));
  for (const auto& c : cases) {
    ProgramRun run = run_program(c.args, c.env);
    if (run.status == 0 && contains(c.label, "no content")) {
      printf("skipped '%s': an installed copy of the content was found\n", c.label);
      break;
    }
    EXPECT_EQ(run.status, 1) << c.label << ": " << run.err;
    EXPECT_TRUE(contains(run.err, c.error)) << c.label << ": " << run.err;
    EXPECT_EQ(names_of(listing(dir.path)), names_of(before)) << c.label;
    EXPECT_EQ(names_of(listing(dir.file("empty"))), names_of(before_empty)) << c.label;
    EXPECT_EQ(read_file(dir.file("earlier.mp4")), "an earlier video") << c.label;
  }
}

TEST(StopsE2e, AJoinRefusesAnOutputThatIsOneOfItsPieces) {
  TempDir dir;
  ProgramRun run = run_renderer(with(RANGE, {"--piece", "--quiet", "--out", dir.file("a.mkv")}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::string piece = read_file(dir.file("a.mkv"));
  ASSERT_EQ(link(dir.file("a.mkv").c_str(), dir.file("same.mkv").c_str()), 0);
  for (const std::string& out : {dir.path + "/./a.mkv", dir.file("same.mkv")}) {
    run = run_renderer({"--join", dir.file("a.mkv"), "--out", out});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "--out " + out + " is the piece " + dir.file("a.mkv") + ": it would overwrite it"))
        << run.err;
    EXPECT_TRUE(read_file(dir.file("a.mkv")) == piece) << out;
  }
  EXPECT_EQ(names_of(listing(dir.path)), "a.mkv same.mkv ");
}

// Another driver (here the same one claiming another GL version) makes other pictures: refused
// by name unless the user joins them knowingly.
TEST(StopsE2e, PiecesOfDifferentDriversJoinOnlyWhenAskedTo) {
  TempDir dir;
  // On the compatibility context, which the driver makes at the version claimed.
  ProgramRun run = run_renderer(
      with(RANGE, {"--gl", "compat", "--chunk", "1/2", "--piece", "--quiet", "--out", dir.file("a.mkv")}));
  ASSERT_EQ(run.status, 0) << run.err;
  run = run_renderer(with(RANGE, {"--gl", "compat", "--chunk", "2/2", "--piece", "--quiet", "--out", dir.file("b.mkv")}),
                     {"MESA_GL_VERSION_OVERRIDE=3.0"});
  ASSERT_EQ(run.status, 0) << run.err;
  run = run_renderer({"--join", dir.file("a.mkv"), dir.file("b.mkv"), "--out", dir.file("show.mp4")});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, dir.file("a.mkv") + " and " + dir.file("b.mkv") +
                                    " were drawn by different GL drivers, whose pictures differ (")) << run.err;
  EXPECT_TRUE(contains(run.err, ", 3.0 Mesa")) << run.err;
  EXPECT_EQ(names_of(listing(dir.path)), "a.mkv b.mkv ");
  run = run_renderer({"--join", dir.file("a.mkv"), dir.file("b.mkv"), "--join-mixed", "--quiet", "--out",
                      dir.file("show.mp4")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(names_of(listing(dir.path)), "a.mkv b.mkv show.mp4 ");
}

TEST(StopsE2e, CheckPieceTellsAWholePieceOfTheCommand) {
  TempDir dir;
  std::vector<std::string> chunk = with(RANGE, {"--chunk", "1/2"});
  ProgramRun run = run_renderer(with(chunk, {"--piece", "--quiet", "--out", dir.file("piece.mkv")}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::string piece = read_file(dir.file("piece.mkv"));
  ASSERT_TRUE(write_file(dir.file("cut.mkv"), piece.substr(0, piece.size() * 2 / 3)));
  run = run_renderer(with(chunk, {"--check-piece", dir.file("piece.mkv")}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const struct {
    std::vector<std::string> args;
    std::string error;
  } refused[] = {
      {with(RANGE, {"--chunk", "2/2", "--check-piece", dir.file("piece.mkv")}),
       dir.file("piece.mkv") + " is not this render's piece: it holds frames 4431-4453 at 30 fps 160x90"},
      {{"--size", "320x180", "--fps", "30", "--from", "20", "--to", "20.2", "--chunk", "1/2", "--check-piece",
        dir.file("piece.mkv")},
       "where these options make frames 4431-4453 at 30 fps 320x180"},
      {with(chunk, {"--aa", "--check-piece", dir.file("piece.mkv")}), "aa 1"},
      {with(chunk, {"--check-piece", dir.file("cut.mkv")}), dir.file("cut.mkv")},
      {with(chunk, {"--check-piece", dir.file("none.mkv")}), dir.file("none.mkv") + ": No such file or directory"},
  };
  for (const auto& c : refused) {
    run = run_renderer(c.args);
    EXPECT_EQ(run.status, 1) << c.error;
    EXPECT_TRUE(contains(run.err, c.error)) << run.err;
  }
}

}  // namespace
