#!/usr/bin/env bash
# Debian's package checker, lintian, on the source package and the Debian packages of a folder
# (a release, or another Debian release's build of it, which scripts/debian-check build lints
# so): no error, no warning, no pedantic tag and no lack of hardening. Its informational tags
# are shown, not failed on (among them its English spell-checker's hits on French words, such as
# "recommandé" and "exemple").
#
#   lintian-test.sh FOLDER
set -u
release=$1
command -v lintian >/dev/null || { echo "lintian-test: lintian is missing"; exit 1; }
. "$(dirname "$0")/helpers.sh"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
mapfile -t packages < <(find "$release" -maxdepth 1 -name '*.dsc' -o -maxdepth 1 -name '*.deb' | LC_ALL=C sort)
[ ${#packages[@]} -ge 3 ] || { echo "FAIL: no source package and .deb files in $release"; exit 1; }

# Debian 12's lintian knows the policy only up to its own version, 4.6.2, and warns of any newer
# Standards-Version; the package follows Debian 13's, 4.7.2.
suppress=()
dpkg --compare-versions "$(dpkg-query -W -f='${Version}' lintian)" lt 2.117 &&
    suppress=(--suppress-tags newer-standards-version)
# Lintian's own verdict: it fails on any error, warning or pedantic tag. Hardening is judged here
# as well, since lintian reports a program built without it only as an informational tag.
lintian --pedantic --display-info --fail-on error,warning,pedantic "${suppress[@]}" "${packages[@]}" >"$out" 2>&1 ||
    fail "lintian reports errors, warnings or pedantic tags"
# Lintian's complaint that it runs as root is no tag.
grep -v '^running with root privileges' "$out"
grep -q ' hardening-' "$out" && fail "lintian finds a program built without hardening"
finish "lintian $(dpkg-query -W -f='${Version}' lintian): ${packages[*]##*/}"
