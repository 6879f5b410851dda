#!/usr/bin/env bash
# The Debian package made by CPack from the build folder: its name, version and
# description, exactly the installed files, a Depends that names the package of
# every library the programs link (and nothing else), a desktop entry and icons,
# no error from lintian, and an install and removal with dpkg in a scratch root
# that leaves nothing behind.
# Arguments: the build folder, the source folder.
set -euo pipefail

BUILD=$(realpath "$1")
SOURCE_DIR=$(realpath "$2")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$WORK" && cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$WORK/cpack.log")"
deb=$(find "$WORK/out" -maxdepth 1 -name '*.deb')
[ "$(wc -l <<<"$deb")" -eq 1 ] && [ -n "$deb" ] || fail "no single package in: $(ls "$WORK/out")"
field() { dpkg-deb -f "$deb" "$1"; }

version=$("$BUILD/lifeforms" --version)
[ "$(field Package)" = lifeforms ] || fail "Package: $(field Package)"
[ "lifeforms $(field Version)" = "$version" ] || fail "Version $(field Version), the program says $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[[ "$(field Description)" == "grow cellular-automaton life forms"*$'\n'" A life form starts"* ]] ||
  fail "Description: $(field Description)"

# Exactly the programs, the window front end, the starter data, the manual
# pages, and what a desktop lists: the entry, the icons, copyright and changelog.
expected=$(
  {
    printf '%s\n' usr/games/lifeforms usr/games/lifeforms-editor usr/lib/lifeforms/modules/lifeforms-window.so \
      usr/share/man/man6/lifeforms.6.gz usr/share/man/man6/lifeforms-editor.6.gz \
      usr/share/applications/lifeforms.desktop \
      usr/share/doc/lifeforms/copyright usr/share/doc/lifeforms/changelog.gz
    for size in 16 22 24 32 48 64 128 256; do
      echo "usr/share/icons/hicolor/${size}x${size}/apps/lifeforms.png"
    done
    for file in "$SOURCE_DIR"/data/*; do echo "usr/share/lifeforms/$(basename "$file")"; done
  } | sort
)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
[ "$files" = "$expected" ] || fail "the package holds: $files"

# What a desktop reads: the entry starts the window and names the icon; each
# icon is a PNG of its size.
entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/lifeforms.desktop)
for line in "Exec=lifeforms --window" "Icon=lifeforms" "Type=Application" "Terminal=false"; do
  grep -qxF "$line" <<<"$entry" || fail "the desktop entry lacks $line"
done
dpkg-deb -x "$deb" "$WORK/unpacked"
for size in 16 22 24 32 48 64 128 256; do
  shown=$(file -b "$WORK/unpacked/usr/share/icons/hicolor/${size}x${size}/apps/lifeforms.png")
  [[ "$shown" == "PNG image data, $size x $size,"* ]] || fail "the ${size}x$size icon is: $shown"
done
zcat "$WORK/unpacked/usr/share/man/man6/lifeforms.6.gz" | grep -q '^\.TH' || fail "the manual page does not unpack"

# Debian's package checker finds no error.
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(cat "$WORK/lintian.log")"
fi

# The package of each library the programs link, as dpkg knows it.
owner() {
  local library=$1 candidate
  for candidate in "$library" "/usr$library" "$(realpath "$library")"; do
    dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1 && return 0
  done
  fail "no package holds $library"
}
# Only the libraries a program names itself count (as dpkg-shlibdeps has it);
# what those in turn need is their own packages' business.
linked=$(for program in "$BUILD/lifeforms" "$BUILD/EDITOR" "$BUILD/lifeforms-window.so"; do
  needed=$(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}')
  ldd "$program" | awk '/=> \// {print $1, $3}' | while read -r name library; do
    if grep -qxF "$name" <<<"$needed"; then owner "$library"; fi
  done
done | sort -u)
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*//' | sort -u)
[ "$depends" = "$linked" ] || fail "Depends names: $depends; the programs link: $linked"
# The programs carry the C++ runtime in themselves: what they link is the C
# library and ncurses.
for package in libc6 libncursesw6; do
  [[ ", $(field Depends)" == *", $package (>= "[0-9]* ]] || fail "no version for $package: $(field Depends)"
done

# Installed and removed with dpkg in a root of its own.
root="$WORK/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends -i "$deb" >"$WORK/dpkg.log" 2>&1 ||
  fail "dpkg -i failed: $(cat "$WORK/dpkg.log")"
installed=$(cd "$root" && find usr -type f | sort)
[ "$installed" = "$expected" ] || fail "dpkg installed: $installed"
dpkg --root="$root" --log=/dev/null -r lifeforms >"$WORK/dpkg.log" 2>&1 ||
  fail "dpkg -r failed: $(cat "$WORK/dpkg.log")"
left=$(cd "$root" && find . -path ./var -prune -o -mindepth 1 -print)
[ -z "$left" ] || fail "left after dpkg -r: $left"
echo "ok"
