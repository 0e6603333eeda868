// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What went wrong with a lottery data file, told to whoever drives the engine at the moment it happens:
// the program shows a box for each, a companion command writes a line, a test keeps a list.
#include <vector>

namespace store {

enum class FileProblem {
  CreateFailed,     // a new file could not be written; an existing one stays as it was
  OpenFailed,       // the file could not be opened
  ReadFailed,       // a record (or the file's length) could not be read
  WriteFailed,      // a record could not be written
  HeaderRetry,      // the header could not be written; asked whether to try again
  DamagedCount,     // the header counts records the file does not hold
  TooManyNumbers,   // a lottery of more than 7 numbers a drawing
  NumbersTooHigh,   // a lottery with numbers above 99
  InUse,            // another program holds the file's lock, or keeps replacing the file
  IgnoredTail,      // whole or partial records past the header's count, left out
  FileFull,         // no record can be added
  NotEnoughMemory,  // the drawing table cannot be had
  NotConfirmed,     // a new file is in place, but the disk did not confirm it is on it
};

struct FileReason {
  FileProblem problem;
  int record = -1;  // the record concerned; -1 for the file as a whole
  int error = 0;    // the file system's error code (platform::doserr), 0 when there is none
  friend bool operator==(const FileReason&, const FileReason&) = default;
};

class FileReports {
 public:
  virtual ~FileReports() = default;
  // Each problem in the order it happens; the operation goes on or gives up as its description says.
  virtual void report(const FileReason& reason) = 0;
  // After a HeaderRetry report: whether to write the header again (a reader that cannot wait says no).
  virtual bool retry(const FileReason& reason) {
    static_cast<void>(reason);
    return false;
  }
};

// Keeps every reason, for a caller that presents them afterwards or only counts them.
class ReasonList : public FileReports {
 public:
  void report(const FileReason& reason) override { reasons.push_back(reason); }
  std::vector<FileReason> reasons;
};

}  // namespace store
