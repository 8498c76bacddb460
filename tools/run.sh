#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (which says how to get a display
# when there is none).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$VL_BUILD/src/vl"
