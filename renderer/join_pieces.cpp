// Labels of lossless pieces, their order and fit, and the join that decodes them back to RGB and
// encodes them once with the music of their whole range.
// Leans on child_process.h (ffmpeg to read labels and frames), output_sink.h, frame_timing.h,
// offline_show.h (the music alone) and progress.h.
#include "renderer/join_pieces.h"

#include "platform/clock.h"
#include "platform/quit_signals.h"
#include "renderer/frame_timing.h"
#include "renderer/offline_show.h"
#include "renderer/output_sink.h"
#include "renderer/progress.h"
#include "renderer/render_loop.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Joins rendered pieces into one video and checks single pieces. A piece carries its frame range
// and picture settings as one line of metadata, which piece_label_text writes, read_label fetches
// through ffmpeg and parse_piece_label takes apart. join_pieces reads every label, has
// order_pieces sort them and prove that they fit, and only then opens the sink with the music of
// the whole range and streams the pieces into it one after another. check_piece compares one
// file's label with the label the current options would give, then counts its frames. Errors
// travel as text in a caller's buffer or in the sink.
const char* const ASPECT_NAMES[] = {"4:3", "16:10", "16:9"};

// A pipe hands over whatever is ready, often less than a frame, so this reads on until size bytes
// are there. End of file also returns 1, with *got below size; 0 means a read error.
int read_all(int fd, void* data, size_t size, size_t* got) {
  char* bytes = static_cast<char*>(data);
  *got = 0;
  while (*got < size) {
    ssize_t n = read(fd, bytes + *got, size - *got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return 0;
    if (n == 0) break;
    *got += static_cast<size_t>(n);
  }
  return 1;
}

// ffmetadata puts a backslash before '=', ';', '#', '\\' and a line break in a value.
std::string unescape_metadata(const std::string& value) {
  std::string plain;
  for (size_t i = 0; i < value.size(); i++) {
    // The character after a backslash is copied untested, so an escaped backslash gives one
    // backslash. A lone backslash at the very end is kept.
    if (value[i] == '\\' && i + 1 < value.size()) i++;
    plain += value[i];
  }
  return plain;
}

// ffmpeg prints a file's metadata as "key=value" lines; Matroska hands the key back in capitals.
int read_label(const char* path, const std::string& ffmpeg, PieceLabel* label, char* error, size_t error_size) {
  // A memory file takes the whole output, so the child can be waited for before anything is read;
  // with a pipe, a long output would fill it and block both sides.
  int out = memfd_create("umbrafold-piece-label", MFD_CLOEXEC);
  if (out < 0) {
    snprintf(error, error_size, "cannot read the label of %s: %s", path, strerror(errno));
    return 0;
  }
  Child child;
  // The "file:" prefix keeps ffmpeg from taking a path with a colon in it for a protocol name.
  int ok = child_start(&child,
                       {ffmpeg, "-nostdin", "-hide_banner", "-loglevel", "error", "-i", std::string("file:") + path,
                        "-f", "ffmetadata", "pipe:1"},
                       -1, out, -1, error, error_size);
  char reason[512];
  // The child's reason needs a buffer of its own: snprintf may not read from the buffer it writes
  // to.
  if (ok && !child_finish(&child, "ffmpeg", reason, sizeof reason)) {
    snprintf(error, error_size, "cannot read %s: %s", path, reason);
    ok = 0;
  }
  std::string text;
  struct stat info;
  if (ok && fstat(out, &info) == 0) {
    text.resize(static_cast<size_t>(info.st_size));
    // Read from position 0 explicitly, because the child's writing has moved the offset that both
    // descriptors share.
    ssize_t got = pread(out, &text[0], text.size(), 0);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  }
  close(out);
  if (!ok) return 0;
  size_t key_length = strlen(PIECE_TAG);
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The length test comes first so that the index stays inside the line. A line with the right
    // key but an unreadable value does not end the search; the next lines are still tried.
    if (line.size() > key_length && line[key_length] == '=' && strncasecmp(line.c_str(), PIECE_TAG, key_length) == 0)
      if (parse_piece_label(unescape_metadata(line.substr(key_length + 1)).c_str(), label)) return 1;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  snprintf(error, error_size, "%s is not a piece made with --piece (it has no frame label)", path);
  return 0;
}

// Sends a piece's frames, decoded back to RGB, to the join's video; 0 with the reason in the sink.
int send_piece(const Piece& piece, const std::string& ffmpeg, OutputSink* sink, Progress* progress,
               int64_t* done) {
  int fds[2];
  // Close-on-exec keeps the child from inheriting the read end. If it held one, closing ours would
  // not break the pipe and the child could block on its own writes.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    snprintf(sink->error, sizeof sink->error, "cannot make a pipe from ffmpeg: %s", strerror(errno));
    return 0;
  }
  Child child;
  int started = child_start(&child,
                            {ffmpeg, "-nostdin", "-hide_banner", "-loglevel", "error", "-i",
                             std::string("file:") + piece.path, "-f", "rawvideo", "-pix_fmt", "rgb24", "pipe:1"},
                            -1, fds[1], -1, sink->error, sizeof sink->error);
  // The child has its own copy of the write end. While this one stayed open, reading would never
  // reach the end of the file.
  close(fds[1]);
  if (!started) {
    close(fds[0]);
    return 0;
  }
  // Three bytes a pixel: 1920x1080 takes 6,220,800 bytes. The cast makes the product size_t from
  // the first factor on.
  std::vector<uint8_t> rgb(static_cast<size_t>(piece.label.width) * piece.label.height * 3);
  int64_t frames = 0;
  int ok = 1;
  for (;;) {
    size_t got = 0;
    // Asked once a frame, so a stop takes effect between frames and is told apart from a read
    // error by ok being 0.
    if (quit_signal_received()) {
      ok = 0;
      break;
    }
    // A read error leaves the loop just as the end of the stream does; the child's verdict and the
    // frame count below decide whether the piece was complete.
    if (!read_all(fds[0], rgb.data(), rgb.size(), &got) || got == 0) break;
    if (got < rgb.size() || frames == piece.label.end - piece.label.first) {
      frames++;  // a part of a frame or a frame too many: the count below says so
      break;
    }
    // Frames keep their number on the show's grid: the third frame of a piece labelled 100-200 is
    // sent as 102.
    if (!sink_write(sink, piece.label.first + frames, rgb.data(), 0)) {
      ok = 0;
      break;
    }
    frames++;
    // done runs on across all the pieces, so the progress covers the whole join.
    progress_update(progress, ++*done, clock_ms());
  }
  // A reader left behind by a stop would wait on a full pipe for good.
  if (!ok && child.pid >= 0) kill(child.pid, SIGTERM);
  // Closed before the wait: a child still writing then gets a broken pipe and ends, where it would
  // otherwise block and child_finish would wait with it.
  close(fds[0]);
  char reason[512];
  // After a stop or a failed write the child was ended on purpose, so its verdict is dropped and
  // the sink's own reason stays.
  if (!child_finish(&child, "ffmpeg", reason, sizeof reason) && ok) {
    snprintf(sink->error, sizeof sink->error, "cannot read %s: %s", piece.path, reason);
    return 0;
  }
  // The end of a range is exclusive: a label 100-200 asks for 100 frames.
  if (ok && frames != piece.label.end - piece.label.first) {
    snprintf(sink->error, sizeof sink->error, "%s holds %" PRId64 " frames where its label says %" PRId64,
             piece.path, frames, piece.label.end - piece.label.first);
    return 0;
  }
  return ok;
}

