#pragma once
// The colour roles of the program's screens, in one table: every role with its attribute on a colour
// terminal and on a monochrome one, side by side. A screen names a role; the console's scheme, chosen once
// at start-up, picks the column. A new screen element is a new row here, not a new pair at a call site.
#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/console.h"

namespace ui {

enum class Role {
  Background,              // the light shade of the standard background
  BackgroundFrame,         // its double frame
  Row25,                   // row 25 cleared
  KeyName,                 // KeyLegend key names and the StatusLine's text
  KeyAction,               // KeyLegend actions
  MessageBox,              // MessageBox, ErrorBox, PickSizeGuard, wait boxes, notices and prompts in boxes
  WaitText,                // a wait box's text: blinks on colour only
  BlinkingWaitText,        // a wait box's text that blinks on both
  ActiveField,             // the field being edited
  Field,                   // the other fields of a running form
  HelpLine,                // a form's help line
  Placeholder,             // field placeholders and values shown outside a running form
  FormBox,                 // the configuration box and the DrawingForm box
  MenuTitle,               // bar menus: title and subtitle
  MenuItem,                //   items and their labels
  MenuHighlight,           //   the highlighted item
  MenuRule,                //   the rule under the title
  EditingKeysFrame,        // the EditingKeysHelp pop-up
  EditingKeysText,
  MemoryBoxFrame,          // the NotEnoughMemory box
  MemoryBoxText,
  TitleBox,                // the title screen's name box
  PromptBox,               // the title screen's prompt box and the overwrite warning
  BlinkingPrompt,          // "Press any key to continue..." on the title screen
  PickedNumber,            // Quick Picks: the numbers placed in the set, and the save question
  MomentText,              // "One moment please..." on the standard background (Quick Picks, Number
                           //   Systems): blinks on both
  NameBox,                 // the pick and ticket file name boxes: frame and prompt (the reader's own
                           //   look on monochrome)
  NameField,               //   their entry field
  ReportFrame,             // report and work screens: frame, rules and dividers
  ReportListing,           //   the inside and every listed line
  ReportTitle,             //   the title, the summary's column heads
  ReportAlarm,             //   "Printer not ready" on row 25
  Row25Blank,              //   clears a message on row 25
  ReportBox,               //   every box over them: the wait box, messages, the printer boxes, Edit's save
                           //   question (inverse on monochrome, where the page itself is black on grey)
  ReportWaitText,          //   the wait box's text
  MatchCount,              // Winner's Circle: a ticket's "(n)"
  JackpotBox,              //   the jackpot box's frame
  JackpotText,             //   its text
  PickerFrame,             // the file picker: frame, title and top edge
  PickerFile,              //   the window's inside and file names
  PickerDirectory,         //   directory names, their info line, "Reading Directory..."
  PickerHighlight,         //   the highlighted file
  PickerHighlightDirectory,//   the highlighted directory (white on monochrome, where directories are black)
  PickerInfoFile,          //   the info line of a file
  PickerInfoEmpty,         //   the info line when nothing is listed
  Count
};

struct RoleColours {
  Role role;
  std::uint8_t colour;  // on a colour terminal
  std::uint8_t mono;    // on a monochrome one
};

inline constexpr std::array<RoleColours, static_cast<std::size_t>(Role::Count)> kRoles = {{
    // role                    colour terminal                        monochrome terminal
    {Role::Background,         Attr(kBlack, kBlue),                   Attr(kBlack, kBlue)},
    {Role::BackgroundFrame,    Attr(kLightGrey, kBlue),               Attr(kLightGrey, kBlue)},
    {Role::Row25,              Attr(kBlack, kLightGrey),              Attr(kBlack, kLightGrey)},
    {Role::KeyName,            Attr(kRed, kLightGrey),                Attr(kBlack, kLightGrey)},
    {Role::KeyAction,          Attr(kBlack, kLightGrey),              Attr(kBlack, kLightGrey)},
    {Role::MessageBox,         Attr(kWhite, kGreen),                  Attr(kBlack, kLightGrey)},
    {Role::WaitText,           Attr(kWhite + kBlink, kGreen),         Attr(kBlack, kLightGrey)},
    {Role::BlinkingWaitText,   Attr(kWhite + kBlink, kGreen),         Attr(kBlack + kBlink, kLightGrey)},
    {Role::ActiveField,        Attr(kWhite, kRed),                    Attr(kWhite, kBlack)},
    {Role::Field,              Attr(kLightGrey, kBlue),               Attr(kBlack, kLightGrey)},
    {Role::HelpLine,           Attr(kWhite, kRed),                    Attr(kWhite, kBlack)},
    {Role::Placeholder,        Attr(kLightGrey, kBlue),               Attr(kBlack, kLightGrey)},
    {Role::FormBox,            Attr(kBlack, kLightGrey),              Attr(kBlack, kLightGrey)},
    {Role::MenuTitle,          Attr(kWhite, kBlue),                   Attr(kBlack, kLightGrey)},
    {Role::MenuItem,           Attr(kLightGrey, kBlue),               Attr(kBlack, kLightGrey)},
    {Role::MenuHighlight,      Attr(kWhite, kRed),                    Attr(kLightGrey, kBlack)},
    {Role::MenuRule,           Attr(kLightCyan, kBlue),               Attr(kBlack, kLightGrey)},
    {Role::EditingKeysFrame,   Attr(kLightGrey, kGreen),              Attr(kWhite, kBlack)},
    {Role::EditingKeysText,    Attr(kWhite, kGreen),                  Attr(kLightGrey, kBlack)},
    {Role::MemoryBoxFrame,     Attr(kWhite, kGreen),                  Attr(kWhite, kLightGrey)},
    {Role::MemoryBoxText,      Attr(kWhite, kGreen),                  Attr(kBlack, kLightGrey)},
    {Role::TitleBox,           Attr(kWhite, kRed),                    Attr(kBlack, kLightGrey)},
    {Role::PromptBox,          Attr(kWhite, kGreen),                  Attr(kLightGrey, kBlack)},
    {Role::BlinkingPrompt,     Attr(kWhite + kBlink, kGreen),         Attr(kLightGrey + kBlink, kBlack)},
    {Role::PickedNumber,       Attr(kWhite, kGreen),                  Attr(kLightGrey, kBlack)},
    {Role::MomentText,         Attr(kWhite + kBlink, kBlue),          Attr(kWhite + kBlink, kBlue)},
    {Role::NameBox,            Attr(kWhite, kGreen),                  Attr(kWhite, kBlack)},
    {Role::NameField,          Attr(kWhite, kRed),                    Attr(kBlack, kLightGrey)},
    {Role::ReportFrame,        Attr(kBlue, kLightGrey),               Attr(kBlack, kLightGrey)},
    {Role::ReportListing,      Attr(kBlack, kLightGrey),              Attr(kBlack, kLightGrey)},
    {Role::ReportTitle,        Attr(kRed, kLightGrey),                Attr(kBlack, kLightGrey)},
    {Role::ReportAlarm,        Attr(kRed + kBlink, kLightGrey),       Attr(kBlack + kBlink, kLightGrey)},
    {Role::Row25Blank,         Attr(kLightGrey, kLightGrey),          Attr(kLightGrey, kLightGrey)},
    {Role::ReportBox,          Attr(kWhite, kGreen),                  Attr(kLightGrey, kBlack)},
    {Role::ReportWaitText,     Attr(kWhite + kBlink, kGreen),         Attr(kLightGrey + kBlink, kBlack)},
    {Role::MatchCount,         Attr(kBlue, kLightGrey),               Attr(kBlack, kLightGrey)},
    {Role::JackpotBox,         Attr(kLightGrey, kGreen),              Attr(kBlack, kLightGrey)},
    {Role::JackpotText,        Attr(kWhite, kGreen),                  Attr(kBlack, kLightGrey)},
    {Role::PickerFrame,        Attr(kRed, kLightGrey),                Attr(kBlack, kLightGrey)},
    {Role::PickerFile,         Attr(kBlack, kLightGrey),              Attr(kBlack, kLightGrey)},
    {Role::PickerDirectory,    Attr(kYellow, kLightGrey),             Attr(kBlack, kLightGrey)},
    {Role::PickerHighlight,    Attr(kWhite, kBlue),                   Attr(kWhite, kBlack)},
    {Role::PickerHighlightDirectory, Attr(kYellow, kBlue),            Attr(kWhite, kBlack)},
    {Role::PickerInfoFile,     Attr(kWhite, kLightGrey),              Attr(kBlack, kLightGrey)},
    {Role::PickerInfoEmpty,    Attr(kWhite, kLightGrey),              Attr(kWhite, kLightGrey)},
}};

// Every row stands at the place of its role, so a role finds its row by number.
constexpr bool RolesInOrder() {
  for (std::size_t i = 0; i < kRoles.size(); ++i) {
    if (static_cast<std::size_t>(kRoles[i].role) != i) return false;
  }
  return true;
}
static_assert(RolesInOrder(), "kRoles must list the roles in the order of the enum");

// The attribute of a role on the console's colour scheme.
inline std::uint8_t Colour(const Console& console, Role role) {
  const RoleColours& row = kRoles[static_cast<std::size_t>(role)];
  return console.pick(row.colour, row.mono);
}

}  // namespace ui
