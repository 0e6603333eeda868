/*
 * Tells whether standard error is a terminal rather than a file or pipe.
 */
#include "ui/platform/standard_streams.h"

#include <unistd.h>

namespace ui {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace ui
