"""A Wayland client's own log (WAYLAND_DEBUG=client) read as events: the
requests the program sent and the events it received, each with its time.
The e2e test of the commits and the benchmark of the frames read it alike."""

import re

# libwayland 1.21 (Debian 12) writes an object as wl_surface@18, 1.23
# (Debian 13) as wl_surface#18.
LINE = re.compile(r"^\[ *([\d.]+)\] +(?:\{[^}]*\} +)?(->)? *(\w+)[@#](\d+)\.(\w+)\((.*)\)$")
NEW_ID = re.compile(r"new id \w+[@#](\d+)")


def events(log):
    """(ms, sent, interface, id, name, args) for each line of the log."""
    out = []
    for line in log.splitlines():
        m = LINE.search(line)
        if m:
            t, sent, iface, obj, name, args = m.groups()
            out.append((float(t), bool(sent), iface, obj, name, args))
    return out


def window_surface(events):
    """The window's surface: the one that asks for the most frame callbacks,
    or None when none does."""
    frames = [obj for _, sent, iface, obj, name, _ in events
              if sent and iface == "wl_surface" and name == "frame"]
    return max(set(frames), key=frames.count) if frames else None


def new_id(args):
    """The id of the object that a request makes, from its arguments."""
    return NEW_ID.search(args).group(1)
