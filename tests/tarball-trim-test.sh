#!/usr/bin/env bash
# The system tarballs' ends, trimmed as scripts/debian-tools.sh trims them: a tarball that goes on
# with zeros past its end-of-archive mark, as mmdebstrap's do, is cut at the end of the record
# that holds the mark, and keeps every member, byte for byte, and its age; poured into tar
# through a pipe by a writer that is slow with its last bytes (as sbuild is under load), it no
# longer breaks the pipe, as it did untrimmed. One that ends with the mark, off a record, is
# given the rest of the record; a tarball that ends well, and a compressed one, are left as
# they are.
#
#   tarball-trim-test.sh SOURCE_DIR
set -u
source=$1
. "$source/tests/helpers.sh"
. "$source/scripts/debian-tools.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Whether writing the tarball $1 into tar through a pipe, the last 8 KiB a second late, breaks
# the pipe: tar has ended before them.
breaks_the_pipe() {
    python3 - "$1" <<'EOF'
import os, subprocess, sys, time
path = sys.argv[1]
size = os.path.getsize(path)
tar = subprocess.Popen(["tar", "-x", "-C", os.path.dirname(path) + "/out"], stdin=subprocess.PIPE)
with open(path, "rb") as tarball:
    tar.stdin.write(tarball.read(size - 8192))
    tar.stdin.flush()
    time.sleep(1)
    try:
        tar.stdin.write(tarball.read())
        tar.stdin.close()
        broken = False
    except BrokenPipeError:
        broken = True
tar.wait()
sys.exit(0 if broken else 1)
EOF
}

# The members: the last one's data ends in zeros, which are no mark of the end.
mkdir -p "$work/tree/etc"
printf 'deb http://deb.debian.org/debian bookworm main\n' >"$work/tree/etc/sources.list"
head -c 3000 /dev/urandom >"$work/tree/etc/random"
{ printf 'data'; head -c 20000 /dev/zero; } >"$work/tree/zeros-at-the-end"
tar -C "$work/tree" --sort=name -cf "$work/whole.tar" etc zeros-at-the-end
# mmdebstrap's way: a record and a half of zeros more.
cp "$work/whole.tar" "$work/system.tar"
head -c 15360 /dev/zero >>"$work/system.tar"
touch -m -d "3 days ago" "$work/system.tar"
age=$(stat -c %Y "$work/system.tar")

case_name="untrimmed, it breaks the pipe"
mkdir "$work/out"
breaks_the_pipe "$work/system.tar" || fail "a slow writer did not break the pipe: the fixture shows nothing"
rm -rf "$work/out"
[ $failures -eq 0 ] && echo "ok [$case_name]"

case_name="trimmed"
before=$failures
_debian_tarball_trim "$work/system.tar" quick || fail "the trimming failed"
size=$(stat -c %s "$work/system.tar")
[ $((size % 10240)) -eq 0 ] || fail "it ends off a record: $size bytes"
[ "$size" -le "$(stat -c %s "$work/whole.tar")" ] || fail "zeros past the mark's record are left: $size bytes"
[ "$(stat -c %Y "$work/system.tar")" = "$age" ] || fail "its age changed"
mkdir "$work/out"
breaks_the_pipe "$work/system.tar" && fail "a slow writer still broke the pipe"
diff -r "$work/tree" "$work/out" >/dev/null || fail "the members differ once unpacked"
rm -rf "$work/out"
[ $failures -eq $before ] && echo "ok [$case_name]"

case_name="ending at the mark"
before=$failures
# A tarball that ends with its mark, off a record: tar reads it to its end, and it is given the
# rest of the record, so that it is looked into only once.
mark_end=$((4 * 512)) # a header, a block of data and the mark's two blocks
tar -C "$work/tree" -cf "$work/one.tar" etc/sources.list
head -c $mark_end "$work/one.tar" >"$work/short.tar"
cp "$work/short.tar" "$work/short-before.tar"
_debian_tarball_trim "$work/short.tar" quick || fail "the trimming failed"
[ "$(stat -c %s "$work/short.tar")" -eq 10240 ] || fail "not ended on a whole record: $(stat -c %s "$work/short.tar") bytes"
cmp -s -n $mark_end "$work/short-before.tar" "$work/short.tar" || fail "its members changed"
[ $failures -eq $before ] && echo "ok [$case_name]"

case_name="left as they are"
before=$failures
cp "$work/system.tar" "$work/again.tar"
_debian_tarball_trim "$work/again.tar" && cmp -s "$work/system.tar" "$work/again.tar" ||
    fail "a trimmed tarball was changed again"
cp "$work/whole.tar" "$work/copy.tar"
_debian_tarball_trim "$work/copy.tar" && cmp -s "$work/whole.tar" "$work/copy.tar" ||
    fail "tar's own tarball was changed"
gzip -n <"$work/system.tar" >"$work/system.tar.gz"
head -c 15360 /dev/zero >>"$work/system.tar.gz"
cp "$work/system.tar.gz" "$work/copy.tar.gz"
_debian_tarball_trim "$work/copy.tar.gz" && cmp -s "$work/system.tar.gz" "$work/copy.tar.gz" ||
    fail "a compressed tarball was changed"
[ $failures -eq $before ] && echo "ok [$case_name]"

case_name="no mark"
before=$failures
head -c 10240 /dev/urandom >"$work/broken.tar"
_debian_tarball_trim "$work/broken.tar" 2>/dev/null && fail "a file with no end-of-archive mark was taken"
[ $failures -eq $before ] && echo "ok [$case_name]"
finish "the tarballs' ends"
