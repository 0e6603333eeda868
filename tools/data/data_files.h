#pragma once
// Reading and replacing whole files through the program's file system, with the lock the program takes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/platform/files.h"

namespace datatool {

// What an error code of the file system means, in a few words.
std::string FileErrorText(int code);

// The whole file; a file that cannot be opened for writing is read as it is.
bool ReadWholeFile(ui::FileSystem& files, const std::string& name, std::vector<std::uint8_t>& bytes,
                   std::string& error);

// A data file opened and locked for the time it is rewritten, so that no one else writes it meanwhile.
class LockedFile {
 public:
  explicit LockedFile(ui::FileSystem& files) : files_(files) {}
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // False with the reason when the file cannot be opened or someone else holds its lock.
  bool open(const std::string& name, std::string& error);
  bool read(std::vector<std::uint8_t>& bytes, std::string& error);
  // Puts the bytes in place of the file, whole or not at all (as WriteWhole, warning included); the lock is
  // held until this object goes.
  bool replace(const std::vector<std::uint8_t>& bytes, std::string& error);

 private:
  void close();
  ui::FileSystem& files_;
  std::string name_;
  int handle_ = -1;
};

// A new file or a replaced one, whole or not at all. True once the file is in place; `error` then holds a
// warning when the disk did not confirm the write, and is empty otherwise.
bool WriteWhole(ui::FileSystem& files, const std::string& name, const std::string& text, std::string& error);
bool WriteWhole(ui::FileSystem& files, const std::string& name, const std::vector<std::uint8_t>& bytes,
                std::string& error);

}  // namespace datatool
