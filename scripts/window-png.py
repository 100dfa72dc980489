#!/usr/bin/python3
"""Writes a PNG picture of an X window, frame and title bar included, as the user sees it.

    window-png.py WINDOW_ID OUT.png

It reads the window's pixels with xwd (a 24-bit TrueColor screen, as Xvfb's) and writes them
with nothing but Python's own zlib, so that the picture carries no date or tool name.
"""
import re
import struct
import subprocess
import sys
import zlib

window, out = sys.argv[1:3]


# The window manager's frame around the window: its ancestor just below the root window.
def frame_of(window):
    while True:
        tree = subprocess.run(["xwininfo", "-tree", "-id", window], check=True,
                              stdout=subprocess.PIPE, text=True).stdout
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)( \(the root window\))?", tree)
        if parent is None or parent.group(2):
            return window
        window = parent.group(1)


dump = subprocess.run(["xwd", "-silent", "-id", frame_of(window)], check=True,
                      stdout=subprocess.PIPE).stdout

# The XWD header: 25 32-bit fields, most significant byte first, then the window's name.
fields = struct.unpack(">25I", dump[:100])
header_size, version, _, depth, width, height = fields[:6]
byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
red_mask, green_mask, blue_mask, colour_count = fields[14], fields[15], fields[16], fields[19]
if version != 7 or bits_per_pixel not in (24, 32) or depth < 24:
    sys.exit(f"window-png: a {depth}-bit picture in {bits_per_pixel}-bit pixels is not handled")
pixels = dump[header_size + 12 * colour_count:]
pixel_size = bits_per_pixel // 8
byte_order = "little" if byte_order == 0 else "big"


def channel(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift


rows = bytearray()
for y in range(height):
    rows.append(0)  # no filter
    line = pixels[y * bytes_per_line:y * bytes_per_line + pixel_size * width]
    for x in range(0, len(line), pixel_size):
        value = int.from_bytes(line[x:x + pixel_size], byte_order)
        rows += bytes((channel(value, red_mask), channel(value, green_mask),
                       channel(value, blue_mask)))


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


with open(out, "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n")
    png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
    png.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
    png.write(chunk(b"IEND", b""))
