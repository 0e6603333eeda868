/*
 * Creates a file under its final name only after its bytes are written and synced: they go to a
 * temporary file, which is then renamed without replacing an existing one.
 */
#include "ui/platform/files.h"

namespace ui {

bool FileSystem::renameNoReplace(const std::string& from, const std::string& to) {
  static_cast<void>(from);
  static_cast<void>(to);
  return unsupported();
}

bool CreateFileWhole(FileSystem& fs, const std::string& name, const void* bytes, std::size_t size) {
  if (fs.exists(name)) {
    fs.setError(doserr::kFileExists);
    return false;
  }
  std::string temp;
  const int handle = fs.createTemporary(name, temp);
  if (handle < 0) return false;
  bool ok = fs.write(handle, bytes, size) && fs.sync(handle);
  // Read before the close, which may change the error; a failing close supplies the code only when
  // writing and syncing had succeeded.
  int code = fs.error();
  if (!fs.close(handle) && ok) {
    ok = false;
    code = fs.error();
  }
  if (ok && fs.renameNoReplace(temp, name)) return true;
  if (ok) code = fs.error();
  fs.remove(temp);
  fs.setError(code);  // the cause, not whatever the clean-up left
  return false;
}

}  // namespace ui
