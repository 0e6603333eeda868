#pragma once
// The printer: a ready test and plain text.
#include <functional>
#include <string>

namespace ui {

class Printer {
 public:
  virtual ~Printer() = default;
  virtual bool ready() = 0;
  // Plain text: lines end with CR LF, a form feed (12) ends a page. False when it could not be handed over.
  virtual bool print(const std::string& text) = 0;
};

// Hands each report to the print spooler (`lp`, spawned without a shell, in a session of its own so
// that the terminal's Ctrl-Z and Ctrl-C reach the program alone); ready when lp has somewhere to send it:
// a destination named by LPDEST or PRINTER, or a system default destination.
class SpoolerPrinter : public Printer {
 public:
  // A hand-off leaves off at once when an ending signal (SIGTERM, SIGHUP, Ctrl-C, Ctrl-\) arrives.
  SpoolerPrinter();
  // The same, with `stopRequested` telling when to leave off.
  explicit SpoolerPrinter(std::function<bool()> stopRequested);
  bool ready() override;
  bool print(const std::string& text) override;

 private:
  std::function<bool()> stopRequested_;
};

}  // namespace ui
