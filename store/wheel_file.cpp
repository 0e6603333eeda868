// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/wheel_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace store {

namespace {

constexpr std::size_t kTicketCountOffset = 0;
constexpr std::size_t kNumbersWheeledOffset = 1;
constexpr std::size_t kFirstDescriptionOffset = 2;
// A length byte and 36 characters make 37 bytes, so the three lines start at 2, 39 and 76, and the
// ticket rows at 113.
constexpr std::size_t kDescriptionFieldSize = 1 + kDescriptionWidth;
constexpr std::size_t kFirstRowOffset = kFirstDescriptionOffset + kDescriptionLines * kDescriptionFieldSize;
static_assert(kFirstRowOffset == 113);
// 113 + 120 * 7 = 953: the rows end exactly where the slot does, with no spare bytes.
static_assert(kFirstRowOffset + kMaxSystemTickets * kTicketRowWidth == kNumberSystemSize);

constexpr std::size_t kSlotsBytes = kNumberSystemSize * kSystemSlots;
constexpr std::size_t kCopyPiece = 64 * 1024;

std::size_t DescriptionOffset(int line) { return kFirstDescriptionOffset + line * kDescriptionFieldSize; }
std::size_t RowOffset(int row) { return kFirstRowOffset + row * kTicketRowWidth; }

}  // namespace

NumberSystemImage EncodeNumberSystem(const NumberSystem& system) {
  NumberSystemImage image{};
  image[kTicketCountOffset] = system.ticketCount;
  image[kNumbersWheeledOffset] = system.numbersWheeled;
  for (int line = 0; line < kDescriptionLines; ++line) {
    const std::string& text = system.description[line];
    const std::size_t length = std::min(text.size(), kDescriptionWidth);
    const std::size_t offset = DescriptionOffset(line);
    image[offset] = static_cast<std::uint8_t>(length);
    std::copy_n(text.begin(), length, image.begin() + static_cast<std::ptrdiff_t>(offset + 1));
  }
  // All 120 rows are written, not just the first ticketCount, so rows behind the count survive a
  // decode and encode.
  for (int row = 0; row < kMaxSystemTickets; ++row) {
    std::copy(system.rows[row].begin(), system.rows[row].end(), image.begin() + static_cast<std::ptrdiff_t>(RowOffset(row)));
  }
  return image;
}

NumberSystem DecodeNumberSystem(const NumberSystemImage& image) {
  NumberSystem system;
  system.ticketCount = image[kTicketCountOffset];
  system.numbersWheeled = image[kNumbersWheeledOffset];
  for (int line = 0; line < kDescriptionLines; ++line) {
    const std::size_t offset = DescriptionOffset(line);
    // Without this limit a damaged length byte would pull the next line or the ticket rows into
    // the description.
    const std::size_t length = std::min<std::size_t>(image[offset], kDescriptionWidth);
    const auto first = image.begin() + static_cast<std::ptrdiff_t>(offset + 1);
    system.description[line].assign(first, first + static_cast<std::ptrdiff_t>(length));
  }
  for (int row = 0; row < kMaxSystemTickets; ++row) {
    const auto first = image.begin() + static_cast<std::ptrdiff_t>(RowOffset(row));
    std::copy(first, first + kTicketRowWidth, system.rows[row].begin());
  }
  return system;
}

std::string SystemLabel(const NumberSystem& system) {
  if (system.ticketCount == 0) return std::string(kSystemLabelWidth, ' ');
  // Edit takes W up to 99; a larger one is a damaged slot, and two digits of it would name another system.
  if (system.numbersWheeled > kMostNumbersWheeled) {
    std::string damaged = "DAMAGED: " + std::to_string(system.numbersWheeled) + " NUMBERS";
    // Pads to the same width as the other labels: "DAMAGED: 120 NUMBERS" has 20 characters and
    // gets 3 blanks.
    damaged.resize(kSystemLabelWidth, ' ');
    return damaged;
  }
  char label[kSystemLabelWidth + 1];
  // The remainders change nothing here, since W is at most 99 by now and a byte at most 255; they
  // hold the text to 23 characters, which with the closing zero fill the buffer.
  std::snprintf(label, sizeof label, "%02u NUMBERS, %03u TICKETS", static_cast<unsigned>(system.numbersWheeled) % 100u,
                static_cast<unsigned>(system.ticketCount) % 1000u);
  return label;
}

