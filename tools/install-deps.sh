#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the game (clang, its sanitizer and
# libFuzzer runtimes and lld for the sanitizer and fuzz builds of CI).
# Does nothing when they are all present; uses sudo only when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libgl-dev libopengl-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libstb-dev libtinyxml-dev glslang-tools
  libopenal-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  clang libclang-rt-14-dev lld
  fonts-dejavu-core xvfb xauth xdotool desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another package manager may hold the lock (an unattended upgrade on a fresh machine): wait for it,
# but not forever, and say so when the wait ran out.
wait_seconds="${MORVANE_APT_LOCK_WAIT:-600}"
lock_wait=(-o DPkg::Lock::Timeout="$wait_seconds")
# apt-get update does not wait for the package lists' own lock, whatever the timeout: try again
# until the same limit.
deadline=$((SECONDS + wait_seconds))
until $sudo apt-get "${lock_wait[@]}" update -q; do
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "install-deps: apt-get update failed for $wait_seconds s (package lists locked, or no network)" >&2
    exit 1
  fi
  echo "install-deps: apt-get update failed; trying again in 10 s" >&2
  sleep 10
done
if ! $sudo apt-get "${lock_wait[@]}" install -y -q --no-install-recommends "${missing[@]}"; then
  echo "install-deps: installing ${missing[*]} failed" >&2
  exit 1
fi
