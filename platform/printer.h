// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer: a ready test and plain text.
#include <functional>
#include <string>

namespace platform {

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
  // What asks the program to leave off a hand-off: Ctrl-Z (it goes on handing the report over, but does
  // not wait for lp to finish with it), or a signal that ends the program (it leaves off at once).
  enum class Interruption { None, Suspend, End };
  // Interrupted by the signals the terminal session catches: Ctrl-Z, and SIGTERM, SIGHUP, Ctrl-C, Ctrl-\.
  SpoolerPrinter();
  // The same, with `interruption` telling what asks.
  explicit SpoolerPrinter(std::function<Interruption()> interruption);
  bool ready() override;
  bool print(const std::string& text) override;

 private:
  std::function<Interruption()> interruption_;
};

}  // namespace platform
