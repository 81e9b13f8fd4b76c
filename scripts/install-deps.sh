#!/usr/bin/env bash
# Installs the Debian packages that are missing: for building and running the
# program ("run"), also for building its Debian package ("package"), or also
# for every test ("test").
set -euo pipefail

run_packages=(cmake g++ make pkg-config dpkg-dev qt6-base-dev libsm-dev libice-dev libxcb1-dev libxdamage-dev fonts-dejavu-core fonts-noto-cjk libglib2.0-dev)
# The rest of debian/control's build dependencies, build-essential, which
# dpkg-buildpackage asks of every build, and the package's own test.
package_packages=(build-essential debhelper desktop-file-utils appstream lintian autopkgtest)
test_packages=(ninja-build clang libclang-rt-dev clang-format-19 xvfb openbox xdotool x11-utils xclip wmctrl imagemagick desktop-file-utils appstream lintian dbus at-spi2-core python3-pyatspi fluxbox xfwm4 twm weston xwayland qt6-wayland ibus ibus-libpinyin fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 libglib2.0-bin locales xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils python3-xlib dconf-service dconf-gsettings-backend gsettings-desktop-schemas)
# The number tests cross-built for arm64 and i386, run under qemu-user-static,
# and the Debian package cross-built for arm64.
cross_test_packages=(g++-aarch64-linux-gnu g++-i686-linux-gnu qemu-user-static qt6-base-dev:arm64 qt6-base-dev:i386 libquadmath0:i386
  pkgconf:arm64 libsm-dev:arm64 libice-dev:arm64 libxcb1-dev:arm64 libglib2.0-dev:arm64)
cross_architectures=(arm64 i386)

packages=("${run_packages[@]}")
case "${1:-run}" in
  package) packages+=("${package_packages[@]}") ;;
  test) packages+=("${package_packages[@]}" "${test_packages[@]}" "${cross_test_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
if [ "${1:-run}" = test ]; then
  for architecture in "${cross_architectures[@]}"; do
    dpkg --print-foreign-architectures | grep -qx "$architecture" || "${as_root[@]}" dpkg --add-architecture "$architecture"
  done
fi
"${as_root[@]}" apt-get update -q
# Through env, so that sudo, which clears the environment, passes it on: no
# package's question then waits for an answer.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
