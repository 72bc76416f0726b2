"""PNG pictures in and out: 8 bits a channel, RGB or RGBA, no interlacing.

Written with no row filters and zlib level 9, so the same pixels always give the same bytes.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
_COLOR_TYPES = {3: 2, 4: 6}  # channels -> PNG colour type


def _chunk(tag, body):
    return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)


def encode(width, height, rows, channels=3):
    """The PNG file of `height` `rows`, each `width` pixels of `channels` bytes (3 RGB, 4 RGBA)."""
    if channels not in _COLOR_TYPES:
        raise ValueError("a PNG row here has 3 or 4 channels, not %r" % channels)
    if len(rows) != height or any(len(r) != width * channels for r in rows):
        raise ValueError("%d rows of %d bytes expected" % (height, width * channels))
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, _COLOR_TYPES[channels], 0, 0, 0)
    return SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b"")


def _unfilter(kind, line, prev, bpp):
    for x in range(len(line)):
        a = line[x - bpp] if x >= bpp else 0
        b = prev[x]
        c = prev[x - bpp] if x >= bpp else 0
        if kind == 1:
            line[x] = (line[x] + a) & 255
        elif kind == 2:
            line[x] = (line[x] + b) & 255
        elif kind == 3:
            line[x] = (line[x] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255


def decode(path):
    """(width, height, channels, rows) of an 8-bit RGB or RGBA PNG such as the game's screenshots."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise ValueError("%s: not a PNG file" % path)
    pos, idat, width, height, kind = len(SIGNATURE), b"", 0, 0, None
    while pos < len(data):
        n, = struct.unpack(">I", data[pos:pos + 4])
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body[:13])
            if depth != 8 or kind not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB or RGBA without interlacing is read here" % path)
        elif tag == b"IDAT":
            idat += body
    if kind is None:
        raise ValueError("%s: no IHDR chunk" % path)
    raw = zlib.decompress(idat)
    channels = 4 if kind == 6 else 3
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        line = bytearray(raw[i + 1:i + 1 + stride])
        _unfilter(raw[i], line, prev, channels)
        i += 1 + stride
        rows.append(line)
        prev = line
    return width, height, channels, rows
