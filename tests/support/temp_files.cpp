// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

// Gives a test a private working directory, so plain file names in the helpers below resolve
// inside it. The current directory belongs to the whole process, so nested TempDirs must end in
// reverse order.
TempDir::TempDir() {
  previous_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "pickwell-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
  fs::current_path(path_);
}

TempDir::~TempDir() {
  // Errors are collected here because an exception leaving a destructor would end the test
  // process.
  std::error_code ec;
  fs::current_path(previous_, ec);
  // Directories a test made unreadable must be opened up again before removal.
  for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Advancing the iterator is what enters a directory, so its permissions are restored first.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& name) { return fs::exists(name); }

std::vector<std::string> DirectoryNames(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename().string());
  // Directory iteration has no set order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
