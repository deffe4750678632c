#!/usr/bin/env bash
# Installs the Debian packages that are missing for building and running (argument "run"), for the
# web build (argument "web") or for everything and the tests (argument "test"). Uses sudo when not
# root; does nothing when all are present.
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libjpeg-dev
  libvorbis-dev libkissfft-dev libgtk-3-dev libhidapi-dev libpng-dev libfreetype-dev libx11-dev
)
test_packages=(
  xvfb xdotool x11-utils libgtest-dev libgmock-dev libbenchmark-dev ffmpeg clang libclang-rt-14-dev
  fonts-league-spartan fonts-sora imagemagick xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  dpkg-dev lintian parallel desktop-file-utils weston xwayland mutter dbus libdecor-0-plugin-1-cairo
  x11-apps openssh-server rsync apitrace
)
# emcc for the web build (dpkg-dev unpacks the libraries' source packages), chromium to play it;
# npm only where node came without it.
web_packages=(emscripten chromium dpkg-dev cmake ninja-build)
command -v npm > /dev/null || web_packages+=(npm)

case "${1:-run}" in
  test) packages=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  *) packages=("${run_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, at the versions the lock file pins, until the lock file changes.
if [ "${1:-run}" = test ]; then
  web_tests="$(dirname "$0")/../tests/web"
  if [ ! -d "$web_tests/node_modules" ] || [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules" ]; then
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
    touch "$web_tests/node_modules"
  fi
fi
