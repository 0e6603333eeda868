#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report of the sample lottery rendered in headless Chromium: the page loads, holds every chart with the
# data file's own counts (counted here from the exported drawings, not by the program), asks the network for
# nothing, and a screenshot is taken. Skips (77) when Chromium is not installed.
# Usage: report_in_browser.sh PICKWELL-SAMPLE PICKWELL-DATA [SCREENSHOT.png]
set -uo pipefail
sample=${1:?pickwell-sample}
data=${2:?pickwell-data}
keep_shot=${3:-}

browser=$(command -v chromium || command -v chromium-browser || true)
if [[ -z $browser ]]; then
  echo "SKIPPED: chromium is not installed"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

"$sample" "$work" >/dev/null || fail "pickwell-sample"
lottery="$work/LOTTO.DAT"
"$data" report "$lottery" -o "$work/report.html" >/dev/null || fail "pickwell-data report"
"$data" export "$lottery" -o "$work/drawings.csv" >/dev/null || fail "pickwell-data export"

run_browser() {
  local flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
               --disable-sync "--user-data-dir=$(mktemp -d "$work/profile.XXXX")")
  ((EUID == 0)) && flags+=(--no-sandbox)
  timeout 90 "$browser" "${flags[@]}" "$@" 2>>"$work/browser.log"
}

# Requests a page makes carry its origin ("null" for a file); the browser's own carry none.
page_requests() { grep -o '"initiator":"[^"]*"' "$1" | grep -v '"not an origin"'; }

# The check can see a request: a page that asks for an image is caught.
printf '<!DOCTYPE html><img src="http://127.0.0.1:9/pixel.png">' >"$work/control.html"
run_browser "--log-net-log=$work/control.json" --dump-dom "file://$work/control.html" >/dev/null
page_requests "$work/control.json" >/dev/null || fail "the network log does not show a page's request"

run_browser "--log-net-log=$work/net.json" --dump-dom "file://$work/report.html" >"$work/dom.html" ||
  fail "chromium could not render the report: $(tail -3 "$work/browser.log")"
[[ -s $work/net.json ]] || fail "chromium wrote no network log"
if page_requests "$work/net.json"; then fail "the page asked for something outside itself"; fi
for outside in '<script' '<link' '<img' '<iframe' ' src=' ' href=' 'url('; do
  grep -qF -- "$outside" "$work/dom.html" && fail "the rendered page holds $outside"
done
grep -qF "Content-Security-Policy" "$work/dom.html" || fail "no Content-Security-Policy"

for chart in frequency gaps pairs sums odd-even low-high; do
  grep -q "<svg id=\"$chart\"" "$work/dom.html" || fail "no chart $chart in the rendered page"
done

# The counts, literally from the exported drawings (a header line, then date,n1,...,nk).
drawings=$(($(wc -l <"$work/drawings.csv") - 1))
grep -q "data-drawings=\"$drawings\"" "$work/dom.html" || fail "the page does not say $drawings drawings"
awk -F, 'NR > 1 { for (i = 2; i <= NF; i++) count[$i + 0]++ }
         END { for (v = 1; v <= 49; v++) printf "%d %d\n", v, count[v] + 0 }' "$work/drawings.csv" >"$work/expected-frequency"
grep -o 'data-number="[0-9]*" data-count="[0-9]*"' "$work/dom.html" | sed 's/[^0-9 ]//g' >"$work/frequency"
diff "$work/expected-frequency" "$work/frequency" || fail "the frequency chart's counts are not the file's"

awk -F, 'NR > 1 { for (i = 2; i <= NF; i++) for (j = 2; j <= NF; j++) if ($i + 0 < $j + 0) pair[$i + 0 " " $j + 0]++ }
         END { for (a = 1; a <= 49; a++) for (b = a + 1; b <= 49; b++) printf "%d %d %d\n", a, b, pair[a " " b] + 0 }' \
  "$work/drawings.csv" | sort >"$work/expected-pairs"
grep -o 'data-a="[0-9]*" data-b="[0-9]*" data-count="[0-9]*"' "$work/dom.html" | sed 's/[^0-9 ]//g' | sort >"$work/pairs"
diff -q "$work/expected-pairs" "$work/pairs" >/dev/null || fail "the pair heatmap's counts are not the file's"

awk -F, 'NR > 1 { i = NR - 2; for (f = 2; f <= NF; f++) { v = $f + 0; if (seen[v] != i + 1) {
                      gap = i - (v in last ? last[v] : -1) - 1; if (gap > longest[v]) longest[v] = gap; last[v] = i } seen[v] = i + 1 } }
         END { n = NR - 1; for (v = 1; v <= 49; v++) { gap = n - 1 - (v in last ? last[v] : -1)
                 if (gap > longest[v]) longest[v] = gap; printf "%d %d %d\n", v, gap, longest[v] + 0 } }' \
  "$work/drawings.csv" >"$work/expected-gaps"
grep -o 'data-number="[0-9]*" data-gap="[0-9]*" data-longest="[0-9]*"' "$work/dom.html" | sed 's/[^0-9 ]//g' >"$work/gaps"
diff "$work/expected-gaps" "$work/gaps" || fail "the gap chart's figures are not the file's"

awk -F, 'NR > 1 { odd = 0; for (f = 2; f <= NF; f++) odd += $f % 2; count[odd]++ }
         END { for (j = 0; j <= 6; j++) printf "%d %d\n", j, count[j] + 0 }' "$work/drawings.csv" >"$work/expected-odd"
grep -o 'data-odd="[0-9]*" data-count="[0-9]*"' "$work/dom.html" | sed 's/[^0-9 ]//g' >"$work/odd"
diff "$work/expected-odd" "$work/odd" || fail "the odd/even chart's counts are not the file's"

run_browser --hide-scrollbars --window-size=1100,2600 "--screenshot=$work/report.png" "file://$work/report.html" >/dev/null
[[ $(head -c 8 "$work/report.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "no PNG screenshot"
(($(stat -c %s "$work/report.png") > 20000)) || fail "the screenshot is nearly empty"
[[ -n $keep_shot ]] && cp "$work/report.png" "$keep_shot"
echo "the report renders in $("$browser" --version 2>/dev/null | grep -o 'Chromium [0-9.]*') with every chart and the file's counts"
