// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The boxes a data file's problems get on the screen: each reason the engine reports shown as it happens.
#include "store/file_reports.h"
#include "ui/console.h"

namespace frame {

// Error beep; "Not enough memory." / "Press any key" box over columns 28-52, rows 17-22.
inline constexpr ui::Rect kNotEnoughMemoryBox{28, 17, 52, 22};
void NotEnoughMemoryBox(ui::Console& console);

// Shows each reason's box and waits for a key; after a failed header write, the retry box, then tries
// again.
class FileMessages : public store::FileReports {
 public:
  explicit FileMessages(ui::Console& console) : console_(console) {}
  void report(const store::FileReason& reason) override;
  bool retry(const store::FileReason& reason) override;

 private:
  ui::Console& console_;
};

}  // namespace frame
