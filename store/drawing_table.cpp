#include "store/drawing_table.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace store {

namespace {

void AddIfInUse(std::vector<DrawingRecord>& drawings, const RecordImage& image) {
  if (RecordStatus(image) == kStatusInUse) drawings.push_back(DecodeDrawing(image));
}

// Records 1 to recordCount - 1 in a single read; false (without a message) when that read fails.
bool LoadInOneRead(LotteryFile& data, std::vector<DrawingRecord>& drawings, int drawingRecords) {
  std::vector<std::uint8_t> block(static_cast<std::size_t>(drawingRecords) * kRecordSize);
  if (!data.file.seek(1) || !data.file.read(block.data(), static_cast<std::size_t>(drawingRecords))) {
    return false;
  }
  RecordImage image{};
  for (int i = 0; i < drawingRecords; ++i) {
    const auto first = block.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i) * kRecordSize);
    std::copy(first, first + static_cast<std::ptrdiff_t>(kRecordSize), image.begin());
    AddIfInUse(drawings, image);
  }
  return true;
}

// One record at a time, so each unreadable record gets its own message and is left out.
void LoadRecordByRecord(ui::Console& console, LotteryFile& data, std::vector<DrawingRecord>& drawings,
                        int drawingRecords) {
  for (int number = 1; number <= drawingRecords; ++number) {
    RecordImage image{};
    if (ReadRecord(console, data, number, image)) AddIfInUse(drawings, image);
  }
}

}  // namespace

void ReadInUseDrawings(ui::Console& console, LotteryFile& data, std::vector<DrawingRecord>& drawings) {
  const int drawingRecords = std::max<int>(data.header.recordCount, 1) - 1;
  drawings.clear();
  drawings.reserve(static_cast<std::size_t>(drawingRecords));
  if (drawingRecords > 0 && !LoadInOneRead(data, drawings, drawingRecords)) {
    drawings.clear();
    LoadRecordByRecord(console, data, drawings, drawingRecords);
  }
}

bool LoadDrawingTable(ui::Console& console, ui::Memory& memory, LotteryFile& data, DrawingTable& table,
                      int& drawingCount) {
  const int recordCount = std::max<int>(data.header.recordCount, 1);
  if (!memory.canAllocate(static_cast<std::size_t>(recordCount) * kRecordSize)) {
    ReleaseDrawingTable(table);
    NotEnoughMemoryBox(console);
    return false;
  }
  ReadInUseDrawings(console, data, table.drawings);
  table.loaded = true;
  drawingCount = static_cast<int>(table.drawings.size());
  return true;
}

void SortDrawingTable(DrawingTable& table, SortOrder order) {
  std::vector<DrawingRecord>& drawings = table.drawings;
  std::vector<std::string> keys;
  keys.reserve(drawings.size());
  for (const DrawingRecord& drawing : drawings) keys.push_back(SortKey(drawing));

  std::vector<std::size_t> positions(drawings.size());
  std::iota(positions.begin(), positions.end(), std::size_t{0});
  // Stable in both directions, so drawings of the same date keep their file order.
  if (order == SortOrder::Ascending) {
    std::stable_sort(positions.begin(), positions.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  } else {
    std::stable_sort(positions.begin(), positions.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[b] < keys[a]; });
  }

  std::vector<DrawingRecord> sorted;
  sorted.reserve(drawings.size());
  for (std::size_t position : positions) sorted.push_back(std::move(drawings[position]));
  drawings = std::move(sorted);
}

void ReleaseDrawingTable(DrawingTable& table) {
  std::vector<DrawingRecord>().swap(table.drawings);
  table.loaded = false;
}

void NotEnoughMemoryBox(ui::Console& console) {
  const std::uint8_t frame = ui::Colour(console, ui::Role::MemoryBoxFrame);
  const std::uint8_t text = ui::Colour(console, ui::Role::MemoryBoxText);
  console.beep();
  console.openPopup(kNotEnoughMemoryBox);
  console.screen.fill(kNotEnoughMemoryBox, ' ', text);
  console.screen.frame(kNotEnoughMemoryBox, ui::FrameStyle::Single, frame);
  console.screen.writeCentred(kNotEnoughMemoryBox, 18, "Not enough memory.", text);
  console.screen.writeCentred(kNotEnoughMemoryBox, 20, "Press any key", text);
  ui::ReadKeyWithoutCursor(console);
  console.closePopup();
}

DrawingRecord LatestOf(const DrawingTable& ascending) {
  return ascending.drawings.empty() ? EmptyDrawing() : ascending.drawings.back();
}

}  // namespace store
