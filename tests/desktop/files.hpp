// What the desktop tests need to run the desktop program as a command and read what it wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ts::test {

/// A path quoted for the shell of a `std::system` command line.
inline std::string q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

/// A file's whole content, or the empty text when it cannot be read.
inline std::string read(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace ts::test
