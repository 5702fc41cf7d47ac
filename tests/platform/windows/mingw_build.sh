#!/usr/bin/env bash
# Builds the Windows file-system code, which needs no Qt, with the MinGW-w64
# cross-compiler: the object file alone with every warning an error, then a
# small program linked with it. The object file must call the system's
# drive-type and file-attribute functions, which the program takes from
# kernel32.dll.
set -euo pipefail
cxx=$1 source_dir=$2 here=$3
nm=${cxx%g++*}nm
objdump=${cxx%g++*}objdump
if ! command -v "$cxx" > /dev/null; then
    echo "the MinGW-w64 cross-compiler $cxx is missing (bash scripts/setup.sh test installs it)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

flags=(-std=c++20 -O2 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -I "$source_dir")
"$cxx" "${flags[@]}" -c "$source_dir/WindowsFiles.cpp" -o "$work/WindowsFiles.o"
"$cxx" "${flags[@]}" -c "$here/files_check.cpp" -o "$work/files_check.o"
"$cxx" -static "$work/files_check.o" "$work/WindowsFiles.o" -o "$work/files_check.exe"

calls=$("$nm" -u "$work/WindowsFiles.o")
imports=$("$objdump" -p "$work/files_check.exe")
for call in GetDriveTypeW GetVolumePathNameW GetFileAttributesW SetFileAttributesW; do
    grep -q "__imp_$call\$" <<< "$calls" || { echo "WindowsFiles.cpp does not call $call" >&2; exit 1; }
    grep -q "\b$call\b" <<< "$imports" || { echo "files_check.exe does not import $call" >&2; exit 1; }
done
grep -qi "DLL Name: KERNEL32.dll" <<< "$imports" || { echo "files_check.exe does not use KERNEL32.dll" >&2; exit 1; }
echo "WindowsFiles.cpp builds with $cxx and calls the system's drive-type and attribute functions"

# Where Wine is installed, the program runs its own checks of the calls.
if command -v wine > /dev/null; then
    WINEDEBUG=-all wine "$work/files_check.exe"
fi
