#!/usr/bin/env bash
# Builds the Debian source and binary packages from a copy of the tree with
# dpkg-buildpackage, has lintian check the .changes, the .dsc and the .deb
# (every tag shown, any error or warning fails) and runs the package's
# autopkgtest on this machine, which installs the package; a package that
# was not installed before is purged again after.
# The packages are built in the directory given (kept), or in a temporary one.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -gt 0 ]; then
  mkdir -p "$1"
  work=$(cd "$1" && pwd)
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# The tree as git sees it: tracked and untracked files, the ignored ones left out.
rm -rf "$work/impeller"
mkdir "$work/impeller"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --ignore-failed-read -c 2>/dev/null) | tar -x -C "$work/impeller"

cd "$work/impeller"
version=$(dpkg-parsechangelog -SVersion)
architecture=$(dpkg-architecture -qDEB_HOST_ARCH)
if ! dpkg-buildpackage -us -uc -J"${CMAKE_BUILD_PARALLEL_LEVEL:-auto}" >../build.log 2>&1; then
  tail -50 ../build.log
  echo "dpkg-buildpackage failed; its whole output is in $work/build.log"
  exit 1
fi
cd "$work"
package=impeller_${version}_$architecture.deb
changes=impeller_${version}_$architecture.changes

# Given the .changes, lintian checks it and the .dsc and the .deb it names.
tags=$(lintian --pedantic --display-info --fail-on none "$changes" 2>/dev/null)
echo "lintian's tags:"
echo "${tags:-(none)}"
# The hardening tags are only informational, yet each is a flag left out.
if grep -E '^[EW]: |: hardening-' <<<"$tags"; then
  echo "lintian: the tags above must not be there"
  exit 1
fi

# The program finds its libraries in the system's directories only, and its
# functions guard their stacks (lintian has no tag for that).
dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/bin/impeller >impeller.installed
if readelf --dynamic impeller.installed | grep -E 'RUNPATH|RPATH'; then
  echo "the installed program carries a library search path"
  exit 1
fi
if ! nm --dynamic --undefined-only impeller.installed | grep ' __stack_chk_fail' >/dev/null; then
  echo "the installed program has no stack protector"
  exit 1
fi
rm impeller.installed

installed_before=$(dpkg-query -W -f='${db:Status-Status}' impeller 2>/dev/null || true)
status=0
"${as_root[@]}" autopkgtest --quiet "$changes" -- null || status=$?
if [ "$installed_before" != installed ]; then
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -q impeller >/dev/null
fi
[ "$status" -eq 0 ] || { echo "autopkgtest failed (exit code $status)"; exit 1; }
echo "the package builds, lintian finds nothing, autopkgtest passes"
