// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/rig.h"

namespace testing_support {

// Starts the program's shell in the temporary directory the base already made.
Rig::Rig(bool colour) : PlatformRig(colour), program(platform, console) {
  program.shell.currentDirectory = dir.path();
}

}  // namespace testing_support