// The output must not be one of the pieces under another name (./a.mkv, a link): the same file
// is the same device and inode.
int output_is_no_piece(const char* out, const std::vector<Piece>& pieces, char* error, size_t error_size) {
  struct stat target;
  // An output that cannot be looked up is taken as not existing yet, and so as none of the pieces.
  if (stat(out, &target) != 0) return 1;
  for (const Piece& piece : pieces) {
    struct stat info;
    if (stat(piece.path, &info) == 0 && info.st_dev == target.st_dev && info.st_ino == target.st_ino) {
      snprintf(error, error_size, "--out %s is the piece %s: it would overwrite it", out, piece.path);
      return 0;
    }
  }
  return 1;
}

// The frames a piece holds, counted from its packets (FFV1 keeps one frame a packet) without
// decoding them; -1 with the reason when ffprobe cannot read it.
int64_t count_piece_frames(const char* path, char* error, size_t error_size) {
  std::string ffprobe = find_program("ffprobe");
  if (ffprobe.empty()) {
    snprintf(error, error_size, "ffprobe (from the ffmpeg package) is needed to check a piece");
    return -1;
  }
  int out = memfd_create("umbrafold-piece-frames", MFD_CLOEXEC);
  if (out < 0) {
    snprintf(error, error_size, "cannot count the frames of %s: %s", path, strerror(errno));
    return -1;
  }
  Child child;
  int ok = child_start(&child,
                       {ffprobe, "-v", "error", "-select_streams", "v:0", "-count_packets", "-show_entries",
                        "stream=nb_read_packets", "-of", "default=noprint_wrappers=1:nokey=1",
                        std::string("file:") + path},
                       -1, out, -1, error, error_size);
  char reason[512];
  if (ok && !child_finish(&child, "ffprobe", reason, sizeof reason)) {
    snprintf(error, error_size, "cannot read %s: %s", path, reason);
    ok = 0;
  }
  char text[64] = "";
  // One byte is held back for the terminator, which goes at the length read, or at 0 when the read
  // failed.
  ssize_t got = ok ? pread(out, text, sizeof text - 1, 0) : 0;
  close(out);
  if (!ok) return -1;
  text[got > 0 ? got : 0] = 0;
  long long frames = -1;
  // Output that is not a number, or is empty, is an error here and not a count of zero.
  if (sscanf(text, "%lld", &frames) != 1 || frames < 0) {
    snprintf(error, error_size, "cannot count the frames of %s", path);
    return -1;
  }
  return frames;
}

}  // namespace

