// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one open lottery data file and its record operations. Each failing operation tells its reason to
// the FileReports it is given, at the moment it fails, and answers false.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/file_reports.h"
#include "store/records.h"
#include "platform/files.h"

namespace store {

struct LotteryFile {
  explicit LotteryFile(platform::FileSystem& files) : fs(files), file(files, kRecordSize) {}
  platform::FileSystem& fs;
  platform::RecordFile file;
  HeaderRecord header;  // the authority for the free-list head and record count while open
  // Free records whose link on disk is not the one the FreeList needs (after a crash, or a damaged
  // list): record number -> link. Written, before the header, by the next WriteHeader.
  std::map<int, std::int16_t> pendingLinks;
  bool freeListSound = false;  // the list has been worked out from the records since the file was opened
  // The file the user chose for a lottery, spelled as the directory spells it. It is opened exactly
  // while that lottery is current; otherwise the lottery name + ".DAT" is looked up without regard to case.
  std::string chosenFileName;
  std::string chosenForLottery;
};

// Makes `fileName` the file that OpenLotteryFile opens for the lottery called `lotteryName`.
void ChooseLotteryFile(LotteryFile& data, const std::string& lotteryName, const std::string& fileName);
// The name OpenLotteryFile opens for the lottery.
std::string LotteryFileName(const LotteryFile& data, const std::string& lotteryName);

// Makes NAME.DAT a new lottery file of one fresh header, 33 bytes, all at once: the file appears whole
// or not at all (an existing file of that name stays as it was on failure). Refuses, with a reason (InUse),
// to replace a file that another program is changing, or to take a name another program took meanwhile. On success the file is the one chosen for
// config.name.
bool CreateLotteryFile(FileReports& reports, LotteryFile& data, const std::string& upperName,
                       const LotteryConfig& config);
// Opens the lottery's file (see LotteryFileName) for reading, reads the header, sets the three numbers
// of the config. Also refuses a file whose length or header cannot be served, with a reason; data past
// the header's record count is ignored, with a reason, except free records an append left there, which
// count as part of the file. A reader never writes to the file.
bool OpenLotteryFile(FileReports& reports, LotteryFile& data, LotteryConfig& config);
// As OpenLotteryFile, for a function that changes the file: holds the file's advisory lock until it is
// closed, refusing with a reason when another program holds it. Before the FreeList is first used, it is
// worked out again from the records so that it reaches every free record and nothing else (held in
// memory and written with the next header write).
bool OpenLotteryFileToChange(FileReports& reports, LotteryFile& data, LotteryConfig& config);
// Closes the file; false (no message of its own) when closing reports an error.
bool CloseLotteryFile(LotteryFile& data);

bool ReadRecord(FileReports& reports, LotteryFile& data, int number, RecordImage& image);
bool WriteRecord(FileReports& reports, LotteryFile& data, int number, const RecordImage& image);
// Writes the pending links, then the header image as record 0; a failed write is reported as WriteFailed,
// then HeaderRetry, and tried again for as long as the reports say so. False when they gave up.
bool WriteHeader(FileReports& reports, LotteryFile& data);
bool FreeRecord(FileReports& reports, LotteryFile& data, int number);
// Writes the record at the end of the file; a failed write leaves the file as long as it was.
bool AppendRecord(FileReports& reports, LotteryFile& data, RecordImage& image);
// Makes sure the FreeList is not empty; number is its head.
bool ReserveRecord(FileReports& reports, LotteryFile& data, int& number);
// Stores the drawing in the FreeList head and unlinks it; number is that record.
bool TakeFreeRecord(FileReports& reports, LotteryFile& data, RecordImage& image, int& number);

// Opening a file to change it: held with its lock, not opened at all, or locked by another program.
enum class Claim { Held, NotOpened, InUse };
// Opens `name` in `file` and takes its lock, making sure the lock is that of the file the name holds now
// (see the program's two writers): the one open/lock/probe loop of every writer of a data file.
Claim OpenAndLock(platform::FileSystem& fs, platform::RecordFile& file, const std::string& name);

// The most of a data file that can count: the header and 32,767 records. Longer files are damaged or
// foreign, and their bytes past this are never read.
constexpr std::int64_t kMostCountableBytes = std::int64_t{kMaxRecords + 1} * static_cast<std::int64_t>(kRecordSize);
// The bytes of a file opened with records of one byte, up to kMostCountableBytes; `length` is the file's
// whole length. False when the length or the bytes cannot be read.
bool ReadDataFileBytes(platform::RecordFile& bytesOfFile, std::vector<std::uint8_t>& bytes, std::int64_t& length);

// What keeps the program from serving a file of this header and length (in whole records), or nothing:
// the test every open makes.
std::optional<FileProblem> HeaderProblem(const HeaderRecord& header, std::int64_t wholeRecords);

struct FoundDrawing {
  bool found = false;
  int number = 0;
  DrawingRecord drawing;
};
// The first in-use record whose date is the text exactly, in file order. The file is read a batch of
// records at a time; a record that cannot be read gets ReadRecord's reason and the search goes on.
FoundDrawing FindDrawingByDate(FileReports& reports, LotteryFile& data, std::string_view date);

// Records first .. first + count - 1 as they stand, in one read; when that read fails, record by record,
// each unreadable one getting ReadRecord's reason and left with status 0.
void ReadDrawingRecords(FileReports& reports, LotteryFile& data, int first, int count,
                        std::vector<DrawingRecord>& records);

}  // namespace store
