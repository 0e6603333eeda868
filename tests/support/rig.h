// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole program on a scripted terminal in a fresh temporary directory, for screen tests.
#include "frame/program.h"
#include "support/platform_rig.h"

namespace testing_support {

struct Rig : PlatformRig {
  explicit Rig(bool colour = true);

  frame::Program program;
};

}  // namespace testing_support
