#!/usr/bin/env bash
# Builds the .deb of every lesson package with CPack: the one of this build
# tree, and for each other lesson under lessons/ the one of a small build tree
# of its own (-DDALP_LESSON=LESSON) that links this tree's compiled player
# library instead of compiling it again. Each package is unpacked into a
# temporary root with dpkg -x and its control data, files and desktop
# metadata are checked; then all of them are installed together with dpkg -i
# into one scratch root (so the machine's own package database is left alone;
# on a lab machine the same packages are installed with dpkg -i or apt): dpkg
# refuses a package whose file another one already installed. Every installed
# player is started on a virtual X display the way the applications menu does:
# in the root folder, which holds no configuration file, with a fresh home
# directory. Each must show the lesson window, work in its own lesson folder
# (~/Далп, ~/Далп-Цикли, ...) with its own delivered configuration file, and
# end through its "Изход" menu.
# The package's documentation: the guides, the copyright file with one licence
# (the one the metainfo names), the changelog, a manual page and --help for
# every installed program.
#   package_test.sh BUILD_DIR SOURCE_DIR LESSON
set -euo pipefail
build=$1 source=$2 this_lesson=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# The names of a lesson, from lessons/LESSON/package.txt as the top
# CMakeLists.txt derives them: program, app_id, menu, folder, code, settings.
lesson_names() {
    local dir=$source/lessons/$1
    value() { sed -n "s/^$1 *= *\([^#]*[^# ]\) *\(#.*\)\?\$/\1/p" "$dir/package.txt"; }
    program=$(value program) menu=$(value menu) folder=$(value folder)
    if [ "$program" = dalp ]; then app_id=bg.dalp.Dalp; else app_id=bg.dalp.Dalp.${program#dalp-}; fi
    code=$(head -n 1 "$dir/Dalp_Gra/Spi_GR.2.list")
    settings=$dir/$code.settings
    [ -n "$program" ] && [ -n "$menu" ] && [ -n "$folder" ] && [ -f "$settings" ] \
        || fail "lessons/$1: package.txt or $code.settings is not as the build wants them"
}

# The package of a build tree, in $work/debs/LESSON.deb.
mkdir "$work/debs"
package_of() {
    local tree=$1 lesson=$2
    if ! cpack -G DEB --config "$tree/CPackConfig.cmake" -B "$work/cpack-$lesson" > "$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        fail "cpack could not build the package of $lesson"
    fi
    local debs=("$work/cpack-$lesson"/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
    echo "package of $lesson: $(basename "${debs[0]}")"
    mv "${debs[0]}" "$work/debs/$lesson.deb"
}

# This tree's package, then one build tree for each other lesson.
package_of "$build" "$this_lesson"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
for dir in "$source"/lessons/*/; do
    lesson=$(basename "$dir")
    [ "$lesson" != "$this_lesson" ] || continue
    tree=$work/build-$lesson
    cmake -S "$source" -B "$tree" -DDALP_LESSON="$lesson" -DBUILD_TESTING=OFF -DDALP_CORE_FROM="$build" \
        -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" -DCMAKE_CXX_COMPILER_LAUNCHER="$(cache CMAKE_CXX_COMPILER_LAUNCHER)" \
        > "$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "the build tree of $lesson cannot be configured"; }
    cmake --build "$tree" -j"$(nproc)" > "$work/build.log" 2>&1 \
        || { tail -n 40 "$work/build.log" >&2; fail "the programs of $lesson do not build"; }
    package_of "$tree" "$lesson"
done

# Checks the package of one lesson, unpacked into $work/root-LESSON.
check_package() {
local lesson=$1
lesson_names "$lesson"
local deb=$work/debs/$lesson.deb
echo "== $lesson: $program"
[ "$(dpkg-deb -f "$deb" Package)" = "$program" ] || fail "the package is not called $program"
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
root=$work/root-$lesson
dpkg-deb -x "$deb" "$root"
for binary in "$program" "$program-settings" "$program-scramble" "$program-klas"; do
    [ -x "$root/usr/bin/$binary" ] || fail "usr/bin/$binary is missing or not executable"
    ! readelf -S "$root/usr/bin/$binary" | grep -q '\.symtab' || fail "usr/bin/$binary is not stripped"
done
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
icon=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
for f in "$desktop" "$metainfo" "$icon" "$root/usr/share/$program/$code.UFG" "$root/usr/share/$program/$code.settings"; do
    [ -f "$f" ] || fail "${f#"$root"} is missing"
done
# The delivered configuration file is the one the settings tool writes from the lesson's settings.
"$root/usr/bin/$program-settings" write "$settings" "$work/expected.UFG" > /dev/null
cmp "$work/expected.UFG" "$root/usr/share/$program/$code.UFG" || fail "usr/share/$program/$code.UFG differs from the lesson's settings"

# The menu entry and the software-centre data.
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
grep -qx "Exec=$program" "$desktop" || fail "the desktop entry does not start $program"
grep -qx "Name=$menu" "$desktop" || fail "the desktop entry is not called $menu"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
grep -q '^Categories=Education;' "$desktop" || fail "the desktop entry is not in Education"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $app_id.desktop"
grep -q '<svg' "$icon" || fail "the icon is not an SVG file"

# The documentation: the guides as they are in the project.
doc=$root/usr/share/doc/$program
for guide in teacher.md student.md; do
    cmp "$source/docs/$guide" "$doc/$guide" || fail "usr/share/doc/$program/$guide is not docs/$guide"
done
# The guides serve someone who has only the package: no paths of the build
# tree, and every installed path they name is in the package.
if grep -nE '(^|[^/[:alnum:]_.-])(build|lessons|tools|scripts)/' "$doc/teacher.md" "$doc/student.md"; then
    fail "a guide names a path of the project's build tree"
fi
# The guides are written for the delivered lesson, whose package they describe.
if [ "$lesson" = uslovno ]; then
    for path in $(grep -ohE '/usr/[A-Za-z0-9_./-]*[A-Za-z0-9_]' "$doc/teacher.md" "$doc/student.md" | sort -u); do
        [ -e "$root$path" ] || fail "a guide names $path, which the package does not install"
    done
fi
echo "guides: $(ls "$doc" | tr "\n" " ")"

# The copyright file, machine-readable, states one licence, and the metainfo names the same.
copyright=$doc/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "usr/share/doc/$program/copyright is not in the machine-readable format"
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
[ -f "$changelog" ] || fail "usr/share/doc/$program/changelog.gz is missing"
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
for binary in $programs; do
    page=$root/usr/share/man/man1/$binary.1.gz
    [ -f "$page" ] || fail "usr/bin/$binary has no manual page usr/share/man/man1/$binary.1.gz"
    gzip -t "$page" || fail "$binary.1.gz is not a gzip file"
    whatis=$(lexgrog "$page") || fail "lexgrog finds no name line in $binary.1.gz"
    grep -qF ": \"$binary - " <<< "$whatis" || fail "the name line of $binary.1.gz does not name $binary: $whatis"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 > /dev/null)
    [ -z "$warnings" ] || fail "man --warnings on $binary.1.gz: $warnings"

    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$binary" --help > "$work/help" 2> "$work/help.err" || status=$?
    [ "$status" -eq 0 ] || fail "$binary --help ended with status $status: $(cat "$work/help.err")"
    grep -q '^Употреба' "$work/help" || fail "$binary --help printed no usage: $(cat "$work/help")"
    grep -qF "$binary " "$work/help" || fail "$binary --help does not name $binary: $(cat "$work/help")"
    echo "$binary: manual page and --help"
done
}

for deb in "$work"/debs/*.deb; do
    check_package "$(basename "$deb" .deb)"
done

# All packages installed together into one scratch root, as on a lab machine:
# dpkg refuses a file that another package holds. The libraries they depend on
# are the machine's, so the dependencies are not looked for in the scratch root.
installed=$work/installed
mkdir -p "$installed/var/lib/dpkg/info" "$installed/var/lib/dpkg/updates"
touch "$installed/var/lib/dpkg/status"
dpkg --root="$installed" --force-not-root --force-depends --log=/dev/null -i "$work"/debs/*.deb > "$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log" >&2; fail "the packages do not install together"; }
echo "installed together: $(dpkg-query --admindir="$installed/var/lib/dpkg" -W -f='${Package} ' )"

# Each installed player, started as from the menu, works in its own folder
# with its own delivered configuration file.
mkdir "$work/home"
export HOME=$work/home
for deb in "$work"/debs/*.deb; do
lesson_names "$(basename "$deb" .deb)"
grep -qx "Name=$menu" "$installed/usr/share/applications/$app_id.desktop" \
    || fail "the installed menu entry $app_id is not called $menu"
xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c '
    set -u
    fail() { echo "$*" >&2; kill "$player" 2>/dev/null; exit 1; }
    player_path=$1 delivered=$2 folder=$3
    cd /
    QT_QPA_PLATFORM=xcb "$player_path" & player=$!
    # The lesson keeps an activity record: it asks the name first.
    name_box=$(timeout 60 xdotool search --sync --onlyvisible --name "^Електронен урок\$" | head -n 1) || true
    [ -n "$name_box" ] || fail "no window asked for the student'"'"'s name"
    xdotool windowfocus --sync "$name_box" type --delay 20 "Student"
    xdotool key Return
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Далп - урочно" | head -n 1) || true
    [ -n "$window" ] || fail "the lesson window did not appear"
    echo "lesson window shown"

    working=$(readlink "/proc/$player/cwd")
    [ "$working" = "$(readlink -f "$HOME/$folder")" ] || fail "the player works in \"$working\", not in \"$HOME/$folder\""
    cmp "$delivered" "$HOME/$folder/$(basename "$delivered")" || fail "the lesson folder does not hold the delivered $(basename "$delivered")"
    echo "working in $working with the delivered $(basename "$delivered")"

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
' start "$installed/usr/bin/$program" "$installed/usr/share/$program/$code.UFG" "$folder"
done
