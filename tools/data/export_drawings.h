// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every drawing of a data file as CSV, in date order.
#include <cstdint>
#include <string>
#include <vector>

namespace datatool {

struct ExportOutcome {
  std::string csv;                  // "Date,Number 1,...", then one row per drawing: 1982-06-12,3,17,...
  int written = 0;
  std::vector<std::string> leftOut;  // drawings that cannot be read, a line each
  bool fileHasFaults = false;
};

// False with the reason when the file holds no lottery that can be served.
bool ExportDrawings(const std::vector<std::uint8_t>& bytes, ExportOutcome& outcome, std::string& error);

}  // namespace datatool
