#!/usr/bin/env bash
# Makes the Debian package of this build with cpack and checks what it holds:
# the stripped, hardened program in /usr/games, the desktop entry, the icons,
# the software-centre entry, the manual page, the copyright file and the
# changelog, its fields and dependencies; then what lintian, appstreamcli and
# desktop-file-validate say of it.
set -euo pipefail

build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
out=$build/package-test
rm -rf "$out"
mkdir -p "$out"

fail() {
    echo "FAILED package_contents: $*"
    exit 1
}

for tool in cpack dpkg-deb lintian appstreamcli desktop-file-validate readelf strip; do
    command -v "$tool" >/dev/null || fail "$tool not found; scripts/install-deps.sh --tests installs it"
done

if ! (cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1); then
    cat "$out/cpack.log"
    fail "cpack -G DEB did not make a package"
fi
debs=("$out"/velkor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one velkor_*.deb in $out"
deb=${debs[0]}
echo "package: $deb"

contents=$(dpkg-deb -c "$deb")
info=$(dpkg-deb -I "$deb")
echo "$info"
echo "$contents"

# path and the permissions its entry must show
expected=(
    "./usr/games/velkor -rwxr-xr-x"
    "./usr/share/applications/velkor.desktop -rw-r--r--"
    "./usr/share/icons/hicolor/scalable/apps/velkor.svg -rw-r--r--"
    "./usr/share/metainfo/example.velkor.velkor.metainfo.xml -rw-r--r--"
    "./usr/share/man/man6/velkor.6.gz -rw-r--r--"
    "./usr/share/doc/velkor/copyright -rw-r--r--"
    "./usr/share/doc/velkor/changelog.Debian.gz -rw-r--r--"
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/velkor.png -rw-r--r--")
done
for entry in "${expected[@]}"; do
    path=${entry% *}
    mode=${entry##* }
    line=$(awk -v p="$path" '$NF == p' <<<"$contents")
    [ -n "$line" ] || fail "no $path in the package"
    [ "${line%% *}" = "$mode" ] || fail "$path has mode ${line%% *}, not $mode"
done

# Nothing outside /usr, and no program left in /usr/bin.
stray=$(awk '$NF !~ /^\.\/(usr(\/.*)?)?$/ { print $NF }' <<<"$contents")
[ -z "$stray" ] || fail "files outside /usr: $stray"
! grep -q '\./usr/bin/' <<<"$contents" || fail "something in /usr/bin"

field() { sed -n "s/^ $1: //p" <<<"$info"; }
[ "$(field Package)" = velkor ] || fail "package name is '$(field Package)'"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "architecture is '$(field Architecture)'"
grep -Eq '^[^<>@]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' <<<"$(field Maintainer)" ||
    fail "the maintainer is not a name and an address: '$(field Maintainer)'"
depends=$(field Depends)
# Debian 13 names Qt's core library libqt6core6t64 (its 64-bit time_t).
for lib in 'libqt6core6(t64)?' libqt6gui6 libqt6widgets6 libxcb1; do
    grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -Eq '(^|, )qt6-wayland( |,|$)' <<<"$(field Recommends)" ||
    fail "Recommends lacks qt6-wayland: '$(field Recommends)'"

# The packaged files themselves.
root=$out/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/velkor
desktop=$root/usr/share/applications/velkor.desktop
cmp -s "$desktop" "$source_dir/data/velkor.desktop" || fail "the desktop entry differs from data/"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = /usr/games/velkor ] && [ -x "$root$exec_line" ] ||
    fail "the desktop entry starts '$exec_line', not the packaged program"
man=$(gzip -dc "$root/usr/share/man/man6/velkor.6.gz")
grep -q '^\.TH VELKOR 6 ' <<<"$man" || fail "the manual page has no .TH VELKOR 6 header"
for word in Esc drag Wayland OPTIONS '\-\-help' '\-\-version' 'EXIT STATUS'; do
    grep -qiF -- "$word" <<<"$man" || fail "the manual page does not mention '$word'"
done

# Each PNG is as large as the folder it is in says (width and height sit at
# bytes 16 to 23).
for size in "${sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/velkor.png
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

head -n 1 "$doc/copyright" | grep -qx \
    'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file names no Expat licence"
grep -qF " $(grep -m1 '^Permission' "$source_dir/LICENSE")" "$doc/copyright" ||
    fail "the copyright file lacks the text of LICENSE"
changelog=$(gzip -dc "$doc/changelog.Debian.gz")
grep -q "^velkor ($(field Version)) " <<<"$changelog" ||
    fail "the changelog's entry is not for version $(field Version): $(head -n 1 <<<"$changelog")"

# The program is the built one, stripped; position-independent, its
# relocations bound at start and read-only after.
program=$root/usr/games/velkor
strip -o "$out/velkor.stripped" "$build/velkor"
cmp -s "$program" "$out/velkor.stripped" || fail "usr/games/velkor is not the built program, stripped"
! readelf -S "$program" | grep -q '\.symtab' || fail "usr/games/velkor keeps its symbol table"
readelf -h "$program" | grep -Eq 'Type: +DYN' || fail "usr/games/velkor is not position-independent"
readelf -lW "$program" | grep -q GNU_RELRO || fail "usr/games/velkor has no RELRO segment"
readelf -d "$program" | grep -Eq 'FLAGS.*\bNOW\b' || fail "usr/games/velkor is not bound now"

# What Debian's own checkers say. lintian warns of root unless told.
lintian_args=()
[ "$(id -u)" -ne 0 ] || lintian_args+=(--allow-root)
lintian_out=$(lintian "${lintian_args[@]}" "$deb" 2>&1) || true
echo "lintian:"
echo "${lintian_out:-(nothing)}"
! grep -q '^E: ' <<<"$lintian_out" || fail "lintian reports errors"
# With the network checks too: an address that cannot be reached fails it.
# AppStream 1.0 (Debian 13) also fails an entry with no home page, which
# the project has none of, and 0.16 (Debian 12) takes no --override of that
# tag: the one complaint allowed is that one.
metainfo=$root/usr/share/metainfo/example.velkor.velkor.metainfo.xml
if ! appstream_out=$(appstreamcli validate "$metainfo" 2>&1); then
    echo "$appstream_out"
    complaints=$(grep -E '^[EW]: ' <<<"$appstream_out" || true)
    [ "$complaints" = "W: example.velkor.velkor:~: url-homepage-missing" ] ||
        fail "appstreamcli rejects the software-centre entry"
fi
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"

echo "passed package_contents"
