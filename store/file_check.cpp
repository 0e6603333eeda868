// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/file_check.h"
#include "store/free_list.h"
#include "text/numbers.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace store {

namespace {

// The caller must keep number below the count of whole records, as the copy has no bounds check.
// Record 0 is the header; record 2 covers bytes 66 to 98.
RecordImage RecordOf(const std::vector<std::uint8_t>& bytes, int number) {
  RecordImage image{};
  const std::size_t offset = static_cast<std::size_t>(number) * kRecordSize;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), kRecordSize, image.begin());
  return image;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// Records of one kind and text that follow each other make one fault.
void AddFault(std::vector<Fault>& faults, FaultKind kind, int record, std::string text) {
  // Only the last fault is compared, so a run is joined only when its records are added in
  // ascending order with no other fault between them. Lost free records 6, 7, 8 and 9 become one
  // fault with record 6 and lastRecord 9. Faults of the whole file, record 0, are never joined.
  if (record > 0 && !faults.empty()) {
    Fault& last = faults.back();
    if (last.kind == kind && last.text == text && last.lastRecord + 1 == record) {
      last.lastRecord = record;
      return;
    }
  }
  faults.push_back(Fault{kind, record, record, std::move(text)});
}

// Gives the first reason found, or an empty text when the lottery can be served. CheckDataFile
// derives servable from that emptiness, and RepairDataFile builds its refusal on the same text.
std::string ConfigurationFault(const HeaderRecord& header) {
  if (header.count > kMaxNumbers) {
    return "the lottery draws " + std::to_string(header.count) + " numbers a drawing; at most " +
           std::to_string(kMaxNumbers) + " can be served";
  }
  if (header.highest > kHighestNumberServed) {
    return "the lottery's highest number is " + std::to_string(header.highest) + "; numbers above " +
           std::to_string(kHighestNumberServed) + " cannot be served";
  }
  if (header.lowest > header.highest) {
    return "the lottery's lowest number, " + std::to_string(header.lowest) + ", is above its highest, " +
           std::to_string(header.highest);
  }
  return {};
}

// One or two digits; -1 otherwise.
int NumberValue(std::string_view text) { return text::DigitsValue(text, 2).value_or(-1); }

std::string Quoted(std::string_view text) { return "\"" + ShownText(text) + "\""; }

// Both bounds are allowed values. The place is counted from 1, as the reports show it.
std::string RangeFault(int place, int value, const HeaderRecord& header) {
  if (value >= header.lowest && value <= header.highest) return {};
  const std::string which = "number " + std::to_string(place) + " (" + std::to_string(value) + ")";
  if (value < header.lowest) return which + " is below the lowest number, " + std::to_string(header.lowest);
  if (value > header.highest) return which + " is above the highest number, " + std::to_string(header.highest);
  return {};
}

// Slot 0 stands for the header and keeps kStatusHeader with link 0, so that a record's number is
// its index. The caller keeps counted between 1 and the whole records of the file.
RecordLinks LinksOf(const std::vector<std::uint8_t>& bytes, int counted) {
  RecordLinks records;
  records.status.assign(static_cast<std::size_t>(counted), kStatusHeader);
  records.link.assign(static_cast<std::size_t>(counted), 0);
  for (int number = 1; number < counted; ++number) {
    const RecordImage image = RecordOf(bytes, number);
    records.status[static_cast<std::size_t>(number)] = RecordStatus(image);
    records.link[static_cast<std::size_t>(number)] = RecordLink(image);
  }
  return records;
}

