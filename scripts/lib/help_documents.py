#!/usr/bin/python3
"""How to use Pulsovar, written once in French (resources/help/fr.md) and once in English
(resources/help/en.md), block for block, and given to each reader in the form they read: the
French manual page, the help file beside the Windows program, and the part of the release's page
that tells how to use it. All three say the same, since they are made from the same text.

The texts are a small part of Markdown, which reads as it is on the project's site too: "## "
headings, paragraphs, "- " lists, **bold**, *italic*, `code`, and "@include FILE" for a block of
commands from resources/help/ (the same in both languages, and run as they stand by the tests).

    help_documents.py man TEMPLATE OUT VERSION   the manual page: TEMPLATE with @USAGE@ and @VERSION@
    help_documents.py help OUT VERSION           the Windows help file, a page of its own
"""
import html
import os
import re
import sys

TREE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HELP = os.path.join(TREE, "resources", "help")


def read_blocks(language):
    """The blocks of the text in language: (kind, content), kind being heading, paragraph,
    list (content: its items) or code (content: the lines of the included file)."""
    text = open(os.path.join(HELP, f"{language}.md"), encoding="utf-8").read()
    blocks = []
    for chunk in re.split(r"\n\s*\n", text.strip()):
        lines = chunk.split("\n")
        if chunk.startswith("## "):
            blocks.append(("heading", chunk[3:].strip()))
        elif chunk.startswith("@include "):
            name = chunk.split(None, 1)[1].strip()
            with open(os.path.join(HELP, os.path.basename(name)), encoding="utf-8") as commands:
                blocks.append(("code", commands.read().rstrip("\n").split("\n")))
        elif chunk.startswith("- "):
            items = []
            for line in lines:
                if line.startswith("- "):
                    items.append(line[2:].strip())
                else:
                    items[-1] += " " + line.strip()
            blocks.append(("list", items))
        else:
            blocks.append(("paragraph", " ".join(line.strip() for line in lines)))
    return blocks


def paired_blocks():
    """The French and English blocks side by side. Fails when they do not match, block for
    block: a text that one language tells and the other does not."""
    french, english = read_blocks("fr"), read_blocks("en")
    shape = lambda blocks: [(kind, len(content) if kind == "list" else 0) for kind, content in blocks]
    if shape(french) != shape(english):
        sys.exit("usage: resources/help/fr.md and en.md do not have the same blocks and list items")
    for (kind, fr), (_, en) in zip(french, english):
        if kind == "code" and fr != en:
            sys.exit("usage: the two texts include different commands")
    return [(kind, fr, en) for (kind, fr), (_, en) in zip(french, english)]


def typeset(text, language):
    """Spaces that must not break: inside Pulsovar's button's name, and in French before the
    high punctuation and inside the quotation marks."""
    text = text.replace("Boum !", "Boum\u00a0!")
    if language == "fr":
        text = re.sub(r" (?=[:;!?»%])", "\u00a0", text)
        text = re.sub(r"(?<=«) ", "\u00a0", text)
    return text


def spans(text):
    """Splits text into (kind, text) spans: code, bold, italic or plain."""
    found = []
    for match in re.finditer(r"`([^`]+)`|\*\*([^*]+)\*\*|\*([^*]+)\*|([^`*]+|\*)", text):
        code, bold, italic, plain = match.groups()
        if code is not None:
            found.append(("code", code))
        elif bold is not None:
            found.append(("bold", bold))
        elif italic is not None:
            found.append(("italic", italic))
        else:
            found.append(("plain", plain))
    return found


def plain_text(text, language):
    """What a reader sees of text: without its marks, its spaces all alike."""
    return re.sub(r"\s+", " ", "".join(part for _, part in spans(typeset(text, language))))


def plain_blocks(language):
    """What a reader sees of each block of the text in language, but the commands."""
    seen = []
    for kind, content in read_blocks(language):
        if kind == "list":
            seen += [plain_text(item, language) for item in content]
        elif kind != "code":
            seen.append(plain_text(content, language))
    return seen


def plain_commands():
    """The lines of the commands that both texts include."""
    return [line for kind, content in read_blocks("en") if kind == "code" for line in content
            if line.strip()]


# The page and the Windows help file.