namespace {

// The bytes from `from` to `end` of the open file `source`, appended to `target` in pieces.
bool CopyTail(platform::FileSystem& files, int source, std::uint64_t from, std::uint64_t end, int target) {
  std::vector<std::uint8_t> piece(kCopyPiece);
  for (std::uint64_t at = from; at < end;) {
    // The last piece may be shorter. When `from` equals `end`, as for a file of exactly 20 slots,
    // the loop does not run and the copy succeeds.
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyPiece, end - at));
    if (!files.readAt(source, at, piece.data(), length) || !files.write(target, piece.data(), length)) return false;
    at += length;
  }
  return true;
}

}  // namespace

// Reads all 20 slots into memory, lays the encoded system over one of them, and has WriteFileWhole
// call back to fill the new file from that memory and the rest of the old file.
SlotWrite WriteSystemSlot(platform::FileSystem& files, const std::string& name, int slot, const NumberSystem& system) {
  if (slot < 0 || slot >= kSystemSlots) return SlotWrite::CannotWrite;
  const int source = files.open(name);
  if (source < 0) return SlotWrite::CannotOpen;
  // The flag lets closeSource be called more than once: only the first call closes the handle.
  bool sourceOpen = true;
  // Only read from: a failed close loses nothing.
  const auto closeSource = [&] {
    if (sourceOpen) files.close(source);
    sourceOpen = false;
  };
  const std::int64_t size = files.size(source);
  std::vector<std::uint8_t> slots(kSlotsBytes);
  // The negative size is tested first because the cast would turn it into a huge one. A file that
  // is too short skips the read and is reported as NotWheelFile below, apart from a read that
  // failed.
  if (size < 0 || (static_cast<std::uint64_t>(size) >= kSlotsBytes && !files.readAt(source, 0, slots.data(), kSlotsBytes))) {
    closeSource();
    return SlotWrite::CannotOpen;
  }
  if (static_cast<std::uint64_t>(size) < kSlotsBytes) {
    closeSource();
    return SlotWrite::NotWheelFile;
  }
  const NumberSystemImage image = EncodeNumberSystem(system);
  // Slot 3, for example, takes bytes 2859 to 3811; the other slots go back exactly as they were
  // read, without being decoded.
  std::copy(image.begin(), image.end(), slots.begin() + static_cast<std::ptrdiff_t>(slot * kNumberSystemSize));
  const platform::WholeWrite written = platform::WriteFileWhole(files, name, [&](platform::FileSystem& fs, int target) {
    // The tail must follow the slots, since both are written in sequence to the target. The source
    // has to stay open until the tail is copied.
    const bool copied = fs.write(target, slots.data(), slots.size()) &&
                        CopyTail(fs, source, kSlotsBytes, static_cast<std::uint64_t>(size), target);
    // The old file is closed before the new one is put in its place, so what the replace reports (a
    // directory that could not be flushed) is the last word.
    closeSource();
    return copied;
  });
  // Closes the source if the callback was never run; after the callback it does nothing.
  closeSource();
  switch (written.outcome) {
    case platform::WholeWrite::Outcome::Written: return SlotWrite::Written;
    case platform::WholeWrite::Outcome::NotConfirmed: return SlotWrite::NotConfirmed;
    case platform::WholeWrite::Outcome::NotWritten: break;
  }
  return SlotWrite::CannotWrite;
}

std::string WheelFileName(int countDrawn) { return "WHEEL" + std::to_string(countDrawn) + ".SYS"; }

}  // namespace store
