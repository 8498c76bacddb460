#!/usr/bin/env bash
# Installs what is missing (and pandas, the importer's yardstick), builds, and prints the
# benchmark table; build/bench.json holds it as JSON.
set -euo pipefail
VL_EXTRA_PACKAGES="python3-pandas"
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cmake --build "$VL_BUILD" --target bench
