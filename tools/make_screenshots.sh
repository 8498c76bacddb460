#!/usr/bin/env bash
# Renders the README's pictures with the companion program, from the built-in history (a
# private, empty data folder).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cli="${VL_BUILD:-$root/build}/src/vl-cli"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
render() { XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$data" "$cli" render "$@"; }
render main --out "$root/docs/main-window.png"
render frequency --out "$root/docs/frequency-analyzer.png"
render frequency --chance --out "$root/docs/chance-band.png"
render regression --number 73 --out "$root/docs/regression-analyzer.png"
render chart-select --out "$root/docs/calendar.png"
render trend --number 73 --date 1995-06-01 --out "$root/docs/trend-graph.png"
render entry --out "$root/docs/draw-entry.png"
# A game drawn twice a day, from the importer's fixture of its published results.
XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$data" "$cli" import --replace --skip-bad \
    "$root/tests/data/results/twice-a-day.csv" 2>/dev/null
render chart --out "$root/docs/twice-a-day.png"
