// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_files.h"

#include <optional>

#include "store/file_kind.h"
#include "store/lottery_file.h"

namespace datatool {

namespace {

// Opens, reads and writes whole files through the platform's file system, answering true or false
// with a line a person can read. Data files pass through one shared read, which turns away files
// of another kind, whether they were opened for a look or locked for a rewrite. A LockedFile has
// to be opened before it is read or replaced, since opening sets the name both of them use. Writes
// go by name to the platform's whole-file calls, and one helper turns their result into success,
// success with a warning, or failure.
constexpr int kTooManyOpenFiles = 4;
constexpr std::size_t kChunk = 65536;

// Opens for reading: read-write first, as the program does, then read-only for a file the user may not
// write. Only a plain file is opened, so a pipe of that name cannot hold the tool up.
bool OpenToRead(platform::RecordFile& file, const std::string& name, std::string& error) {
  // Access denied is the one failure that gets a second try; other failures are reported from the
  // first.
  if (file.open(name)) return true;
  if (file.error() == platform::doserr::kAccessDenied && file.openForReading(name)) return true;
  error = "cannot open " + name + ": " + FileErrorText(file.error());
  return false;
}

// On a refusal `bytes` has already been filled, so a caller goes by the return value and not by
// whether `bytes` is empty.
bool ReadCounted(platform::RecordFile& file, const std::string& name, std::vector<std::uint8_t>& bytes,
                 std::string& error) {
  std::int64_t length = 0;
  if (!store::ReadDataFileBytes(file, bytes, length)) {
    error = "cannot read " + name + ": " + FileErrorText(file.error());
    return false;
  }
  if (const std::optional<std::string> look = store::NotALotteryFile(bytes, length)) {
    error = name + " is not a lottery data file: " + *look + "; it is left as it was";
    return false;
  }
  return true;
}

}  // namespace

std::string FileErrorText(int code) {
  switch (code) {
    case platform::doserr::kFileNotFound: return "no such file";
    case platform::doserr::kPathNotFound: return "no such directory";
    case kTooManyOpenFiles: return "too many open files";
    case platform::doserr::kAccessDenied: return "access denied";
    case platform::doserr::kInvalidHandle: return "the file was closed";
    case platform::doserr::kReadFault: return "read error";
    case platform::doserr::kWriteFault: return "write error";
    case platform::doserr::kLockViolation: return "in use by another program";
    case platform::doserr::kFileExists: return "another program has just made a file of that name";
    case platform::doserr::kDiskFull: return "the disk is full";
    case platform::doserr::kDriveNotReady: return "the directory cannot be read";
    // A code without a phrase keeps its number: 1000 gives "error 1000".
    default: return "error " + std::to_string(code);
  }
}

bool ReadWholeFile(platform::FileSystem& files, const std::string& name, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
  platform::RecordFile file(files, 1);
  if (!OpenToRead(file, name, error)) return false;
  bytes.clear();
  // The size is taken once, so bytes appended during the reading are left out. A negative size
  // means failure and skips the loop.
  const std::int64_t size = file.sizeInBytes();
  bool ok = size >= 0;
  // In pieces, so a file that grows or shrinks meanwhile is read as far as it goes.
  for (std::int64_t at = 0; ok && at < size;) {
    // With 150,000 bytes the pieces are 65,536, 65,536 and 18,928.
    const auto piece = static_cast<std::size_t>(std::min<std::int64_t>(size - at, kChunk));
    bytes.resize(static_cast<std::size_t>(at) + piece);
    // `bytes.data()` is asked for again in each turn, because the resize may have moved the
    // buffer.
    ok = file.readAt(at, bytes.data() + at, piece);
    at += static_cast<std::int64_t>(piece);
  }
  if (!ok) error = "cannot read " + name + ": " + FileErrorText(file.error());
  return ok;
}

bool ReadDataFile(platform::FileSystem& files, const std::string& name, std::vector<std::uint8_t>& bytes,
                  std::string& error) {
  platform::RecordFile file(files, 1);
  return OpenToRead(file, name, error) && ReadCounted(file, name, bytes, error);
}

bool LockedFile::open(const std::string& name, std::string& error) {
  // Kept before the lock is tried, because read() and replace() work from this name.
  name_ = name;
  switch (store::OpenAndLock(files_, file_, name)) {
    case store::Claim::Held: return true;
    case store::Claim::NotOpened: error = "cannot open " + name + ": " + FileErrorText(file_.error()); break;
    case store::Claim::InUse:
      // A lock violation, or a file no longer open after the attempt, is told as use by another
      // program; other codes are told as a lock that failed.
      error = file_.error() == platform::doserr::kLockViolation || !file_.isOpen()
                  ? name + " is in use: another program (Pickwell, or pickwell-data) is writing it; try again when it is done"
                  : "cannot lock " + name + ": " + FileErrorText(file_.error());
      break;
  }
  // After a failed open no handle stays behind, so a later read() answers that the file was
  // closed.
  if (file_.isOpen()) file_.close();
  return false;
}

bool LockedFile::read(std::vector<std::uint8_t>& bytes, std::string& error) {
  if (file_.isOpen()) return ReadCounted(file_, name_, bytes, error);
  error = "cannot read " + name_ + ": " + FileErrorText(platform::doserr::kInvalidHandle);
  return false;
}

// The bytes go out by name and not through `file_`, which stays open and keeps the lock.
bool LockedFile::replace(const std::vector<std::uint8_t>& bytes, std::string& error) {
  return WriteWhole(files_, name_, bytes, error);
}

namespace {

// The rename is the commit point: after it the file is written, even when the disk did not confirm it.
bool Written(platform::FileSystem& files, const std::string& name, const platform::WholeWrite& result, std::string& error) {
  if (result) {
    // The text is emptied on a confirmed write, so that a message left from an earlier step is not
    // taken for a warning.
    error = result.confirmed() ? "" : name + " was written, but the system could not confirm it is on the disk";
    return true;
  }
  error = "cannot write " + name + ": " + FileErrorText(files.error());
  return false;
}

}  // namespace

bool WriteWhole(platform::FileSystem& files, const std::string& name, const std::vector<std::uint8_t>& bytes,
                std::string& error) {
  return Written(files, name, platform::WriteFileWhole(files, name, bytes.data(), bytes.size()), error);
}

bool WriteWhole(platform::FileSystem& files, const std::string& name, const std::string& text, std::string& error) {
  return Written(files, name, platform::WriteFileWhole(files, name, text.data(), text.size()), error);
}

bool CreateWhole(platform::FileSystem& files, const std::string& name, const std::vector<std::uint8_t>& bytes,
                 std::string& error) {
  const platform::WholeWrite result = platform::CreateFileWhole(files, name, bytes.data(), bytes.size());
  if (result) return Written(files, name, result, error);
  // An existing file is told apart from other failures, as the name was free when the caller
  // looked.
  error = files.error() == platform::doserr::kFileExists
              ? name + " exists now: another program made it meanwhile"
              : "cannot write " + name + ": " + FileErrorText(files.error());
  return false;
}

}  // namespace datatool
