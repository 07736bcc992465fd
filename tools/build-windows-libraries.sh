#!/usr/bin/env bash
# Builds static Windows (MinGW-w64) copies of libpng and libjpeg from Debian's own source packages into
# build/windows-libraries/prefix, once: a second run finds them there and does nothing.
# Debian's JUCE links the system image libraries instead of its bundled copies, and Debian ships them
# for Linux only. The sources come through a private apt configuration, so the machine's apt settings stay
# as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

root="$PWD/build/windows-libraries"
prefix="$root/prefix"
toolchain="$PWD/cmake/mingw-w64-x86_64.cmake"
stamp="$prefix/.complete"

[ -e "$stamp" ] && exit 0

rm -rf "$root"
mkdir -p "$root/apt/state/lists/partial" "$root/apt/cache/archives/partial" "$root/apt/sources.list.d" "$root/src"

# The machine's Debian archives, as source archives.
{
    [ -e /etc/apt/sources.list ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list
    true
} > "$root/apt/sources.list"
for list in /etc/apt/sources.list.d/*.sources; do
    [ -e "$list" ] || continue
    grep -qi '^URIs:.*debian' "$list" || continue
    sed 's/^Types:.*$/Types: deb-src/' "$list" > "$root/apt/sources.list.d/$(basename "$list")"
done

# Lists, cache and downloads stay under $root, which the unprivileged _apt user may not reach.
apt=(apt-get -q
     -o Dir::Etc::SourceList="$root/apt/sources.list"
     -o Dir::Etc::SourceParts="$root/apt/sources.list.d"
     -o Dir::State="$root/apt/state"
     -o Dir::Cache="$root/apt/cache"
     -o APT::Sandbox::User="$(id -un)")
"${apt[@]}" update > "$root/apt.log"

# A mirror may list a newer source than it holds yet: take the newest version that downloads.
fetch() {
    local version
    for version in $(apt-cache "${apt[@]:2}" showsrc "$1" | sed -n 's/^Version: //p' | sort -rV); do
        (cd "$root/src" && "${apt[@]}" source "$1=$version" >> "$root/apt.log" 2>&1) && return 0
    done
    echo "No source of $1 could be downloaded (see $root/apt.log)" >&2
    return 1
}
fetch libpng1.6
fetch libjpeg-turbo

build() {
    local name=$1; shift
    local source
    source=$(find "$root/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1)
    cmake -S "$source" -B "$root/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON -Wno-dev "$@" > "$root/build-$name.log"
    cmake --build "$root/build-$name" --parallel 8 >> "$root/build-$name.log"
    cmake --install "$root/build-$name" >> "$root/build-$name.log"
}

build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a
build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
# JUCE's JPEG loader reads libjpeg's internal header, which Debian's libjpeg-dev ships too.
cp "$root"/src/libjpeg-turbo-*/jpegint.h "$prefix/include/"

touch "$stamp"
