// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's time and date as the screens write them.
#include <string>

#include "platform/clock.h"

namespace ui {

// "9:05:07 a.m.", "12:00:00 p.m.", " 1:30:00 p.m.".
std::string TimeText(const platform::LocalTime& time);
// "Monday July 3, 1989".
std::string DateText(const platform::LocalTime& time);

}  // namespace ui
