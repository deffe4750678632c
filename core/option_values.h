// Values of command-line options shared by the demo and the offline renderer: whole numbers in a
// range, moments in patterns, sizes WxH, and the "--name=value" / "--name value" spellings.
// Leans on the C library only; every parser leaves its output untouched when it rejects the text.
#pragma once

#include <cstddef>

// The latest moment an option may name, in patterns; the show itself ends at 38.
constexpr double OPTION_MAX_PATTERN = 1000.0;

// A whole decimal number from low to high: digits only (no blanks, sign or other base).
int parse_int_option(const char* text, int low, int high, int* value);
// A moment from 0 to OPTION_MAX_PATTERN patterns: digits with at most one decimal point.
int parse_pattern_option(const char* text, double* value);
// "WxH" with both sides from low to high, digits only on both sides.
int parse_size_option(const char* text, int low, int high, int* width, int* height);

// Formats the reason a command line is refused into error (cut at its size).
void option_error(char* error, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Splits argv[*index] ("--name" or "--name=value") into its name and value; without "=" the
// value is the next argument, and *index moves past it. 0 with the reason in error when no value
// follows or the name is too long.
int option_value(int argc, char** argv, int* index, char* name, size_t name_size, const char** value,
                 char* error, size_t error_size);