// Gives, for example, "frames 0-100 fps 60 size 1920x1080 aspect 16:9 aa 4 scenes 1 gl " followed
// by the driver. parse_piece_label depends on this order and wording, so the two must change
// together. The driver stands last because it is free text that may hold spaces. aspect_code
// indexes ASPECT_NAMES and must be 0 to 2.
std::string piece_label_text(const RenderOptions* options, int64_t first, int64_t end, const char* driver) {
  char text[512];
  snprintf(text, sizeof text, "frames %" PRId64 "-%" PRId64 " fps %d size %dx%d aspect %s aa %d scenes %d gl %s", first,
           end, options->fps, options->width, options->height, ASPECT_NAMES[options->aspect_code],
           options->antialias, !options->no_scenes, driver);
  return text;
}

int parse_piece_label(const char* text, PieceLabel* label) {
  long long first, end;
  int fps, width, height, used = 0;
  // %n stores how far the scan came and does not count as a conversion, hence 5 and not 6. Empty
  // and negative ranges are refused, so a label that parses holds at least one frame.
  if (sscanf(text, "frames %lld-%lld fps %d size %dx%d %n", &first, &end, &fps, &width, &height, &used) != 5 ||
      used == 0 || first < 0 || end <= first || fps < 1 || width < 1 || height < 1)
    return 0;
  std::string rest = text + used;
  // What lies before " gl " is kept whole as look and compared as text: "aspect 16:9 aa 4 scenes
  // 1". A label without that mark is accepted with an empty driver, which order_pieces shows as
  // "not recorded".
  size_t gl = rest.find(" gl ");
  std::string look = gl == std::string::npos ? rest : rest.substr(0, gl);
  std::string driver = gl == std::string::npos ? "" : rest.substr(gl + 4);
  *label = PieceLabel{first, end, fps, width, height, look, driver};
  return 1;
}

