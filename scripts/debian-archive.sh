# What this machine's apt knows of the Debian archive, whatever form its sources take (the
# classic one-line sources.list, .list files, deb822 .sources files, any file name): apt itself
# reads them, and its index targets are read here. And the apt sources of the Debian systems
# that the tests make, in each form their tools take, all from the one list of suites below.
# Sourced by wxmsw.sh and the scripts that make Debian systems.
#
#   debian_archive_entries     prints "URI SUITE COMPONENTS... [signed-by=KEYRING]" for every
#                              binary suite the machine uses, one a line
#   debian_suites RELEASE      prints "URI SUITE" for each suite a system of RELEASE uses
#   debian_sources_list RELEASE     those suites as one-line sources (sources.list)
#   debian_sources_deb822 RELEASE   as deb822 sources, one stanza an archive, as Debian 13's
#                                   installer writes them
#   debian_piuparts_sources RELEASE as piuparts' options, one a line

# The keyring that the entry at FILE:LINE names (Signed-By or [signed-by=...]), if it names one
# as a file; an entry without one relies on apt's default trusted keys, as it does here.
_debian_entry_keyring() {
    local file=${1%:*} line=${1##*:}
    [ -r "$file" ] || return 0
    case $file in
    *.sources)
        # deb822: the stanza runs from the blank line before LINE to the blank line after it.
        awk -v line="$line" '
            /^[[:space:]]*$/ { if (NR > line) exit; keyring = ""; next }
            tolower($1) == "signed-by:" && $2 ~ /^\// { keyring = $2 }
            END { print keyring }' "$file"
        ;;
    *)
        sed -n "${line}s/.*signed-by=\\([^] ]*\\).*/\\1/p" "$file"
        ;;
    esac
}

debian_archive_entries() {
    apt-get indextargets --no-release-info 'Target-Of: deb' 'Identifier: Packages' 2>/dev/null |
        awk '/^Repo-URI: / { uri = $2 } /^Release: / { suite = $2 } /^Component: / { component = $2 }
             /^Sourcesentry: / { entry = $2 }
             /^$/ && uri != "" { print uri, suite, entry, component; uri = "" }
             END { if (uri != "") print uri, suite, entry, component }' |
        sort -u |
        while read -r uri suite entry component; do
            keyring=$(_debian_entry_keyring "$entry")
            echo "$uri $suite ${keyring:--} $component"
        done |
        awk '{ key = $1 " " $2 " " $3; if (!(key in components)) order[++n] = key
               components[key] = components[key] " " $4 }
             END { for (i = 1; i <= n; i++) {
                       split(order[i], part, " ")
                       line = part[1] " " part[2] components[order[i]]
                       if (part[3] != "-") line = line " signed-by=" part[3]
                       print line } }'
}

# The components that the systems use.
DEBIAN_COMPONENTS=main

# The Debian archive and its security archive that this machine uses: "MIRROR SECURITY".
debian_mirrors() {
    local entries mirror security
    entries=$(debian_archive_entries)
    mirror=$(awk '$2 !~ /-/ { print $1; exit }' <<<"$entries")
    security=$(awk '$2 ~ /-security$/ { print $1; exit }' <<<"$entries")
    [ -n "$mirror" ] || { echo "debian archive: none in this machine's apt sources" >&2; return 1; }
    echo "$mirror ${security:-${mirror%/}-security}"
}

# The release itself first, then its updates and its security updates.
debian_suites() {
    local mirrors mirror security
    mirrors=$(debian_mirrors) || return 1
    read -r mirror security <<<"$mirrors"
    printf '%s\n' "$mirror $1" "$mirror $1-updates" "$security $1-security"
}

debian_sources_list() {
    local suites
    suites=$(debian_suites "$1") || return 1
    awk -v components="$DEBIAN_COMPONENTS" '{ print "deb", $1, $2, components }' <<<"$suites"
}

debian_sources_deb822() {
    local suites
    suites=$(debian_suites "$1") || return 1
    awk -v components="$DEBIAN_COMPONENTS" '
        !($1 in suites) { order[++n] = $1 }
        { suites[$1] = suites[$1] (suites[$1] == "" ? "" : " ") $2 }
        END { for (i = 1; i <= n; i++) {
                  if (i > 1) print ""
                  print "Types: deb"
                  print "URIs: " order[i]
                  print "Suites: " suites[order[i]]
                  print "Components: " components
                  print "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" } }' <<<"$suites"
}

# piuparts takes the release's own suite as its mirror, and the others as further repositories.
debian_piuparts_sources() {
    local suites
    suites=$(debian_suites "$1") || return 1
    awk -v components="$DEBIAN_COMPONENTS" '
        NR == 1 { print "--mirror=" $1 " " components; next }
        { print "--extra-repo=deb " $1 " " $2 " " components }' <<<"$suites"
}
