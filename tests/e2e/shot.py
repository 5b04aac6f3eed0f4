"""A screenshot as three colour planes of one byte a pixel, row by row, so that
rows and regions compare as plain byte strings; PIL holds the picture and
writes it out as PNG.
"""

import re

from PIL import Image, ImageChops

_FULL = [255 if v == 255 else 0 for v in range(256)]  # 255 stays, all else is 0


class Shot:
    """One screenshot: width, height and the red, green and blue planes."""

    def __init__(self, image):
        self.image = image.convert("RGB")
        self.width, self.height = self.image.size
        self.red, self.green, self.blue = (p.tobytes() for p in self.image.split())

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
        return self.image.crop((x0, y0, x1, y1)).tobytes()

    def row_is(self, y, colour, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        n = x1 - x0
        i = y * self.width + x0
        r, g, b = colour
        return (self.red[i:i + n] == bytes([r]) * n and self.green[i:i + n] == bytes([g]) * n
                and self.blue[i:i + n] == bytes([b]) * n)

    def white_pixels(self, x0, y0, x1, y1):
        """(x, y) of every pure white pixel in the box [x0, x1) x [y0, y1)."""
        box = self.image.crop((x0, y0, x1, y1))
        r, g, b = (p.point(_FULL) for p in box.split())
        white = ImageChops.darker(ImageChops.darker(r, g), b).tobytes()
        width = x1 - x0
        return [(x0 + m.start() % width, y0 + m.start() // width)
                for m in re.finditer(b"\xff", white)]

    def save_png(self, path):
        self.image.save(path, "PNG")


def from_x_image(reply, width, height, byte_order_lsb, masks):
    """A Shot from a GetImage reply of a 24-bit TrueColor screen whose pixels
    take 32 bits, as Xvfb's at depth 24 do."""
    if masks != (0xFF0000, 0xFF00, 0xFF) or len(reply.data) != 4 * width * height:
        raise ValueError("unsupported screen format: masks %s, %d bytes for %dx%d"
                         % ([hex(m) for m in masks], len(reply.data), width, height))
    mode = "BGRX" if byte_order_lsb else "XRGB"
    return Shot(Image.frombytes("RGB", (width, height), reply.data, "raw", mode))
