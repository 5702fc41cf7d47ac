#!/usr/bin/env bash
# Installs, with apt, the Debian 12 packages the player needs to build and run
# (and, with "test", what its tests need; with "fuzz", clang for scripts/fuzz.sh). Packages already present are left alone.
set -euo pipefail

packages=(
    cmake g++ make pkgconf
    qt6-base-dev libgl-dev libxkbcommon-dev qt6-translations-l10n
    fonts-liberation fonts-dejavu-core
    xvfb xauth xdotool imagemagick
    bubblewrap  # the sandbox of "Провери"
)
if [ "${1:-}" = "fuzz" ]; then
    # libFuzzer programs (scripts/fuzz.sh): clang and its fuzzer runtime.
    packages+=(clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "bench" ]; then
    # Benchmarks (scripts/bench.sh): Google Benchmark; valgrind counts instructions.
    packages+=(libbenchmark-dev valgrind)
fi
if [ "${1:-}" = "test" ]; then
    packages+=(libgtest-dev hunspell hunspell-bg xclip libxcb1-dev)
    packages+=(dbus at-spi2-core python3-pyatspi)  # the screen-reader test
    # Fault tests: a small ext4 image, loop-mounted, made full.
    packages+=(e2fsprogs mount)
    # Package test: the .deb (dpkg-shlibdeps, dpkg-parsechangelog), its menu entry
    # and metainfo checks, its manual pages (man --warnings, lexgrog); the Windows
    # file-system code built with the MinGW-w64 cross-compiler.
    packages+=(dpkg-dev desktop-file-utils appstream man-db g++-mingw-w64-x86-64-posix)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Инсталиране на: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
