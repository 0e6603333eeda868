#pragma once
// The printer: a ready test and plain text.
#include <string>

namespace ui {

class Printer {
 public:
  virtual ~Printer() = default;
  virtual bool ready() = 0;
  // Plain text: lines end with CR LF, a form feed (12) ends a page. False when it could not be handed over.
  virtual bool print(const std::string& text) = 0;
};

// Hands each report to the print spooler (`lp`, spawned without a shell); ready when lp has somewhere to
// send it: a destination named by LPDEST or PRINTER, or a system default destination.
class SpoolerPrinter : public Printer {
 public:
  bool ready() override;
  bool print(const std::string& text) override;
};

}  // namespace ui