void CheckFreeList(const std::vector<std::uint8_t>& bytes, int counted, const HeaderRecord& header,
                   std::vector<bool>& onList, std::vector<Fault>& faults) {
  const RecordLinks records = LinksOf(bytes, counted);
  const FreeListWalk walk = WalkFreeList(records, header.freeHead);
  // Members are marked before the walk's end is judged, so records reached ahead of a break in the
  // list are not reported as lost as well.
  for (int number : walk.members) onList[static_cast<std::size_t>(number)] = true;
  const std::string at = std::to_string(walk.at);
  switch (walk.end) {
    case FreeListEnd::Sound: return;
    case FreeListEnd::Outside:
      AddFault(faults, FaultKind::FreeListOutside, 0,
               "the list of free records leads to record " + at + ", outside the " + std::to_string(counted) +
                   " records of the file");
      return;
    case FreeListEnd::Loop:
      AddFault(faults, FaultKind::FreeListLoop, 0, "the list of free records runs in a circle through record " + at);
      return;
    case FreeListEnd::ThroughUsed: {
      const std::uint8_t status = records.status[static_cast<std::size_t>(walk.at)];
      AddFault(faults, FaultKind::FreeListThroughUsed, 0,
               "the list of free records runs through record " + at +
                   (status == kStatusInUse ? ", a drawing in use" : ", of status " + std::to_string(status)));
      return;
    }
  }
}

// A date text of up to 8 bytes as one number, so that equal texts are equal numbers.
std::uint64_t PackedDate(std::string_view date) {
  std::uint64_t packed = 0;
  for (char c : date) packed = packed << 8 | static_cast<unsigned char>(c);
  return packed << 4 | date.size();
}

// Dates with the records that hold them, sorted by date, then record.
void NoteSharedDates(std::vector<std::pair<std::uint64_t, int>>& byDate, const std::vector<std::uint8_t>& bytes,
                     std::vector<std::string>& notes) {
  // Sorting pairs brings equal dates together and puts the record numbers within each group in
  // ascending order, which the single sweep below relies on.
  std::sort(byDate.begin(), byDate.end());
  for (std::size_t i = 0; i < byDate.size();) {
    std::size_t end = i + 1;
    while (end < byDate.size() && byDate[end].first == byDate[i].first) ++end;
    // A group runs from i up to, not including, end. A date held by one record makes no note; the
    // text shown for a group is taken from its lowest record.
    if (end - i > 1) {
      std::vector<std::string> numbers;
      for (std::size_t k = i; k < end; ++k) numbers.push_back(std::to_string(byDate[k].second));
      notes.push_back("records " + Joined(numbers, ", ") + " hold drawings of the same date, " +
                      Quoted(DrawingDate(RecordOf(bytes, byDate[i].second))));
    }
    i = end;
  }
}

}  // namespace

bool IsStructural(FaultKind kind) {
  switch (kind) {
    case FaultKind::LostFreeRecord:
    case FaultKind::UnknownStatus:
    case FaultKind::BadDrawing: return false;
    // A kind added to FaultKind counts as structural unless it is listed above. The three listed
    // concern single records and leave the header's count and the free list usable.
    default: return true;
  }
}

std::string WhereText(const Fault& fault) {
  if (fault.record <= 0) return "the file";
  if (fault.lastRecord > fault.record) {
    return "records " + std::to_string(fault.record) + "-" + std::to_string(fault.lastRecord);
  }
  return "record " + std::to_string(fault.record);
}

bool FileCheck::structurallySound() const {
  return std::none_of(faults.begin(), faults.end(), [](const Fault& f) { return IsStructural(f.kind); });
}

std::string ShownText(std::string_view text) {
  std::string shown;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // The backslash is escaped too, as \x5C, so a shown \x07 can only mean the byte 7 and never
    // four characters that stood in the text.
    if (code >= 32 && code < 127 && c != '\\') {
      shown.push_back(c);
    } else {
      char escaped[8];
      // The code went through unsigned char first; a negative char would print as eight hex
      // digits. As it is, the result is four characters and the terminator, within the buffer.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
      shown += escaped;
    }
  }
  return shown;
}

std::string ShownDrawing(const DrawingRecord& drawing, int count) {
  std::string shown = ShownText(drawing.date);
  // The count comes from a file's header and may exceed the places a record has; the clamp keeps
  // the index inside numbers.
  const int places = std::clamp(count, 0, kMaxNumbers);
  for (int k = 0; k < places; ++k) shown += " " + ShownText(drawing.numbers[static_cast<std::size_t>(k)]);
  return shown;
}

