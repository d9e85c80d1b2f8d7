"""Field helpers shared by the writers of the social, trade and event
messages (families.py) and their tests.

Server strings come in three shapes:
  name field     17 bytes: at most 16 bytes of text, zero bytes after it
  counted        a u8 (or u16) count n and n bytes, no zero byte (the
                 client adds it)
  zero-counted   a u8 (or u16) count of the bytes with their zero byte, then
                 the bytes and the zero byte: the client's own requests
Bitmaps number their bits from the most significant bit of the first byte.
"""

import struct

from .messages import encode_text

NAME_FIELD = 17
NAME_MAX = 16
DATE_SIZE = 16


def name17(text=""):
    """A 17-byte name field; a longer name is refused, not cut."""
    data = encode_text(text)
    if len(data) > NAME_MAX:
        raise ValueError("name %r has more than %d bytes" % (text, NAME_MAX))
    return data + b"\0" * (NAME_FIELD - len(data))


def name16(text=""):
    """A 16-byte name field (some notice sub-types)."""
    data = encode_text(text)
    if len(data) > 16:
        raise ValueError("name %r has more than 16 bytes" % text)
    return data + b"\0" * (16 - len(data))


def fixed(text, width):
    data = encode_text(text)
    if len(data) > width:
        raise ValueError("%r does not fit %d bytes" % (text, width))
    return data + b"\0" * (width - len(data))


def counted(text):
    """u8 n and the n bytes of the text, no zero byte."""
    data = encode_text(text)
    if len(data) > 0xFF:
        raise ValueError("text of %d bytes for a u8 count" % len(data))
    return struct.pack("<B", len(data)) + data


def counted16(text):
    """u16 n and the n bytes of the text, no zero byte."""
    data = encode_text(text)
    if len(data) > 0xFFFF:
        raise ValueError("text of %d bytes for a u16 count" % len(data))
    return struct.pack("<H", len(data)) + data


def zcounted(text):
    """u8 count of the bytes with their zero byte, the bytes, the zero byte."""
    data = encode_text(text) + b"\0"
    if len(data) > 0xFF:
        raise ValueError("text of %d bytes for a u8 count" % len(data))
    return struct.pack("<B", len(data)) + data


def zcounted16(text):
    data = encode_text(text) + b"\0"
    if len(data) > 0xFFFF:
        raise ValueError("text of %d bytes for a u16 count" % len(data))
    return struct.pack("<H", len(data)) + data


def date16(date=None):
    """Eight u16 words: year, month, day, hour, minute, second and two more;
    a list of up to eight numbers, 16 bytes as hex, or None for zeros."""
    if isinstance(date, (bytes, bytearray)):
        data = bytes(date)
    elif isinstance(date, str):
        data = bytes.fromhex(date)
    else:
        words = list(date or ()) + [0] * 8
        data = struct.pack("<8H", *[w & 0xFFFF for w in words[:8]])
    if len(data) != DATE_SIZE:
        raise ValueError("a date has 16 bytes")
    return data


def raw(value, n):
    """n bytes from hex or bytes (None: zeros); a wrong length is refused."""
    if value is None:
        return b"\0" * n
    data = bytes.fromhex(value) if isinstance(value, str) else bytes(value)
    if len(data) != n:
        raise ValueError("%d bytes where %d belong" % (len(data), n))
    return data


def bitmap(indexes, nbytes):
    out = bytearray(nbytes)
    for i in indexes:
        if not 0 <= i < nbytes * 8:
            raise ValueError("bit %d outside a %d-byte bitmap" % (i, nbytes))
        out[i // 8] |= 0x80 >> (i % 8)
    return bytes(out)


def split_value(value, cap):
    """How the client stores a whole u16 bonus: (up to cap, the rest above it)."""
    return (value, 0) if value <= cap else (cap, value - cap)


# Number kinds of the layouts.
NUMBERS = {"u8": "<B", "i8": "<b", "u16": "<H", "i16": "<h", "u32": "<I", "i32": "<i", "u64": "<Q",
           "i64": "<q", "f32": "<f"}


def pack_field(kind, value):
    """One field of a layout:
      "u8" ... "i64"   numbers (default 0)
      "name"           17-byte name field
      "name16"         16-byte name field
      "cstr" "cstr16"  counted text (u8 or u16 n, no zero byte)
      "zstr"           the text and one zero byte
      ("text", n)      n-byte text field
      ("bytes", n)     n raw bytes from hex (default zeros)
    """
    if kind in NUMBERS:
        value = 0 if value is None else value
        if kind.startswith("u") and value < 0:
            value &= (1 << (8 * struct.calcsize(NUMBERS[kind]))) - 1
        return struct.pack(NUMBERS[kind], value)
    if kind == "name":
        return name17(value or "")
    if kind == "name16":
        return name16(value or "")
    if kind == "cstr":
        return counted(value or "")
    if kind == "cstr16":
        return counted16(value or "")
    if kind == "zstr":
        return encode_text(value or "") + b"\0"
    if isinstance(kind, tuple) and kind[0] == "text":
        return fixed(value or "", kind[1])
    if isinstance(kind, tuple) and kind[0] == "bytes":
        return raw(value, kind[1])
    raise ValueError("unknown field kind %r" % (kind,))


def pack_layout(layout, values):
    """A body from a layout (a list of (name, kind)) and a dict of values; a
    value the layout does not name is refused so that a typo shows."""
    unknown = set(values) - {name for name, _ in layout}
    if unknown:
        raise ValueError("fields %s are not in the layout" % ", ".join(sorted(unknown)))
    return b"".join(pack_field(kind, values.get(name)) for name, kind in layout)
