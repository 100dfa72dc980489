#!/usr/bin/python3
"""Every block of how to use Pulsovar (resources/help/fr.md and en.md) is in the HTML documents
given, the French as French and the English as English (inside an element of lang="en"): the
release's page and the Windows help file tell it all, in both languages.

    usage_text.py DOCUMENT.html...
"""
import html.parser
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib"))
import help_documents  # noqa: E402

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "wbr"}


class TextByLanguage(html.parser.HTMLParser):
    """The text of a document, French and English apart, by the lang of the elements it is in."""

    def __init__(self):
        super().__init__()
        self.languages, self.text = ["fr"], {"fr": [], "en": []}

    def handle_starttag(self, tag, attributes):
        if tag not in VOID:
            self.languages.append(dict(attributes).get("lang", self.languages[-1])[:2])

    def handle_endtag(self, tag):
        if tag not in VOID and len(self.languages) > 1:
            self.languages.pop()

    def handle_data(self, data):
        self.text["en" if self.languages[-1] == "en" else "fr"].append(data)


def missing_from(path):
    """The blocks that the document at path does not tell, each with its language."""
    reader = TextByLanguage()
    reader.feed(open(path, encoding="utf-8").read())
    shown = {language: re.sub(r"\s+", " ", "".join(parts).replace("\u00a0", " "))
             for language, parts in reader.text.items()}
    missing = [f"{language}: {block[:70]}" for language in ("fr", "en")
               for block in help_documents.plain_blocks(language)
               if block.replace("\u00a0", " ").strip() not in shown[language]]
    # The commands are the same in both; each line of them, as it stands.
    everything = "".join(reader.text["fr"] + reader.text["en"])
    missing += [f"the command line {line.strip()[:60]}" for line in help_documents.plain_commands()
                if line not in everything]
    return missing


if __name__ == "__main__":
    failed = False
    for document in sys.argv[1:]:
        for block in missing_from(document):
            print(f"FAIL: {document} does not tell: {block}")
            failed = True
    if failed or len(sys.argv) < 2:
        sys.exit(1)
    print(f"ok: {', '.join(sys.argv[1:])} tell how to use Pulsovar in French and English")
