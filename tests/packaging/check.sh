#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo, builds the Debian
# package in the build tree, has lintian check it (every tag shown, any
# warning fails) and apt resolve its dependencies (without installing it).
set -euo pipefail
source_dir=$1
build_dir=$2
id=io.github.impellertrim.Impeller

desktop-file-validate "$source_dir/packaging/$id.desktop"
appstreamcli validate --no-net --pedantic "$source_dir/packaging/$id.metainfo.xml"
cd "$build_dir"
rm -f impeller_*.deb
cpack -G DEB >/dev/null
package=$(ls impeller_*.deb)
dpkg-deb --field "$package" Depends
tags=$(lintian --pedantic --display-info --fail-on none "$package")
echo "lintian's tags:"
echo "${tags:-(none)}"
# A first upload would close a bug report; this package is never uploaded.
# The hardening tags are only informational, yet each is a flag left out.
if grep -E '^[EW]: |: hardening-' <<<"$tags" | grep -v ': initial-upload-closes-no-bugs'; then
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
# Every dependency can be had from the machine's package sources.
apt-get install --simulate "./$package" >/dev/null
echo "1 passed, 0 failed"
