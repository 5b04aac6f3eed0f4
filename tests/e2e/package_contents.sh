#!/usr/bin/env bash
# Makes the Debian package of this build with cpack and checks what it holds:
# the program, the desktop entry, the icon and the manual page under /usr,
# and its dependencies on Debian's Qt 6 libraries.
set -euo pipefail

build=$(cd "$1" && pwd)
out=$build/package-test
rm -rf "$out"
mkdir -p "$out"

fail() {
    echo "FAILED package_contents: $*"
    exit 1
}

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
    "./usr/bin/velkor -rwxr-xr-x"
    "./usr/share/applications/velkor.desktop -rw-r--r--"
    "./usr/share/icons/hicolor/scalable/apps/velkor.svg -rw-r--r--"
    "./usr/share/man/man6/velkor.6.gz -rw-r--r--"
)
for entry in "${expected[@]}"; do
    path=${entry% *}
    mode=${entry##* }
    line=$(awk -v p="$path" '$NF == p' <<<"$contents")
    [ -n "$line" ] || fail "no $path in the package"
    [ "${line%% *}" = "$mode" ] || fail "$path has mode ${line%% *}, not $mode"
done

# Nothing outside /usr.
stray=$(awk '$NF !~ /^\.\/(usr(\/.*)?)?$/ { print $NF }' <<<"$contents")
[ -z "$stray" ] || fail "files outside /usr: $stray"

field() { sed -n "s/^ $1: //p" <<<"$info"; }
[ "$(field Package)" = velkor ] || fail "package name is '$(field Package)'"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "architecture is '$(field Architecture)'"
depends=$(field Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libxcb1; do
    grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# The packaged files themselves.
root=$out/root
dpkg-deb -x "$deb" "$root"
cmp -s "$root/usr/share/applications/velkor.desktop" \
    "$(dirname "$0")/../../data/velkor.desktop" || fail "the desktop entry differs from data/"
grep -qx 'Exec=velkor' "$root/usr/share/applications/velkor.desktop" ||
    fail "the desktop entry does not start velkor"
man=$(gzip -dc "$root/usr/share/man/man6/velkor.6.gz")
grep -q '^\.TH VELKOR 6 ' <<<"$man" || fail "the manual page has no .TH VELKOR 6 header"
for word in Esc drag; do
    grep -qi "$word" <<<"$man" || fail "the manual page does not mention '$word'"
done
cmp -s "$root/usr/bin/velkor" "$build/velkor" || fail "usr/bin/velkor is not the built program"

echo "passed package_contents"
