// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawings/configure.h"

#include <optional>
#include <string>

#include "frame/conventions.h"
#include "drawings/drawing_form.h"
#include "drawings/lottery_values.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "text/numbers.h"
#include "text/names.h"

namespace drawings {

namespace {

// Screen cells as left, top, right and bottom. The warning box starts at row 14, one below the
// form box's last row 13, so the form stays readable while the overwrite question is open.
constexpr ui::Rect kBox{18, 4, 62, 13};
constexpr ui::Rect kWarningBox{20, 14, 60, 23};
constexpr int kTitleRow = 5;
constexpr int kRuleRow = 6;
constexpr int kLabelCol = 21;
constexpr int kHelpCol = 19;
constexpr int kHelpRow = 13;

constexpr const char* kToContinue = "Press any key to continue...";

// The four texts of the form, with their initial values.
struct ConfigurationTexts {
  // All four are strings, the numbers too, because the form edits text in place; ReadConfiguration
  // turns them into numbers afterwards.
  std::string name = "NONAME";
  std::string highest = "49";
  std::string lowest = "1";
  std::string count = "6";
};

// What an accepted form gives.
struct Configuration {
  std::string upperName;  // names the file and goes into the header
  store::LotteryConfig config;
};

// CheckConfiguration returns one of these at a time, and each but None has its own message in
// ShowRefusal.
enum class Refusal { None, EmptyName, NameCharacters, CountOutOfRange, LowestAboveHighest, RangeTooSmall };

// Draws only the fixed part. The label rows 8 to 11 must match the rows given in
// BuildConfigurationFields, and each field starts one blank after its label: "Lottery Name:" has
// 13 characters, so its field is at 21 + 13 + 1 = 35.
void DrawConfigurationBox(ui::Console& console) {
  ui::Screen& screen = console.screen;
  const std::uint8_t box = ui::Colour(console, ui::Role::FormBox);
  DrawFormBox(screen, kBox, kRuleRow, box);
  screen.writeCentred(kBox.left, kBox.right - 1, kTitleRow, "Lottery Configuration", box);
  screen.write(kLabelCol, 8, "Lottery Name:", box);
  screen.write(kLabelCol, 9, "Highest Number:", box);
  screen.write(kLabelCol, 10, "Lowest Number:", box);
  screen.write(kLabelCol, 11, "Number of numbers:", box);
}

// The field keeps the address of `text`, not a copy, so the string must outlive the form. The four
// direction arguments are field numbers counted from 1.
ui::FormField Field(int col, int row, const std::string& picture, std::string& text, int up, int down, int back,
                    int forward, const std::string& help) {
  ui::FormField field;
  field.col = col;
  field.row = row;
  field.picture = picture;
  field.text = &text;
  field.up = up;
  field.down = down;
  field.back = back;
  field.forward = forward;
  field.help = help;
  return field;
}

// The links make a ring of four: up from field 1 goes to 4, and down from 4 goes to 1. A field
// added or moved needs its neighbours' numbers changed as well. The returned form points into
// `texts`, which the caller must keep alive.
ui::Form BuildConfigurationFields(ui::Console& console, ConfigurationTexts& texts) {
  ui::Form form = frame::MakeForm(console, kHelpCol, kHelpRow);
  form.fields = {
      Field(35, 8, "!!!!!!!!", texts.name, 4, 2, 4, 2, "Enter the lottery name you are playing"),
      Field(37, 9, "##", texts.highest, 1, 3, 1, 3, "Enter the highest number that can be picked"),
      Field(36, 10, "#", texts.lowest, 2, 4, 2, 4, "Enter the lowest number that can be picked"),
      Field(40, 11, "#", texts.count, 3, 1, 3, 1, "Enter the number of numbers picked"),
  };
  return form;
}

// Blanks inside the name go too, not only those at the ends: "MY LOTTO" becomes "MYLOTTO".
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

Configuration ReadConfiguration(const ConfigurationTexts& texts) {
  Configuration result;
  // Blanks are taken out before the cut, so they use up none of the eight characters kept.
  result.upperName = ui::Cut(WithoutBlanks(texts.name), 8);
  result.config.name = text::CapitalisedName(result.upperName);
  result.config.highest = static_cast<std::int16_t>(text::TextToInt(texts.highest));
  result.config.lowest = static_cast<std::int16_t>(text::TextToInt(texts.lowest));
  result.config.count = static_cast<std::int16_t>(text::TextToInt(texts.count));
  return result;
}

// Characters that would take the file out of the current directory, or that no file name should hold.
bool UnfitForFileName(char c) {
  // Plain char may be signed, and a byte above 127 would then be negative and pass for a control
  // code in the test below 32.
  const auto code = static_cast<unsigned char>(c);
  return c == '/' || c == '\\' || c == '*' || c == '?' || code < 32 || code == 127;
}

bool HoldsUnfitCharacter(const std::string& name) {
  for (char c : name) {
    if (UnfitForFileName(c)) return true;
  }
  return false;
}

// The first failed test decides the message, so a form with several mistakes is put right one at a
// time. A name of blanks alone counts as empty, as ReadConfiguration has already removed them. The
// range counts both ends: lowest 5 and highest 9 give 9 - 5 + 1 = 5 numbers, too few for a count
// of 6.
Refusal CheckConfiguration(const Configuration& result) {
  if (result.upperName.empty()) return Refusal::EmptyName;
  if (HoldsUnfitCharacter(result.upperName)) return Refusal::NameCharacters;
  if (!FormServesCount(result.config.count)) return Refusal::CountOutOfRange;
  if (result.config.lowest > result.config.highest) return Refusal::LowestAboveHighest;
  // A drawing of distinct numbers needs at least as many numbers to draw from.
  if (result.config.highest - result.config.lowest + 1 < result.config.count) return Refusal::RangeTooSmall;
  return Refusal::None;
}

void ShowRefusal(ui::Console& console, Refusal refusal, const store::LotteryConfig& config) {
  switch (refusal) {
    case Refusal::EmptyName:
      ui::MessageBox(console, "The lottery needs a name: please", "type one in the first field.", kToContinue);
      break;
    case Refusal::NameCharacters:
      ui::MessageBox(console, "A lottery name cannot hold the", "characters / \\ * ? or control codes.", kToContinue);
      break;
    case Refusal::CountOutOfRange:
      ui::MessageBox(console, "The number of numbers must be", "from 3 to 7.", kToContinue);
      break;
    case Refusal::LowestAboveHighest:
      ui::MessageBox(console, "The lowest number cannot be", "above the highest number.", kToContinue);
      break;
    case Refusal::RangeTooSmall:
      // The only message that needs `config`: it names the count the user asked for.
      ui::MessageBox(console, "The range from lowest to highest must",
                     "hold at least " + std::to_string(config.count) + " numbers.", kToContinue);
      break;
    case Refusal::None: break;
  }
}

// Runs the form until it is left with Esc (false) or accepted with values the program can serve.
bool RunConfigurationForm(ui::Console& console, ConfigurationTexts& texts, Configuration& result) {
  // Built once, outside the loop. Its fields point into `texts`, so after a refusal the form opens
  // again with what the user typed.
  ui::Form form = BuildConfigurationFields(console, texts);
  // Held in a named variable so that it lives until the function returns; an unused result would
  // be destroyed at once.
  const ui::Popup legendRow = frame::OpenRow25(console);
  frame::ShowKeyLegend(console, frame::Legend::Form);
  console.showCursor();
  bool accepted = false;
  for (;;) {
    if (!ui::FormAccepted(ui::RunForm(console, form, 1))) break;
    // Overwritten at each attempt, refused ones included, so the caller may use `result` only when
    // this function returns true.
    result = ReadConfiguration(texts);
    const Refusal refusal = CheckConfiguration(result);
    if (refusal == Refusal::None) {
      accepted = true;
      break;
    }
    ShowRefusal(console, refusal, result.config);
  }
  return accepted;
}

// The overwrite warning; true when the user answers y or Y.
bool ConfirmOverwrite(ui::Console& console) {
  console.beep();
  console.showCursor();
  const std::uint8_t attr = ui::Colour(console, ui::Role::PromptBox);
  ui::Screen& screen = console.screen;
  const ui::Popup box = ui::OpenFramedPopup(console, kWarningBox, ui::FrameStyle::Single, attr);
  screen.writeCentred(kWarningBox, 15, "Warning!!!", attr);
  screen.write(22, 17, "This data file already exists! If you", attr);
  screen.write(22, 18, "continue, all existing data in the", attr);
  screen.write(22, 19, "file will be erased.", attr);
  screen.write(22, 21, "Do you wish to continue? (y/n)", attr);
  // The question starts at column 22 and is 30 characters long, so it ends at 51; column 53 leaves
  // one blank before the cursor.
  console.placeCursor(53, 21);
  const int key = console.readKey();
  // One key settles it: anything but y or Y, Esc included, counts as no and leaves the existing
  // file alone.
  const bool confirmed = key == 'y' || key == 'Y';
  if (!confirmed) console.hideCursor();
  return confirmed;
}

// The form, the overwrite question and the creation: true when a data file was created.
bool ConfigureLottery(frame::Program& program, Configuration& result) {
  ui::Console& console = program.console;
  DrawConfigurationBox(console);
  ConfigurationTexts texts;
  if (!RunConfigurationForm(console, texts, result)) {
    console.hideCursor();
    return false;
  }
  // The name the file is written under, so the question is about the file that would be replaced.
  if (program.platform.files.exists(result.upperName + ".DAT") && !ConfirmOverwrite(console)) return false;
  // Reached only when the file is new or the user agreed to lose the old one. The name goes in
  // without the ".DAT" used in the test above.
  if (!store::CreateLotteryFile(program.fileMessages, program.data, result.upperName, result.config)) return false;
  console.hideCursor();
  program.platform.files.clearError();
  return true;
}

}  // namespace

bool ConfigureNewSystem(frame::Program& program, bool startupMode) {
  // Checked before the screen is taken or drawn on, so this early return has nothing to put back.
  if (!frame::DriveReadyCheck(program, "directory.")) return false;
  ui::Console& console = program.console;
  std::optional<frame::TakenScreen> taken;
  // At startup `taken` stays empty, and the restoring step at the end is skipped.
  if (!startupMode) taken.emplace(program);
  console.hideCursor();
  ui::DrawStandardBackground(console);

  Configuration result;
  const bool created = ConfigureLottery(program, result);
  // Must come before the status is redrawn below, which reads what is in memory. After Esc or a
  // failure it is skipped, and the lottery held before stays current.
  if (created) BecomeNewLottery(program, result.config);

  if (taken) {
    // The StatusLine drawn as the screen comes back shows what is held in memory now.
    ShowStatusFromMemory(program);
    frame::WipeRestore(*taken);
  }
  program.platform.files.clearError();
  console.hideCursor();
  return created;
}

}  // namespace drawings
