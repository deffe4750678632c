// Parsing of command-line option values: strict decimal numbers, pattern moments, WxH sizes,
// name=value. Leans on the C library's number parsing, behind a check of the characters.
#include "core/option_values.h"

#include <cerrno>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Plain decimal digits, with at most one point among them when fraction is set: no blanks, no
// sign, no exponent, no hexadecimal, no "inf" or "nan", all of which strtol and strtod take.
int is_decimal(const char* text, int fraction) {
  int digits = 0, points = 0;
  for (const char* c = text; *c; c++) {
    if (*c >= '0' && *c <= '9') digits++;
    else if (fraction && *c == '.' && points == 0) points++;
    else return 0;
  }
  return digits > 0;
}

}  // namespace

int parse_int_option(const char* text, int low, int high, int* value) {
  if (!is_decimal(text, 0)) return 0;
  errno = 0;
  long parsed = strtol(text, nullptr, 10);
  if (errno || parsed < low || parsed > high) return 0;
  *value = static_cast<int>(parsed);
  return 1;
}

int parse_pattern_option(const char* text, double* value) {
  if (!is_decimal(text, 1)) return 0;
  errno = 0;
  double parsed = strtod(text, nullptr);
  if (errno || !std::isfinite(parsed) || parsed > OPTION_MAX_PATTERN) return 0;
  *value = parsed;
  return 1;
}

int parse_size_option(const char* text, int low, int high, int* width, int* height) {
  char buffer[32];
  if (strlen(text) >= sizeof buffer) return 0;
  snprintf(buffer, sizeof buffer, "%s", text);
  char* cross = strchr(buffer, 'x');
  if (!cross) return 0;
  *cross = 0;
  int parsed_width, parsed_height;
  if (!parse_int_option(buffer, low, high, &parsed_width) || !parse_int_option(cross + 1, low, high, &parsed_height))
    return 0;
  *width = parsed_width;
  *height = parsed_height;
  return 1;
}

int option_value(int argc, char** argv, int* index, char* name, size_t name_size, const char** value,
                 char* error, size_t error_size) {
  const char* arg = argv[*index];
  const char* equals = strchr(arg, '=');
  size_t name_length = equals ? static_cast<size_t>(equals - arg) : strlen(arg);
  if (name_length >= name_size) {
    snprintf(error, error_size, "unknown option %s", arg);
    return 0;
  }
  snprintf(name, name_size, "%.*s", static_cast<int>(name_length), arg);
  if (equals) {
    *value = equals + 1;
    return 1;
  }
  if (*index + 1 >= argc) {
    snprintf(error, error_size, "%s needs a value", name);
    return 0;
  }
  *value = argv[++*index];
  return 1;
}

void option_error(char* error, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(error, size, format, args);
  va_end(args);
}