// Sorts by first frame, then compares neighbours only. That is enough: equal settings carry along
// the chain, and pieces that each begin where the one before ends cover the range once.
int order_pieces(std::vector<Piece>* pieces, int allow_mixed, char* error, size_t error_size) {
  std::stable_sort(pieces->begin(), pieces->end(),
                   [](const Piece& a, const Piece& b) { return a.label.first < b.label.first; });
  for (size_t i = 1; i < pieces->size(); i++) {
    const Piece& before = (*pieces)[i - 1];
    const Piece& piece = (*pieces)[i];
    const PieceLabel& a = before.label;
    const PieceLabel& b = piece.label;
    if (a.fps != b.fps || a.width != b.width || a.height != b.height || a.look != b.look) {
      snprintf(error, error_size, "%s and %s come from different renders (%d fps %dx%d %s, %d fps %dx%d %s)",
               before.path, piece.path, a.fps, a.width, a.height, a.look.c_str(), b.fps, b.width, b.height,
               b.look.c_str());
      return 0;
    }
    // The driver is kept apart from look so that allow_mixed can excuse this one difference; size,
    // rate and look have to match in any case.
    if (a.driver != b.driver && !allow_mixed) {
      snprintf(error, error_size,
               "%s and %s were drawn by different GL drivers, whose pictures differ (%s; %s); render them on one "
               "kind of machine, or give --join-mixed to join them anyway",
               before.path, piece.path, a.driver.empty() ? "not recorded" : a.driver.c_str(),
               b.driver.empty() ? "not recorded" : b.driver.c_str());
      return 0;
    }
    // Both ends are exclusive, so 0-100 followed by 120-200 reports frames 100-120 as missing.
    if (a.end < b.first) {
      snprintf(error, error_size, "frames %" PRId64 "-%" PRId64 " are missing between %s and %s", a.end, b.first,
               before.path, piece.path);
      return 0;
    }
    // For 0-100 and 80-200 the shared frames are 80-100. The smaller end matters when one piece
    // lies inside another: 0-100 and 20-50 share 20-50.
    if (a.end > b.first) {
      snprintf(error, error_size, "%s and %s both hold frames %" PRId64 "-%" PRId64, before.path, piece.path,
               b.first, std::min(a.end, b.end));
      return 0;
    }
  }
  return 1;
}

// Returns the exit status: 0 when the video is complete, 1 after an error, and what report_stopped
// gives after a quit signal. At least one piece must be named, since front() and back() are taken
// without a test.
int join_pieces(const RenderOptions* options) {
  char error[1024];
  std::string ffmpeg = find_program("ffmpeg");
  std::vector<Piece> pieces;
  static OutputSink sink;
  if (ffmpeg.empty()) {
    // Called for the message it leaves in sink.error; nothing is opened afterwards, so the size
    // 2x2 has no further use.
    sink_prepare(&sink, OUTPUT_VIDEO, options->out, 2, 2, 0);
    fprintf(stderr, "umbrafold-render: %s\n", sink.error);
    return 1;
  }
  for (int i = 0; i < options->join_count; i++) {
    Piece piece = {options->join[i], PieceLabel{}};
    if (!read_label(piece.path, ffmpeg, &piece.label, error, sizeof error)) {
      fprintf(stderr, "umbrafold-render: %s\n", error);
      return 1;
    }
    pieces.push_back(piece);
  }
  if (!order_pieces(&pieces, options->join_mixed, error, sizeof error)) {
    fprintf(stderr, "umbrafold-render: %s\n", error);
    return 1;
  }
  // Has to come before the sink is prepared and opened on the same path, while the pieces are
  // still untouched.
  if (!output_is_no_piece(options->out, pieces, error, sizeof error)) {
    fprintf(stderr, "umbrafold-render: %s\n", error);
    return 1;
  }
  const PieceLabel& first = pieces.front().label;
  // order_pieces has shown that there are no gaps, so the first start and the last end describe
  // every frame between them.
  FrameSpan span = {first.first, pieces.back().label.end};
  if (!sink_prepare(&sink, OUTPUT_VIDEO, options->out, first.width, first.height, 0)) {
    fprintf(stderr, "umbrafold-render: %s\n", sink.error);
    return 1;
  }
  offline_music_open();
  int64_t music_samples = 0, first_sample, end_sample;
  // The first request is made for music_samples, which span_music needs to cut the range at the
  // music's end; the second fetches the range so cut.
  offline_music_range(frame_sample(span.first, first.fps), frame_sample(span.end, first.fps), &music_samples);
  span_music(span, first.fps, music_samples, &first_sample, &end_sample);
  const int16_t* music = offline_music_range(first_sample, end_sample, &music_samples);
  // The music is addressed from the show's first sample with two 16-bit values a sample, hence the
  // factor 2 on the offset but not on the length.
  int ok = sink_open(&sink, first.fps, music + 2 * first_sample, end_sample - first_sample, nullptr);
  Progress progress;
  progress_start(&progress, stderr, progress_style_of(options), span.end - span.first, clock_ms());
  int64_t done = 0;
  // The first piece that fails ends the loop with its reason in the sink.
  for (size_t i = 0; ok && i < pieces.size(); i++) ok = send_piece(pieces[i], ffmpeg, &sink, &progress, &done);
  progress_finish(&progress);
  // Tested before the ordinary close, so that a stop goes through sink_abort and its own report
  // instead of being printed as an error.
  if (quit_signal_received()) {
    int64_t removed = sink_abort(&sink);
    offline_music_close();
    return report_stopped(options->out, done, span.end - span.first, removed);
  }
  // Closed even after a failed piece, and a failure to close fails the join. The music is released
  // afterwards, because the sink was given a pointer into it.
  if (!sink_close(&sink)) ok = 0;
  offline_music_close();
  if (!ok) {
    fprintf(stderr, "umbrafold-render: %s\n", sink.error);
    return 1;
  }
  if (!options->quiet)
    fprintf(stderr, "umbrafold-render: %" PRId64 " frames (%" PRId64 "-%" PRId64 ") from %zu pieces to %s\n", done,
            span.first, span.end, pieces.size(), options->out);
  return 0;
}

