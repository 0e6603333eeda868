// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/faulty_file_system.h"

#include <cstdint>
#include <limits>
#include <map>

namespace platform {

namespace {

// Error codes the decorator leaves for an injected failure, one per kind of call.
int InjectedError(FileOp op) {
  switch (op) {
    case FileOp::Create: return doserr::kAccessDenied;
    case FileOp::Open: return doserr::kFileNotFound;
    case FileOp::Seek: return doserr::kReadFault;
    case FileOp::Read: return doserr::kReadFault;
    case FileOp::Write: return doserr::kWriteFault;
    case FileOp::Close: return doserr::kWriteFault;
    case FileOp::Sync: return doserr::kWriteFault;
    case FileOp::Rename: return doserr::kAccessDenied;
    case FileOp::Remove: return doserr::kAccessDenied;
    case FileOp::Lock: return doserr::kLockViolation;
    case FileOp::Resize: return doserr::kWriteFault;
  }
  return doserr::kAccessDenied;
}

int IndexOf(FileOp op) { return static_cast<int>(op); }

}  // namespace

void FaultyFileSystem::failAfter(FileOp op, int skip, bool persistent) {
  rules_[IndexOf(op)] = Rule{true, skip < 0 ? 0 : skip, persistent};
}

void FaultyFileSystem::diskFullAfter(std::uint64_t bytes) {
  diskLimited_ = true;
  diskLeft_ = bytes;
}

void FaultyFileSystem::unreadableBytes(std::uint64_t offset, std::uint64_t bytes) {
  unreadable_.push_back(Span{offset, bytes});
}

void FaultyFileSystem::reset() {
  for (Rule& rule : rules_) rule = Rule{};
  for (int& count : calls_) count = 0;
  diskLimited_ = false;
  diskLeft_ = 0;
  dirUnreadable_ = false;
  unreadable_.clear();
}

bool FaultyFileSystem::touchesUnreadable(std::uint64_t offset, std::size_t bytes) const {
  for (const Span& span : unreadable_) {
    if (bytes > 0 && offset < span.offset + span.bytes && span.offset < offset + bytes) return true;
  }
  return false;
}

// Counts the attempt and decides whether it is the one to fail; the calls it lets through use up the skip.
bool FaultyFileSystem::shouldFail(FileOp op) {
  ++calls_[IndexOf(op)];
  Rule& rule = rules_[IndexOf(op)];
  if (!rule.armed) return false;
  if (rule.skip > 0) {
    --rule.skip;
    return false;
  }
  if (!rule.persistent) rule.armed = false;
  setError(InjectedError(op));
  return true;
}

int FaultyFileSystem::findFirst(const std::string& mask, std::uint8_t attrs, DirSearch& search) {
  if (dirUnreadable_) {
    search = DirSearch{};
    setError(doserr::kDriveNotReady);
    return doserr::kDriveNotReady;
  }
  return ForwardingFileSystem::findFirst(mask, attrs, search);
}

// A handle opened here stands at the start of its file.
int FaultyFileSystem::tracked(int handle) {
  if (handle >= 0) positions_[handle] = 0;
  return handle;
}

int FaultyFileSystem::create(const std::string& name) {
  if (shouldFail(FileOp::Create)) return -1;
  return tracked(ForwardingFileSystem::create(name));
}

int FaultyFileSystem::open(const std::string& name) {
  if (shouldFail(FileOp::Open)) return -1;
  return tracked(ForwardingFileSystem::open(name));
}

int FaultyFileSystem::openForReading(const std::string& name) {
  if (shouldFail(FileOp::Open)) return -1;
  return tracked(ForwardingFileSystem::openForReading(name));
}

bool FaultyFileSystem::seek(int handle, std::uint64_t offset) {
  if (shouldFail(FileOp::Seek)) return false;
  bool ok = inner_.seek(handle, offset);
  setError(inner_.error());
  if (ok && positions_.count(handle) != 0) positions_[handle] = offset;
  return ok;
}

namespace {

// A transfer moves the handle on by its bytes; one that fails may have moved it any part of the way.
void MoveOn(std::map<int, std::uint64_t>& positions, int handle, bool ok, std::size_t bytes) {
  auto it = positions.find(handle);
  if (it == positions.end()) return;
  if (ok) {
    it->second += bytes;
  } else {
    positions.erase(it);
  }
}

}  // namespace

bool FaultyFileSystem::read(int handle, void* buffer, std::size_t bytes) {
  if (shouldFail(FileOp::Read)) return false;
  const auto at = positions_.find(handle);
  if (at != positions_.end() && touchesUnreadable(at->second, bytes)) {
    positions_.erase(at);
    setError(doserr::kReadFault);
    return false;
  }
  bool ok = inner_.read(handle, buffer, bytes);
  setError(inner_.error());
  MoveOn(positions_, handle, ok, bytes);
  return ok;
}

// The bytes by which writing at the handle's place makes its file longer: a write from beyond the end
// also fills the gap, one over existing bytes needs nothing.
std::uint64_t FaultyFileSystem::growthOf(int handle, std::size_t bytes) {
  const auto it = positions_.find(handle);
  const std::int64_t size = inner_.size(handle);
  if (it == positions_.end() || size < 0) return bytes;
  const std::uint64_t position = it->second;
  if (bytes > std::numeric_limits<std::uint64_t>::max() - position) return std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t end = position + bytes;
  const auto length = static_cast<std::uint64_t>(size);
  return end > length ? end - length : 0;
}

bool FaultyFileSystem::write(int handle, const void* buffer, std::size_t bytes) {
  if (shouldFail(FileOp::Write)) return false;
  const std::uint64_t growth = diskLimited_ ? growthOf(handle, bytes) : 0;
  if (growth > diskLeft_) {
    setError(doserr::kDiskFull);
    return false;
  }
  bool ok = inner_.write(handle, buffer, bytes);
  setError(inner_.error());
  MoveOn(positions_, handle, ok, bytes);
  if (ok && diskLimited_) diskLeft_ -= growth;
  return ok;
}

// The file grows by what the write puts past its end, the gap before the offset included.
std::uint64_t FaultyFileSystem::growthAt(int handle, std::uint64_t offset, std::size_t bytes) {
  const std::int64_t size = inner_.size(handle);
  if (size < 0 || bytes > std::numeric_limits<std::uint64_t>::max() - offset) return std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t end = offset + bytes;
  const auto length = static_cast<std::uint64_t>(size);
  return end > length ? end - length : 0;
}

// The place is tracked as if the call were a seek and a transfer; callers seek before going on sequentially.
bool FaultyFileSystem::readAt(int handle, std::uint64_t offset, void* buffer, std::size_t bytes) {
  if (shouldFail(FileOp::Seek) || shouldFail(FileOp::Read)) return false;
  if (touchesUnreadable(offset, bytes)) {
    positions_.erase(handle);
    setError(doserr::kReadFault);
    return false;
  }
  bool ok = inner_.readAt(handle, offset, buffer, bytes);
  setError(inner_.error());
  if (positions_.count(handle) != 0) positions_[handle] = offset;
  MoveOn(positions_, handle, ok, bytes);
  return ok;
}

bool FaultyFileSystem::writeAt(int handle, std::uint64_t offset, const void* buffer, std::size_t bytes) {
  if (shouldFail(FileOp::Seek) || shouldFail(FileOp::Write)) return false;
  const std::uint64_t growth = diskLimited_ ? growthAt(handle, offset, bytes) : 0;
  if (growth > diskLeft_) {
    setError(doserr::kDiskFull);
    return false;
  }
  bool ok = inner_.writeAt(handle, offset, buffer, bytes);
  setError(inner_.error());
  if (positions_.count(handle) != 0) positions_[handle] = offset;
  MoveOn(positions_, handle, ok, bytes);
  if (ok && diskLimited_) diskLeft_ -= growth;
  return ok;
}

bool FaultyFileSystem::close(int handle) {
  positions_.erase(handle);  // released either way
  if (shouldFail(FileOp::Close)) {
    // The handle is released all the same, as a real close that reports an error releases it.
    inner_.close(handle);
    setError(InjectedError(FileOp::Close));
    return false;
  }
  bool ok = inner_.close(handle);
  setError(inner_.error());
  return ok;
}

int FaultyFileSystem::createTemporary(const std::string& target, std::string& tempName) {
  tempName.clear();
  if (shouldFail(FileOp::Create)) return -1;
  return tracked(ForwardingFileSystem::createTemporary(target, tempName));
}

bool FaultyFileSystem::sync(int handle) {
  if (shouldFail(FileOp::Sync)) return false;
  return ForwardingFileSystem::sync(handle);
}

// Flushing a directory is a sync too: the sync after the temporary file's.
bool FaultyFileSystem::syncDirectory(const std::string& name) {
  if (shouldFail(FileOp::Sync)) return false;
  return ForwardingFileSystem::syncDirectory(name);
}

bool FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  if (shouldFail(FileOp::Rename)) return false;
  return ForwardingFileSystem::rename(from, to);
}

