// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/files.h"

namespace {

// Checks the file name matcher with a table of mask, name and expected answer, then with one mask
// built to be slow for a careless matcher. The table pins the DOS-like rules: case is ignored,
// "*.*" matches even a name without a dot, "OHIO.*" matches plain OHIO, and "?" needs exactly one
// character.
struct MaskCase {
  const char* mask;
  const char* name;
  bool matches;
};

TEST(MaskMatches, Table) {
  const MaskCase cases[] = {
      {"*.DAT", "OHIO.DAT", true},
      {"*.DAT", "ohio.dat", true},
      {"*.dat", "Ohio.Dat", true},
      {"*.DAT", "OHIO.DAT.BAK", false},
      {"*.DAT", "OHIO.DATA", false},
      {"*.DAT", "OHIODAT", false},
      {"*.DAT", ".DAT", true},
      {"*.*", "OHIO.DAT", true},
      {"*.*", "README", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.*", ".profile", true},
      {"*", "anything.at.all", true},
      {"PICKWELL.EXE", "pickwell.exe", true},
      {"pickwell.exe", "PICKWELL.EXE", true},
      {"PICKWELL.EXE", "PICKWELL.EX", false},
      {"OHIO.*", "OHIO", true},
      {"OHIO.*", "ohio.tik", true},
      {"OHIO.*", "OHIOX", false},
      {"?.PIK", "A.PIK", true},
      {"?.PIK", ".PIK", false},
      {"?.PIK", "AB.PIK", false},
      {"L?CKY.P?K", "lucky.pik", true},
      {"*A*B*", "xxAyyBzz", true},
      {"*A*B*", "xxByyAzz", false},
      {"", "", true},
      {"", "A", false},
      {"A", "", false},
      {"**.DAT", "X.DAT", true},
  };
  // The message prints both strings, since a failing row would otherwise show only two booleans.
  for (const MaskCase& c : cases) {
    EXPECT_EQ(platform::MaskMatches(c.mask, c.name), c.matches) << "mask \"" << c.mask << "\" name \"" << c.name << "\"";
  }
}

TEST(MaskMatches, ManyStarsStayQuick) {
  // A backtracking matcher without care takes exponential time here.
  std::string mask(40, '*');
  // No "b" occurs in the name, so the answer is false however the stars divide the 4000 letters.
  mask += "b";
  std::string name(4000, 'a');
  EXPECT_FALSE(platform::MaskMatches(mask, name));
}

}  // namespace
