// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choosing a lottery, pick or ticket file: the hint box over the file picker, and what is said when the
// picker cannot start.
#include <array>
#include <string_view>

#include "frame/program.h"
#include "picker/file_picker.h"

namespace frame {

// The hint box, centred over the picker's window.
inline constexpr ui::Rect kFileHintBox{20, 16, 60, 19};

struct FileChoice {
  std::string_view mask;                   // "*.DAT", "*.PIK", "*.TIK"
  std::array<std::string_view, 2> hint;    // the hint box's lines, centred on rows 17 and 18
  std::string_view escAction;              // after "Esc" on a row-25 pop-up while the picker runs; none
                                           // when empty (the caller's row 25 stays)
};

// Runs the picker over the current directory under the hint box (and the Esc legend when asked); both close
// before it returns, the picker's window stays. The picker may leave another directory current: the one
// holding the chosen file.
picker::PickResult ChooseFile(Program& program, const FileChoice& choice);

// How the directory error is said when the picker could not start: in a MessageBox or in an ErrorBox,
// with its last line. A picker short of memory says so in the NotEnoughMemory box.
enum class BoxKind { Message, Error };
void ReportPickerUnavailable(ui::Console& console, picker::PickOutcome why, BoxKind box, std::string_view lastLine);

}  // namespace frame
