#!/bin/bash
# Makes sure the Wine prefix named on the command line (else QV_WINEPREFIX) is
# one that set-up made and is up to date; a missing one is made from the base.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$QV_ROOT/scripts/prefix.sh"
qv_ensure_prefix "${1:-$QV_WINEPREFIX}"
