// Runs a content generator program into a directory, for the tests of the generated files.
// Leans on std::system and std::ifstream.
#include "generator_run.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

bool run_generator(const char* program, const std::string& directory)
{
    std::string command = std::string("'") + program + "' '" + directory + "'";
    return std::system(command.c_str()) == 0;
}

std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
