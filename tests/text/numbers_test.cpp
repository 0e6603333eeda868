// SPDX-License-Identifier: GPL-3.0-or-later
// The one digit parser and the one zero padding, which every layer's texts go through.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/numbers.h"
#include "text/strings.h"

namespace {

// The count is an upper limit, not a required length: with a limit of 2, "7" is a number and "123"
// is not. A sign, blank or letter spoils the whole text, so "3x" gives no value instead of 3.
TEST(DigitsValue, OnlyDigitsUpToTheirCountAreANumber) {
  struct Case {
    const char* text;
    std::size_t most;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"07", 2, 7},           {"7", 2, 7},          {"99", 2, 99},       {"123", 2, std::nullopt},
      {"", 2, std::nullopt},  {"-1", 2, std::nullopt}, {"+1", 2, std::nullopt}, {" 1", 2, std::nullopt},
      {"1 ", 2, std::nullopt}, {"3x", 2, std::nullopt}, {"x3", 2, std::nullopt},
      {"123456789", 9, 123456789},
      {"99999999999", 20, std::nullopt},  // beyond an int: no number rather than a wrapped one
  };
  for (const Case& c : cases) EXPECT_EQ(text::DigitsValue(c.text, c.most), c.value) << '"' << c.text << '"';
}

// Digits are dropped from the front, so 2068 in width 2 gives 68. A negative value comes out as
// zeros, and width 0 gives an empty text.
TEST(ZeroPad, KeepsTheLastDigitsAndPadsOnTheLeft) {
  struct Case {
    int value, width;
    const char* text;
  };
  const Case cases[] = {{7, 2, "07"}, {0, 2, "00"}, {42, 2, "42"}, {2068, 2, "68"}, {5, 4, "0005"},
                        {1989, 4, "1989"}, {-5, 2, "00"}, {7, 0, ""}};
  for (const Case& c : cases) EXPECT_EQ(text::ZeroPad(c.value, c.width), c.text) << c.value << " in " << c.width;
  // ZeroPadTwo pads but does not cut: "123" stays whole, where ZeroPad in width 2 would keep "23".
  EXPECT_EQ(text::ZeroPadTwo("5"), "05");
  EXPECT_EQ(text::ZeroPadTwo(""), "00");
  EXPECT_EQ(text::ZeroPadTwo("123"), "123");
}

// Fit brings a text to the exact width by cutting or padding on the right, while PadLeft leaves
// "1234" uncut in width 3.
TEST(Widths, CutPadAndFitByTheByte) {
  EXPECT_EQ(text::Fit("Ohio Lottery", 4), "Ohio");
  EXPECT_EQ(text::Fit("Ohio", 6), "Ohio  ");
  EXPECT_EQ(text::PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(text::PadLeft("1234", 3), "1234");
  EXPECT_EQ(text::UpperCase("lotto6.dat"), "LOTTO6.DAT");
}

}  // namespace
