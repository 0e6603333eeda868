// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files and directories: the DOS services the program uses, on POSIX, with an error code after each call.
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace doserr {
constexpr int kNone = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kNoMoreFiles = 18;
constexpr int kReadFault = 30;
constexpr int kWriteFault = 29;
constexpr int kLockViolation = 33;  // another program holds the file
constexpr int kFileExists = 80;     // an exclusive create found the name taken
constexpr int kDiskFull = 101;
constexpr int kDriveNotReady = 152;
// Not a failure: the file was written and took its name, but the system could not confirm that the name
// is on the disk (flushing the directory failed). Left by WriteFileWhole beside a true result.
constexpr int kNotConfirmed = 162;
}  // namespace doserr

namespace fattr {
constexpr std::uint8_t kReadOnly = 1;
constexpr std::uint8_t kHidden = 2;   // dot-files
constexpr std::uint8_t kSystem = 4;
constexpr std::uint8_t kVolume = 8;
constexpr std::uint8_t kDirectory = 16;
constexpr std::uint8_t kArchive = 32;
constexpr std::uint8_t kAll = 63;
}  // namespace fattr

struct DirEntry {
  std::string name;
  std::uint64_t size = 0;
  std::time_t modified = 0;  // modification time, seconds since the epoch
  std::uint8_t attr = 0;
  // Listed by name and kind only (directory, plain, system, hidden): the size, the time and the read-only
  // mark are looked up when a search first holds the entry.
  bool detailsPending = false;
  bool isDirectory() const { return (attr & fattr::kDirectory) != 0; }
};

// Looks up what a listing by name leaves out of an entry, in the directory that was listed.
class EntryDetails {
 public:
  virtual ~EntryDetails() = default;
  virtual void fillIn(DirEntry& entry) = 0;
};

// A directory search in progress: a snapshot of the matching entries in name order. A large directory is
// listed by name, so that only the entries a caller looks at cost a look-up each.
struct DirSearch {
  std::vector<DirEntry> entries;
  std::size_t next = 0;                  // index of the entry the search holds
  std::shared_ptr<EntryDetails> details;  // for entries whose details are pending
  bool holds() const { return next < entries.size(); }
  // The entry at `index` (the one held, for current) with its details complete.
  const DirEntry& at(std::size_t index);
  const DirEntry& current() { return at(next); }
  // The held entry's name, for passing entries by without looking them up.
  const std::string& currentName() const { return entries[next].name; }
};

// Masks match without regard to case; "*" and "?" are wildcards and "*.*" matches every name.
bool MaskMatches(std::string_view mask, std::string_view name);

// What tells one state of a file from another without reading it: which file the name stands for, its
// size, and when its data and its entry were last changed (to the nanosecond where the system keeps it).
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// Kinds of call, for injected faults. Create covers createTemporary too.
enum class FileOp { Create, Open, Seek, Read, Write, Close, Sync, Rename, Remove, Lock, Resize };
constexpr int kFileOpKinds = 11;

