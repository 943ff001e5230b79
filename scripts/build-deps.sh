#!/bin/bash
# Cross-builds the imaging libraries as static libraries from Debian's source
# packages (with Debian's patches) into a prefix under the cache folder, keyed
# by the source versions and by this script, so later clones reuse it. Builds
# under the cache lock; a finished prefix is never touched again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

SOURCES=(zlib libpng1.6 libjpeg-turbo tiff openjpeg2 libmng mimalloc)

# Source entries exist already (either form of Debian's source list).
has_deb_src() {
  grep -Eqs '^Types:.*[[:space:]]deb-src([[:space:]]|$)' /etc/apt/sources.list.d/*.sources \
    || grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

# deb_src_entry LIST-FILE...: a source entry for the release itself (not its
# security or update suites, whose .dsc files were missing), derived from the
# first binary entry: a deb822 stanza for *.sources files, a one-line entry for
# the classic format. Prints "sources" or "list", then the entry.
deb_src_entry() {
  local codename f
  codename=$(. /etc/os-release 2>/dev/null; echo "${VERSION_CODENAME:-bookworm}")
  for f in "$@"; do
    [[ -f "$f" ]] || continue
    if [[ "$f" == *.sources ]]; then
      local stanza
      stanza=$(awk -v suite="$codename" 'BEGIN{RS=""}
        { body = ""; types = 0; has = 0; n = split($0, lines, "\n")
          for (i = 1; i <= n; i++) {
            if (lines[i] ~ /^#/) continue
            body = body lines[i] "\n"
            if (lines[i] ~ /^Types:/ && (" " lines[i] " ") ~ / deb /) types = 1
            if (lines[i] ~ /^Suites:/ && (" " lines[i] " ") ~ (" " suite " ")) has = 1 }
          if (types && has) { printf "%s", body; exit } }' "$f")
      [[ -n "$stanza" ]] || continue
      echo sources
      echo "$stanza" | sed -e 's/^Types: .*/Types: deb-src/' -e "s/^Suites: .*/Suites: $codename/"
      return 0
    fi
    local line
    # deb [options] uri suite component...
    line=$(awk -v suite="$codename" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) while (i <= NF && $(i++) !~ /\]$/) ;
                                                   if ($(i + 1) == suite) { print; exit } }' "$f")
    [[ -n "$line" ]] || continue
    echo list
    echo "$line" | sed -e 's/^[[:space:]]*deb[[:space:]]/deb-src /'
    return 0
  done
  return 1
}

add_deb_src() {
  local entry kind
  entry=$(deb_src_entry /etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list) || {
    echo "setup: no Debian package source in /etc/apt to derive a source entry from"; exit 1; }
  kind=$(head -1 <<<"$entry")
  echo "setup: adding a deb-src entry"
  tail -n +2 <<<"$entry" >"/etc/apt/sources.list.d/quorvin-deb-src.$kind"
  apt-get update -q
}

[[ "${1:-}" == --print-deb-src ]] && { shift; deb_src_entry "$@"; exit; }

has_deb_src || {
  qv_lock 9 "$QV_LOCKS/setup.lock" "the set-up of $QV_CACHE (adding a deb-src entry)"
  has_deb_src || add_deb_src
  qv_unlock 9
}

# One question to apt for all sources (each call costs most of a second):
# "package version" lines, the highest version of each source last.
source_versions() {
  apt-cache showsrc "${SOURCES[@]}" 2>/dev/null | awk '/^Package:/{p=$2} /^Version:/{print p, $2}' \
    | sort -k1,1 -k2,2V
}
# The versions change only with apt's source lists: while those are as they
# were at the last set-up, its answer is reused (asking apt costs a second).
apt_state=$( { stat -c '%Y %s %n' /var/lib/apt/lists /var/lib/apt/lists/*Sources* /etc/apt/sources.list \
  /etc/apt/sources.list.d/* 2>/dev/null || true; } | sha1sum | cut -c1-12)
memo="$QV_CACHE/deps-versions-$apt_state"
if [[ -s "$memo" ]]; then
  all=$(cat "$memo")
else
  all=$(source_versions)
fi
versions=""
for s in "${SOURCES[@]}"; do
  v=$(awk -v s="$s" '$1 == s {v = $2} END {print v}' <<<"$all")
  if [[ -z "$v" ]]; then
    apt-get update -q
    all=$(source_versions)
    v=$(awk -v s="$s" '$1 == s {v = $2} END {print v}' <<<"$all")
  fi
  versions+="$s=$v;"
done
if [[ ! -s "$memo" ]]; then
  tmp=$(mktemp "$memo.XXXXXX") && echo "$all" >"$tmp" && mv -f "$tmp" "$memo" || rm -f "$tmp"
fi
# The key covers how the libraries are built (the recipe below), not how set-up
# finds or locks them.
key=$( (echo "$versions"; sed -n '/^# >>> recipe/,$p' "$0"; cat "$QV_ROOT/deps/libmng/CMakeLists.txt" \
  "$QV_ROOT/cmake/toolchain-mingw64.cmake" "$QV_ROOT"/deps/mimalloc/*.patch) | sha1sum | cut -c1-12)
PREFIX="$QV_CACHE/deps-$key"
if [[ -n "${QV_DEPS_FILE:-}" ]]; then echo "$PREFIX" >"$QV_DEPS_FILE"; else echo "$PREFIX"; fi
[[ -f "$PREFIX/.done" ]] && exit 0
qv_lock 9 "$QV_LOCKS/setup.lock" "the set-up of $QV_CACHE (building the imaging libraries)"
[[ -f "$PREFIX/.done" ]] && exit 0
# A prefix without .done is resumed only when set-up started it (its marker
# names a set-up that has ended); anything else in its place is left alone.
if [[ -e "$PREFIX" ]]; then
  owner=$(cat "$PREFIX/.qv-building" 2>/dev/null || true)
  if [[ -z "$owner" ]] || kill -0 "$owner" 2>/dev/null; then
    echo "setup: $PREFIX exists but was not made by an ended set-up; remove it to have it built"
    exit 1
  fi
  rm -rf "$PREFIX"
fi

# >>> recipe: everything from here on decides what the libraries are.
echo "setup: cross-building imaging libraries into $PREFIX ($versions)"
mkdir -p "$QV_CACHE/work"
WORK=$(mktemp -d "$QV_CACHE/work/deps.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$PREFIX"
echo $$ >"$PREFIX/.qv-building"
JOBS=${QV_JOBS:-$(nproc)}
TC="$QV_ROOT/cmake/toolchain-mingw64.cmake"

cd "$WORK"
apt-get source --download-only "${SOURCES[@]}" >/dev/null 2>&1
for dsc in *.dsc; do dpkg-source -x "$dsc" >/dev/null 2>&1; done
src() { find "$WORK" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }
# Our own changes to a source, after Debian's: mimalloc keeps each thread's
# default heap in a Windows TLS slot (mingw's emulated __thread costs a locked
# lookup on every allocation).
for p in "$QV_ROOT"/deps/mimalloc/*.patch; do
  patch -d "$(src mimalloc)" -p1 -s --no-backup-if-mismatch <"$p" || { echo "setup: $p does not apply"; exit 1; }
done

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
rm -f "$PREFIX/.qv-building"
