"""Screenshots as xwd writes them, read into three colour planes, and PNG output.

Only the standard library: the dumps are 24-bit TrueColor images with 8-bit
channels, which is what Xvfb at depth 24 gives. Each plane holds one byte per
pixel, row by row, so rows and regions compare as plain byte strings.
"""

import re
import struct
import zlib

_HEADER_FIELDS = (
    "header_size file_version pixmap_format pixmap_depth pixmap_width pixmap_height "
    "xoffset byte_order bitmap_unit bitmap_bit_order bitmap_pad bits_per_pixel "
    "bytes_per_line visual_class red_mask green_mask blue_mask bits_per_rgb "
    "colormap_entries ncolors window_width window_height window_x window_y "
    "window_bdrwidth"
).split()

_ZPIXMAP = 2
_FULL = bytes(1 if i == 255 else 0 for i in range(256))  # 255 -> 1, all else -> 0


class Shot:
    """One screenshot: width, height and the red, green and blue planes."""

    def __init__(self, width, height, red, green, blue):
        self.width, self.height = width, height
        self.red, self.green, self.blue = red, green, blue

    def pixel(self, x, y):
        i = y * self.width + x
        return (self.red[i], self.green[i], self.blue[i])

    def row(self, y, x0=0, x1=None):
        """The pixels of row y from x0 up to x1 (exclusive) as (r, g, b) tuples."""
        x1 = self.width if x1 is None else x1
        i, j = y * self.width + x0, y * self.width + x1
        return list(zip(self.red[i:j], self.green[i:j], self.blue[i:j]))

    def region_bytes(self, x0, y0, x1, y1):
        """Every pixel of the box [x0, x1) x [y0, y1), for exact comparison."""
        parts = []
        for y in range(y0, y1):
            i, j = y * self.width + x0, y * self.width + x1
            parts += (self.red[i:j], self.green[i:j], self.blue[i:j])
        return b"".join(parts)

    def row_is(self, y, colour, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        n = x1 - x0
        i = y * self.width + x0
        r, g, b = colour
        return (self.red[i:i + n] == bytes([r]) * n and self.green[i:i + n] == bytes([g]) * n
                and self.blue[i:i + n] == bytes([b]) * n)

    def white_pixels(self, x0, y0, x1, y1):
        """(x, y) of every pure white pixel in the box [x0, x1) x [y0, y1)."""
        n = self.width * self.height
        # One byte per pixel, 1 where the channel is 255; the three planes are
        # combined with one big-integer AND instead of a Python loop.
        masks = [int.from_bytes(p.translate(_FULL), "big")
                 for p in (self.red, self.green, self.blue)]
        both = (masks[0] & masks[1] & masks[2]).to_bytes(n, "big")
        found = []
        for m in re.finditer(b"\x01", both):
            y, x = divmod(m.start(), self.width)
            if x0 <= x < x1 and y0 <= y < y1:
                found.append((x, y))
        return found

    def save_png(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)  # filter type: none
            i, j = y * self.width, (y + 1) * self.width
            line = bytearray(3 * self.width)
            line[0::3], line[1::3], line[2::3] = self.red[i:j], self.green[i:j], self.blue[i:j]
            raw += line

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        ihdr = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
                    + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def _channel_byte(mask, bytes_per_pixel, lsb_first):
    """Which byte of a pixel holds the channel with this mask."""
    for shift in range(0, 8 * bytes_per_pixel, 8):
        if mask == 0xFF << shift:
            k = shift // 8
            return k if lsb_first else bytes_per_pixel - 1 - k
    raise ValueError("unsupported channel mask %#x" % mask)


def parse(data):
    """A Shot from the bytes of an xwd dump (xwd -root)."""
    if len(data) < 100:
        raise ValueError("xwd dump too short: %d bytes" % len(data))
    h = dict(zip(_HEADER_FIELDS, struct.unpack(">25I", data[:100])))
    if h["file_version"] != 7 or h["pixmap_format"] != _ZPIXMAP:
        raise ValueError("unsupported xwd dump: %r" % h)
    bpp = h["bits_per_pixel"]
    if bpp not in (24, 32):
        raise ValueError("unsupported bits per pixel: %d" % bpp)
    width, height, stride = h["pixmap_width"], h["pixmap_height"], h["bytes_per_line"]
    start = h["header_size"] + 12 * h["ncolors"]
    pixels = data[start:start + stride * height]
    if len(pixels) < stride * height:
        raise ValueError("xwd dump truncated")
    size = bpp // 8
    lsb = h["byte_order"] == 0
    offsets = [_channel_byte(h[m], size, lsb) for m in ("red_mask", "green_mask", "blue_mask")]
    if stride != width * size:
        pixels = b"".join(pixels[y * stride:y * stride + width * size] for y in range(height))
    red, green, blue = (pixels[o::size] for o in offsets)
    return Shot(width, height, red, green, blue)