bool FaultyFileSystem::renameNoReplace(const std::string& from, const std::string& to) {
  if (shouldFail(FileOp::Rename)) return false;
  return ForwardingFileSystem::renameNoReplace(from, to);
}

bool FaultyFileSystem::remove(const std::string& name) {
  if (shouldFail(FileOp::Remove)) return false;
  return ForwardingFileSystem::remove(name);
}

// Growing a file takes space as a write does; cutting it back gives none back, to keep the count simple.
bool FaultyFileSystem::resize(int handle, std::uint64_t bytes) {
  if (shouldFail(FileOp::Resize)) return false;
  const std::int64_t now = diskLimited_ ? inner_.size(handle) : 0;
  const std::uint64_t length = now < 0 ? 0 : static_cast<std::uint64_t>(now);
  const std::uint64_t growth = diskLimited_ && bytes > length ? bytes - length : 0;
  if (growth > diskLeft_) {
    setError(doserr::kDiskFull);
    return false;
  }
  bool ok = inner_.resize(handle, bytes);
  setError(inner_.error());
  if (ok) diskLeft_ -= growth;
  return ok;
}

bool FaultyFileSystem::lock(int handle) {
  if (shouldFail(FileOp::Lock)) return false;
  return ForwardingFileSystem::lock(handle);
}

}  // namespace platform
