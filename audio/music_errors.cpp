// The fixed texts of the sound layer's error codes.
// Leans on nothing; codes without a text read "Unknown error".
#include "audio/music.h"

namespace {

// An entry's position is its error code: 0 gives "No errors", 9 "File not found", 18 the last
// text. Inserting or reordering entries would shift the message of every code after that point.
constexpr const char* ERROR_TEXTS[] = {
    "No errors",
    "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
    "This command failed because FSOUND_Init was not called",
    "Error initializing output device.",
    "The output device is already in use and cannot be reused.",
    "Playing the sound failed.",
    "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
    "Error setting cooperative level for hardware.",
    "Error creating hardware sound buffer.",
    "File not found",
    "Unknown file format",
    "Error loading file",
    "Not enough memory ",
    "The version number of this file format is not supported",
    "An invalid parameter was passed to this function",
    "Tried to use an EAX command on a non EAX enabled channel or output.",
    "Failed to allocate a new channel",
    "Recording not supported on this device",
    "Required Mediaplayer codec is not installed",
};

// Derived from the array, so the bound below follows when a text is appended.
constexpr int ERROR_TEXT_COUNT = sizeof ERROR_TEXTS / sizeof ERROR_TEXTS[0];

}  // namespace

// Returns a string literal, never null, so callers can print it with %s directly and must not free
// it.
const char* fmod_error_text(int code) {
  // With 19 texts, -1 and 19 both stop here instead of reading outside the table.
  if (code < 0 || code >= ERROR_TEXT_COUNT) return "Unknown error";
  return ERROR_TEXTS[code];
}
