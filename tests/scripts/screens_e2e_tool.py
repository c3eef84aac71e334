#!/usr/bin/env python3
"""Helpers of the window test of the menus: screenshots from an Xvfb frame buffer, picture
comparison and a look into the settings file. Standard library only.

  capture FRAMEBUFFER X Y W H OUT.png   crop the window out of Xvfb's XWD frame buffer
  compare A.png B.png MAX_SHARE         fail when more than MAX_SHARE of the pixels differ
  setting SETTINGS_FILE KEY             print one integer of the settings file
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _version, _fmt, _depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        raise SystemExit("unsupported frame buffer depth %d" % bits_per_pixel)
    start = header_size + 12 * ncolors
    order = "<" if byte_order == 0 else ">"

    def pixel(x, y):
        (value,) = struct.unpack_from(order + "I", data, start + y * bytes_per_line + 4 * x)
        return ((value >> 16) & 255, (value >> 8) & 255, value & 255)

    return width, height, pixel


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def read_png(path):
    """RGB rows of an 8-bit RGB or RGBA PNG without interlacing."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or color not in (2, 6):
        raise SystemExit("unsupported PNG %s" % path)
    channels = 3 if color == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(row[x * channels:x * channels + 3]) for x in range(width)])
        previous = row
    return width, height, rows


def capture(framebuffer, x, y, w, h, out):
    width, height, pixel = read_xwd(framebuffer)
    if x + w > width or y + h > height:
        raise SystemExit("window outside the screen")
    rows = []
    for row in range(y, y + h):
        line = bytearray()
        for col in range(x, x + w):
            line.extend(pixel(col, row))
        rows.append(line)
    write_png(out, w, h, rows)


def compare(a, b, max_share):
    wa, ha, ra = read_png(a)
    wb, hb, rb = read_png(b)
    if (wa, ha) != (wb, hb):
        raise SystemExit("%s and %s differ in size" % (a, b))
    differing = sum(
        1
        for y in range(ha)
        for p, q in zip(ra[y], rb[y])
        if max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > 24
    )
    share = differing / float(wa * ha)
    print("%s: %.2f%% of the pixels differ from %s" % (a, 100 * share, b))
    if share > max_share:
        raise SystemExit(1)


def setting(path, key):
    """The settings file is one keyed buffer: a record count, then typed records."""
    data = open(path, "rb").read()
    (count,) = struct.unpack(">I", data[:4])
    pos = 4
    for _ in range(count):
        kind = data[pos]
        (length,) = struct.unpack(">I", data[pos + 1:pos + 5])
        name = data[pos + 5:pos + 5 + length].decode("latin-1")
        pos += 5 + length
        if kind == 3:
            (value,) = struct.unpack(">i", data[pos:pos + 4])
            pos += 4
            if name == key:
                print(value)
                return
        elif kind == 0:
            pos += 1
        elif kind == 1:
            pos += 4
        elif kind == 2:
            (n,) = struct.unpack(">I", data[pos:pos + 4])
            pos += 4 + n
    raise SystemExit("no integer %s in %s" % (key, path))


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    if command == "capture":
        capture(args[0], *map(int, args[1:5]), args[5])
    elif command == "compare":
        compare(args[0], args[1], float(args[2]))
    elif command == "setting":
        setting(args[0], args[1])
    else:
        raise SystemExit(__doc__)
