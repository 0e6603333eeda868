// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/standard_output.h"

#include <unistd.h>

#include <cstdlib>

namespace platform {

bool StandardOutputTakesColour() {
  const char* noColour = std::getenv("NO_COLOR");
  // The value itself does not matter: NO_COLOR=0 turns colour off as well.
  if (noColour != nullptr && noColour[0] != '\0') return false;
  return isatty(STDOUT_FILENO) == 1;
}

}  // namespace platform
