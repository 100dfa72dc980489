#!/usr/bin/python3
"""Makes a 7-segment font installed under the family name "LCD", visible only to processes
that use the fontconfig file written next to it.

    make-test-font.py OUT_DIR
"""
import os
import sys

from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf"
FAMILY = "LCD"

out = os.path.abspath(sys.argv[1])
os.makedirs(out, exist_ok=True)

font = TTFont(SOURCE)
names = font["name"]
for record in list(names.names):
    if record.nameID in (1, 16):  # family, typographic family
        names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
    elif record.nameID in (4,):  # full name
        names.setName(FAMILY + " Bold", record.nameID, record.platformID, record.platEncID,
                      record.langID)
    elif record.nameID == 6:  # PostScript name
        names.setName("LCD-Bold", record.nameID, record.platformID, record.platEncID,
                      record.langID)
font.save(os.path.join(out, "lcd-test.ttf"))

with open(os.path.join(out, "fonts.conf"), "w") as conf:
    conf.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>{out}</dir>
  <cachedir>{out}/cache</cachedir>
</fontconfig>
""")
