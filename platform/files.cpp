// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace platform {

namespace {

// Matches DOS masks, steps through directory searches, replaces whole files by way of a temporary,
// and moves fixed-size records over a file handle. FileSystem's defaults here build on the basic
// calls of a derived class or stand in for steps it lacks. A whole-file write runs
// createTemporary, content, sync, close, placing and syncDirectory in that order, and the error
// code left at the end tells how it went. RecordFile turns record numbers into byte offsets for
// the file system it refers to, which must outlive it.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Wildcard match without regard to case. One backtracking point is enough for "*", which keeps the
// work proportional to mask length times name length even for masks full of stars.
bool GlobMatches(std::string_view mask, std::string_view name) {
  std::size_t m = 0, n = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    // The star is tested before the plain comparison because a name may itself contain '*';
    // matched as a plain character, the mask's star would stop being a wildcard.
    if (m < mask.size() && mask[m] == '*') {
      starAt = m++;
      resumeAt = n;
    } else if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++m;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // The latest star takes in one more character and matching restarts behind it: "*ab" on
      // "aab" fails at the second 'a', resumes with n = 1 and then matches.
      m = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// An offset no file can reach: the file system refuses it and sets its own error code.
constexpr std::uint64_t kImpossibleOffset = std::numeric_limits<std::uint64_t>::max();

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) {
  if (GlobMatches(mask, name)) return true;
  // As in DOS, a trailing ".*" also takes names without an extension, so "*.*" lists every name.
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*") return GlobMatches(mask.substr(0, mask.size() - 2), name);
  return false;
}

// ---- DirSearch ----

const DirEntry& DirSearch::at(std::size_t index) {
  DirEntry& entry = entries[index];
  // `index` must be below entries.size(); it is not checked. The flag is cleared even without a
  // details object, so an entry is looked up once at most unless it is marked pending again.
  if (entry.detailsPending && details != nullptr) details->fillIn(entry);
  entry.detailsPending = false;
  return entry;
}

// ---- FileSystem ----

int FileSystem::findNext(DirSearch& search) {
  // The guard stops `next` at entries.size(), so further calls after the end keep giving
  // kNoMoreFiles.
  if (search.holds()) ++search.next;
  int result = search.holds() ? doserr::kNone : doserr::kNoMoreFiles;
  setError(result);
  return result;
}

bool FileSystem::readAt(int handle, std::uint64_t offset, void* buffer, std::size_t bytes) {
  // A failed seek skips the transfer, so the error code left is the seek's.
  return seek(handle, offset) && read(handle, buffer, bytes);
}

bool FileSystem::writeAt(int handle, std::uint64_t offset, const void* buffer, std::size_t bytes) {
  return seek(handle, offset) && write(handle, buffer, bytes);
}

int FileSystem::createTemporary(const std::string&, std::string& tempName) {
  tempName.clear();
  unsupported();
  return -1;
}
bool FileSystem::sync(int) { return unsupported(); }
bool FileSystem::rename(const std::string&, const std::string&) { return unsupported(); }
bool FileSystem::syncDirectory(const std::string&) { return unsupported(); }
bool FileSystem::remove(const std::string&) { return unsupported(); }
bool FileSystem::resize(int, std::uint64_t) { return unsupported(); }
bool FileSystem::lock(int) { return unsupported(); }
// Nothing to release, since the default lock never grants one.
void FileSystem::unlock(int) {}
bool FileSystem::stamp(const std::string&, FileStamp&) { return unsupported(); }

WholeWrite WriteFileWhole(FileSystem& fs, const std::string& name, const void* bytes, std::size_t size) {
  return WriteFileWhole(fs, name, [&](FileSystem& files, int handle) { return files.write(handle, bytes, size); });
}

WholeWrite WriteFileWhole(FileSystem& fs, const std::string& name,
                          const std::function<bool(FileSystem& fs, int handle)>& writeContent) {
  // The call through a member pointer is still virtual, so a derived class's rename is the one
  // that runs.
  return FileSystem::writeThenPlace(fs, name, writeContent, &FileSystem::rename);
}

WholeWrite FileSystem::writeThenPlace(FileSystem& fs, const std::string& name,
                                      const std::function<bool(FileSystem& fs, int handle)>& writeContent,
                                      Placing place) {
  using Outcome = WholeWrite::Outcome;
  std::string temp;
  const int handle = fs.createTemporary(name, temp);
  if (handle < 0) return {Outcome::NotWritten};
  bool ok = writeContent(fs, handle) && fs.sync(handle);
  // Saved before close, which leaves an error code of its own.
  int code = fs.error();
  // Closed either way; a close that fails after a good sync still means the bytes are in doubt.
  if (!fs.close(handle) && ok) {
    ok = false;
    code = fs.error();
  }
  // Once this succeeds the name holds the new bytes, so a failed directory flush can no longer be
  // reported as NotWritten.
  if (ok && (fs.*place)(temp, name)) {
    if (fs.syncDirectory(name)) return {Outcome::Written};
    fs.setError(doserr::kNotConfirmed);
    return {Outcome::NotConfirmed};
  }
  // Still ok here means that placing failed; its code must be read before remove replaces it.
  if (ok) code = fs.error();
  fs.remove(temp);
  fs.setError(code);  // the cause, not whatever the clean-up left
  return {Outcome::NotWritten};
}

// ---- RecordFile ----

RecordFile::~RecordFile() {
  if (isOpen()) fs_.close(handle_);
}

bool RecordFile::create(const std::string& name) {
  // If the previous file fails to close, the new name is not touched.
  if (isOpen() && !close()) return false;
  handle_ = fs_.create(name);
  return isOpen();
}

bool RecordFile::open(const std::string& name) {
  if (isOpen() && !close()) return false;
  handle_ = fs_.open(name);
  return isOpen();
}

bool RecordFile::openForReading(const std::string& name) {
  if (isOpen() && !close()) return false;
  handle_ = fs_.openForReading(name);
  return isOpen();
}

// An impossible offset or length makes the file system refuse the call before it touches the buffer.
std::uint64_t RecordFile::offsetOf(std::int64_t record) const {
  // Dividing first avoids a product that wraps, and the zero test avoids dividing by zero. With
  // 128-byte records, record 3 starts at 384; record -1 gives the impossible offset.
  if (record >= 0 && (recordSize_ == 0 || static_cast<std::uint64_t>(record) <= kImpossibleOffset / recordSize_)) {
    return static_cast<std::uint64_t>(record) * recordSize_;
  }
  return kImpossibleOffset;
}

std::size_t RecordFile::bytesOf(std::size_t records) const {
  const std::size_t limit = std::numeric_limits<std::size_t>::max();
  // Capped, since a wrapped product would pass for a short transfer: with 64-bit sizes, 2^60
  // records of 16 bytes would come out as 0.
  return (recordSize_ != 0 && records > limit / recordSize_) ? limit : records * recordSize_;
}

bool RecordFile::seek(std::int64_t record) { return fs_.seek(handle_, offsetOf(record)); }

bool RecordFile::read(void* buffer, std::size_t records) { return fs_.read(handle_, buffer, bytesOf(records)); }

bool RecordFile::write(const void* buffer, std::size_t records) { return fs_.write(handle_, buffer, bytesOf(records)); }

bool RecordFile::readAt(std::int64_t record, void* buffer, std::size_t records) {
  return fs_.readAt(handle_, offsetOf(record), buffer, bytesOf(records));
}

bool RecordFile::writeAt(std::int64_t record, const void* buffer, std::size_t records) {
  return fs_.writeAt(handle_, offsetOf(record), buffer, bytesOf(records));
}

std::int64_t RecordFile::sizeInRecords() {
  std::int64_t bytes = fs_.size(handle_);
  // The division below drops a partial last record: 300 bytes of 128-byte records count as 2.
  if (bytes < 0 || recordSize_ == 0) return -1;
  return bytes / static_cast<std::int64_t>(recordSize_);
}

bool RecordFile::close() {
  int handle = handle_;
  // Forgotten before the call, so even a failed close leaves the object not open and the
  // destructor does not close the handle again.
  handle_ = -1;
  return fs_.close(handle);
}

}  // namespace platform
