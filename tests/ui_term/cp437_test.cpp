// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <cstring>

namespace {

// glibc's own CP437 converter, as the oracle for the upper half of the table.
char32_t IconvCp437(std::uint8_t code) {
  // Naming the byte order keeps iconv from putting a byte order mark first, so one character fills
  // exactly the four bytes of out.
  iconv_t converter = iconv_open("UTF-32LE", "CP437");
  // iconv_open reports failure as -1 cast to its handle type, not as null.
  if (converter == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[1] = {static_cast<char>(code)};
  unsigned char out[4] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1) || outLeft != 0) return 0;
  // The lowest byte comes first: code 0xB0 arrives as 91 25 00 00 and gives U+2591.
  return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}

TEST(Cp437, UpperHalfMatchesTheSystemConverter) {
  // Without the converter each lookup would give 0; stopping here gives one clear message in place
  // of 128 mismatches.
  ASSERT_NE(IconvCp437(0xB0), 0u) << "this system's iconv has no CP437";
  for (int code = 128; code < 256; ++code) {
    EXPECT_EQ(platform::Cp437ToUnicode(static_cast<std::uint8_t>(code)), IconvCp437(static_cast<std::uint8_t>(code)))
        << "code " << code;
  }
}

// These are listed by hand because iconv treats the codes below 32 as control characters and not
// as the pictures a PC shows.
TEST(Cp437, ControlCodesShowTheirPcGlyphs) {
  struct Case {
    int code;
    char32_t glyph;
  };
  const Case cases[] = {
      {0, U' '},     {1, U'\u263A'}, {3, U'\u2665'},  {7, U'\u2022'},  {13, U'\u266A'}, {15, U'\u263C'},
      {16, U'\u25BA'}, {17, U'\u25C4'}, {18, U'\u2195'}, {24, U'\u2191'}, {25, U'\u2193'}, {26, U'\u2192'},
      {27, U'\u2190'}, {30, U'\u25B2'}, {31, U'\u25BC'}, {32, U' '},     {127, U'\u2302'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
  }
}

TEST(Cp437, PrintableAsciiIsItselfAndNoCodeBelow32IsAControlCharacter) {
  // Starts at 33 and stops at 126, as 32 and 127 are in the list above.
  for (int code = 33; code < 127; ++code) EXPECT_EQ(platform::Cp437ToUnicode(static_cast<std::uint8_t>(code)), char32_t(code));
  for (int code = 0; code < 32; ++code) EXPECT_GE(platform::Cp437ToUnicode(static_cast<std::uint8_t>(code)), U' ') << code;
}

TEST(Cp437, AsciiStandInsArePrintableAndKeepFramesRecognisable) {
  for (int code = 0; code < 256; ++code) {
    const char c = platform::Cp437ToAscii(static_cast<std::uint8_t>(code));
    // The range is that of printable ASCII, 32 to 126.
    EXPECT_TRUE(c >= 32 && c < 127) << "code " << code;
  }
  // The samples are a single and a double horizontal line, a double upright, a corner and a shade,
  // then an arrow and a letter.
  EXPECT_EQ(platform::Cp437ToAscii(196), '-');
  EXPECT_EQ(platform::Cp437ToAscii(205), '=');
  EXPECT_EQ(platform::Cp437ToAscii(186), '|');
  EXPECT_EQ(platform::Cp437ToAscii(201), '+');
  EXPECT_EQ(platform::Cp437ToAscii(176), '#');
  EXPECT_EQ(platform::Cp437ToAscii(16), '>');
  EXPECT_EQ(platform::Cp437ToAscii('A'), 'A');
}

}  // namespace
