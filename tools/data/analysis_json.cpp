// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis_json.h"

#include <string>

namespace datatool {

namespace {

using Json = nlohmann::ordered_json;

// Turns finished analysis results into JSON objects that keep their keys in the order of
// insertion, so the order of the statements here is the order in the output. The three public
// functions each build one object from one result, with small helpers for lists of counts and for
// spreads. Counts that belong to a number are keyed by that number as text, while pairs and
// triples become short arrays with the count last.
Json ByCount(const std::vector<int>& counts, int first = 0) {
  Json object = Json::object();
  // The key is the index moved up by `first`: with first 1, counts[0] goes under "1".
  for (std::size_t j = 0; j < counts.size(); ++j) object[std::to_string(first + static_cast<int>(j))] = counts[j];
  return object;
}

Json ByCount(const std::vector<long long>& counts) {
  Json object = Json::object();
  for (std::size_t j = 0; j < counts.size(); ++j) object[std::to_string(j)] = counts[j];
  return object;
}

// `figure` is the key that names the value in each entry, so sums, odd and low counts share one
// layout. Entry j stands for spread.first + j: with first 21, the third entry is 23. `chances` is
// read with the same index and must be at least as long as `observed`.
Json SpreadJson(const analysis::Spread& spread, const char* figure) {
  Json values = Json::array();
  for (std::size_t j = 0; j < spread.observed.size(); ++j) {
    values.push_back(Json{{figure, spread.first + static_cast<int>(j)}, {"count", spread.observed[j]}, {"chance", spread.chances[j]}});
  }
  return Json{{"mean", spread.mean}, {"expected_mean", spread.expectedMean}, {"values", values}};
}

}  // namespace

Json FiguresJson(const analysis::Figures& figures) {
  const analysis::Lottery& lottery = figures.lottery;
  // Starts as null and becomes an object with the first key assigned.
  Json json;
  json["lottery"] = Json{{"count", lottery.count}, {"lowest", lottery.lowest}, {"highest", lottery.highest},
                         {"different_numbers", figures.different}};
  json["drawings"] = figures.drawings;
  // Three objects filled in one pass, so they hold the same keys in the same order.
  Json frequency = Json::object(), lastDrawn = Json::object(), gaps = Json::object();
  for (const analysis::NumberFigures& number : figures.frequency.numbers) {
    const std::string key = std::to_string(number.number);
    frequency[key] = number.count;
    // A number without a last date gets null, not a missing key. Both branches are made Json
    // because the conditional needs one common type.
    lastDrawn[key] = number.lastDrawn ? Json(store::IsoDateText(*number.lastDrawn)) : Json(nullptr);
    gaps[key] = Json{{"current", number.gap}, {"longest", number.longestGap}};
  }
  json["frequency"] = frequency;
  json["expected_count"] = figures.frequency.expected;
  json["fair_band"] = Json::array({figures.frequency.band.low, figures.frequency.band.high});
  json["last_drawn"] = lastDrawn;
  json["gaps"] = gaps;
  Json pairs = Json::array();
  for (const analysis::PairCount& pair : figures.pairs.drawn) pairs.push_back(Json::array({pair.a, pair.b, pair.count}));
  json["pairs"] = pairs;
  json["pair_expected"] = figures.pairs.expected;
  Json triples = Json::array();
  for (const analysis::TripleCount& t : figures.triples.top) triples.push_back(Json::array({t.a, t.b, t.c, t.count}));
  json["top_triples"] = triples;
  json["triple_expected"] = figures.triples.expected;
  json["sums"] = SpreadJson(figures.sums, "sum");
  json["odd_even"] = SpreadJson(figures.odd, "odd");
  json["low_high"] = SpreadJson(figures.low, "low");
  // Both ends are included, hence the - 1: lowest 1 with 24 low numbers gives [1, 24].
  json["low_numbers"] = Json::array({lottery.lowest, lottery.lowest + figures.lowNumbers - 1});
  // The key is written in either case, so a reader can tell "no test" by null without checking
  // whether it is there.
  if (figures.chance) {
    json["chi_square"] = Json{{"statistic", figures.chance->statistic}, {"df", figures.chance->df},
                              {"p_value", figures.chance->pValue}, {"factor", figures.chance->factor}};
  } else {
    json["chi_square"] = nullptr;
  }
  return json;
}

// The scores are keyed by source name, so the names must differ: a second score under the same
// name would replace the first. The distributions go out as plain arrays, where the position is
// the index.
Json BacktestJson(const analysis::Backtest& backtest) {
  Json sources = Json::object();
  for (const analysis::SourceScore& score : backtest.sources) {
    sources[analysis::SourceName(score.source)] =
        Json{{"drawings", score.drawings},       {"matches", score.matches},
             {"mean", score.mean},               {"distribution", score.distribution},
             {"expected_mean", score.expectedMean}, {"expected_distribution", score.expected},
             {"variance", score.variance},       {"z", score.z},
             {"p_value", score.pValue}};
  }
  return Json{{"from", backtest.from},
              {"seed", backtest.seed},
              {"sources", sources},
              {"bonferroni_threshold", backtest.threshold},
              {"verdict", backtest.verdict}};
}

// A ticket's `matches` and the overall `totals` are objects keyed by index through ByCount, unlike
// the backtest's distributions. Tickets keep the order they have in the result, and a ticket
// without best dates gets an empty array.
Json WinsJson(const analysis::Wins& wins) {
  Json tickets = Json::array();
  for (const analysis::TicketWins& ticket : wins.tickets) {
    Json dates = Json::array();
    for (const store::CalendarDate& date : ticket.bestDates) dates.push_back(store::IsoDateText(date));
    tickets.push_back(Json{{"numbers", ticket.numbers}, {"best", ticket.best}, {"matches", ByCount(ticket.matches)},
                           {"best_dates", dates}});
  }
  return Json{{"drawings", wins.drawings}, {"tickets", tickets}, {"totals", ByCount(wins.totals)}, {"best", wins.best}};
}

}  // namespace datatool
