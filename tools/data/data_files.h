// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and replacing whole files through the program's file system, with the lock the program takes:
// the data-file engine's open/lock/probe and its bounded read, told as lines a person reads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace datatool {

// What an error code of the file system means, in a few words.
std::string FileErrorText(int code);

// The whole file (a results file); one the user may not write is read all the same.
bool ReadWholeFile(platform::FileSystem& files, const std::string& name, std::vector<std::uint8_t>& bytes,
                   std::string& error);
// A data file's bytes as far as they can count (the header and 32,767 records), for reading only; refuses,
// with what it looks like, a file that is no lottery data file.
bool ReadDataFile(platform::FileSystem& files, const std::string& name, std::vector<std::uint8_t>& bytes,
                  std::string& error);

// A data file opened and locked for the time it is rewritten, so that no one else writes it meanwhile.
class LockedFile {
 public:
  explicit LockedFile(platform::FileSystem& files) : files_(files), file_(files, 1) {}
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // False with the reason when the file cannot be opened or someone else holds its lock.
  bool open(const std::string& name, std::string& error);
  // The bytes as ReadDataFile reads them, foreign files refused alike.
  bool read(std::vector<std::uint8_t>& bytes, std::string& error);
  // Puts the bytes in place of the file, whole or not at all (as WriteWhole, warning included); the lock is
  // held until this object goes.
  bool replace(const std::vector<std::uint8_t>& bytes, std::string& error);

 private:
  platform::FileSystem& files_;
  platform::RecordFile file_;  // records of one byte
  std::string name_;
};

// A new file or a replaced one, whole or not at all. True once the file is in place; `error` then holds a
// warning when the disk did not confirm the write, and is empty otherwise.
bool WriteWhole(platform::FileSystem& files, const std::string& name, const std::string& text, std::string& error);
bool WriteWhole(platform::FileSystem& files, const std::string& name, const std::vector<std::uint8_t>& bytes,
                std::string& error);
// A file that must not exist yet, whole or not at all: when another program made one of that name
// meanwhile, nothing is written and the error says so.
bool CreateWhole(platform::FileSystem& files, const std::string& name, const std::vector<std::uint8_t>& bytes,
                 std::string& error);

}  // namespace datatool
