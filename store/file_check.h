// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every fault of a lottery data file's bytes, and a sound file rebuilt from the drawings that can be read.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/drawing_dates.h"
#include "store/file_image.h"
#include "store/records.h"

namespace store {

enum class FaultKind {
  NoHeader,          // shorter than a header
  PartialRecord,     // the length is no whole number of records
  RecordCount,       // the header counts records the file does not hold
  PastTheCount,      // whole records past the header's count
  Configuration,     // a lottery the program cannot serve (more than 7 numbers, numbers above 99)
  FreeListOutside,   // the FreeList leads outside the counted records
  FreeListLoop,      // the FreeList runs in a circle
  FreeListThroughUsed,  // the FreeList runs through a record that is not free
  LostFreeRecord,    // a free record the FreeList does not reach: never reused
  UnknownStatus,     // neither free nor in use: neither loaded nor reused
  BadDrawing,        // an in-use record whose date or numbers are not a drawing of this lottery
};

struct Fault {
  FaultKind kind;
  int record = 0;      // first record concerned, 0 for the file as a whole
  int lastRecord = 0;  // last record of a run of records with the same fault
  std::string text;    // says what is wrong, without the record numbers
};

// Faults that stand in the way of adding records to the file.
bool IsStructural(FaultKind kind);

// "record 5", "records 6-9" or "the file".
std::string WhereText(const Fault& fault);

struct FileCheck {
  bool hasHeader = false;
  HeaderRecord header;
  bool servable = false;  // a header whose lottery the program can serve
  int wholeRecords = 0;   // whole 33-byte records in the file, the header included
  int drawings = 0;       // in-use records within the counted ones
  std::vector<Fault> faults;
  std::vector<std::string> notes;  // not faults: several drawings of one date
  bool sound() const { return faults.empty(); }
  bool structurallySound() const;
};

FileCheck CheckDataFile(const std::vector<std::uint8_t>& bytes);

// What is wrong with an in-use drawing for this lottery; empty when it is sound: a date that is exactly
// MM/DD/YY naming a real day, and each of the lottery's numbers two digits within lowest to highest.
std::vector<std::string> DrawingFaults(const DrawingRecord& drawing, const HeaderRecord& header);

// The date and numbers of an in-use drawing read as far as they can be ("5/7/89" and "7" too); false when
// they cannot, or a number lies outside lowest to highest.
struct ReadableDrawing {
  CalendarDate date;
  std::vector<int> numbers;
};
bool ReadDrawing(const DrawingRecord& drawing, const HeaderRecord& header, ReadableDrawing& readable);
// The drawings the program would load from a checked file, in file order, each given to `take`: in use and
// within the counted records. One that cannot be read is left out, with a line saying so in `leftOut`.
void ForEachLoadableDrawing(const std::vector<std::uint8_t>& bytes, const FileCheck& check,
                            std::vector<std::string>& leftOut, const std::function<void(const ReadableDrawing&)>& take);

// A text fit to show: bytes outside printable ASCII as \xNN.
std::string ShownText(std::string_view text);
// "05/07/89 03 17 22 31 40 45" as stored, for reports of drawings.
std::string ShownDrawing(const DrawingRecord& drawing, int count);

struct FileRepair {
  DataFileImage image;             // the sound file: every readable drawing in file order, nothing free
  std::vector<std::string> done;   // what was changed or left out, one line each
  int kept = 0;
  int leftOut = 0;                 // in-use records that could not be read as drawings
};

// False with the reason when there is nothing a repair can build on: no header, or a lottery the program
// cannot serve.
bool RepairDataFile(const std::vector<std::uint8_t>& bytes, FileRepair& repair, std::string& refusal);

}  // namespace store
