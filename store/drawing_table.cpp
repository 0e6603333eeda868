// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/drawing_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>


namespace store {

namespace {

// A sort entry: the date's key in the high half, the entry's place in the low half, so that sorting the
// integers is a stable sort of the drawings.
using PackedKey = std::uint64_t;
constexpr int kPlaceBits = 32;
constexpr PackedKey kPlaceMask = (PackedKey{1} << kPlaceBits) - 1;
constexpr PackedKey kMoved = PackedKey{1} << (kPlaceBits - 1);  // a place no table reaches

std::vector<PackedKey> PackedKeys(const std::vector<DrawingRecord>& drawings, SortOrder order) {
  std::vector<PackedKey> keys(drawings.size());
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    DateKey key = SortKey(drawings[i]);
    // Inverting the key sorts latest first while equal dates still keep their places in order.
    if (order == SortOrder::Descending) key = ~key;
    keys[i] = (PackedKey{key} << kPlaceBits) | i;
  }
  return keys;
}

// Puts entry (keys[k] & kPlaceMask) at k for every k, following each cycle of the permutation once with
// a single spare entry; the keys are used up.
void Rearrange(std::vector<DrawingRecord>& drawings, std::vector<PackedKey>& keys) {
  for (std::size_t start = 0; start < keys.size(); ++start) {
    if ((keys[start] & kMoved) != 0) continue;
    const DrawingRecord spare = drawings[start];
    std::size_t to = start;
    for (;;) {
      const std::size_t from = keys[to] & kPlaceMask;
      keys[to] |= kMoved;
      if (from == start) break;
      drawings[to] = drawings[from];
      to = from;
    }
    drawings[to] = spare;
  }
}

// Sorts the keys by their date halves, least significant digit first: each pass is stable and the keys
// start in place order, so equal dates keep it. A digit that is the same in every key (the century's
// part of a date, mostly) needs no pass.
void SortByDate(std::vector<PackedKey>& keys) {
  constexpr int kDigitBits = 11;
  constexpr int kPasses = 3;  // 33 bits cover a date key's 32
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  const auto digit = [](PackedKey key, int pass) {
    return static_cast<std::size_t>((key >> (kPlaceBits + pass * kDigitBits)) & (kBuckets - 1));
  };
  std::vector<std::array<std::size_t, kBuckets>> counts(kPasses);
  for (const PackedKey key : keys) {
    for (int pass = 0; pass < kPasses; ++pass) ++counts[static_cast<std::size_t>(pass)][digit(key, pass)];
  }
  std::vector<PackedKey> sorted(keys.size());
  for (int pass = 0; pass < kPasses; ++pass) {
    std::array<std::size_t, kBuckets>& starts = counts[static_cast<std::size_t>(pass)];
    if (starts[digit(keys.front(), pass)] == keys.size()) continue;
    std::size_t start = 0;
    for (std::size_t& bucket : starts) start += std::exchange(bucket, start);
    for (const PackedKey key : keys) sorted[starts[digit(key, pass)]++] = key;
    keys.swap(sorted);
  }
}

void KeepInUse(std::vector<DrawingRecord>& drawings) {
  std::erase_if(drawings, [](const DrawingRecord& drawing) { return drawing.status != kStatusInUse; });
}

}  // namespace

void ReadInUseDrawings(FileReports& reports, LotteryFile& data, std::vector<DrawingRecord>& drawings) {
  const int drawingRecords = std::max<int>(data.header.recordCount, 1) - 1;
  ReadDrawingRecords(reports, data, 1, drawingRecords, drawings);
  KeepInUse(drawings);
}

bool LoadDrawingTable(FileReports& reports, platform::Memory& memory, LotteryFile& data, DrawingTable& table,
                      int& drawingCount) {
  const int recordCount = std::max<int>(data.header.recordCount, 1);
  if (!memory.canAllocate(static_cast<std::size_t>(recordCount) * kRecordSize)) {
    ReleaseDrawingTable(table);
    reports.report(FileReason{FileProblem::NotEnoughMemory});
    return false;
  }
  ReadInUseDrawings(reports, data, table.drawings);
  table.loaded = true;
  drawingCount = static_cast<int>(table.drawings.size());
  return true;
}

void SortDrawingTable(DrawingTable& table, SortOrder order) {
  std::vector<PackedKey> keys = PackedKeys(table.drawings, order);
  // Files are mostly kept in date order already.
  if (std::is_sorted(keys.begin(), keys.end())) return;
  SortByDate(keys);
  Rearrange(table.drawings, keys);
}

void ReleaseDrawingTable(DrawingTable& table) {
  std::vector<DrawingRecord>().swap(table.drawings);
  table.loaded = false;
}

DrawingRecord LatestOf(const DrawingTable& ascending) {
  return ascending.drawings.empty() ? EmptyDrawing() : ascending.drawings.back();
}

void TakeLatestDrawing(LotteryState& lottery, const DrawingTable& ascending, const LotteryFile& data) {
  lottery.latest = LatestOf(ascending);
  MarkValuesOf(lottery, data);
}

namespace {

ValuesSource SourceOf(const LotteryState& lottery, const LotteryFile& data) {
  return ValuesSource{lottery.config.name, data.header.recordCount, data.header.freeHead, lottery.drawingCount};
}

}  // namespace

bool ValuesAreOf(const LotteryState& lottery, const LotteryFile& data) {
  return !lottery.source.name.empty() && lottery.source == SourceOf(lottery, data);
}

void MarkValuesOf(LotteryState& lottery, const LotteryFile& data) { lottery.source = SourceOf(lottery, data); }

void ForgetValuesSource(LotteryState& lottery) { lottery.source = ValuesSource{}; }

}  // namespace store
