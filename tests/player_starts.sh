#!/usr/bin/env bash
# Starts the real player on a virtual X display in a folder with the delivered
# configuration file and checks that the lesson window appears with its caption.
set -euo pipefail
player=$1 tool=$2 settings=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" write "$settings" "$work/UKO.UFG"
cd "$work"
xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c '
    "$1" & player=$!
    title="Далп - урочно съдържание. Условно компилиране  Версия  1 от  20261213"
    found=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || true
    kill "$player" 2>/dev/null || true
    wait "$player" 2>/dev/null || true
    if [ -z "$found" ]; then
        echo "the lesson window with the caption \"$title\" did not appear" >&2
        exit 1
    fi
    echo "lesson window shown: $title"
' check "$player"
