// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh temporary directory as the current one, and the bytes of the files in it.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Makes a temporary directory the current one for its lifetime, then removes it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

std::vector<std::uint8_t> ReadFileBytes(const std::string& name);
void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
bool FileExists(const std::string& name);
// The names in a directory, sorted.
std::vector<std::string> DirectoryNames(const std::string& path = ".");

}  // namespace testing_support
