/*
 * Allows colour only on a terminal, and not when NO_COLOR is set to a non-empty value.
 */
#include "ui/platform/standard_output.h"

#include <unistd.h>

#include <cstdlib>

namespace ui {

bool StandardOutputTakesColour() {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && noColour[0] != '\0') return false;
  return isatty(STDOUT_FILENO) == 1;
}

}  // namespace ui
