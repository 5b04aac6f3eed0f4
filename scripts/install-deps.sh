#!/usr/bin/env bash
# Installs the Debian packages that Velkor needs, skipping those already
# present. With no argument: what building and running it need. With
# --package: also what making its Debian package needs (scripts/package.sh).
# With --tests: also what the tests, the sanitizers, the fuzzer, the
# benchmarks and the package's checks need (scripts/test.sh).
set -euo pipefail

build_and_run=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-private-dev libxcb1-dev libwayland-dev wayland-protocols
  fonts-dejavu-core
)
package=(dpkg-dev file)
tests=(
  libgtest-dev libbenchmark-dev libxcb-xtest0-dev
  clang libclang-rt-dev
  xvfb xdotool x11-utils x11-apps x11-xserver-utils python3 python3-xlib python3-pil
  openbox xfwm4 dbus i3-wm jwm mutter fluxbox
  weston qt6-wayland
  # Sway's headless outputs at mixed scales, grim's screenshots, wtype's keys.
  sway grim wtype
  # The real screen saver, with Velkor as its display mode.
  xscreensaver
  lintian appstream desktop-file-utils
  locales
  # Busy cores for the runs under load and the benchmarks; the benchmarks' plot.
  stress-ng gnuplot-nox
  # The benchmarks' X server with a refresh rate of its own (bench/frames.py --rates).
  xserver-xorg-core xserver-xorg-video-dummy
)

packages=("${build_and_run[@]}")
tests_too=false
for arg in "$@"; do
  case $arg in
    --package) packages+=("${package[@]}") ;;
    --tests) packages+=("${package[@]}" "${tests[@]}"); tests_too=true ;;
    *) echo "usage: $0 [--package] [--tests]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, so the data line's test of the period means something.
if $tests_too && ! locale -a 2>/dev/null | grep -qix 'es_ES.utf8'; then
  $sudo sed -i 's/^# *es_ES.UTF-8 UTF-8/es_ES.UTF-8 UTF-8/' /etc/locale.gen
  $sudo locale-gen
fi
