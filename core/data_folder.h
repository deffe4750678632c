// Where the show's content lies: data/ in the current directory, else data/ beside the program,
// else the installed data folder; a place counts only when it holds the show's content.
// Leans on POSIX (stat, access, getcwd, /proc/self/exe) and core/errors.h.
#pragma once

#include <string>
#include <vector>

// The places looked in, in order: "data" (relative, so paths read "data/iris3.jpg" as they always
// have), data/ in the folder of exe_path, the installed folder reached from the folder of exe_path
// (a tree installed under any prefix), and the folder the build was configured to install to. A
// place that comes twice is kept once; with an empty exe_path only the first and last remain.
std::vector<std::string> data_folder_places(const std::string& exe_path);
// The file whose presence says that a folder holds the show's content: its music.
constexpr const char* CONTENT_MARK = "melodi3.ogg";
// Why a place cannot be the content folder, for a person to read (no such folder, not a folder,
// no music in it, or the system's reason it cannot be read); "" when it can.
std::string folder_unfit_reason(const std::string& place);
// The first place that can be the content folder; -1 when none can.
int first_folder(const std::vector<std::string>& places);
// Looks for the folder among the places and keeps it for data_path; when none fits, the fatal
// error lists every place looked in with the reason it was passed over.
void find_data_folder();
// The path of a content file in the folder found (looked for at the first call when not yet).
std::string data_path(const char* name);