// Collects every fault instead of stopping at the first, so that one report line covers the whole
// record. CheckDataFile calls it only for a servable lottery, since the bounds it judges by come
// from the header.
std::vector<std::string> DrawingFaults(const DrawingRecord& drawing, const HeaderRecord& header) {
  std::vector<std::string> faults;
  if (!ParseStoredDate(drawing.date)) {
    // The loose reading only chooses the wording here: "5/7/89" names a day but is not in the
    // stored form, while "13/40/89" is no date at all.
    faults.push_back("the date " + Quoted(drawing.date) +
                     (ReadStoredDateLoosely(drawing.date) ? " is not written MM/DD/YY" : " is no date"));
  }
  const int places = std::min<int>(header.count, kMaxNumbers);
  for (int k = 0; k < places; ++k) {
    const std::string_view text = drawing.numbers[static_cast<std::size_t>(k)].view();
    const int value = NumberValue(text);
    if (value < 0) {
      faults.push_back("number " + std::to_string(k + 1) + " " + Quoted(text) + " is no number");
      // Without a value there is nothing to test for range or repetition, so the other tests are
      // skipped for this place.
      continue;
    }
    // A one-digit number such as "7" is a fault of form only; its value still goes through the
    // range and repeat tests.
    if (text.size() != 2) faults.push_back("number " + std::to_string(k + 1) + " " + Quoted(text) + " is not two digits");
    std::string range = RangeFault(k + 1, value, header);
    if (!range.empty()) faults.push_back(std::move(range));
    // Each number is compared with the places before it, and only when the lottery forbids
    // repeats. With 03 17 03 the third place reports that it repeats number 1. An unreadable
    // earlier place reads as -1 and so matches nothing.
    for (int j = 0; j < k && !NumbersMayRepeat(header.count); ++j) {
      if (NumberValue(drawing.numbers[static_cast<std::size_t>(j)]) != value) continue;
      faults.push_back("number " + std::to_string(k + 1) + " (" + std::to_string(value) + ") repeats number " +
                       std::to_string(j + 1));
      // One line per repeated place is enough, even when the value stands in several earlier ones.
      break;
    }
  }
  return faults;
}

// More lenient than DrawingFaults: loose dates, one-digit numbers and repeated numbers are
// accepted. After a false result readable may be partly filled and must not be used.
bool ReadDrawing(const DrawingRecord& drawing, const HeaderRecord& header, ReadableDrawing& readable) {
  const std::optional<CalendarDate> date = ReadStoredDateLoosely(drawing.date);
  if (!date) return false;
  readable.date = *date;
  // Callers may pass the same object again for the next record, so the numbers of the last one
  // have to go first.
  readable.numbers.clear();
  const int places = std::min<int>(header.count, kMaxNumbers);
  for (int k = 0; k < places; ++k) {
    const int value = NumberValue(drawing.numbers[static_cast<std::size_t>(k)]);
    if (value < 0 || value < header.lowest || value > header.highest) return false;
    readable.numbers.push_back(value);
  }
  return true;
}

void ForEachLoadableDrawing(const std::vector<std::uint8_t>& bytes, const FileCheck& check,
                            std::vector<std::string>& leftOut, const std::function<void(const ReadableDrawing&)>& take) {
  const HeaderRecord& header = check.header;
  // The check must come from these same bytes and have a header, because clamp needs an upper
  // bound of at least 1. A header count below 1 gives no drawings, while one that is too high
  // stops at the last whole record.
  const int counted = std::clamp<int>(header.recordCount, 1, check.wholeRecords);
  ReadableDrawing readable;
  for (int n = 1; n < counted; ++n) {
    const RecordImage image = RecordOf(bytes, n);
    if (RecordStatus(image) != kStatusInUse) continue;
    const DrawingRecord record = DecodeDrawing(image);
    if (!ReadDrawing(record, header, readable)) {
      leftOut.push_back("record " + std::to_string(n) + " left out: " + ShownDrawing(record, header.count));
      continue;
    }
    // The same object is refilled for the next record, so take must copy whatever it wants to
    // keep.
    take(readable);
  }
}

