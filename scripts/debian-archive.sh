# What this machine's apt knows of the Debian archive, whatever form its sources take (the
# classic one-line sources.list, .list files, deb822 .sources files, any file name): apt itself
# reads them, and its index targets are read here. Sourced by wxmsw.sh and the scripts that make
# Debian systems.
#
#   debian_archive_entries   prints "URI SUITE COMPONENTS... [signed-by=KEYRING]" for every
#                            binary suite the machine uses, one a line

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
