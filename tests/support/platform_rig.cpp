// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/platform_rig.h"

namespace testing_support {

// Joins the test doubles into one platform and puts the console on the scripted terminal; members
// initialise in declaration order, so realFiles exists before files wraps it and the platform
// takes files.
PlatformRig::PlatformRig(bool colour)
    : terminal(colour),
      realFiles(platform::MakePosixFileSystem()),
      files(*realFiles),
      platform{terminal, files, printer, clock, random, memory},
      console(terminal) {}

bool PlatformRig::shows(int col, int r, const std::string& expected, std::uint8_t attr) const {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    platform::Cell c = console.screen.at(col + static_cast<int>(i), r);
    if (c.ch != static_cast<std::uint8_t>(expected[i]) || c.attr != attr) return false;
  }
  return true;
}

}  // namespace testing_support
