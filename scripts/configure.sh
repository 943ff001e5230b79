#!/bin/bash
# Set-up plus CMake configure and build of everything (or of QV_TARGETS).
# Used by test.sh, run.sh and bench.sh, which hold the build folder's lock.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
mkdir -p "$QV_BUILD"
# The imaging libraries this build uses: set-up names them in a file of the
# build folder, so that clones on other versions never redirect each other.
export QV_DEPS_FILE="$QV_BUILD/.qv-deps-prefix"
# Set-up is skipped while nothing it depends on changed since it last
# succeeded for this build folder: the installed packages, apt's source
# lists, the set-up scripts and the dependency prefix it named.
setup_state=$( { stat -c '%Y %s %n' /var/lib/dpkg/status /var/lib/apt/lists /etc/apt/sources.list \
    /etc/apt/sources.list.d/* 2>/dev/null || true
  cat "$QV_ROOT"/scripts/{setup,build-deps,prefix,env}.sh "$QV_ROOT/deps/libmng/CMakeLists.txt" \
    "$QV_ROOT/cmake/toolchain-mingw64.cmake" "$QV_ROOT"/deps/mimalloc/*.patch; } | sha1sum | cut -c1-12)
setup_stamp="$QV_BUILD/.qv-setup-done-$setup_state"
if [[ -f "$setup_stamp" && -s "$QV_DEPS_FILE" && -f "$(cat "$QV_DEPS_FILE")/.done" ]]; then
  :
else
  bash "$QV_ROOT/scripts/setup.sh"
  rm -f "$QV_BUILD"/.qv-setup-done-*
  touch "$setup_stamp"
fi
DEPS=$(cat "$QV_DEPS_FILE")
# Configure when the build folder is new or was configured for another
# dependency prefix or clone; otherwise the build itself runs CMake again
# whenever a CMakeLists.txt or a globbed folder changed, and a configure run
# would only cost seconds.
cache="$QV_BUILD/CMakeCache.txt"
configured() {
  [[ -f "$QV_BUILD/build.ninja" && -f "$cache" ]] \
    && grep -qxF "MINGW_DEPS_PREFIX:PATH=$DEPS" "$cache" \
    && grep -qxF "CMAKE_TOOLCHAIN_FILE:UNINITIALIZED=$QV_ROOT/cmake/toolchain-mingw64.cmake" "$cache" \
    && grep -qxF "CMAKE_CROSSCOMPILING_EMULATOR:UNINITIALIZED=$QV_ROOT/scripts/wine-runner.sh" "$cache"
}
configured || cmake -S "$QV_ROOT" -B "$QV_BUILD" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$QV_ROOT/cmake/toolchain-mingw64.cmake" \
  -DMINGW_DEPS_PREFIX="$DEPS" -DCMAKE_PREFIX_PATH="$DEPS" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$QV_ROOT/scripts/wine-runner.sh" >/dev/null
# QV_TARGETS narrows the build to some targets while other work is in progress.
targets=()
for t in ${QV_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$QV_BUILD" -j "${QV_JOBS:-$(nproc)}" "${targets[@]}"
