// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_page.h"

#include <algorithm>
#include <cmath>

#include "analysis/text.h"
#include "analysis_text.h"

namespace datatool {

namespace {

using analysis::Fixed;

// Builds the report as one string: ReportPage joins the head, the styles and the sections in
// reading order, and each helper returns a finished piece of HTML or SVG. The charts with a value
// axis share Plot, which turns counts into heights, while the pairs are a plain grid of squares.
// SVG paints in the order written, so whatever must lie on top is added last. The figures and the
// backtest arrive worked out; the code here only groups, scales and words them. The lottery's name
// and the sentences made elsewhere pass through Escaped on their way in.
constexpr int kLatestShown = 20;
// The most bars the chart of sums may have. SpreadChart rounds the values per bar up to a whole
// number, so it often draws fewer.
constexpr int kSumBins = 40;

// The page may use its own inline styles and nothing else: no script, no image, font or frame from anywhere.
constexpr const char* kPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; img-src 'none'; script-src 'none'; connect-src 'none'; "
    "font-src 'none'; object-src 'none'; frame-src 'none'; base-uri 'none'; form-action 'none'";

// The class names and ids are those the functions below write, so a rename has to be made in both
// places. Classes h0 to h8 are the shades PairChart picks by number. A colour class such as bar
// sets the fill in a chart and, together with swatch, the background of the legend's little
// square, which keeps the two alike. In print a section is kept on one page where it fits.
constexpr const char* kStyle = R"(
:root { --ink: #1d2330; --muted: #5b6475; --paper: #fbfaf7; --line: #d9d4c7; --bar: #3f6fb0; --above: #c2452d;
  --below: #2f9a8f; --band: #e8eef7; --expected: #c98a00; --latest: #111; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 1100px; padding: 1.2rem; font: 15px/1.45 system-ui, sans-serif; color: var(--ink);
  background: var(--paper); }
h1 { font-size: 1.6rem; margin: 0 0 .2rem; }
h2 { font-size: 1.15rem; margin: 1.8rem 0 .4rem; border-bottom: 1px solid var(--line); padding-bottom: .2rem; }
p { margin: .4rem 0; max-width: 52rem; }
.facts { color: var(--muted); }
svg { display: block; width: 100%; height: auto; }
svg text { font: 9px system-ui, sans-serif; fill: var(--muted); }
.bar { fill: var(--bar); } .above { fill: var(--above); } .below { fill: var(--below); }
.band { fill: var(--band); } .expected { stroke: var(--expected); stroke-width: 1.5; fill: none; }
.expected-bar { fill: var(--expected); opacity: .55; }
.longest { fill: var(--line); } .mark { fill: var(--latest); }
.axis { stroke: var(--muted); stroke-width: .5; }
.h0 { fill: #f3f1ea; } .h1 { fill: #dbe5f3; } .h2 { fill: #b9cde9; } .h3 { fill: #93b2dc; } .h4 { fill: #6d96cd; }
.h5 { fill: #4a7abd; } .h6 { fill: #2f5fa3; } .h7 { fill: #1f4682; } .h8 { fill: #132d57; }
.legend { font-size: .85rem; color: var(--muted); }
.swatch { display: inline-block; width: .8em; height: .8em; vertical-align: -.05em; margin: 0 .25em 0 .8em; }
.swatch:first-child { margin-left: 0; }
.swatch.bar { background: var(--bar); } .swatch.above { background: var(--above); } .swatch.below { background: var(--below); }
.swatch.band { background: var(--band); border: 1px solid var(--line); } .swatch.expected-bar { background: var(--expected); }
.swatch.longest { background: var(--line); }
#pairs { max-width: 760px; } #pairs text { font-size: 6px; }
#odd-even, #low-high { max-width: 520px; }
.grid { display: grid; grid-template-columns: repeat(auto-fit, minmax(300px, 1fr)); gap: 1.2rem; }
.scroll { overflow-x: auto; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; margin: .4rem 0; }
th, td { padding: .15rem .6rem; text-align: right; border-bottom: 1px solid var(--line); white-space: nowrap; }
th:first-child, td:first-child { text-align: left; }
.verdict { font-weight: 600; }
@media (max-width: 600px) { body { padding: .6rem; font-size: 14px; } th, td { padding: .1rem .3rem; } }
@media print {
  body { background: #fff; max-width: none; padding: 0; font-size: 11pt; }
  section { break-inside: avoid; }
  h2 { break-after: avoid; }
  .scroll { overflow: visible; }
}
)";

// Makes text fit for element content and for attributes in double quotes; the apostrophe is left
// as it is, so attributes in single quotes would not do. It must be applied just once, or the
// ampersand of an entity is escaped again and shows as text.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default:
        // Works byte by byte: control characters and bytes above 126 turn into a question mark, so
        // a letter of two bytes in UTF-8 gives two of them. The cast matters where char is signed,
        // since bytes above 127 would otherwise be negative.
        escaped += static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126 ? '?' : c;
    }
  }
  return escaped;
}

// One decimal is enough for positions in a chart and keeps the many coordinates short.
std::string N(double value) { return Fixed(value, 1); }
// Pads to two digits, so 7 gives 07 and 42 stays 42; a number of three digits is written in full.
std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// One chart's frame: numbers left to right, counts up.
struct Plot {
  // The left margin holds the axis labels, which end 5 units before it. Each chart sets the width,
  // and some the height, before anything is placed.
  double left = 34, top = 12, width = 0, height = 180;
  // Starts at 1 and is only ever raised, so y never divides by zero, even when nothing was drawn.
  double highest = 1;
  // SVG counts y downwards, so 0 lands at the bottom, top + height, and the highest value at the
  // top. With the default height and a highest of 108, a count of 100 gives 12 + 180 - 166.7 =
  // 25.3. A bar therefore starts at y(count) and is y(0) - y(count) high.
  double y(double value) const { return top + height - value / highest * height; }
};

// The size goes into the viewBox only, in the chart's own units; the style sheet stretches the
// drawing to the width of the page, and texts and bars scale with it. The label is read out by
// screen readers in place of the picture.
std::string SvgOpen(const char* id, double width, double height, const std::string& label) {
  return std::string("<svg id=\"") + id + "\" viewBox=\"0 0 " + N(width) + " " + N(height) +
         "\" role=\"img\" aria-label=\"" + Escaped(label) + "\" xmlns=\"http://www.w3.org/2000/svg\">\n";
}

void ValueAxis(std::string& svg, const Plot& plot, double right) {
  // Half the power of ten below the highest value, or all of it under 20: a highest of 194.4 gives
  // steps of 50 and lines at 0, 50, 100 and 150, while 15 gives steps of 10. The step is at least
  // 1 and always whole, so the cast in the label drops nothing. It needs a highest of 1 or more,
  // which Plot starts from.
  const double step = std::max(1.0, std::pow(10.0, std::floor(std::log10(plot.highest))) / (plot.highest < 20 ? 1 : 2));
  for (double v = 0; v <= plot.highest; v += step) {
    svg += "<line class=\"axis\" x1=\"" + N(plot.left - 3) + "\" x2=\"" + N(right) + "\" y1=\"" + N(plot.y(v)) +
           "\" y2=\"" + N(plot.y(v)) + "\" opacity=\".3\"/><text x=\"" + N(plot.left - 5) + "\" y=\"" + N(plot.y(v) + 3) +
           "\" text-anchor=\"end\">" + std::to_string(static_cast<long long>(v)) + "</text>\n";
  }
}

// Goes by the number itself, not its place: a lottery of 49 numbers shows 05, 10 and so on to 45,
// as labels for all would run into each other.
bool LabelNumber(int number, int size) { return size <= 40 || number % 5 == 0; }

std::string FrequencyChart(const analysis::Figures& figures) {
  const analysis::Frequency& frequency = figures.frequency;
  const int n = figures.lottery.size();
  Plot plot;
  plot.width = n * 10.0;
  // The top of the band counts as well as the highest bar, so that the band stays inside the chart
  // in a history where all counts are low. The 8 % on top keeps the tallest bar off the edge.
  plot.highest = std::max({1.0, static_cast<double>(frequency.highestCount), static_cast<double>(frequency.band.high)}) * 1.08;
  const double right = plot.left + plot.width;
  std::string svg = SvgOpen("frequency", right + 8, plot.top + plot.height + 34, "How often each number was drawn");
  // Written before the axis and the bars, so that it lies behind them. Its upper edge is the high
  // count, which has the smaller y.
  svg += "<rect class=\"band\" x=\"" + N(plot.left) + "\" width=\"" + N(plot.width) + "\" y=\"" +
         N(plot.y(frequency.band.high)) + "\" height=\"" + N(plot.y(frequency.band.low) - plot.y(frequency.band.high)) +
         "\"><title>a fair draw keeps a count within " + std::to_string(frequency.band.low) + " to " +
         std::to_string(frequency.band.high) + " 95 % of the time</title></rect>\n";
  ValueAxis(svg, plot, right);
  for (int i = 0; i < n; ++i) {
    const analysis::NumberFigures& number = frequency.numbers[static_cast<std::size_t>(i)];
    const double x = plot.left + i * 10.0 + 1;
    // A count on either edge of the band still belongs to it: with a band of 40 to 60, 60 is a
    // plain bar and 61 is above.
    const char* kind = number.count > frequency.band.high ? "bar above" : number.count < frequency.band.low ? "bar below" : "bar";
    svg += "<rect class=\"" + std::string(kind) + "\" x=\"" + N(x) + "\" width=\"8\" y=\"" + N(plot.y(number.count)) +
           "\" height=\"" + N(plot.y(0) - plot.y(number.count)) + "\" data-number=\"" + std::to_string(number.number) +
           "\" data-count=\"" + std::to_string(number.count) + "\"" + (number.inLatest ? " data-latest=\"1\"" : "") +
           "><title>" + TwoDigits(number.number) + ": drawn " + std::to_string(number.count) + " times</title></rect>";
    // The dot sits 5 units under the base line, which is why the labels here start lower, at 17,
    // than the 12 of the other charts.
    if (number.inLatest) {
      svg += "<circle class=\"mark\" cx=\"" + N(x + 4) + "\" cy=\"" + N(plot.y(0) + 5) + "\" r=\"2.2\"/>";
    }
    if (LabelNumber(number.number, n)) {
      svg += "<text x=\"" + N(x + 4) + "\" y=\"" + N(plot.y(0) + 17) + "\" text-anchor=\"middle\">" +
             TwoDigits(number.number) + "</text>";
    }
    svg += "\n";
  }
  // Comes last so that the line runs across the bars and is not hidden by them.
  svg += "<line class=\"expected\" x1=\"" + N(plot.left) + "\" x2=\"" + N(right) + "\" y1=\"" + N(plot.y(frequency.expected)) +
         "\" y2=\"" + N(plot.y(frequency.expected)) + "\"><title>expected " + Fixed(frequency.expected, 1) +
         "</title></line>\n</svg>\n";
  return svg;
}

std::string GapChart(const analysis::Figures& figures) {
  const int n = figures.lottery.size();
  Plot plot;
  plot.width = n * 10.0;
  plot.height = 150;
  for (const analysis::NumberFigures& number : figures.frequency.numbers) {
    // Only the longest gaps set the scale, so the chart relies on a number's longest gap being no
    // shorter than its present one; a longer bar would leave the frame.
    plot.highest = std::max(plot.highest, number.longestGap * 1.08);
  }
  const double right = plot.left + plot.width;
  std::string svg = SvgOpen("gaps", right + 8, plot.top + plot.height + 24, "Drawings since each number was last drawn");
  ValueAxis(svg, plot, right);
  for (int i = 0; i < n; ++i) {
    const analysis::NumberFigures& number = figures.frequency.numbers[static_cast<std::size_t>(i)];
    const double x = plot.left + i * 10.0 + 1;
    // Two bars on one centre: the longest gap 8 wide behind, the present gap 4 wide in front, so
    // both can be read even when they are equal. Only the front bar carries the data attributes,
    // which leaves one such rectangle for each number.
    svg += "<rect class=\"longest\" x=\"" + N(x) + "\" width=\"8\" y=\"" + N(plot.y(number.longestGap)) + "\" height=\"" +
           N(plot.y(0) - plot.y(number.longestGap)) + "\"/><rect class=\"bar\" x=\"" + N(x + 2) + "\" width=\"4\" y=\"" +
           N(plot.y(number.gap)) + "\" height=\"" + N(plot.y(0) - plot.y(number.gap)) + "\" data-number=\"" +
           std::to_string(number.number) + "\" data-gap=\"" + std::to_string(number.gap) + "\" data-longest=\"" +
           std::to_string(number.longestGap) + "\"><title>" + TwoDigits(number.number) + ": " +
           std::to_string(number.gap) + " drawings since last drawn, longest " + std::to_string(number.longestGap) +
           "</title></rect>";
    if (LabelNumber(number.number, n)) {
      svg += "<text x=\"" + N(x + 4) + "\" y=\"" + N(plot.y(0) + 12) + "\" text-anchor=\"middle\">" +
             TwoDigits(number.number) + "</text>";
    }
    svg += "\n";
  }
  svg += "</svg>\n";
  return svg;
}

// The fewest times any pair was drawn together.
int LeastPairCount(const analysis::Figures& figures) {
  // The grid is n by n, held row by row, and only the half with a below b is read: among 49
  // numbers, places 0 and 1 are entry 1, places 1 and 2 entry 51. The search starts from the
  // highest count, so a pair never drawn brings the result down to 0.
  const auto n = static_cast<std::size_t>(figures.lottery.size());
  int least = figures.pairs.highestCount;
  for (std::size_t b = 1; b < n; ++b) {
    for (std::size_t a = 0; a < b; ++a) least = std::min(least, figures.pairs.grid[a * n + b]);
  }
  return least;
}

std::string PairChart(const analysis::Figures& figures) {
  const int n = figures.lottery.size();
  const int lowest = figures.lottery.lowest;
  constexpr double kCell = 8, kLeft = 22, kTop = 4;
  std::string svg = SvgOpen("pairs", kLeft + n * kCell + 4, kTop + n * kCell + 18, "How often each pair was drawn together");
  // Just under half of the n * n places become squares, so 45 bytes a place is about 90 a square.
  // It merely saves copying while the string grows; the text may turn out longer.
  svg.reserve(static_cast<std::size_t>(n * n) * 45);
  // Shades spread over the counts that occur, so a long history's pairs, all drawn often, still differ.
  auto countOf = [&](int a, int b) {
    return figures.pairs.grid[static_cast<std::size_t>(a) * static_cast<std::size_t>(n) + static_cast<std::size_t>(b)];
  };
  const int least = LeastPairCount(figures);
  // At least 1, so that pairs with equal counts do not divide by zero; they all get shade 1 then,
  // or 0 if none was drawn.
  const double span = std::max(1, figures.pairs.highestCount - least);
  for (int b = 1; b < n; ++b) {
    // Each pair appears once, with the lower number across and the higher one down, which fills
    // the triangle under the diagonal.
    for (int a = 0; a < b; ++a) {
      const int count = countOf(a, b);
      // Shade 0 is kept for pairs never drawn, and the others spread over 1 to 8. With a least of
      // 10 and a highest of 30, a count of 10 gets 1, 20 gives 3.9995 and so 4, and 30 gives 7.999
      // and so 8. A factor just under 8 keeps the highest count in the last step; a ninth shade
      // would have no style.
      const int shade = count == 0 ? 0 : 1 + static_cast<int>(std::min(7.0, std::floor((count - least) / span * 7.999)));
      svg += "<rect class=\"h" + std::to_string(shade) + "\" x=\"" + N(kLeft + a * kCell) + "\" y=\"" + N(kTop + b * kCell) +
             "\" width=\"7.4\" height=\"7.4\" data-a=\"" + std::to_string(lowest + a) + "\" data-b=\"" +
             std::to_string(lowest + b) + "\" data-count=\"" + std::to_string(count) + "\"/>\n";
    }
  }
  for (int i = 0; i < n; ++i) {
    // The labels go by the lottery's numbers, which start at lowest, while the squares are placed
    // from 0.
    if (!LabelNumber(lowest + i, n)) continue;
    svg += "<text x=\"" + N(kLeft - 3) + "\" y=\"" + N(kTop + i * kCell + 6.5) + "\" text-anchor=\"end\">" +
           TwoDigits(lowest + i) + "</text><text x=\"" + N(kLeft + i * kCell + 3.7) + "\" y=\"" +
           N(kTop + n * kCell + 10) + "\" text-anchor=\"middle\">" + TwoDigits(lowest + i) + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

// Observed bars with the fair draw's expectation as a line over them.
std::string SpreadChart(const char* id, const char* attribute, const analysis::Spread& spread, int drawings, int bins,
                        const std::string& label, std::string (*labelOf)(int, int)) {
  const int values = static_cast<int>(spread.observed.size());
  // Values per bar, rounded up so that there are never more than the bins asked for: 300 values in
  // 40 bins give 339 / 40 = 8 a bar and 38 bars. A spread with no more values than bins gets one
  // value a bar.
  const int width = std::max(1, (values + bins - 1) / bins);
  struct Bin {
    int from, to, count;
    double expected;
  };
  std::vector<Bin> binned;
  for (int from = 0; from < values; from += width) {
    // Both ends belong to the bar, and the last bar may be short: with 300 values from 21 on, 8 a
    // bar, the first covers 21 to 28 and the last the remaining four, 317 to 320.
    Bin bin{spread.first + from, spread.first + std::min(values, from + width) - 1, 0, 0};
    for (int j = from; j < std::min(values, from + width); ++j) {
      bin.count += spread.observed[static_cast<std::size_t>(j)];
      // Chances add up over a bar's values just as the counts do, so bar and line stay comparable,
      // even for a short last bar. The chances must run parallel to the observed counts.
      bin.expected += spread.chances[static_cast<std::size_t>(j)] * drawings;
    }
    binned.push_back(bin);
  }
  Plot plot;
  plot.height = 140;
  // Up to 40 bars share a width of 480; beyond that each keeps 12 units and the chart grows wider
  // instead.
  const double step = std::max(12.0, 480.0 / static_cast<double>(binned.size()));
  plot.width = step * static_cast<double>(binned.size());
  // The expectation counts too, since in a short history it can stand higher than any bar.
  for (const Bin& bin : binned) plot.highest = std::max({plot.highest, bin.count * 1.08, bin.expected * 1.08});
  const double right = plot.left + plot.width;
  std::string svg = SvgOpen(id, right + 24, plot.top + plot.height + 24, label);  // room for the last label
  ValueAxis(svg, plot, right);
  std::string line;
  for (std::size_t i = 0; i < binned.size(); ++i) {
    const Bin& bin = binned[i];
    const double x = plot.left + static_cast<double>(i) * step;
    const std::string range = bin.from == bin.to ? std::to_string(bin.from) : std::to_string(bin.from) + "-" + std::to_string(bin.to);
    svg += "<rect class=\"bar\" x=\"" + N(x + step * .12) + "\" width=\"" + N(step * .76) + "\" y=\"" + N(plot.y(bin.count)) +
           "\" height=\"" + N(plot.y(0) - plot.y(bin.count)) + "\" ";
    // Compares the text, not the pointers. Sums name both ends of the bar, as one bar may cover
    // several; the other spreads name one value, which holds only while their bars cover one each.
    // ReportPage sees to that by the number of bins it passes.
    if (std::string(attribute) == "sum") {
      svg += "data-from=\"" + std::to_string(bin.from) + "\" data-to=\"" + std::to_string(bin.to) + "\"";
    } else {
      svg += std::string("data-") + attribute + "=\"" + std::to_string(bin.from) + "\"";
    }
    svg += " data-count=\"" + std::to_string(bin.count) + "\" data-expected=\"" + Fixed(bin.expected, 2) + "\"><title>" +
           labelOf(bin.from, bin.to) + ": " + std::to_string(bin.count) + " drawings, a fair draw " +
           Fixed(bin.expected, 1) + "</title></rect>";
    // With more than 16 bars only every fourth is labelled, starting from the first, as ranges
    // such as 117-124 are wider than a bar.
    if (binned.size() <= 16 || i % 4 == 0) {
      svg += "<text x=\"" + N(x + step / 2) + "\" y=\"" + N(plot.y(0) + 12) + "\" text-anchor=\"middle\">" + range + "</text>";
    }
    svg += "\n";
    // A point over the middle of each bar, gathered during the loop and drawn after it, so that
    // the line lies on top of the bars.
    line += (line.empty() ? "" : " ") + N(x + step / 2) + "," + N(plot.y(bin.expected));
  }
  svg += "<polyline class=\"expected\" points=\"" + line + "\"/>\n</svg>\n";
  return svg;
}

std::string SumLabel(int from, int to) {
  return from == to ? "sum " + std::to_string(from) : "sums " + std::to_string(from) + " to " + std::to_string(to);
}
// The second argument is there to match the signature SpreadChart calls; a bar covers a single
// value here.
std::string OddLabel(int from, int) { return std::to_string(from) + " odd"; }
std::string LowLabel(int from, int) { return std::to_string(from) + " low"; }

std::string SpreadTable(const analysis::Spread& spread, int drawings, const char* what, int k) {
  std::string html = "<div class=\"scroll\"><table><tr><th>" + std::string(what) + "</th><th>drawings</th><th>a fair draw</th></tr>";
  for (std::size_t j = 0; j < spread.observed.size(); ++j) {
    // The row's index is taken as the value itself, so this suits only spreads that start at 0, as
    // odd and low do.
    html += "<tr><td>" + std::to_string(j) + " of " + std::to_string(k) + "</td><td>" + std::to_string(spread.observed[j]) +
            "</td><td>" + Fixed(spread.chances[j] * drawings, 1) + "</td></tr>";
  }
  return html + "</table></div>\n";
}

std::string TopTables(const analysis::Figures& figures) {
  std::string html = "<div class=\"grid\"><div class=\"scroll\"><table><tr><th>pair</th><th>drawn</th><th>a fair draw</th></tr>";
  // Takes the front of the list, and so relies on the pairs being sorted with the most frequent
  // first. Pairs share the limit of the triples, and a short history may have fewer. The heading
  // in ReportPage spells out its 20, so a change of the limit has to be made there too.
  const std::size_t shown = std::min<std::size_t>(figures.pairs.drawn.size(), analysis::kTopTriples);
  for (std::size_t j = 0; j < shown; ++j) {
    const analysis::PairCount& pair = figures.pairs.drawn[j];
    html += "<tr><td>" + TwoDigits(pair.a) + " " + TwoDigits(pair.b) + "</td><td>" + std::to_string(pair.count) + "</td><td>" +
            Fixed(figures.pairs.expected, 2) + "</td></tr>";
  }
  html += "</table></div><div class=\"scroll\"><table><tr><th>triple</th><th>drawn</th><th>a fair draw</th></tr>";
  for (const analysis::TripleCount& t : figures.triples.top) {
    html += "<tr><td>" + TwoDigits(t.a) + " " + TwoDigits(t.b) + " " + TwoDigits(t.c) + "</td><td>" + std::to_string(t.count) +
            "</td><td>" + Fixed(figures.triples.expected, 2) + "</td></tr>";
  }
  return html + "</table></div></div>\n";
}

std::string BacktestTable(const analysis::Backtest& backtest) {
  std::string html =
      "<div class=\"scroll\"><table id=\"backtest\"><tr><th>source</th><th>drawings</th><th>numbers shared</th>"
      "<th>a drawing</th><th>by chance</th><th>z</th><th>p</th></tr>";
  for (const analysis::SourceScore& score : backtest.sources) {
    // The source's name is also put on the row as an attribute, so that programs can find a row
    // without relying on the order of the sources.
    html += "<tr data-source=\"" + std::string(analysis::SourceName(score.source)) + "\"><td>" +
            analysis::SourceName(score.source) + "</td><td>" + std::to_string(score.drawings) + "</td><td>" +
            std::to_string(score.matches) + "</td><td>" + Fixed(score.mean, 3) + "</td><td>" + Fixed(score.expectedMean, 3) +
            "</td><td>" + Fixed(score.z, 2) + "</td><td>" + analysis::PValueText(score.pValue) + "</td></tr>";
  }
  return html + "</table></div>\n";
}

std::string LatestTable(const AnalysedHistory& read) {
  const int k = read.history.lottery.count;
  std::string html = "<div class=\"scroll\"><table id=\"latest\"><tr><th>date</th>";
  for (int s = 1; s <= k; ++s) html += "<th>" + std::to_string(s) + "</th>";
  html += "</tr>";
  const int shown = std::min<int>(kLatestShown, static_cast<int>(read.visible.size()));
  for (int j = 0; j < shown; ++j) {
    // Reads from the back, as the newest drawing stands last: of 100 drawings the rows show
    // entries 99 down to 80. With none the loop is not entered and only the heading remains.
    const analysis::Drawing& drawing = read.visible[read.visible.size() - 1 - static_cast<std::size_t>(j)];
    html += "<tr><td>" + store::IsoDateText(drawing.date) + "</td>";
    for (int s = 0; s < k; ++s) html += "<td>" + TwoDigits(drawing.numbers[static_cast<std::size_t>(s)]) + "</td>";
    html += "</tr>";
  }
  return html + "</table></div>\n";
}

}  // namespace

std::string ReportPage(const AnalysedHistory& read, const analysis::Figures& figures, const analysis::Backtest& backtest) {
  const analysis::Lottery& lottery = figures.lottery;
  const analysis::Frequency& frequency = figures.frequency;
  const std::string name = Escaped(read.name);
  std::string html;
  // Room for the grid of pairs, which grows with the square of the numbers, plus a fixed part for
  // the rest: 49 numbers give 2401 * 50 + 40000 = 160050 bytes.
  html.reserve(static_cast<std::size_t>(lottery.size() * lottery.size()) * 50 + 40000);
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  // A policy in a meta element applies only to what follows it, so it has to stand before the
  // style element and the body.
  html += "<meta http-equiv=\"Content-Security-Policy\" content=\"" + std::string(kPolicy) + "\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<title>" + name + " lottery: the drawings in pictures</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  html += "<header><h1>" + name + " lottery</h1><p class=\"facts\" id=\"facts\" data-drawings=\"" +
          std::to_string(figures.drawings) + "\">" + Escaped(LotteryLine(read)) + ".";
  // The sizes are unsigned, so the test also keeps the subtraction from wrapping round. The
  // figures cover the visible drawings only, and the sentence tells the reader how many are
  // missing from them.
  if (read.visible.size() < read.history.drawings.size()) {
    html += " The " + analysis::Counted(static_cast<long long>(read.history.drawings.size() - read.visible.size()),
                                        "latest drawing is", "latest drawings are") + " left out, as History Mode does.";
  }
  html += "</p></header>\n";

  html += "<section><h2>Number frequency</h2>\n" + FrequencyChart(figures);
  html += "<p class=\"legend\"><span class=\"swatch band\"></span>the band a fair draw keeps a count within 95 % of the time (" +
          std::to_string(frequency.band.low) + " to " + std::to_string(frequency.band.high) +
          ")<span class=\"swatch expected-bar\"></span>expected, " + Fixed(frequency.expected, 1) +
          "<span class=\"swatch above\"></span>above the band<span class=\"swatch below\"></span>below it; a dot marks the latest drawing's numbers.</p></section>\n";

  html += "<section><h2>Gaps</h2>\n" + GapChart(figures);
  html += "<p class=\"legend\"><span class=\"swatch bar\"></span>drawings since the number was last drawn"
          "<span class=\"swatch longest\"></span>its longest gap ever.</p></section>\n";

  // LeastPairCount also sets the lightest shade in PairChart, so the range in the text matches the
  // colours.
  html += "<section><h2>Pairs</h2>\n<p>How often each pair of numbers was drawn together: the darker, the more often (from " +
          std::to_string(LeastPairCount(figures)) + " to " + std::to_string(figures.pairs.highestCount) + "; a fair draw gives each pair " + Fixed(figures.pairs.expected, 2) +
          ").</p>\n<div class=\"scroll\">" + PairChart(figures) + "</div>\n<h3>The 20 most frequent pairs and triples</h3>\n" +
          TopTables(figures) + "</section>\n";

  html += "<section><h2>Sums</h2>\n" +
          SpreadChart("sums", "sum", figures.sums, figures.drawings, kSumBins, "Sums of the drawings' numbers", SumLabel);
  html += "<p class=\"legend\"><span class=\"swatch bar\"></span>drawings<span class=\"swatch expected-bar\"></span>a fair draw. Mean sum " +
          Fixed(figures.sums.mean, 1) + ", a fair draw " + Fixed(figures.sums.expectedMean, 1) + ".</p></section>\n";

  // Of k numbers 0 to k can be odd or low, which makes k + 1 values; asking for that many bins
  // gives each its own bar, as the labels and attributes expect. The low numbers include both
  // ends: 24 of them from 1 on read as 1 to 24.
  html += "<section><h2>Odd and even, low and high</h2>\n<div class=\"grid\"><div><h3>Odd numbers in a drawing</h3>\n" +
          SpreadChart("odd-even", "odd", figures.odd, figures.drawings, lottery.count + 1, "Odd numbers in a drawing", OddLabel) +
          SpreadTable(figures.odd, figures.drawings, "odd", lottery.count) + "</div><div><h3>Low numbers (" +
          std::to_string(lottery.lowest) + " to " + std::to_string(lottery.lowest + figures.lowNumbers - 1) +
          ") in a drawing</h3>\n" +
          SpreadChart("low-high", "low", figures.low, figures.drawings, lottery.count + 1, "Low numbers in a drawing", LowLabel) +
          SpreadTable(figures.low, figures.drawings, "low", lottery.count) + "</div></div></section>\n";

  html += "<section><h2>A test of chance</h2>\n<p id=\"chance\">" + Escaped(analysis::ChanceSentence(figures.chance)) +
          "</p></section>\n";

  // Where the test starts and its seed are taken from the result, but the rules of the sources are
  // fixed text: a change to how RunBacktest picks, such as the 10 drawings behind hot, must be
  // carried over here by hand.
  html += "<section><h2>Backtest</h2>\n<p>From drawing " + std::to_string(backtest.from) +
          " on, each source picked " + std::to_string(lottery.count) +
          " numbers from the drawings before it only: hot (most often in the 10 before), frequent (most often in all), cold "
          "(least often), overdue (longest since drawn), last (the drawing before), random (seed " +
          std::to_string(backtest.seed) + "). Ties go to the lower number.</p>\n" + BacktestTable(backtest) +
          "<p class=\"verdict\" id=\"verdict\">" + Escaped(backtest.verdict) + "</p></section>\n";

  html += "<section><h2>Latest drawings</h2>\n" + LatestTable(read) + "</section>\n";
  html += "<footer><p class=\"legend\">Made by pickwell-data from the lottery's data file.</p></footer>\n</body>\n</html>\n";
  return html;
}

}  // namespace datatool
