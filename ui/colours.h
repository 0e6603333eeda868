// SPDX-License-Identifier: GPL-3.0-or-later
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
  ReportAlarm,             //   "platform::Printer not ready" on row 25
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
    {Role::Background,         platform::Attr(platform::kBlack, platform::kBlue),                   platform::Attr(platform::kBlack, platform::kBlue)},
    {Role::BackgroundFrame,    platform::Attr(platform::kLightGrey, platform::kBlue),               platform::Attr(platform::kLightGrey, platform::kBlue)},
    {Role::Row25,              platform::Attr(platform::kBlack, platform::kLightGrey),              platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::KeyName,            platform::Attr(platform::kRed, platform::kLightGrey),                platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::KeyAction,          platform::Attr(platform::kBlack, platform::kLightGrey),              platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::MessageBox,         platform::Attr(platform::kWhite, platform::kGreen),                  platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::WaitText,           platform::Attr(platform::kWhite + platform::kBlink, platform::kGreen),         platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::BlinkingWaitText,   platform::Attr(platform::kWhite + platform::kBlink, platform::kGreen),         platform::Attr(platform::kBlack + platform::kBlink, platform::kLightGrey)},
    {Role::ActiveField,        platform::Attr(platform::kWhite, platform::kRed),                    platform::Attr(platform::kWhite, platform::kBlack)},
    {Role::Field,              platform::Attr(platform::kLightGrey, platform::kBlue),               platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::HelpLine,           platform::Attr(platform::kWhite, platform::kRed),                    platform::Attr(platform::kWhite, platform::kBlack)},
    {Role::Placeholder,        platform::Attr(platform::kLightGrey, platform::kBlue),               platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::FormBox,            platform::Attr(platform::kBlack, platform::kLightGrey),              platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::MenuTitle,          platform::Attr(platform::kWhite, platform::kBlue),                   platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::MenuItem,           platform::Attr(platform::kLightGrey, platform::kBlue),               platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::MenuHighlight,      platform::Attr(platform::kWhite, platform::kRed),                    platform::Attr(platform::kLightGrey, platform::kBlack)},
    {Role::MenuRule,           platform::Attr(platform::kLightCyan, platform::kBlue),               platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::EditingKeysFrame,   platform::Attr(platform::kLightGrey, platform::kGreen),              platform::Attr(platform::kWhite, platform::kBlack)},
    {Role::EditingKeysText,    platform::Attr(platform::kWhite, platform::kGreen),                  platform::Attr(platform::kLightGrey, platform::kBlack)},
    {Role::MemoryBoxFrame,     platform::Attr(platform::kWhite, platform::kGreen),                  platform::Attr(platform::kWhite, platform::kLightGrey)},
    {Role::MemoryBoxText,      platform::Attr(platform::kWhite, platform::kGreen),                  platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::TitleBox,           platform::Attr(platform::kWhite, platform::kRed),                    platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::PromptBox,          platform::Attr(platform::kWhite, platform::kGreen),                  platform::Attr(platform::kLightGrey, platform::kBlack)},
    {Role::BlinkingPrompt,     platform::Attr(platform::kWhite + platform::kBlink, platform::kGreen),         platform::Attr(platform::kLightGrey + platform::kBlink, platform::kBlack)},
    {Role::PickedNumber,       platform::Attr(platform::kWhite, platform::kGreen),                  platform::Attr(platform::kLightGrey, platform::kBlack)},
    {Role::MomentText,         platform::Attr(platform::kWhite + platform::kBlink, platform::kBlue),          platform::Attr(platform::kWhite + platform::kBlink, platform::kBlue)},
    {Role::NameBox,            platform::Attr(platform::kWhite, platform::kGreen),                  platform::Attr(platform::kWhite, platform::kBlack)},
    {Role::NameField,          platform::Attr(platform::kWhite, platform::kRed),                    platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::ReportFrame,        platform::Attr(platform::kBlue, platform::kLightGrey),               platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::ReportListing,      platform::Attr(platform::kBlack, platform::kLightGrey),              platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::ReportTitle,        platform::Attr(platform::kRed, platform::kLightGrey),                platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::ReportAlarm,        platform::Attr(platform::kRed + platform::kBlink, platform::kLightGrey),       platform::Attr(platform::kBlack + platform::kBlink, platform::kLightGrey)},
    {Role::Row25Blank,         platform::Attr(platform::kLightGrey, platform::kLightGrey),          platform::Attr(platform::kLightGrey, platform::kLightGrey)},
    {Role::ReportBox,          platform::Attr(platform::kWhite, platform::kGreen),                  platform::Attr(platform::kLightGrey, platform::kBlack)},
    {Role::ReportWaitText,     platform::Attr(platform::kWhite + platform::kBlink, platform::kGreen),         platform::Attr(platform::kLightGrey + platform::kBlink, platform::kBlack)},
    {Role::MatchCount,         platform::Attr(platform::kBlue, platform::kLightGrey),               platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::JackpotBox,         platform::Attr(platform::kLightGrey, platform::kGreen),              platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::JackpotText,        platform::Attr(platform::kWhite, platform::kGreen),                  platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::PickerFrame,        platform::Attr(platform::kRed, platform::kLightGrey),                platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::PickerFile,         platform::Attr(platform::kBlack, platform::kLightGrey),              platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::PickerDirectory,    platform::Attr(platform::kYellow, platform::kLightGrey),             platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::PickerHighlight,    platform::Attr(platform::kWhite, platform::kBlue),                   platform::Attr(platform::kWhite, platform::kBlack)},
    {Role::PickerHighlightDirectory, platform::Attr(platform::kYellow, platform::kBlue),            platform::Attr(platform::kWhite, platform::kBlack)},
    {Role::PickerInfoFile,     platform::Attr(platform::kWhite, platform::kLightGrey),              platform::Attr(platform::kBlack, platform::kLightGrey)},
    {Role::PickerInfoEmpty,    platform::Attr(platform::kWhite, platform::kLightGrey),              platform::Attr(platform::kWhite, platform::kLightGrey)},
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
