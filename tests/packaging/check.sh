#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo, builds the Debian
# package in the build tree, has lintian check it and apt resolve its
# dependencies (without installing it).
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
lintian --fail-on error "$package"
# Every dependency can be had from the machine's package sources.
apt-get install --simulate "./$package" >/dev/null
echo "1 passed, 0 failed"
