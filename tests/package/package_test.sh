#!/usr/bin/env bash
# Builds the .deb with CPack, unpacks it into a temporary root with dpkg -x
# (so the machine's own package database is left alone; on a lab machine the
# same package is installed with dpkg -i or apt), checks its control data, its
# files and its desktop metadata, then starts the unpacked player on a virtual
# X display the way the applications menu does: in the root folder, which holds
# no configuration file, with a fresh home directory. The player must show the
# lesson window, work in the new lesson folder ~/Далп with the delivered
# configuration file, and end through its "Изход" menu.
# The package's documentation: the guides, the copyright file with one licence
# (the one the metainfo names), the changelog, a manual page and --help for
# every installed program.
set -euo pipefail
build=$1 settings=$2 source=$3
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

# "Провери" wants the compiler and the sandbox, without requiring them.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "recommends: $recommends"
for package in g++ bubblewrap; do
    sed 's/ *([^)]*)//g; s/, */\n/g' <<< "$recommends" | grep -qxF "$package" \
        || fail "Recommends lacks $package: $recommends"
done

# Its files.
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in dalp dalp-settings dalp-scramble dalp-klas; do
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

# The documentation: the guides as they are in the project.
doc=$root/usr/share/doc/dalp
for guide in teacher.md student.md; do
    cmp "$source/docs/$guide" "$doc/$guide" || fail "usr/share/doc/dalp/$guide is not docs/$guide"
done
# The guides serve someone who has only the package: no paths of the build
# tree, and every installed path they name is in the package.
if grep -nE '(^|[^/[:alnum:]_.-])(build|lessons|tools|scripts)/' "$doc/teacher.md" "$doc/student.md"; then
    fail "a guide names a path of the project's build tree"
fi
for path in $(grep -ohE '/usr/[A-Za-z0-9_./-]*[A-Za-z0-9_]' "$doc/teacher.md" "$doc/student.md" | sort -u); do
    [ -e "$root$path" ] || fail "a guide names $path, which the package does not install"
done
echo "guides: $(ls "$doc" | tr "\n" " ")"

# The copyright file, machine-readable, states one licence, and the metainfo names the same.
copyright=$doc/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "usr/share/doc/dalp/copyright is not in the machine-readable format"
licences=$(sed -n 's/^License: *//p' "$copyright" | sort -u)
[ -n "$licences" ] && [ "$(wc -l <<< "$licences")" -eq 1 ] \
    || fail "the copyright file states more or less than one licence: ${licences:-none}"
grep -qE '^Files: ' "$copyright" || fail "the copyright file has no Files paragraph"
grep -qx "  <project_license>$licences</project_license>" "$metainfo" \
    || fail "the metainfo's project_license is not \"$licences\" as in the copyright file"
echo "licence: $licences"

# The changelog in Debian's format, compressed without a name or a time stamp,
# for the version of the package.
changelog=$doc/changelog.gz
[ -f "$changelog" ] || fail "usr/share/doc/dalp/changelog.gz is missing"
gzip -t "$changelog" || fail "changelog.gz is not a gzip file"
# Header bytes 4-8: flags (no file name) and a zero time stamp, as gzip -9n writes them.
[ "$(od -An -tx1 -j3 -N5 "$changelog" | tr -d ' ')" = 0000000000 ] \
    || fail "changelog.gz keeps a file name or a time stamp (not gzip -n)"
zcat "$changelog" > "$work/changelog"
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
    || fail "the changelog's latest version is not the package's $version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Source)" = dalp ] || fail "the changelog is not dalp's"

# Every installed program: a manual page whose name line names it, free of
# formatter warnings, and --help that prints its usage in Bulgarian and exits
# with 0 without a display.
programs=$(ls "$root/usr/bin")
for program in $programs; do
    page=$root/usr/share/man/man1/$program.1.gz
    [ -f "$page" ] || fail "usr/bin/$program has no manual page usr/share/man/man1/$program.1.gz"
    gzip -t "$page" || fail "$program.1.gz is not a gzip file"
    whatis=$(lexgrog "$page") || fail "lexgrog finds no name line in $program.1.gz"
    grep -qF ": \"$program - " <<< "$whatis" || fail "the name line of $program.1.gz does not name $program: $whatis"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 > /dev/null)
    [ -z "$warnings" ] || fail "man --warnings on $program.1.gz: $warnings"

    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --help > "$work/help" 2> "$work/help.err" || status=$?
    [ "$status" -eq 0 ] || fail "$program --help ended with status $status: $(cat "$work/help.err")"
    grep -q '^Употреба' "$work/help" || fail "$program --help printed no usage: $(cat "$work/help")"
    echo "$program: manual page and --help"
done

# The unpacked player, started as from the menu.
mkdir "$work/home"
export HOME=$work/home
xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c '
    set -u
    fail() { echo "$*" >&2; kill "$player" 2>/dev/null; exit 1; }
    cd /
    QT_QPA_PLATFORM=xcb "$1" & player=$!
    # The delivered lesson keeps an activity record: it asks the name first.
    name_box=$(timeout 60 xdotool search --sync --onlyvisible --name "^Електронен урок\$" | head -n 1) || true
    [ -n "$name_box" ] || fail "no window asked for the student'"'"'s name"
    xdotool windowfocus --sync "$name_box" type --delay 20 "Student"
    xdotool key Return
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
