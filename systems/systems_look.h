#pragma once
// The colours and boxes of the Number Systems screens. Colours are roles: the shared ones of ui/colours.h
// and the report screen, and the rows below for what only these screens show, each with its attribute on
// a colour terminal and on a monochrome one side by side.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/colours.h"
#include "ui/console.h"

namespace systems {

enum class SystemsRole {
  WaitText,      // "One moment please..." on the standard background
  PrinterBox,    // "Printer not ready" and "The tickets were not printed"
  SaveQuestion,  // Edit's save question
  NameBox,       // the ticket file name box: its frame and prompt
  NameField,     // its field
  Count
};

struct SystemsRoleColours {
  SystemsRole role;
  std::uint8_t colour;
  std::uint8_t mono;
};

inline constexpr std::array<SystemsRoleColours, static_cast<std::size_t>(SystemsRole::Count)> kSystemsRoles = {{
    // role                        colour terminal                              monochrome terminal
    {SystemsRole::WaitText,     ui::Attr(ui::kWhite + ui::kBlink, ui::kBlue), ui::Attr(ui::kWhite + ui::kBlink, ui::kBlue)},
    {SystemsRole::PrinterBox,   ui::Attr(ui::kWhite, ui::kGreen),             ui::Attr(ui::kLightGrey, ui::kBlack)},
    {SystemsRole::SaveQuestion, ui::Attr(ui::kWhite, ui::kGreen),             ui::Attr(ui::kLightGrey, ui::kBlack)},
    {SystemsRole::NameBox,      ui::Attr(ui::kWhite, ui::kGreen),             ui::Attr(ui::kWhite, ui::kBlack)},
    {SystemsRole::NameField,    ui::Attr(ui::kWhite, ui::kRed),               ui::Attr(ui::kBlack, ui::kLightGrey)},
}};

std::uint8_t Colour(const ui::Console& console, SystemsRole role);
// The name field's free places: "_" on a colour terminal, the middle dot (250) on a monochrome one.
char NameFill(const ui::Console& console);

inline constexpr ui::Rect kPickHintBox{20, 16, 60, 19};
inline constexpr ui::Rect kPrinterBox{18, 16, 62, 22};
inline constexpr ui::Rect kTicketNameBox{22, 19, 58, 21};
inline constexpr ui::Rect kHeaderFormBox{20, 13, 60, 21};
inline constexpr ui::Rect kSaveQuestionBox{22, 22, 65, 24};
// The listing and the ticket form: rows 4 to 23, inside the frame.
inline constexpr ui::Rect kListArea{3, 4, 79, 23};
inline constexpr int kWaitRow = 12;
inline constexpr int kMenuTopRow = 8;
inline constexpr int kSelectionTopRow = 4;
inline constexpr int kRow25 = 25;

// The work screen of Play and Edit: the report frame, the rule, the centred title.
void DrawWorkScreen(ui::Console& console, const std::string& title);
void DrawWorkTitle(ui::Console& console, const std::string& title);
// The listing's colour: the report screen's.
std::uint8_t ListingColour(const ui::Console& console);
// A single vertical line over the listing rows only, in the frame's colour: the rule above and the frame
// below keep their own glyphs.
void DrawListingLine(ui::Console& console, int col);

}  // namespace systems
