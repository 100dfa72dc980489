#!/usr/bin/python3
"""Completes a release folder that holds the downloads and the build records: writes
SHA256SUMS, the checksums of the downloads (not of the build records, which carry their date),
copies in the pictures of the window and the licence, and writes the home page, index.html: the
page template with each download offered with what it is for, its size and its checksum, the
build records beside them, and how to use Pulsovar (help_documents.py). Everything the page names lies in
that folder; the same files give the same folder, byte for byte.

    release-page.py DIST VERSION TREE      TREE: the source tree the release was made from
"""
import hashlib
import html
import os
import re
import shutil
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
import help_documents  # noqa: E402

dist, version, tree = sys.argv[1:4]
template = os.path.join(tree, "resources", "index.html.in")

# What each download is, in French and in English, by the pattern of its name.
KINDS = [
    (r"pulsovar-.*-win64\.exe", "Installateur pour Windows 10 et 11",
     "Installer for Windows 10 and 11"),
    (r"pulsovar-.*-win64\.zip", "Programme pour Windows, sans installation",
     "Windows program, without installer"),
    (r"pulsovar_.*_amd64\.deb", "Paquet pour Debian 12 et 13 sur PC (amd64)",
     "Package for Debian 12 and 13 on PCs (amd64)"),
    (r"pulsovar_.*_arm64\.deb",
     "Paquet pour Raspberry Pi OS 64 bits, Debian 12 et 13 sur ARM (arm64)",
     "Package for 64-bit Raspberry Pi OS, Debian 12 and 13 on ARM (arm64)"),
    (r"pulsovar_[^_]*\.dsc", "Paquet source Debian : description", "Debian source package: description"),
    (r"pulsovar_[^_]*\.tar\.xz", "Paquet source Debian : sources", "Debian source package: sources"),
]


def kind_of(name):
    for pattern, french, english in KINDS:
        if re.fullmatch(pattern, name):
            return french, english
    sys.exit(f"release-page: no description for {name}")


def size_of(name):
    size = os.path.getsize(os.path.join(dist, name))
    if size < 1024 * 1024:
        value, french_unit, english_unit = size / 1024, "Kio", "KiB"
    else:
        value, french_unit, english_unit = size / (1024 * 1024), "Mio", "MiB"
    return f"{value:.1f}".replace(".", ",") + f"\u00a0{french_unit}", f"{value:.1f}\u00a0{english_unit}"


# The checksums, in the form that sha256sum reads, of the files in the order of their names.
sums = []
for name in sorted(os.listdir(dist)):
    if not name.endswith(".buildinfo"):
        with open(os.path.join(dist, name), "rb") as download:
            sums.append((name, hashlib.sha256(download.read()).hexdigest()))
with open(os.path.join(dist, "SHA256SUMS"), "w", encoding="utf-8", newline="\n") as out:
    out.writelines(f"{checksum}  {name}\n" for name, checksum in sums)

# What the page shows beside the downloads.
pictures = os.path.join(tree, "resources", "screenshots")
for name in sorted(os.listdir(pictures)):
    if name.endswith(".png"):
        shutil.copyfile(os.path.join(pictures, name), os.path.join(dist, name))
shutil.copyfile(os.path.join(tree, "LICENSE"), os.path.join(dist, "LICENSE.txt"))

order = {pattern: index for index, (pattern, _, _) in enumerate(KINDS)}
sums.sort(key=lambda item: next(order[p] for p, _, _ in KINDS if re.fullmatch(p, item[0])))

rows = []
for name, checksum in sums:
    french, english = kind_of(name)
    french_size, english_size = size_of(name)
    link = html.escape(name)
    rows.append(
        f'      <tr>\n'
        f'        <td><a href="{link}">{link}</a></td>\n'
        f'        <td>{html.escape(french)}<br><span lang="en">{html.escape(english)}</span></td>\n'
        f'        <td>{french_size}<br><span lang="en">{english_size}</span></td>\n'
        f'        <td><code>{checksum}</code></td>\n'
        f'      </tr>')

records = []
for name in sorted(n for n in os.listdir(dist) if n.endswith(".buildinfo")):
    architecture = name.rsplit("_", 1)[1].removesuffix(".buildinfo")
    link = html.escape(name)
    records.append(f'        <li><a href="{link}">{link}</a> ({architecture})</li>')

page = open(template, encoding="utf-8").read()
page = (page.replace("@VERSION@", html.escape(version))
        .replace("@DOWNLOADS@", "\n".join(rows))
        .replace("@RECORDS@", "\n".join(records))
        .replace("@USAGE@", help_documents.html_usage(3)))
leftover = re.findall(r"@[A-Z]+@", page)
if leftover:
    sys.exit(f"release-page: {', '.join(leftover)} left in the page")
with open(os.path.join(dist, "index.html"), "w", encoding="utf-8", newline="\n") as out:
    out.write(page)
