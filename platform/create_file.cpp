// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

namespace platform {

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
  std::string temp;
  const int handle = fs.createTemporary(name, temp);
  if (handle < 0) return {Outcome::NotWritten};
  bool ok = fs.write(handle, bytes, size) && fs.sync(handle);
  int code = fs.error();
  if (!fs.close(handle) && ok) {
    ok = false;
    code = fs.error();
  }
  if (ok && fs.renameNoReplace(temp, name)) {
    if (fs.syncDirectory(name)) return {Outcome::Written};
    fs.setError(doserr::kNotConfirmed);
    return {Outcome::NotConfirmed};
  }
  if (ok) code = fs.error();
  fs.remove(temp);
  fs.setError(code);  // the cause, not whatever the clean-up left
  return {Outcome::NotWritten};
}

}  // namespace platform
