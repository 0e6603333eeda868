// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/standard_streams.h"

#include <unistd.h>

namespace platform {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace platform
