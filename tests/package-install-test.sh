#!/usr/bin/env bash
# A Debian package installed with apt-get as a user installs it, the installed program run from
# the PATH as a user runs it (tests/program-test.sh), and the package removed again, with nothing
# of it left. Run by tests/package-test.sh in a private copy of the machine, which may hold an
# earlier pulsovar of its own: that one is purged first.
#
#   package-install-test.sh DEB SOURCE_DIR PATH/TO/x_taps PATH/TO/x_drop     as root
set -u
deb=$1
source=$2
taps=$3
drop=$4
. "$(dirname "$0")/helpers.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# apt-get, waiting up to 10 minutes for another apt or dpkg to let go of dpkg's lock.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"; }

if dpkg-query -W pulsovar >/dev/null 2>&1; then
    apt_get purge pulsovar >/dev/null 2>&1 || fail "an earlier pulsovar could not be purged"
fi
if ! apt_get install "$deb" >"$out/install.log" 2>&1; then
    tail -5 "$out/install.log"
    fail "apt-get install"
    finish
fi
[ "$(command -v pulsovar)" = /usr/bin/pulsovar ] || fail "pulsovar is not on the PATH"
"$source/tests/program-test.sh" pulsovar "$taps" "$drop" || fail "the installed program"
if apt_get remove pulsovar >"$out/remove.log" 2>&1; then
    for path in /usr/bin/pulsovar /usr/share/doc/pulsovar /usr/share/man/man1/pulsovar.1.gz; do
        [ ! -e "$path" ] || fail "$path is left after the removal"
    done
else
    tail -5 "$out/remove.log"
    fail "apt-get remove"
fi
finish "$(basename "$deb") installed, run and removed"
