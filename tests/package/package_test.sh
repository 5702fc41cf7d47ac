#!/usr/bin/env bash
# Builds the .deb with CPack, unpacks it into a temporary root with dpkg -x
# (so the machine's own package database is left alone; on a lab machine the
# same package is installed with dpkg -i or apt), checks its control data, its
# files and its desktop metadata, then starts the unpacked player on a virtual
# X display the way the applications menu does: in the root folder, which holds
# no configuration file, with a fresh home directory. The player must show the
# lesson window, work in the new lesson folder ~/Далп with the delivered
# configuration file, and end through its "Изход" menu.
set -euo pipefail
build=$1 settings=$2
app_id=bg.dalp.Dalp
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# The package.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" > "$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
fi
debs=("$work"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = dalp ] || fail "the package is not called dalp"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "the package is not in section education"
# The libraries the programs link, found by dpkg-shlibdeps, and Qt's Bulgarian texts.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<< "$depends")
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n; do
    grep -qxF "$package" <<< "$names" || fail "Depends lacks $package: $depends"
done

# Its files.
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in dalp dalp-settings dalp-scramble; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is missing or not executable"
    ! readelf -S "$root/usr/bin/$program" | grep -q '\.symtab' || fail "usr/bin/$program is not stripped"
done
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
icon=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
for f in "$desktop" "$metainfo" "$icon" "$root/usr/share/dalp/UKO.UFG" "$root/usr/share/dalp/UKO.settings"; do
    [ -f "$f" ] || fail "${f#"$root"} is missing"
done
# The delivered configuration file is the one the settings tool writes from the lesson's settings.
"$root/usr/bin/dalp-settings" write "$settings" "$work/expected.UFG" > /dev/null
cmp "$work/expected.UFG" "$root/usr/share/dalp/UKO.UFG" || fail "usr/share/dalp/UKO.UFG differs from the lesson's settings"

# The menu entry and the software-centre data.
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
grep -qx 'Exec=dalp' "$desktop" || fail "the desktop entry does not start dalp"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
grep -q '^Categories=Education;' "$desktop" || fail "the desktop entry is not in Education"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $app_id.desktop"
grep -q '<svg' "$icon" || fail "the icon is not an SVG file"

# The unpacked player, started as from the menu.
mkdir "$work/home"
export HOME=$work/home
xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c '
    set -u
    fail() { echo "$*" >&2; kill "$player" 2>/dev/null; exit 1; }
    cd /
    "$1" & player=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Далп - урочно" | head -n 1) || true
    [ -n "$window" ] || fail "the lesson window did not appear"
    echo "lesson window shown"

    folder=$(readlink "/proc/$player/cwd")
    [ "$folder" = "$(readlink -f "$HOME/Далп")" ] || fail "the player works in \"$folder\", not in \"$HOME/Далп\""
    cmp "$2" "$HOME/Далп/UKO.UFG" || fail "the lesson folder does not hold the delivered UKO.UFG"
    echo "working in $folder with the delivered UKO.UFG"

    # "Изход" is the first item of the menu bar; the question that follows has
    # "Не" preselected, so the answer moves to "Да".
    xdotool mousemove --window "$window" 20 10 click 1
    box=$(timeout 20 xdotool search --sync --onlyvisible --name "^Електронен урок\$" | head -n 1) || true
    [ -n "$box" ] || fail "\"Изход\" did not ask whether to leave"
    xdotool windowfocus --sync "$box" key shift+Tab Return
    for _ in $(seq 100); do
        kill -0 "$player" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$player" 2>/dev/null && fail "the player did not end after \"Изход\" and \"Да\""
    wait "$player" && status=0 || status=$?
    [ "$status" -eq 0 ] || fail "the player ended with status $status"
    echo "the player ended through \"Изход\""
' start "$root/usr/bin/dalp" "$root/usr/share/dalp/UKO.UFG"
