#include "data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace datatool {

namespace {

constexpr int kTooManyOpenFiles = 4;
constexpr int kAttemptsAtTheSameFile = 5;

bool ReadOpenFile(ui::FileSystem& files, int handle, std::vector<std::uint8_t>& bytes) {
  const std::int64_t size = files.size(handle);
  if (size < 0 || !files.seek(handle, 0)) return false;
  bytes.assign(static_cast<std::size_t>(size), 0);
  return size == 0 || files.read(handle, bytes.data(), bytes.size());
}

// A read-only file: read without the program's file system, which opens for writing. Only a plain file is
// read, so a pipe of that name cannot hold the tool up.
bool ReadReadOnly(const std::string& name, std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bytes.clear();
  char buffer[65536];
  while (ok) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::string FileErrorText(int code) {
  switch (code) {
    case ui::doserr::kFileNotFound: return "no such file";
    case ui::doserr::kPathNotFound: return "no such directory";
    case kTooManyOpenFiles: return "too many open files";
    case ui::doserr::kAccessDenied: return "access denied";
    case ui::doserr::kInvalidHandle: return "the file was closed";
    case ui::doserr::kReadFault: return "read error";
    case ui::doserr::kWriteFault: return "write error";
    case ui::doserr::kLockViolation: return "in use by another program";
    case ui::doserr::kDiskFull: return "the disk is full";
    case ui::doserr::kDriveNotReady: return "the directory cannot be read";
    default: return "error " + std::to_string(code);
  }
}

bool ReadWholeFile(ui::FileSystem& files, const std::string& name, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
  const int handle = files.open(name);
  if (handle < 0) {
    const int code = files.error();
    if (code == ui::doserr::kAccessDenied && ReadReadOnly(name, bytes)) return true;
    error = "cannot open " + name + ": " + FileErrorText(code);
    return false;
  }
  const bool ok = ReadOpenFile(files, handle, bytes);
  const int code = files.error();
  files.close(handle);
  if (!ok) error = "cannot read " + name + ": " + FileErrorText(code);
  return ok;
}

LockedFile::~LockedFile() { close(); }

void LockedFile::close() {
  if (handle_ >= 0) files_.close(handle_);
  handle_ = -1;
}

bool LockedFile::open(const std::string& name, std::string& error) {
  close();
  name_ = name;
  for (int attempt = 0; attempt < kAttemptsAtTheSameFile; ++attempt) {
    handle_ = files_.open(name);
    if (handle_ < 0) {
      error = "cannot open " + name + ": " + FileErrorText(files_.error());
      return false;
    }
    if (!files_.lock(handle_)) {
      const int code = files_.error();
      close();
      error = code == ui::doserr::kLockViolation
                  ? name + " is in use: another program (Pickwell, or pickwell-data) is writing it; try again when it is done"
                  : "cannot lock " + name + ": " + FileErrorText(code);
      return false;
    }
    // Another writer may have put a new file in place of this one between the open and the lock: a second
    // handle of the same file cannot take the lock, one of a new file can.
    const int probe = files_.open(name);
    if (probe < 0) return true;
    const bool replaced = files_.lock(probe);
    files_.close(probe);
    if (!replaced) return true;
    close();
  }
  error = name + " keeps being replaced by another program; try again when it is done";
  return false;
}

bool LockedFile::read(std::vector<std::uint8_t>& bytes, std::string& error) {
  if (handle_ >= 0 && ReadOpenFile(files_, handle_, bytes)) return true;
  error = "cannot read " + name_ + ": " + FileErrorText(files_.error());
  return false;
}

bool LockedFile::replace(const std::vector<std::uint8_t>& bytes, std::string& error) {
  return WriteWhole(files_, name_, bytes, error);
}

namespace {

// The rename is the commit point: after it the file is written, even when the disk did not confirm it.
bool Written(ui::FileSystem& files, const std::string& name, const ui::WholeWrite& result, std::string& error) {
  if (result) {
    error = result.confirmed() ? "" : name + " was written, but the system could not confirm it is on the disk";
    return true;
  }
  error = "cannot write " + name + ": " + FileErrorText(files.error());
  return false;
}

}  // namespace

bool WriteWhole(ui::FileSystem& files, const std::string& name, const std::vector<std::uint8_t>& bytes,
                std::string& error) {
  return Written(files, name, ui::WriteFileWhole(files, name, bytes.data(), bytes.size()), error);
}

bool WriteWhole(ui::FileSystem& files, const std::string& name, const std::string& text, std::string& error) {
  return Written(files, name, ui::WriteFileWhole(files, name, text.data(), text.size()), error);
}

}  // namespace datatool
