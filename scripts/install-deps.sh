#!/usr/bin/env bash
# Installs the Debian packages that are missing, for building and running the
# program ("run") or also for every test ("test").
set -euo pipefail

run_packages=(cmake g++ make qt6-base-dev fonts-dejavu-core fonts-noto-cjk)
test_packages=(clang libclang-rt-14-dev xvfb openbox xdotool x11-utils xclip wmctrl imagemagick libsm-dev desktop-file-utils appstream lintian dpkg-dev dbus at-spi2-core python3-pyatspi)

packages=("${run_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${test_packages[@]}")

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
