// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the running program is installed, and the read-only files installed beside it (the shipped data):
// read straight from there, never through the file system of the user's current directory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The directory of the running program's executable; "" when the system does not say.
std::string ProgramDirectory();
// The names of the plain files in a directory, sorted; empty when it cannot be read.
std::vector<std::string> InstalledFileNames(const std::string& directory);
// A plain file of at most `most` bytes, whole; false when it is missing, larger, or cannot be read.
bool ReadInstalledFile(const std::string& path, std::size_t most, std::vector<std::uint8_t>& bytes);

}  // namespace platform
