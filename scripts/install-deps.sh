#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velkor need,
# skipping those already present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-private-dev libxcb1-dev libglib2.0-dev fonts-dejavu-core
  libwayland-dev wayland-protocols
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libxcb-xtest0-dev
  xvfb xdotool x11-utils x11-apps x11-xserver-utils openbox python3 python3-xlib python3-pil
  dpkg-dev stress-ng
  xfwm4 dbus jwm mutter
  weston qt6-wayland
  lintian appstream desktop-file-utils
  locales
  # The benchmarks: presents timed at the X server, every core kept busy, the plot.
  python3-xlib stress-ng gnuplot-nox
)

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
if ! locale -a 2>/dev/null | grep -qix 'es_ES.utf8'; then
  $sudo sed -i 's/^# *es_ES.UTF-8 UTF-8/es_ES.UTF-8 UTF-8/' /etc/locale.gen
  $sudo locale-gen
fi
