// Finding the content folder from any current directory: the places in order, the first one that
// holds the content, and content paths inside it. Leans on POSIX and core/errors.h for the one
// fatal text.
#include "core/data_folder.h"

#include "core/errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

std::string found_folder;

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Joins a folder and a relative path, folding each leading "../" into the folder, so that a
// program in /usr/bin names /usr/share/umbrafold and not /usr/bin/../share/umbrafold.
std::string join_folded(std::string folder, std::string relative) {
  while (relative.compare(0, 3, "../") == 0 && folder != "/" && folder != ".") {
    folder = folder_of(folder);
    relative.erase(0, 3);
  }
  return folder == "/" ? "/" + relative : folder + "/" + relative;
}

void add_place(std::vector<std::string>* places, const std::string& place) {
  for (const std::string& known : *places)
    if (known == place) return;
  places->push_back(place);
}

std::string executable_path() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  path[length] = 0;
  return path;
}

// The place as a person would look for it: the current directory's data/ with its full path.
std::string shown_place(const std::string& place) {
  char cwd[PATH_MAX];
  if (place[0] == '/' || !getcwd(cwd, sizeof cwd)) return place;
  return std::string(cwd) + "/" + place;
}

}  // namespace

std::vector<std::string> data_folder_places(const std::string& exe_path) {
  std::vector<std::string> places = {"data"};
  if (!exe_path.empty()) {
    std::string exe_folder = folder_of(exe_path);
    add_place(&places, join_folded(exe_folder, "data"));
    add_place(&places, join_folded(exe_folder, UMBRAFOLD_DATA_FROM_BIN));
  }
  add_place(&places, UMBRAFOLD_INSTALLED_DATA);
  return places;
}

// Any folder named data/ may lie in the current directory (a menu start runs in the home folder),
// so one without the music is passed over rather than taken and failed on later.
std::string folder_unfit_reason(const std::string& place) {
  struct stat info;
  if (stat(place.c_str(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? "no such folder" : std::string("cannot be read: ") + strerror(errno);
  if (!S_ISDIR(info.st_mode)) return "not a folder";
  std::string mark = place + "/" + CONTENT_MARK;
  if (stat(mark.c_str(), &info) != 0)
    return errno == ENOENT ? std::string("holds no ") + CONTENT_MARK
                           : std::string("cannot be read: ") + strerror(errno);
  if (!S_ISREG(info.st_mode)) return std::string("its ") + CONTENT_MARK + " is not a file";
  if (access(mark.c_str(), R_OK) != 0)
    return std::string("its ") + CONTENT_MARK + " cannot be read: " + strerror(errno);
  return "";
}

int first_folder(const std::vector<std::string>& places) {
  for (size_t i = 0; i < places.size(); i++)
    if (folder_unfit_reason(places[i]).empty()) return static_cast<int>(i);
  return -1;
}

void find_data_folder() {
  std::vector<std::string> places = data_folder_places(executable_path());
  int found = first_folder(places);
  if (found >= 0) {
    found_folder = places[found];
    return;
  }
  std::string message = "Could not find the show's data folder. Looked in:";
  for (const std::string& place : places)
    message += "\n  " + shown_place(place) + " (" + folder_unfit_reason(place) + ")";
  fatal_error(message.c_str());
}

std::string data_path(const char* name) {
  if (found_folder.empty()) find_data_folder();
  return found_folder + "/" + name;
}
