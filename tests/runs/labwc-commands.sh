# The labwc commands that the help gives, run as a user pastes them. Sourced by the labwc runs.
#
#   labwc_commands HOME SYSTEM_RC   runs the labwc commands that the help gives
#                                   (resources/help/labwc-on-top.sh) as a user pastes them, for
#                                   the home folder HOME, with SYSTEM_RC as the system's rc.xml
#                                   (none if it does not exist) and the tree's example as the
#                                   package's; a labwc of their own answers them, recording its
#                                   calls in HOME/labwc-calls

labwc_commands() {
    local home=$1 system_rc=$2 tree
    tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    mkdir -p "$home/bin"
    printf '#!/bin/sh\necho "labwc $*" >>"%s/labwc-calls"\n' "$home" >"$home/bin/labwc"
    chmod +x "$home/bin/labwc"
    sed -e "s|/etc/xdg/labwc/rc.xml|$system_rc|" \
        -e "s|/usr/share/doc/pulsovar/examples/labwc-rc.xml|$tree/resources/labwc-rc.xml|" \
        "$tree/resources/help/labwc-on-top.sh" | HOME=$home PATH=$home/bin:$PATH bash
}
