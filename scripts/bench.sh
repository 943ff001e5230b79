#!/bin/bash
# Builds and runs the benchmarks: every program under build/bench/, or the
# ones named (bash scripts/bench.sh shapes_bench archive_bench). Each runs under
# Wine in a prefix and on an Xvfb display of the run's own, one after the other,
# and ends with lines "metric <name> <value> <unit> target <op> <value>". At the
# end all metric lines are repeated with a verdict. Fails when a benchmark
# fails or prints no metric line; a missed target is reported, not failed, as
# the figures depend on the machine and its load.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
QV_WHAT="benchmark run"

qv_lock 7 "$QV_BUILD/.qv-build.lock" "the benchmark run building and running in $QV_BUILD"
# Every target below bench/ is part of the "benchmarks" target.
QV_TARGETS="${*:-benchmarks}" bash "$QV_ROOT/scripts/configure.sh"
flock -s 7

programs=()
if (($#)); then
  for name in "$@"; do
    exe=$(find "$QV_BUILD/bench" -name "${name%.exe}.exe" | head -1)
    [[ -n "$exe" ]] || { echo "bench: no benchmark program $name under $QV_BUILD/bench"; exit 2; }
    programs+=("$exe")
  done
else
  mapfile -t programs < <(find "$QV_BUILD/bench" -name '*.exe' | sort)
fi
((${#programs[@]})) || { echo "bench: no benchmark programs under $QV_BUILD/bench"; exit 2; }

# A presenter's full-HD screen: the page benchmarks capture and draw at 1920 x 1080.
export QV_XVFB_SCREEN="${QV_XVFB_SCREEN:-1920x1080x24}"
source "$QV_ROOT/scripts/test-env.sh"
echo "benchmarks in the Wine prefix $QV_WINEPREFIX on display $DISPLAY"

status=0
metrics=()
for exe in "${programs[@]}"; do
  name=$(basename "$exe" .exe)
  echo "== $name"
  out=$(mktemp)
  set +e
  (cd "$(dirname "$exe")" && bash "$QV_ROOT/scripts/wine-runner.sh" "$exe" 7>&- 8>&- 9>&-) | tee "$out"
  rc=${PIPESTATUS[0]}
  set -e
  mapfile -t found < <(grep -E '^metric [^ ]+ [^ ]+ [^ ]+ target (<=|<|>=|>|==) [^ ]+$' "$out" || true)
  rm -f "$out"
  if ((rc != 0)); then
    echo "bench: $name failed with exit status $rc"
    status=1
  elif ((${#found[@]} == 0)); then
    echo "bench: $name printed no metric line"
    status=1
  fi
  metrics+=("${found[@]}")
done

echo "== metrics"
for line in "${metrics[@]}"; do
  verdict=$(awk '{v = $3 + 0; op = $6; t = $7 + 0;
    ok = (op == "<=" && v <= t) || (op == "<" && v < t) || (op == ">=" && v >= t) ||
         (op == ">" && v > t) || (op == "==" && v == t);
    print ok ? "met" : "MISSED"}' <<<"$line")
  echo "$line   $verdict"
done
exit $status