// Works from the outside in: length, header count, configuration, free list, then each counted
// record. The later steps index by record number and rely on the count settled before them. Only a
// file too short for a header ends the check early; other faults are gathered and the check goes
// on.
FileCheck CheckDataFile(const std::vector<std::uint8_t>& bytes) {
  FileCheck check;
  if (bytes.size() < kRecordSize) {
    AddFault(check.faults, FaultKind::NoHeader, 0,
             "the file is " + std::to_string(bytes.size()) + " bytes long, too short for its " +
                 std::to_string(kRecordSize) + "-byte header");
    return check;
  }
  check.hasHeader = true;
  check.header = DecodeHeader(RecordOf(bytes, 0));
  const HeaderRecord& header = check.header;
  // The cap keeps the record count within an int whatever the length of the file.
  const std::size_t whole = std::min<std::size_t>(bytes.size() / kRecordSize, 1u << 30);
  check.wholeRecords = static_cast<int>(whole);
  if (const std::size_t partial = bytes.size() % kRecordSize; partial != 0) {
    AddFault(check.faults, FaultKind::PartialRecord, 0,
             "the file ends in " + std::to_string(partial) + " bytes that make no whole record");
  }
  int counted = header.recordCount;
  if (counted < 1 || counted > check.wholeRecords) {
    AddFault(check.faults, FaultKind::RecordCount, 0,
             "the header counts " + std::to_string(header.recordCount) + " records, the file holds " +
                 std::to_string(check.wholeRecords));
    // A count that is impossible is replaced by what the file holds, so the checks below still
    // cover every whole record without reading past the end.
    counted = check.wholeRecords;
  } else if (counted < check.wholeRecords) {
    int drawingsPast = 0;
    for (int n = counted; n < check.wholeRecords; ++n) drawingsPast += RecordStatus(RecordOf(bytes, n)) == kStatusInUse;
    std::string text = "past the header's count of " + std::to_string(counted) + " records, unseen by the program";
    if (drawingsPast > 0) text += " (" + std::to_string(drawingsPast) + " of them in use)";
    // Added directly because AddFault starts a fault with a single record, and this one spans a
    // run. A count of 10 in a file of 14 records gives records 10 to 13.
    check.faults.push_back(Fault{FaultKind::PastTheCount, counted, check.wholeRecords - 1, text});
  }
  const std::string configuration = ConfigurationFault(header);
  check.servable = configuration.empty();
  if (!check.servable) AddFault(check.faults, FaultKind::Configuration, 0, configuration);

  // Indexed by record number: true for records the free list reaches. It must be filled before the
  // record loop, which reports the free records left false.
  std::vector<bool> onList(static_cast<std::size_t>(counted), false);
  CheckFreeList(bytes, counted, header, onList, check.faults);

  std::vector<std::pair<std::uint64_t, int>> byDate;
  byDate.reserve(static_cast<std::size_t>(counted));
  for (int n = 1; n < counted; ++n) {
    const RecordImage image = RecordOf(bytes, n);
    const std::uint8_t status = RecordStatus(image);
    if (status == kStatusFree) {
      if (!onList[static_cast<std::size_t>(n)]) {
        AddFault(check.faults, FaultKind::LostFreeRecord, n, "free, but the list of free records does not reach it");
      }
      continue;
    }
    if (status != kStatusInUse) {
      AddFault(check.faults, FaultKind::UnknownStatus, n,
               "status " + std::to_string(status) + ": neither a drawing nor free, never read or reused");
      continue;
    }
    ++check.drawings;
    const DrawingRecord drawing = DecodeDrawing(image);
    // Noted before the servable test, so shared dates are found even when the lottery's numbers
    // cannot be judged.
    byDate.emplace_back(PackedDate(drawing.date), n);
    if (!check.servable) continue;
    const std::vector<std::string> faults = DrawingFaults(drawing, header);
    if (!faults.empty()) AddFault(check.faults, FaultKind::BadDrawing, n, Joined(faults, "; "));
  }
  NoteSharedDates(byDate, bytes, check.notes);
  return check;
}

