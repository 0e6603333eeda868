// SPDX-License-Identifier: GPL-3.0-or-later
// What the check says of one stored drawing: the range of the lottery, and repeats where a game forbids them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/file_check.h"
#include "support/store_files.h"

namespace {

// Sets just the three fields that the cases vary; the others keep their defaults. Each argument is
// narrowed to a byte, so it must lie in 0 to 255.
store::HeaderRecord Lottery(int count, int lowest, int highest) {
  store::HeaderRecord header;
  header.count = static_cast<std::uint8_t>(count);
  header.lowest = static_cast<std::uint8_t>(lowest);
  header.highest = static_cast<std::uint8_t>(highest);
  return header;
}

TEST(DrawingFaults, RangeAndRepeatsByKindOfGame) {
  struct Case {
    const char* what;
    store::HeaderRecord lottery;
    std::vector<std::string> numbers;
    std::vector<std::string> faults;
  };
  // Faults are expected in the order of the numbers, and a repeat names the first number equal to
  // it: of three nines, the second and the third both point to number 1. Values are written
  // without their leading zero, so "05" is reported as 5.
  const Case cases[] = {
      {"pick 6, sound", Lottery(6, 1, 49), {"01", "02", "03", "04", "05", "49"}, {}},
      {"pick 6, 77 5 5 0 99 3", Lottery(6, 1, 49), {"77", "05", "05", "00", "99", "03"},
       {"number 1 (77) is above the highest number, 49", "number 3 (5) repeats number 2",
        "number 4 (0) is below the lowest number, 1", "number 5 (99) is above the highest number, 49"}},
      {"pick 5, a repeat far apart", Lottery(5, 1, 39), {"12", "30", "07", "08", "12"}, {"number 5 (12) repeats number 1"}},
      {"pick 7, three of a kind: each later one named once", Lottery(7, 1, 47), {"09", "09", "09", "01", "02", "03", "04"},
       {"number 2 (9) repeats number 1", "number 3 (9) repeats number 1"}},
      {"pick 3 keeps repeats", Lottery(3, 0, 9), {"07", "07", "07"}, {}},
      {"pick 4 keeps repeats", Lottery(4, 0, 9), {"01", "01", "02", "02"}, {}},
      {"beyond the count nothing counts", Lottery(5, 1, 39), {"01", "02", "03", "04", "05", "05", "05"}, {}},
  };
  // Each case goes through a stored record and back, so the texts are checked as decoded from a
  // file image. Comparing whole lists fixes the wording, the order and the absence of further
  // faults.
  for (const Case& c : cases) {
    const store::RecordImage image = testing_support::InUseImage("07/04/89", c.numbers);
    EXPECT_EQ(store::DrawingFaults(store::DecodeDrawing(image), c.lottery), c.faults) << c.what;
  }
}

}  // namespace
