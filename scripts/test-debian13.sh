#!/usr/bin/env bash
# Runs the README's test command, scripts/test.sh, in a Debian 13 (trixie)
# root, as on a fresh Debian 13 machine. The root is made once with
# debootstrap from Debian's archive and kept in ~/.cache/velkor/debian13,
# brought up to date at each run; the packages the tests install there stay
# for the next run. Each run copies the checkout in afresh (tracked and
# untracked files, no build folders) and builds it from scratch. Needs root,
# for debootstrap, chroot and the mounts.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "$0: needs root (debootstrap, chroot, mount)" >&2
  exit 1
fi
# The mounts live in a mount namespace of this run only, so they go when it
# ends, however it ends, and a root left half made is never removed through
# a mount of the host's /dev.
if [ -z "${VELKOR_DEBIAN13_MOUNTS:-}" ]; then
  VELKOR_DEBIAN13_MOUNTS=private exec unshare --mount --propagation private bash "$0" "$@"
fi
cd "$(dirname "$0")/.."
root=${XDG_CACHE_HOME:-$HOME/.cache}/velkor/debian13

if [ ! -e "$root/.made" ]; then
  if ! command -v debootstrap >/dev/null; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
  fi
  echo "Making the Debian 13 root in $root"
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
  debootstrap trixie "$root" http://deb.debian.org/debian
  touch "$root/.made"
fi
echo "Debian 13 root: $root"

mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
# Shared memory (Wayland's buffers) and /tmp of the root's own, writable by
# every user: the tests run sway as nobody.
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
cp /etc/resolv.conf "$root/etc/resolv.conf"

rm -rf --one-file-system "$root/velkor"
mkdir "$root/velkor"
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - |
  tar -xf - -C "$root/velkor"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
in_root apt-get update
in_root apt-get upgrade -y
in_root bash -c 'cd /velkor && scripts/test.sh'
