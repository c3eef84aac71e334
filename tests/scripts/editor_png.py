#!/usr/bin/env python3
"""Small picture helpers for the editor's window test (standard library only).

  size FILE.png            prints "width height"
  pixel FILE.png X Y       prints "r g b a"
  shot FB X Y W H OUT.png  cuts a rectangle out of an Xvfb frame buffer file (XWD) into a PNG
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(path + ": not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise SystemExit(path + ": only 8-bit RGB or RGBA")
        elif name == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind_of_filter, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                row[i] = (row[i] + left) & 255
            elif kind_of_filter == 2:
                row[i] = (row[i] + up) & 255
            elif kind_of_filter == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                row[i] = (row[i] + guess) & 255
        rows.append(row)
        previous = row
    pixels = [[tuple(r[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
               for x in range(width)] for r in rows]
    return width, height, pixels


def write_png(path, width, height, rgb_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgb_rows)

    def chunk(name, body):
        return struct.pack(">I", len(body)) + name + body + struct.pack(">I", zlib.crc32(name + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def shot(fb, x, y, w, h, out):
    data = open(fb, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, bits, line, ncolors = header[0], header[11], header[12], header[19]
    if bits != 32:
        raise SystemExit("only 32-bit frame buffers")
    base = header_size + ncolors * 12
    rows = []
    for row in range(y, y + h):
        start = base + row * line + x * 4
        pixels = data[start:start + w * 4]
        rows.append(b"".join(bytes((pixels[i + 2], pixels[i + 1], pixels[i])) for i in range(0, len(pixels), 4)))
    write_png(out, w, h, rows)


def main(args):
    if args[0] == "size":
        width, height, _ = read_png(args[1])
        print(width, height)
    elif args[0] == "pixel":
        _, _, pixels = read_png(args[1])
        print(*pixels[int(args[3])][int(args[2])])
    elif args[0] == "shot":
        shot(args[1], *map(int, args[2:6]), args[6])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
