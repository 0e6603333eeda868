// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

namespace platform {

// Writes a new file without replacing an existing one; this renameNoReplace ignores both names and
// returns unsupported().
bool FileSystem::renameNoReplace(const std::string& from, const std::string& to) {
  static_cast<void>(from);
  static_cast<void>(to);
  return unsupported();
}

WholeWrite CreateFileWhole(FileSystem& fs, const std::string& name, const void* bytes, std::size_t size) {
  using Outcome = WholeWrite::Outcome;
  if (fs.exists(name)) {
    fs.setError(doserr::kFileExists);
    return {Outcome::NotWritten};
  }
  // The name may come into use after the check above, so placing goes through renameNoReplace.
  return FileSystem::writeThenPlace(
      fs, name, [&](FileSystem& files, int handle) { return files.write(handle, bytes, size); },
      &FileSystem::renameNoReplace);
}

}  // namespace platform
