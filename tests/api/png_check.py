#!/usr/bin/env python3
"""Decodes the PNG files that save_png_test wrote, with nothing but zlib and
struct, and compares each with the bitmap file of the same page.

    png_check.py FOLDER STEM...

For each stem, STEM-0.png and STEM-1.PNG are compared with STEM-0.bmp and
STEM-1.bmp: same size, every pixel the same colour; a PNG of a palette page
must be indexed, with the bitmap's colour table as its palette and the
bitmap's indexes as its pixels. Every chunk's CRC is checked. Exits 1 on the
first difference."""
import pathlib
import struct
import sys
import zlib


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """Returns (width, height, colour type, palette, rows of samples)."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path.name}: no PNG signature")
    at, chunks = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            fail(f"{path.name}: bad CRC in chunk {kind!r}")
        chunks.append((kind, body))
        at += 12 + length
    kinds = [k for k, _ in chunks]
    if kinds[0] != b"IHDR" or kinds[-1] != b"IEND":
        fail(f"{path.name}: chunks {kinds}")
    width, height, depth, ctype, compression, filtering, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if depth != 8 or (compression, filtering, interlace) != (0, 0, 0) or ctype not in (2, 3):
        fail(f"{path.name}: header {depth=} {ctype=} {compression=} {filtering=} {interlace=}")
    palette = None
    if ctype == 3:
        plte = [b for k, b in chunks if k == b"PLTE"]
        if len(plte) != 1 or kinds.index(b"PLTE") > kinds.index(b"IDAT"):
            fail(f"{path.name}: indexed without one palette before the pixels")
        palette = [tuple(plte[0][i:i + 3]) for i in range(0, len(plte[0]), 3)]
    raw = zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT"))
    channels = 3 if ctype == 2 else 1
    stride = width * channels
    if len(raw) != height * (stride + 1):
        fail(f"{path.name}: {len(raw)} bytes of pixels for {width} x {height}")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, corner)) & 0xFF
            elif kind != 0:
                fail(f"{path.name}: filter {kind} in row {y}")
        rows.append(bytes(line))
        previous = line
    return width, height, ctype, palette, rows


def read_bmp(path):
    """Returns (width, height, colour table or None, function (x, y) -> (value, rgb))."""
    data = path.read_bytes()
    if data[:2] != b"BM":
        fail(f"{path.name}: no bitmap signature")
    (offset,) = struct.unpack("<I", data[10:14])
    width, height, _, bits, compression = struct.unpack("<iiHHI", data[18:34])
    (used,) = struct.unpack("<I", data[46:50])
    if compression != 0 or height <= 0:
        fail(f"{path.name}: compression {compression}, height {height}")
    table = None
    if bits <= 8:
        count = used or 1 << bits
        table = [tuple(data[54 + 4 * i:54 + 4 * i + 3][::-1]) for i in range(count)]
    row_bytes = (width * bits + 31) // 32 * 4

    def pixel(x, y):
        row = offset + row_bytes * (height - 1 - y)
        if bits <= 8:
            per = 8 // bits
            byte = data[row + x // per]
            value = (byte >> (8 - bits * (x % per + 1))) & ((1 << bits) - 1)
            return value, table[value]
        at = row + x * bits // 8
        return None, (data[at + 2], data[at + 1], data[at])

    return width, height, table, pixel


def compare(png_path, bmp_path):
    width, height, ctype, palette, rows = read_png(png_path)
    bwidth, bheight, table, pixel = read_bmp(bmp_path)
    if (width, height) != (bwidth, bheight):
        fail(f"{png_path.name}: {width} x {height}, the bitmap {bwidth} x {bheight}")
    if (ctype == 3) != (table is not None):
        fail(f"{png_path.name}: colour type {ctype} for a page {'with' if table else 'without'} a table")
    if table is not None and palette[:len(table)] != table:
        fail(f"{png_path.name}: the palette is not the page's colour table")
    colours = set()
    for y in range(height):
        for x in range(width):
            value, rgb = pixel(x, y)
            if ctype == 3:
                index = rows[y][x]
                if index != value:
                    fail(f"{png_path.name}: index {index} at ({x}, {y}), the bitmap has {value}")
                got = palette[index]
            else:
                got = tuple(rows[y][3 * x:3 * x + 3])
            if got != rgb:
                fail(f"{png_path.name}: {got} at ({x}, {y}), the bitmap has {rgb}")
            colours.add(rgb)
    # a page of one colour would prove little
    if len(colours) < 2:
        fail(f"{png_path.name}: only {len(colours)} colour(s)")
    print(f"{png_path.name}: {width} x {height}, colour type {ctype}, {len(colours)} colours, "
          f"identical to {bmp_path.name}")


def main():
    folder = pathlib.Path(sys.argv[1])
    stems = sys.argv[2:]
    if not stems:
        fail("no stems given")
    for stem in stems:
        for png, bmp in ((f"{stem}-0.png", f"{stem}-0.bmp"), (f"{stem}-1.PNG", f"{stem}-1.bmp")):
            if not (folder / png).is_file() or not (folder / bmp).is_file():
                fail(f"{png} or {bmp} missing in {folder}")
            compare(folder / png, folder / bmp)


main()
