// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/installation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

// Finds the directory of the running executable through /proc, lists the plain files of a
// directory in sorted order, and reads a file whole up to a size limit.
std::string ProgramDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> InstalledFileNames(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  // A directory that cannot be opened gives an empty list.
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    // Has its own error code, so an entry that cannot be examined is skipped without ending the
    // loop.
    if (it->is_regular_file(kind)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadInstalledFile(const std::string& path, std::size_t most, std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || ec) return false;
  const std::uintmax_t size = fs::file_size(path, ec);
  // Checked before reading, so an oversized file leaves `bytes` unchanged.
  if (ec || size > most) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace platform