struct WholeWrite;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Every call leaves its error code (doserr) here; 0 after success.
  int error() const { return error_; }
  void clearError() { error_ = doserr::kNone; }

  // Directory search in the current directory. findFirst fills the search and gives 0 when it holds an
  // entry, kNoMoreFiles when nothing matches, kDriveNotReady when the directory cannot be read.
  // Directories, hidden and system entries are listed only when attrs allows them.
  virtual int findFirst(const std::string& mask, std::uint8_t attrs, DirSearch& search) = 0;
  // Advances to the next entry: 0 when the search holds one, kNoMoreFiles otherwise.
  int findNext(DirSearch& search);

  virtual std::string currentDirectory() = 0;  // absolute, without a trailing "/" except the root
  virtual bool changeDirectory(const std::string& path) = 0;

  // Files. Names are looked up in the current directory without regard to case: an existing file
  // whose name differs only in case is the one opened (or truncated by create).
  virtual bool exists(const std::string& name) = 0;
  virtual int create(const std::string& name) = 0;  // create or truncate, read-write; -1 on failure
  virtual int open(const std::string& name) = 0;    // existing file, read-write; -1 on failure
  // An existing plain file for reading only (a file the user may not write can still be read); -1 on
  // failure. A file system that has no such mode opens read-write.
  virtual int openForReading(const std::string& name) { return open(name); }
  virtual bool seek(int handle, std::uint64_t offset) = 0;
  virtual bool read(int handle, void* buffer, std::size_t bytes) = 0;  // all bytes or failure
  virtual bool write(int handle, const void* buffer, std::size_t bytes) = 0;
  // Transfers at an offset, all bytes or failure, one call each where the system has one; the handle's
  // position is left unspecified. A failed read may have filled any part of the buffer.
  virtual bool readAt(int handle, std::uint64_t offset, void* buffer, std::size_t bytes);
  virtual bool writeAt(int handle, std::uint64_t offset, const void* buffer, std::size_t bytes);
  virtual std::int64_t size(int handle) = 0;  // -1 on failure
  virtual bool close(int handle) = 0;

  // The steps of replacing a file safely (see WriteFileWhole). A file system that cannot take them
  // keeps these defaults, which fail with kAccessDenied.
  //
  // A new, empty read-write file beside `target` (same directory), made exclusively and never through a
  // symbolic link, under a hidden name (".TARGET.tmp-XXXXXX") that no listing of *.DAT and the like shows;
  // where the file system allows it, the file has no name until it is closed, so a kill before leaves
  // nothing. Its permissions are those of an existing plain target; a target marked read-only is refused.
  // Leftovers of the same pattern that a killed write of the target left are removed first.
  // Gives the handle and sets `tempName`, or -1.
  virtual int createTemporary(const std::string& target, std::string& tempName);
  // Flushes the file's data to the disk.
  virtual bool sync(int handle);
  // Puts `from` in place of `to` in one step. `to` is looked up without regard to case, so an existing
  // file whose name differs only in case is the one replaced; a symbolic link named `to` is itself
  // replaced, never followed.
  virtual bool rename(const std::string& from, const std::string& to);
  // Flushes the directory that holds `name`, so that a name just given survives a crash.
  virtual bool syncDirectory(const std::string& name);
  // As rename, but only when no file of the name `to` exists: fails with kFileExists otherwise, so of two
  // programs creating one file, one wins.
  virtual bool renameNoReplace(const std::string& from, const std::string& to);
  virtual bool remove(const std::string& name);
  // Cuts the file back (or extends it with zeros) to `bytes`; the position stays where it was.
  virtual bool resize(int handle, std::uint64_t bytes);
  // An advisory, exclusive lock on the open file, without waiting: false with kLockViolation when another
  // handle holds one, in this program or another. Locks belong to the handle: a second open() of the same
  // file gets a handle of its own that conflicts with the first. Closing the handle releases its lock.
  virtual bool lock(int handle);
  virtual void unlock(int handle);
  // The stamp of the file the name stands for (looked up as open looks it up), in one call that reads
  // nothing of it; false when there is no such file or it cannot be looked at.
  virtual bool stamp(const std::string& name, FileStamp& stamp);

 protected:
  void setError(int code) { error_ = code; }
  bool unsupported() {
    setError(doserr::kAccessDenied);
    return false;
  }

 private:
  friend WholeWrite WriteFileWhole(FileSystem& fs, const std::string& name,
                                   const std::function<bool(FileSystem& fs, int handle)>& writeContent);
  friend WholeWrite CreateFileWhole(FileSystem& fs, const std::string& name, const void* bytes, std::size_t size);
  using Placing = bool (FileSystem::*)(const std::string& from, const std::string& to);
  // The steps the two share: the content goes to a flushed temporary file, which `place` then gives the name.
  static WholeWrite writeThenPlace(FileSystem& fs, const std::string& name,
                                   const std::function<bool(FileSystem& fs, int handle)>& writeContent, Placing place);
  int error_ = doserr::kNone;
};

