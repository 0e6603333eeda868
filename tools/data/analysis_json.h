// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analyses as JSON objects, under the names the stats, backtest and wins commands give them.
#include <nlohmann/json.hpp>

#include "analysis/backtest.h"
#include "analysis/figures.h"
#include "analysis/wins.h"

namespace datatool {

nlohmann::ordered_json FiguresJson(const analysis::Figures& figures);
nlohmann::ordered_json BacktestJson(const analysis::Backtest& backtest);
nlohmann::ordered_json WinsJson(const analysis::Wins& wins);

}  // namespace datatool