def html_inline(text, language):
    tags = {"code": "code", "bold": "strong", "italic": "em"}
    out = []
    for kind, part in spans(text):
        part = html.escape(part if kind == "code" else typeset(part, language), quote=False)
        out.append(f"<{tags[kind]}>{part}</{tags[kind]}>" if kind in tags else part)
    return "".join(out)


def html_block(kind, content, language, attributes):
    if kind == "paragraph":
        return f"<p{attributes}>{html_inline(content, language)}</p>"
    items = "".join(f"\n    <li>{html_inline(item, language)}</li>" for item in content)
    return f"<ul{attributes}>{items}\n  </ul>"


def html_usage(heading_level):
    """The usage part, French beside English, its headings at heading_level."""
    out = []
    for kind, french, english in paired_blocks():
        if kind == "heading":
            out.append(f'<h{heading_level}>{html_inline(french, "fr")} '
                       f'<span lang="en">/ {html_inline(english, "en")}</span></h{heading_level}>')
        elif kind == "code":
            out.append("<pre><code>" + html.escape("\n".join(french), quote=False) + "</code></pre>")
        else:
            out.append('<div class="both">\n  ' + html_block(kind, french, "fr", "") + "\n  " +
                       html_block(kind, english, "en", ' lang="en"') + "\n</div>")
    return "\n".join(out)


def page_style():
    """The release page's style, which the help file shares."""
    page = open(os.path.join(TREE, "resources", "index.html.in"), encoding="utf-8").read()
    return re.search(r"<style>.*?</style>", page, re.S).group(0)


def help_file(version):
    return f"""<!DOCTYPE html>
<html lang="fr">
<head>
  <meta charset="utf-8">
  <meta name="viewport" content="width=device-width, initial-scale=1">
  <title>Pulsovar {html.escape(version)} : aide / help</title>
  {page_style()}
</head>
<body>
<header>
<h1>Pulsovar {html.escape(version)} : aide <span lang="en">/ help</span></h1>
</header>
<main>
{html_usage(2)}
</main>
</body>
</html>
"""


# The manual page (French).

def troff_escape(text, command=False):
    """text, printed as it is. In a command, the quote that a shell reads stays one, which
    some systems' fonts would make a typographic apostrophe."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if command:
        text = text.replace("'", "\\(aq")
    return re.sub(r"^([.'])", r"\\&\1", text)


def troff_inline(text):
    fonts = {"code": "B", "bold": "B", "italic": "I"}
    out = []
    for kind, part in spans(text):
        part = troff_escape(part, True) if kind == "code" else troff_escape(typeset(part, "fr"))
        part = part.replace("\u00a0", "\\ ").replace("«", "\\(Fo").replace("»", "\\(Fc")
        out.append(f"\\f{fonts[kind]}{part}\\fR" if kind in fonts else part)
    return "".join(out)


# A list item that names something, then says what it is: "**Term** (aside) : text".
NAMED_ITEM = re.compile(r"^((?:\*\*[^*]+\*\*(?:, )?)+(?: \([^)]*\))?)\s?: (.*)$")


def troff_usage():
    out = []
    previous = None
    for kind, content in read_blocks("fr"):
        if kind == "heading":
            out.append(f".SH {troff_inline(content.upper())}")
        elif kind == "paragraph":
            if previous not in ("heading", None):
                out.append(".PP")
            out.append(troff_inline(content))
        elif kind == "list":
            for item in content:
                named = NAMED_ITEM.match(item)
                if named:
                    out += [".TP 8", troff_inline(named.group(1)), troff_inline(named.group(2))]
                else:
                    out += [".IP \\(bu 3", troff_inline(item)]
        else:
            out += [".RS", ".PP", ".EX"] + [troff_escape(line, True) for line in content] + [".EE", ".RE"]
        previous = kind
    return "\n".join(out)


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "man":
        template = open(sys.argv[2], encoding="utf-8").read()
        write(sys.argv[3], template.replace("@VERSION@", sys.argv[4]).replace("@USAGE@", troff_usage()))
    elif len(sys.argv) == 4 and sys.argv[1] == "help":
        write(sys.argv[2], help_file(sys.argv[3]))
    else:
        sys.exit(__doc__)
