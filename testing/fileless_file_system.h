// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file system with directories only, for test doubles that need no files.
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace platform {

// Every file call fails; a double derives from it and gives the directory calls. It keeps the defaults of
// the optional calls, so it also stands for a file system that cannot take the steps of a safe replace.
class FilelessFileSystem : public FileSystem {
 public:
  bool exists(const std::string&) override { return false; }
  int create(const std::string&) override { return -1; }
  int open(const std::string&) override { return -1; }
  bool seek(int, std::uint64_t) override { return false; }
  bool read(int, void*, std::size_t) override { return false; }
  bool write(int, const void*, std::size_t) override { return false; }
  std::int64_t size(int) override { return -1; }
  bool close(int) override { return false; }
};

}  // namespace platform
