#!/usr/bin/python3
"""The release's page, index.html, in a real browser (headless Chromium, from Debian), served from
the release folder as a web host would serve it:

- it uses nothing from outside: no address of another site, no script;
- every link and picture on it names a file of the release, and each picture decodes;
- every file of SHA256SUMS is offered, on one row, with its checksum;
- at a phone's width and at a desktop's, nothing sticks out sideways;
- it tells how to use Pulsovar, all of it, in French and in English (usage_text.py).

It also saves what the page looks like at both widths in OUT_DIR, when given, to be looked at.

    page-test.py RELEASE_DIR [OUT_DIR]
"""
import functools
import html.parser
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

sys.dont_write_bytecode = True  # nothing written into the source tree
import usage_text  # noqa: E402

release = os.path.abspath(sys.argv[1])
out = sys.argv[2] if len(sys.argv) > 2 else None
failures = []
chromium = shutil.which("chromium")
if chromium is None:
    sys.exit("page-test: chromium is missing")

# What the page asks for, read from its source.
class References(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.names, self.scripts = [], 0

    def handle_starttag(self, tag, attributes):
        self.scripts += tag == "script"
        for name, value in attributes:
            if name in ("href", "src", "action", "data", "poster") and value:
                self.names.append(value)
            elif name == "srcset" and value:
                self.names += [choice.split()[0] for choice in value.split(",") if choice.strip()]


page = open(os.path.join(release, "index.html"), encoding="utf-8").read()
references = References()
references.feed(page)
if references.scripts:
    failures.append("the page holds a script")
for address in re.findall(r"url\(([^)]*)\)|@import\s+([^;]+)", page):
    failures.append(f"the page's style fetches {address}")
for name in references.names:
    if name.startswith("#"):
        continue
    if re.match(r"^[a-z][a-z0-9+.-]*:|^//|^/|\.\./", name, re.I) or "/" in name:
        failures.append(f"the page names {name}, which is not a file beside it")
    elif not os.path.isfile(os.path.join(release, name.split("#")[0])):
        failures.append(f"the page names {name}, which the release does not hold")

failures += [f"the page does not tell: {block}" for block in usage_text.missing_from(
    os.path.join(release, "index.html"))]

# What the browser makes of it: the harness opens the page in a frame of the same site's, then
# reads what it shows.
HARNESS = """<!DOCTYPE html><meta charset="utf-8">
<style>body { margin: 0 } iframe { border: 0; height: 100vh; width: 100vw }</style>
<iframe src="index.html"></iframe><pre id="result">waiting</pre>
<script>
const frame = document.querySelector("iframe");
frame.addEventListener("load", async () => {
  const page = frame.contentDocument;
  const pictures = [...page.images].map(i => ({src: i.currentSrc, width: i.naturalWidth}));
  const sums = (await (await fetch("SHA256SUMS")).text()).trim().split("\\n")
    .map(line => line.split(/\\s+\\*?/));
  const offered = sums.map(([sum, name]) => {
    const link = page.querySelector(`a[href="${CSS.escape(name)}"]`);
    const row = link && link.closest("tr");
    return {name, offered: !!row && row.textContent.includes(sum)};
  });
  const links = [];
  for (const a of page.querySelectorAll("a[href]")) {
    const response = await fetch(a.getAttribute("href"), {method: "HEAD"});
    links.push({href: a.getAttribute("href"), status: response.status});
  }
  document.getElementById("result").textContent = JSON.stringify({
    title: page.title, text: page.body.innerText.length, pictures, offered, links,
    overflow: page.documentElement.scrollWidth - frame.contentWindow.innerWidth});
});
</script>
"""


class Site(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/harness.html":
            body = HARNESS.encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        else:
            super().do_GET()

    def log_message(self, *arguments):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                         functools.partial(Site, directory=release))
threading.Thread(target=server.serve_forever, daemon=True).start()
site = f"http://127.0.0.1:{server.server_port}"


def browse(width, height, *arguments):
    # As root Chromium runs only without its sandbox; a closed network makes its background
    # services fail loudly, so they are off.
    with tempfile.TemporaryDirectory() as profile:
        return subprocess.run(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", f"--user-data-dir={profile}", f"--window-size={width},{height}",
             "--virtual-time-budget=10000", *arguments],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=120).stdout


# A phone's screen has two or three pixels to the point: there the pictures are the sharp ones.
for label, width, scale in (("phone", 390, 2), ("desktop", 1280, 1)):
    dom = browse(width, 900, f"--force-device-scale-factor={scale}", "--dump-dom",
                 f"{site}/harness.html")
    found = re.search(r'<pre id="result">(.*?)</pre>', dom, re.S)
    if found is None or found.group(1) == "waiting":
        failures.append(f"at a {label}'s width the page did not load in Chromium")
        continue
    shown = json.loads(html.unescape(found.group(1)))
    if not shown["title"].startswith("Pulsovar") or shown["text"] < 500:
        failures.append(f"at a {label}'s width the page shows little: {shown['title']!r}")
    for picture in shown["pictures"]:
        if picture["width"] == 0:
            failures.append(f"{picture['src']} does not show")
        elif scale > 1 and not picture["src"].endswith(f"-{scale}x.png"):
            failures.append(f"at a {label}'s width the page shows {picture['src']}, not a sharper one")
    for offer in shown["offered"]:
        if not offer["offered"]:
            failures.append(f"{offer['name']} is not offered with its checksum")
    for link in shown["links"]:
        if link["status"] != 200:
            failures.append(f"the link to {link['href']} answers {link['status']}")
    if shown["overflow"] > 0:
        failures.append(f"at a {label}'s width the page sticks out {shown['overflow']} px sideways")
    if out:
        os.makedirs(out, exist_ok=True)
        browse(width, 6000, f"--force-device-scale-factor={scale}",
               f"--screenshot={os.path.join(out, f'page-{label}.png')}", f"{site}/index.html")

server.shutdown()
for failure in dict.fromkeys(failures):
    print(f"FAIL: {failure}")
if failures:
    sys.exit(1)
print(f"ok: the page offers {len(shown['offered'])} files with their checksums, "
      f"{len(shown['pictures'])} pictures and {len(shown['links'])} links, all in the release")