// Builds a new image instead of mending the old bytes. Readable drawings are added in file order,
// so they close up from record 1 and may get new numbers; the old free list is not carried over.
// On refusal, repair is left untouched.
bool RepairDataFile(const std::vector<std::uint8_t>& bytes, FileRepair& repair, std::string& refusal) {
  const FileCheck check = CheckDataFile(bytes);
  if (!check.hasHeader) {
    // A check without a header returns straight after adding its one fault, so front() exists.
    refusal = check.faults.front().text + ": it names no lottery to rebuild";
    return false;
  }
  if (!check.servable) {
    refusal = ConfigurationFault(check.header) + ", and a repair cannot tell the lottery's real numbers";
    return false;
  }
  const HeaderRecord& header = check.header;
  LotteryConfig config;
  config.highest = header.highest;
  config.lowest = header.lowest;
  config.count = header.count;
  repair = FileRepair{};
  repair.image = NewDataFile(header.name, config);
  // Serves only to mark records past the header's count. The loop runs over all whole records, so
  // drawings the count hides are recovered too.
  const int counted = std::clamp<int>(header.recordCount, 1, check.wholeRecords);
  int freed = 0, unknown = 0;
  for (int n = 1; n < check.wholeRecords; ++n) {
    const RecordImage image = RecordOf(bytes, n);
    const std::uint8_t status = RecordStatus(image);
    if (status == kStatusFree) ++freed;
    if (status != kStatusInUse) {
      // Adds 1 only for a status that is neither free nor in use, since free records were counted
      // just above.
      unknown += status != kStatusFree;
      continue;
    }
    const DrawingRecord drawing = DecodeDrawing(image);
    const std::string where = "record " + std::to_string(n) + (n >= counted ? " (past the header's count)" : "");
    ReadableDrawing readable;
    if (!ReadDrawing(drawing, header, readable)) {
      ++repair.leftOut;
      // The list of reasons cannot be empty: whatever makes ReadDrawing fail, an unreadable date
      // or a number unreadable or out of range, is also a fault to DrawingFaults.
      repair.done.push_back(where + ": left out, " + Joined(DrawingFaults(drawing, header), "; ") + ": " +
                            ShownDrawing(drawing, header.count));
      continue;
    }
    const RecordImage laidOut = LaidOutDrawing(StoredDateText(readable.date), readable.numbers);
    // The new image has an empty free list, so 0 can only mean that the record limit is reached.
    if (AddDrawing(repair.image, laidOut) == 0) {
      ++repair.leftOut;
      repair.done.push_back(where + ": left out, the repaired file is full: " + ShownDrawing(drawing, header.count));
      continue;
    }
    ++repair.kept;
    const std::string before = ShownDrawing(drawing, header.count);
    // Decoded from the laid-out bytes, so the report shows what the new file really holds. A
    // number stored as "7" differs from its rewritten "07" and gets a line.
    const std::string after = ShownDrawing(DecodeDrawing(laidOut), header.count);
    if (before != after) {
      // A drawing kept unchanged within the count needs no line. One from past the count does,
      // because it now becomes part of the counted records.
      repair.done.push_back(where + ": " + before + " written as " + after);
    } else if (n >= counted) {
      repair.done.push_back(where + ": the drawing " + before + " kept");
    }
  }
  if (freed > 0) repair.done.push_back(std::to_string(freed) + " free records given up: the new file holds drawings only");
  if (unknown > 0) repair.done.push_back(std::to_string(unknown) + " records that were neither drawings nor free left out");
  if (bytes.size() % kRecordSize != 0) repair.done.push_back("the bytes past the last whole record left out");
  return true;
}

}  // namespace store
