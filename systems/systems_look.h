#pragma once
// The colours and boxes of the Number Systems screens, by role, in one place.
#include <cstdint>
#include <string>

#include "ui/console.h"

namespace systems {

struct SystemsColours {
  std::uint8_t waitText;      // "One moment please...": blinking white on blue on both schemes
  std::uint8_t frame;         // the work screen's frame and rule: blue on light grey; black on light grey
  std::uint8_t inside;        // the work screen's inside and its listing: black on light grey
  std::uint8_t title;         // red on light grey; black on light grey
  std::uint8_t box;           // hint and question boxes: white on green; black on light grey
  std::uint8_t printerBox;    // "Printer not ready": white on green; light grey on black
  std::uint8_t question;      // the save question: white on green; light grey on black
  std::uint8_t nameBox;       // the ticket file name box: white on green; the reader's own white on black
  std::uint8_t nameField;     // white on red; black on light grey
  char nameFill;              // "_"; the middle dot (250) on monochrome
};
SystemsColours ColoursOf(const ui::Console& console);

struct Box {
  int left, top, right, bottom;
};

constexpr Box kPickHintBox{20, 16, 60, 19};
constexpr Box kPrinterBox{18, 16, 62, 22};
constexpr Box kTicketNameBox{22, 19, 58, 21};
constexpr Box kHeaderFormBox{20, 13, 60, 21};
constexpr Box kSaveQuestionBox{22, 22, 65, 24};
constexpr int kWaitRow = 12;
constexpr int kMenuTopRow = 8;
constexpr int kSelectionTopRow = 4;
constexpr int kListTop = 4;
constexpr int kListBottom = 23;
constexpr int kRow25 = 25;

// The work screen of Play and Edit: a double frame, the inside cleared, a rule under the centred title.
void DrawWorkScreen(ui::Console& console, const std::string& title);
void DrawWorkTitle(ui::Console& console, const std::string& title);
// A single-framed pop-up with its inside cleared, all in one attribute.
void OpenFramedBox(ui::Console& console, const Box& box, std::uint8_t attr);

}  // namespace systems
