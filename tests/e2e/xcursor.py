"""The pointer image that an X server shows right now, via the XFIXES extension.

No X tool prints it, so this speaks just enough of the X11 protocol over the
server's local socket: connection set-up, QueryExtension, XFixesQueryVersion
and XFixesGetCursorImage. It needs a server that asks for no authorisation,
as an Xvfb started without -auth does.
"""

import socket
import struct

_QUERY_EXTENSION = 98
_XFIXES_QUERY_VERSION = 0
_XFIXES_GET_CURSOR_IMAGE = 4


class CursorImage:
    def __init__(self, width, height, xhot, yhot, serial, argb):
        self.width, self.height = width, height
        self.xhot, self.yhot = xhot, yhot
        self.serial = serial
        self.argb = argb  # width * height ARGB values, row by row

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


class _Connection:
    def __init__(self, display_number, timeout):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect("/tmp/.X11-unix/X%d" % display_number)
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        status, reason_len, _, _, extra = struct.unpack("<BBHHH", self._read(8))
        body = self._read(4 * extra)
        if status != 1:
            raise OSError("X server refused the connection: %r" % body[:reason_len])

    def close(self):
        self.sock.close()

    def _read(self, n):
        chunks = []
        while n:
            part = self.sock.recv(n)
            if not part:
                raise OSError("X server closed the connection")
            chunks.append(part)
            n -= len(part)
        return b"".join(chunks)

    def request(self, data):
        """Sends one request and returns the 32-byte reply head and its extra data."""
        self.sock.sendall(data)
        while True:
            head = self._read(32)
            kind = head[0]
            if kind == 0:
                raise OSError("X error %d for request %d" % (head[1], head[10]))
            if kind == 1:
                extra = struct.unpack_from("<I", head, 4)[0]
                return head, self._read(4 * extra)
            # Anything else is an event, which this client never asked for.


def current_cursor(display_number, timeout=5.0):
    """The CursorImage that the server shows at this moment."""
    c = _Connection(display_number, timeout)
    try:
        name = b"XFIXES"
        pad = (-len(name)) % 4
        head, _ = c.request(struct.pack("<BxHHxx", _QUERY_EXTENSION, 2 + (len(name) + pad) // 4,
                                        len(name)) + name + b"\0" * pad)
        present, opcode = head[8], head[9]
        if not present:
            raise OSError("the X server has no XFIXES extension")
        c.request(struct.pack("<BBHII", opcode, _XFIXES_QUERY_VERSION, 3, 4, 0))
        head, data = c.request(struct.pack("<BBH", opcode, _XFIXES_GET_CURSOR_IMAGE, 1))
        _, _, width, height, xhot, yhot, serial = struct.unpack_from("<hhHHHHI", head, 8)
        argb = struct.unpack_from("<%dI" % (width * height), data)
        return CursorImage(width, height, xhot, yhot, serial, argb)
    finally:
        c.close()
