#!/usr/bin/python3
"""The project's documents point at what is there: every relative link and picture of README.md,
CONTRIBUTING.md and RELEASING.md names a file of the tree, and every link to a part of a
document (#...) names one of its headings, as GitHub names them.

    documents-test.py SOURCE_DIR
"""
import os
import re
import sys

source = sys.argv[1]
failures = []


def anchors(path):
    """The anchors that GitHub gives the headings of the Markdown file at path."""
    names = set()
    for heading in re.findall(r"^#+\s+(.*)$", open(path, encoding="utf-8").read(), re.M):
        slug = re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")
        names.add(slug)
    return names


documents = ["README.md", "CONTRIBUTING.md", "RELEASING.md"]
count = 0
for document in documents:
    path = os.path.join(source, document)
    if not os.path.isfile(path):
        failures.append(f"{document} is missing")
        continue
    text = open(path, encoding="utf-8").read()
    # Code spans and blocks hold commands, not links.
    text = re.sub(r"```.*?```|`[^`\n]*`", "", text, flags=re.S)
    targets = re.findall(r"\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)", text)
    targets += re.findall(r"<img[^>]*\ssrc=\"([^\"]+)\"", text)
    for target in targets:
        if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
            continue
        count += 1
        name, _, anchor = target.partition("#")
        linked = os.path.normpath(os.path.join(os.path.dirname(path), name)) if name else path
        if not os.path.exists(linked):
            failures.append(f"{document} links to {target}, which is not in the tree")
        elif anchor and linked.endswith(".md") and anchor not in anchors(linked):
            failures.append(f"{document} links to {target}, a heading that is not there")

for failure in failures:
    print(f"FAIL: {failure}")
if failures:
    sys.exit(1)
print(f"ok: {count} relative links and pictures in {', '.join(documents)}")
