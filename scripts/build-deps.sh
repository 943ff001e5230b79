#!/bin/bash
# Cross-builds the imaging libraries as static libraries from Debian's source
# packages (with Debian's patches) into a prefix under the cache folder, keyed
# by the source versions and by this script, so later clones reuse it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

SOURCES=(zlib libpng1.6 libjpeg-turbo tiff openjpeg2 libmng mimalloc)

if ! grep -rqs '^Types: deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  echo "setup: adding a deb-src entry"
  awk 'BEGIN{RS="";ORS="\n"} NR==1' /etc/apt/sources.list.d/debian.sources | grep -v '^#' \
    | sed -e 's/^Types: deb$/Types: deb-src/' -e 's/^Suites: .*/Suites: bookworm/' \
    > /etc/apt/sources.list.d/deb-src.sources
  apt-get update -q
fi

versions=""
for s in "${SOURCES[@]}"; do
  v=$(apt-cache showsrc "$s" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1)
  [[ -n "$v" ]] || { apt-get update -q; v=$(apt-cache showsrc "$s" | awk '/^Version:/{print $2}' | sort -V | tail -1); }
  versions+="$s=$v;"
done
key=$( (echo "$versions"; cat "$0" "$QV_ROOT/deps/libmng/CMakeLists.txt" "$QV_ROOT/cmake/toolchain-mingw64.cmake") | sha1sum | cut -c1-12)
PREFIX="$QV_CACHE/deps-$key"
echo "$PREFIX" > "$QV_CACHE/deps-current"
if [[ -f "$PREFIX/.done" ]]; then
  exit 0
fi

echo "setup: cross-building imaging libraries into $PREFIX ($versions)"
WORK=$(mktemp -d "$QV_CACHE/deps-work.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
rm -rf "$PREFIX"
mkdir -p "$PREFIX"
JOBS=$(nproc)
TC="$QV_ROOT/cmake/toolchain-mingw64.cmake"

cd "$WORK"
apt-get source --download-only "${SOURCES[@]}" >/dev/null 2>&1
for dsc in *.dsc; do dpkg-source -x "$dsc" >/dev/null 2>&1; done
src() { find "$WORK" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

CM=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$TC" -DMINGW_DEPS_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF
    -DBUILD_TESTING=OFF -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
cmake_build() {  # name source-dir args...
  local name=$1 dir=$2; shift 2
  cmake -S "$dir" -B "$WORK/build-$name" "${CM[@]}" "$@" >"$WORK/$name.log" 2>&1 \
    && cmake --build "$WORK/build-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 \
    && cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 \
    || { tail -40 "$WORK/$name.log"; echo "setup: building $name failed"; exit 1; }
}

# zlib: its own configure script.
( cd "$(src zlib)" && CHOST=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
    RANLIB=x86_64-w64-mingw32-ranlib CFLAGS=-O2 ./configure --static --prefix="$PREFIX" >/dev/null \
  && make -j"$JOBS" libz.a >/dev/null && make install >/dev/null ) || { echo "setup: zlib failed"; exit 1; }

waitall() { local p; for p in "$@"; do wait "$p" || exit 1; done; }
cmake_build png "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF & a=$!
cmake_build jpeg "$(src libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DREQUIRE_SIMD=ON & b=$!
cmake_build openjpeg "$(src openjpeg2)" -DBUILD_STATIC_LIBS=ON -DBUILD_CODEC=OFF -DBUILD_DOC=OFF & c=$!
# mimalloc: the programs' allocator, a static library that serves operator
# new and delete (malloc itself stays the C runtime's, see Allocator.cpp).
cmake_build mimalloc "$(src mimalloc)" -DMI_BUILD_SHARED=OFF -DMI_BUILD_OBJECT=OFF -DMI_BUILD_TESTS=OFF \
  -DMI_OVERRIDE=OFF -DMI_WIN_REDIRECT=OFF -DMI_INSTALL_TOPLEVEL=ON & d=$!
waitall $a $b $c $d
cmake_build tiff "$(src tiff)" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
  -Dcxx=OFF -Djpeg=ON -Dold-jpeg=ON -Dzlib=ON -Dpixarlog=ON -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF \
  -Djbig=OFF -Dlerc=OFF -Dlibdeflate=OFF & a=$!
cmake_build mng "$QV_ROOT/deps/libmng" -DLIBMNG_SOURCE="$(src libmng)" & b=$!
waitall $a $b
echo "$versions" > "$PREFIX/VERSIONS"
touch "$PREFIX/.done"