// Returns 0 when the file is the piece these options would make for [first, end), and 1 with a
// message otherwise. The cheap tests come first; the packets are counted only once the label
// agrees.
int check_piece(const RenderOptions* options, int64_t first, int64_t end) {
  char error[1024];
  std::string ffmpeg = find_program("ffmpeg");
  PieceLabel label;
  const char* path = options->check_piece;
  struct stat info;
  // Asked first so that a file that is not there gives the system's own reason instead of a
  // message from ffmpeg.
  if (stat(path, &info) != 0) {
    fprintf(stderr, "umbrafold-render: %s: %s\n", path, strerror(errno));
    return 1;
  }
  if (ffmpeg.empty()) {
    fprintf(stderr, "umbrafold-render: ffmpeg is needed to read a piece\n");
    return 1;
  }
  if (!read_label(path, ffmpeg, &label, error, sizeof error)) {
    fprintf(stderr, "umbrafold-render: %s\n", error);
    return 1;
  }
  PieceLabel wanted;
  // The options go through the same text and parser as the stored label, so both looks are spelled
  // alike. The driver is left empty because it is not compared: a piece drawn by another driver
  // still passes.
  parse_piece_label(piece_label_text(options, first, end, "").c_str(), &wanted);
  if (label.first != wanted.first || label.end != wanted.end || label.fps != wanted.fps ||
      label.width != wanted.width || label.height != wanted.height || label.look != wanted.look) {
    fprintf(stderr,
            "umbrafold-render: %s is not this render's piece: it holds frames %" PRId64 "-%" PRId64
            " at %d fps %dx%d %s, where these options make frames %" PRId64 "-%" PRId64 " at %d fps %dx%d %s\n",
            path, label.first, label.end, label.fps, label.width, label.height, label.look.c_str(), wanted.first,
            wanted.end, wanted.fps, wanted.width, wanted.height, wanted.look.c_str());
    return 1;
  }
  int64_t frames = count_piece_frames(path, error, sizeof error);
  if (frames < 0) {
    fprintf(stderr, "umbrafold-render: %s\n", error);
    return 1;
  }
  // A label states what was meant to be rendered. A file labelled 0-100 that holds 60 packets is
  // refused here although its label matched.
  if (frames != label.end - label.first) {
    fprintf(stderr, "umbrafold-render: %s holds %" PRId64 " frames where its label says %" PRId64 "\n", path, frames,
            label.end - label.first);
    return 1;
  }
  return 0;
}
