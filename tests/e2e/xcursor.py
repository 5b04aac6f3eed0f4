"""The pointer image that an X server shows right now, through the XFIXES
extension (python3-xlib's Xlib.ext.xfixes): no X tool prints it.
"""


class CursorImage:
    def __init__(self, width, height, xhot, yhot, serial, argb):
        self.width, self.height = width, height
        self.xhot, self.yhot = xhot, yhot
        self.serial = serial
        self.argb = tuple(argb)  # width * height ARGB values, row by row

    def opaque(self):
        """(x, y) of every pixel of the image that is not fully transparent."""
        return {(i % self.width, i // self.width)
                for i, v in enumerate(self.argb) if v >> 24}

    def same_picture(self, other):
        return ((self.width, self.height, self.xhot, self.yhot, self.argb)
                == (other.width, other.height, other.xhot, other.yhot, other.argb))

    def describe(self):
        return "%dx%d image, hot spot (%d, %d), %d opaque pixels" % (
            self.width, self.height, self.xhot, self.yhot, len(self.opaque()))


def current_cursor(x):
    """The CursorImage that the server of the connection x shows at this moment."""
    if not x.has_extension("XFIXES"):
        raise OSError("the X server has no XFIXES extension")
    # The server answers XFIXES requests only once the client has told it
    # which version it speaks.
    x.xfixes_query_version()
    c = x.xfixes_get_cursor_image(None)
    return CursorImage(c.width, c.height, c.xhot, c.yhot, c.cursor_serial, c.cursor_image)
