#!/usr/bin/env python3
"""Makes the pictures in docs/ from an autopilot run's contact sheet.

Usage: scripts/lib/docs_pictures.py SHEET DOCS_DIR
  SHEET: contact_sheet.png of `party_makeover --headless --autopilot --shots DIR`
  writes DOCS_DIR/contact_sheet.png (the sheet's first three rows: the splash,
  the title, the map and level 1) and DOCS_DIR/autopilot_row.png (its first
  row at half size, the README's picture).

Plain Python (zlib only): reads an 8-bit RGB or RGBA PNG as the game writes it.
"""
import struct
import sys
import zlib

ROW_SHEET_ROWS = 3  # rows of tiles in docs/contact_sheet.png


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path} is not a PNG")
    at, idat, width = 8, b"", 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row) if channels == 3 else bytes(v for i, v in enumerate(row) if i % 4 != 3))
        previous = row
    return width, rows


def write_png(path, width, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def half(width, rows):
    """Every 2 x 2 block of pixels averaged into one."""
    out = []
    for y in range(0, len(rows) - 1, 2):
        a, b = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            for c in range(3):
                i, j = x * 3 + c, x * 3 + 3 + c
                line.append((a[i] + a[j] + b[i] + b[j] + 2) // 4)
        out.append(bytes(line))
    return width // 2, out


def sheet_rows(rows):
    """The sheet's top margin and the distance from one row of tiles to the
    next. The margin is the colour of the sheet's first line; a row ends
    where a run of margin lines as tall as the top margin (longer than the
    gap between a tile and its label) meets the next row's tiles."""
    background = rows[0]

    def blank(y):
        return rows[y] == background
    top = 0
    while top < len(rows) and blank(top):
        top += 1
    y = top
    while y < len(rows):
        if not blank(y):
            y += 1
            continue
        run = y
        while run < len(rows) and blank(run):
            run += 1
        if run - y >= top and run < len(rows):
            return top, run - top
        y = run
    return top, len(rows) - top


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    width, rows = read_png(sys.argv[1])
    top, period = sheet_rows(rows)
    docs = sys.argv[2].rstrip("/")
    sheet = rows[:top + period * ROW_SHEET_ROWS]
    write_png(f"{docs}/contact_sheet.png", width, sheet)
    w, small = half(width, rows[:top + period])
    write_png(f"{docs}/autopilot_row.png", w, small)
    print(f"{docs}/contact_sheet.png {width}x{len(sheet)}, {docs}/autopilot_row.png {w}x{len(small)}")


if __name__ == "__main__":
    main()