// What WriteFileWhole did. The rename is the commit point: once it is made the name holds the new bytes,
// whatever follows, so the result is true and the caller's state follows the file; only when it was not
// made is nothing saved.
struct WholeWrite {
  enum class Outcome {
    Written,       // and the directory flushed: on the disk
    NotConfirmed,  // the name holds the new bytes, but the directory could not be flushed
    NotWritten,    // the name is as it was
  };
  Outcome outcome = Outcome::NotWritten;
  // Reads as "saved": the name holds the new bytes. Implicit, so `if (WriteFileWhole(...))` keeps its sense.
  operator bool() const { return outcome != Outcome::NotWritten; }
  bool confirmed() const { return outcome == Outcome::Written; }
};

// Makes `name` hold exactly these bytes, or leaves it as it was: the bytes go to a temporary file beside it,
// which is flushed and then renamed over the name, so the name shows the old file or the whole new one and
// never a part, even after a crash. Serves for brand-new files as for replacing one. The name is looked up
// as everywhere: an existing file whose name differs only in case is the one replaced. A symbolic link of
// that name is replaced by the new file; the file it points at (if any) is not touched.
// Not written: false, fs.error() tells why, and no temporary file is left. Not confirmed: true, and
// fs.error() is kNotConfirmed.
WholeWrite WriteFileWhole(FileSystem& fs, const std::string& name, const void* bytes, std::size_t size);
// The same, with the new content written to the temporary file's handle by `writeContent` piece by piece, so
// a long file need not be held in memory; it gives false, with fs.error() set, when a piece failed.
WholeWrite WriteFileWhole(FileSystem& fs, const std::string& name,
                          const std::function<bool(FileSystem& fs, int handle)>& writeContent);

// As WriteFileWhole for a file that must not exist yet: the new file takes the name only if no file holds it
// at that moment (fs.error() is kFileExists when one does), and an existing file is never touched. Its result
// reads as WriteFileWhole's.
WholeWrite CreateFileWhole(FileSystem& fs, const std::string& name, const void* bytes, std::size_t size);

// The real file system.
std::unique_ptr<FileSystem> MakePosixFileSystem();

// A file of fixed-size records over a FileSystem handle.
class RecordFile {
 public:
  RecordFile(FileSystem& fs, std::size_t recordSize) : fs_(fs), recordSize_(recordSize) {}
  ~RecordFile();  // closes a file still open, ignoring the result
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool create(const std::string& name);
  bool open(const std::string& name);
  bool openForReading(const std::string& name);  // see FileSystem::openForReading
  bool isOpen() const { return handle_ >= 0; }
  bool seek(std::int64_t record);
  bool read(void* buffer, std::size_t records = 1);
  bool write(const void* buffer, std::size_t records = 1);
  // One positioned transfer of whole records, starting at record `record`.
  bool readAt(std::int64_t record, void* buffer, std::size_t records = 1);
  bool writeAt(std::int64_t record, const void* buffer, std::size_t records = 1);
  std::int64_t sizeInRecords();  // -1 on failure
  std::int64_t sizeInBytes() { return fs_.size(handle_); }  // -1 on failure; shows a partial last record
  bool resizeInBytes(std::uint64_t bytes) { return fs_.resize(handle_, bytes); }
  bool lock() { return fs_.lock(handle_); }  // see FileSystem::lock; closing releases it
  bool close();
  int error() const { return fs_.error(); }
  std::size_t recordSize() const { return recordSize_; }

 private:
  std::uint64_t offsetOf(std::int64_t record) const;
  std::size_t bytesOf(std::size_t records) const;

  FileSystem& fs_;
  std::size_t recordSize_;
  int handle_ = -1;
};

}  // namespace platform
