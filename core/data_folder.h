// Where the show's content lies: data/ in the current directory, else data/ beside the program,
// else the installed data folder. Leans on POSIX (stat, getcwd, /proc/self/exe) and core/errors.h.
#pragma once

#include <string>
#include <vector>

// The places looked in, in order: "data" (relative, so paths read "data/iris3.jpg" as they always
// have), data/ in the folder of exe_path, the installed folder reached from the folder of exe_path
// (a tree installed under any prefix), and the folder the build was configured to install to. A
// place that comes twice is kept once; with an empty exe_path only the first and last remain.
std::vector<std::string> data_folder_places(const std::string& exe_path);
// The first place that is a directory; -1 when none is.
int first_folder(const std::vector<std::string>& places);
// Looks for the folder among the places and keeps it for data_path; when none has it, the fatal
// error lists every place looked in (returns only under the developer switch, keeping "data").
void find_data_folder();
// The path of a content file in the folder found (looked for at the first call when not yet).
std::string data_path(const char* name);
