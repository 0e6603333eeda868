// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test double: a file system that makes chosen calls fail.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testing/forwarding_file_system.h"
#include "platform/files.h"

namespace platform {

// Wraps another file system and makes chosen calls fail, for tests of every error path.
class FaultyFileSystem : public ForwardingFileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

  // The call of this kind after `skip` successful ones fails (once, or every time from then on).
  void failAfter(FileOp op, int skip = 0, bool persistent = false);
  // Writes that would make files grow by more than this many more bytes fail with kDiskFull; bytes
  // written over a file's existing ones take no space. A write that does not fit writes nothing.
  void diskFullAfter(std::uint64_t bytes);
  // Makes directory reads fail with kDriveNotReady.
  void directoryUnreadable(bool on) { dirUnreadable_ = on; }
  // Every read that touches these bytes of a file fails with kReadFault, as over a bad sector.
  void unreadableBytes(std::uint64_t offset, std::uint64_t bytes);
  void reset();
  int callsOf(FileOp op) const { return calls_[static_cast<int>(op)]; }

  int findFirst(const std::string& mask, std::uint8_t attrs, DirSearch& search) override;
  int create(const std::string& name) override;
  int open(const std::string& name) override;
  int openForReading(const std::string& name) override;
  bool seek(int handle, std::uint64_t offset) override;
  bool read(int handle, void* buffer, std::size_t bytes) override;
  bool write(int handle, const void* buffer, std::size_t bytes) override;
  // A positioned transfer can fail at its positioning (the Seek rule) or at its transfer.
  bool readAt(int handle, std::uint64_t offset, void* buffer, std::size_t bytes) override;
  bool writeAt(int handle, std::uint64_t offset, const void* buffer, std::size_t bytes) override;
  bool close(int handle) override;
  int createTemporary(const std::string& target, std::string& tempName) override;
  bool sync(int handle) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool syncDirectory(const std::string& name) override;
  bool renameNoReplace(const std::string& from, const std::string& to) override;
  bool remove(const std::string& name) override;
  bool resize(int handle, std::uint64_t bytes) override;
  // A failed lock stands for another program holding the file.
  bool lock(int handle) override;

 private:
  struct Rule {
    bool armed = false;
    int skip = 0;
    bool persistent = false;
  };
  bool shouldFail(FileOp op);
  int tracked(int handle);
  std::uint64_t growthOf(int handle, std::size_t bytes);
  std::uint64_t growthAt(int handle, std::uint64_t offset, std::size_t bytes);
  bool touchesUnreadable(std::uint64_t offset, std::size_t bytes) const;

  Rule rules_[kFileOpKinds];
  int calls_[kFileOpKinds] = {};
  bool diskLimited_ = false;
  std::uint64_t diskLeft_ = 0;
  // Where each handle opened here stands. A handle not in it (opened elsewhere, or after a transfer
  // that failed part way) counts every byte it writes as growth.
  std::map<int, std::uint64_t> positions_;
  bool dirUnreadable_ = false;
  struct Span {
    std::uint64_t offset;
    std::uint64_t bytes;
  };
  std::vector<Span> unreadable_;
};

}  // namespace platform
