#include "store/wheel_file.h"

#include <algorithm>
#include <cstdio>

namespace store {

namespace {

constexpr std::size_t kTicketCountOffset = 0;
constexpr std::size_t kNumbersWheeledOffset = 1;
constexpr std::size_t kFirstDescriptionOffset = 2;
constexpr std::size_t kDescriptionFieldSize = 1 + kDescriptionWidth;
constexpr std::size_t kFirstRowOffset = kFirstDescriptionOffset + kDescriptionLines * kDescriptionFieldSize;
static_assert(kFirstRowOffset == 113);
static_assert(kFirstRowOffset + kMaxSystemTickets * kTicketRowWidth == kNumberSystemSize);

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
  char label[kSystemLabelWidth + 1];
  std::snprintf(label, sizeof label, "%02u NUMBERS, %03u TICKETS", static_cast<unsigned>(system.numbersWheeled) % 100u,
                static_cast<unsigned>(system.ticketCount) % 1000u);
  return label;
}

std::string WheelFileName(int countDrawn) { return "WHEEL" + std::to_string(countDrawn) + ".SYS"; }

}  // namespace store
