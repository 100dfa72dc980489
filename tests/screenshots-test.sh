#!/usr/bin/env bash
# Makes the pictures of the window into OUT_DIR as scripts/screenshots makes them for the README
# and the release's page, and checks them: each picture there, a PNG, and its sharper one twice
# its size (within the few pixels of the window manager's frame, whose theme doubles only
# roughly), so that the page shows both at the same size.
#
#   screenshots-test.sh SOURCE_DIR OUT_DIR
set -u
. "$(dirname "$0")/helpers.sh"
source_dir=$1 out=$2
"$source_dir/scripts/screenshots" "$out" || { fail "scripts/screenshots failed"; finish; }
for name in pulsovar-steady pulsovar-unsteady pulsovar-dark; do
    case_name=$name
    python3 - "$out/$name.png" "$out/$name-2x.png" <<'PY' || fail "see above"
import struct, sys
sizes = []
for path in sys.argv[1:]:
    try:
        head = open(path, "rb").read(24)
    except OSError:
        sys.exit(print(f"{path} is missing") or 1)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(print(f"{path} is not a PNG") or 1)
    sizes.append(struct.unpack(">II", head[16:24]))
(width, height), (width2, height2) = sizes
if abs(width2 - 2 * width) > 4 or abs(height2 - 2 * height) > 4:
    sys.exit(print(f"{width}x{height}, and {width2}x{height2} at twice the scale") or 1)
PY
done
finish "the pictures of the window, each also at twice the scale"
