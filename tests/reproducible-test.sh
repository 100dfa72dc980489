#!/usr/bin/env bash
# Builds the Debian packages twice with Debian's reprotest, the second time varying everything it
# can vary on this machine (the folder, the clock, the time zone, the umask, the locale, the
# order in which the file system lists files, the number of CPUs, the kernel's name and version,
# the host and domain names, the home folder, the PATH, the environment), and expects the same
# packages, byte for byte. On a difference it prints what diffoscope says of it.
#
# Not varied: the user and group, which would need a second account and sudo on this machine.
#
#   reproducible-test.sh SOURCE_DIR
set -u
source=$1
for tool in reprotest diffoscope dpkg-buildpackage faketime disorderfs; do
    command -v $tool >/dev/null || { echo "reproducible-test: $tool is missing"; exit 1; }
done
. "$(dirname "$0")/helpers.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
tree=$out/pulsovar-$(project_version "$source")
copy_source_tree "$source" "$tree" || { echo "FAIL: copying the source tree"; exit 1; }

reprotest --vary=+all,-user_group --store-dir="$out/store" \
    -c 'dpkg-buildpackage -us -uc -b' "$tree" '../*.deb' -- null >"$out/reprotest.log" 2>&1
status=$?
if [ $status -ne 0 ]; then
    # diffoscope's report, else the end of the log (a build that failed).
    if ls "$out/store/"*.diffoscope.out >/dev/null 2>&1; then
        head -300 "$out/store/"*.diffoscope.out
    else
        tail -40 "$out/reprotest.log"
    fi
    fail "reprotest: the packages differ when built again (exit $status)"
fi
grep -q "Reproduction successful" "$out/reprotest.log" || { tail -5 "$out/reprotest.log"; fail "reprotest did not report a reproduction"; }
debs=$(ls "$out/store/control/"*.deb 2>/dev/null | wc -l)
[ "$debs" -ge 1 ] || fail "reprotest compared no .deb"
finish "$debs packages the same under every variation"
