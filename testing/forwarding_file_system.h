// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file system that hands every call to another one, for test doubles that change only a few calls.
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace platform {

// Passes each call on to the inner file system and leaves its error code here; a double derives from it
// and overrides only the calls it changes.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  int findFirst(const std::string& mask, std::uint8_t attrs, DirSearch& search) override {
    return pass(inner_.findFirst(mask, attrs, search));
  }
  std::string currentDirectory() override { return pass(inner_.currentDirectory()); }
  bool changeDirectory(const std::string& path) override { return pass(inner_.changeDirectory(path)); }
  bool exists(const std::string& name) override { return pass(inner_.exists(name)); }
  int create(const std::string& name) override { return pass(inner_.create(name)); }
  int open(const std::string& name) override { return pass(inner_.open(name)); }
  int openForReading(const std::string& name) override { return pass(inner_.openForReading(name)); }
  bool seek(int handle, std::uint64_t offset) override { return pass(inner_.seek(handle, offset)); }
  bool read(int handle, void* buffer, std::size_t bytes) override { return pass(inner_.read(handle, buffer, bytes)); }
  bool write(int handle, const void* buffer, std::size_t bytes) override {
    return pass(inner_.write(handle, buffer, bytes));
  }
  bool readAt(int handle, std::uint64_t offset, void* buffer, std::size_t bytes) override {
    return pass(inner_.readAt(handle, offset, buffer, bytes));
  }
  bool writeAt(int handle, std::uint64_t offset, const void* buffer, std::size_t bytes) override {
    return pass(inner_.writeAt(handle, offset, buffer, bytes));
  }
  std::int64_t size(int handle) override { return pass(inner_.size(handle)); }
  bool close(int handle) override { return pass(inner_.close(handle)); }
  int createTemporary(const std::string& target, std::string& tempName) override {
    return pass(inner_.createTemporary(target, tempName));
  }
  bool sync(int handle) override { return pass(inner_.sync(handle)); }
  bool rename(const std::string& from, const std::string& to) override { return pass(inner_.rename(from, to)); }
  bool syncDirectory(const std::string& name) override { return pass(inner_.syncDirectory(name)); }
  bool renameNoReplace(const std::string& from, const std::string& to) override {
    return pass(inner_.renameNoReplace(from, to));
  }
  bool remove(const std::string& name) override { return pass(inner_.remove(name)); }
  bool resize(int handle, std::uint64_t bytes) override { return pass(inner_.resize(handle, bytes)); }
  bool lock(int handle) override { return pass(inner_.lock(handle)); }
  bool stamp(const std::string& name, FileStamp& stamp) override { return pass(inner_.stamp(name, stamp)); }
  void unlock(int handle) override {
    inner_.unlock(handle);
    setError(inner_.error());
  }

 protected:
  // The inner call's result, its error code taken over.
  template <typename T>
  T pass(T result) {
    setError(inner_.error());
    return result;
  }

  FileSystem& inner_;
};

}  // namespace platform
