#pragma once
// Time stamps of directory entries, shown in the user's local time.
#include <ctime>

#include "ui/platform.h"

namespace ui {

// The local date and time of a moment. A moment the system cannot convert gives midnight of
// 1 January 1980, the earliest time stamp a directory entry ever had.
LocalTime ToLocalTime(std::time_t moment);

}  // namespace ui
