"""The world update (message 200): its unit update records, the command
block inside them and the player block, written field by field in wire
order, little-endian.

A record's flag word F is made from the fields it is given; only the
fields the test server uses are offered. The player block offers the
sections the zone needs, written in the block's reading order whatever
order they are given in.
"""

import struct

from . import messages

# Record flags.
F_NO_RIDER = 0x1
F_EVENT = 0x2
F_MOUNT = 0x4
F_COMMAND = 0x10
F_BYTE_A = 0x20
F_BYTE_B = 0x40
F_VALUE_PAIR = 0x200
F_NAME = 0x800
F_VALUE_C = 0x1000
F_EXTRA = 0x2000
F_DEF_ID = 0x4000
F_GROUND_POS = 0x8000
F_RIDER = 0x10000
F_POS_WORD = 0x20000
F_APPEAR = (0x40000, 0x80000, 0x100000, 0x80000000)   # sets 1 to 4
F_VALUE_D = 0x200000
F_GUILD = 0x400000
F_VALUE_E = 0x800000
F_TITLE = 0x1000000
F_DISPLAY_WORD = 0x2000000
F_BYTE_F = 0x4000000
F_NO_VALUE_D = 0x8000000
F_NO_MOUNT = 0x10000000
F_SERVER_ID = 0x20000000
F_SERVER_ID16 = 0x40000000

# Update flags.
U_TICK = 0x01
U_RECORD_COUNT8 = 0x02
U_RECORD_COUNT16 = 0x04
U_RECORD_BYTES16 = 0x08
U_RECORD_BYTES32 = 0x10
U_GROUND = 0x20
U_APPEAR = 0x40
U_CHAT = 0x80

BODY_SLOTS = 11
EQUIP_SLOTS = 23

# Event types.
EVENT_LEAVE = 16

NAME_MAX = 16
TITLE_MAX = 40
NO_TRIANGLE = 0xFFFFFFFF

# The protocol version the player block opens with, by edition.
PROTOCOL_VERSIONS = {0: 1724, 1: 1020, 2: 1015, 3: 1011, 4: 1016}


def command_block(tick, code, param1=0, param2=0, param3=0, x=0.0, y=0.0, z=0.0):
    """A unit command as a record carries it: tick, code, then the parameters
    and the point that the code's group (code / 1000) carries."""
    group = code // 1000
    out = struct.pack("<IH", tick & 0xFFFFFFFF, code)
    if 3 <= group <= 12:
        out += struct.pack("<I", param1 & 0xFFFFFFFF)
    if group == 4 or 7 <= group <= 12:
        out += struct.pack("<I", param2 & 0xFFFFFFFF)
    if group in (8, 9, 11, 12):
        out += struct.pack("<I", param3 & 0xFFFFFFFF)
    if group in (2, 3, 10, 11):
        out += struct.pack("<ff", x, z)
    elif group == 12:
        out += struct.pack("<fff", x, y, z)
    return out


def _text(text, limit):
    """A text as the server sends it: its bytes; limit None lets a test send
    more than the field holds."""
    data = text if isinstance(text, bytes) else messages.encode_text(text)
    if limit is not None and len(data) > limit:
        raise ValueError("a text of %d bytes does not fit its field of %d" % (len(data), limit))
    return data


def _link(link):
    """A rider or mount link (code index, server id): the index byte, bit 7
    set when the id is sent as u32, else the id as u16."""
    code, server_id = link
    if server_id > 0xFFFF:
        return struct.pack("<BI", (code & 0x7F) | 0x80, server_id & 0xFFFFFFFF)
    return struct.pack("<BH", code & 0x7F, server_id)


def _slot_pairs(pairs, wide):
    """k, then k (slot, value) pairs; in the wide sets a value above 255 is
    sent as u16 with the slot byte's bit 7 set."""
    out = struct.pack("<B", len(pairs))
    for slot, value in pairs:
        if wide and value > 0xFF:
            out += struct.pack("<BH", (slot & 0x7F) | 0x80, value)
        else:
            out += struct.pack("<BB", slot, value)
    return out


def unit_record(server_id, def_id=None, ground=None, event=None, command=None, name=None,
                value_pair=None, rider=None, mount=None, display_word=None, extra=None, byte_a=None,
                byte_b=None, value_c=None, appear=(None, None, None, None), value_d=None, guild=None,
                value_e=None, title=None, byte_f=None, pos_word=None, flags=0, server_id16=False,
                long_texts=False):
    """One unit update record, its fields in wire order. ground: (x, z) whole
    units; event: (type, a, b); command: the bytes of command_block;
    value_pair: the compact bytes of value_pair; rider, mount: (code index,
    server id); extra: the extra block's bytes; appear: four sets, each
    None or (body pairs, equipment pairs); guild: (byte, name, second name
    or None); flags: bits that carry no field (F_NO_RIDER, F_NO_MOUNT,
    F_NO_VALUE_D, ...). The server id goes as u32 unless server_id16 (or
    None: neither bit). long_texts lets names and titles exceed their
    fields, as a faulty server could send them."""
    limit_name = None if long_texts else NAME_MAX
    limit_title = None if long_texts else TITLE_MAX
    body = b""
    if def_id is not None:
        flags |= F_DEF_ID
        body += struct.pack("<H", def_id)
    if ground is not None:
        flags |= F_GROUND_POS
        body += struct.pack("<HH", int(ground[0]), int(ground[1]))
    if pos_word is not None:
        flags |= F_POS_WORD
        body += struct.pack("<H", pos_word)
    if event is not None:
        flags |= F_EVENT
        body += struct.pack("<BII", event[0], event[1] & 0xFFFFFFFF, event[2] & 0xFFFFFFFF)
    if value_pair is not None:
        flags |= F_VALUE_PAIR
        body += value_pair
    if rider is not None:
        flags |= F_RIDER
        body += _link(rider)
    if mount is not None:
        flags |= F_MOUNT
        body += _link(mount)
    if display_word is not None:
        flags |= F_DISPLAY_WORD
        body += struct.pack("<H", display_word)
    if extra is not None:
        flags |= F_EXTRA
        body += struct.pack("<H", len(extra)) + extra
    if command is not None:
        flags |= F_COMMAND
        body += command
    if byte_a is not None:
        flags |= F_BYTE_A
        body += struct.pack("<B", byte_a)
    if byte_b is not None:
        flags |= F_BYTE_B
        body += struct.pack("<B", byte_b)
    if name is not None:
        data = _text(name, limit_name)
        flags |= F_NAME
        body += struct.pack("<B", len(data)) + data
    if value_c is not None:
        flags |= F_VALUE_C
        body += struct.pack("<I", value_c & 0xFFFFFFFF)
    for index in (0, 1, 2, 3):
        sets = appear[index]
        if sets is None:
            continue
        flags |= F_APPEAR[index]
        wide = index < 2
        body += _slot_pairs(sets[0], wide) + _slot_pairs(sets[1], wide)
    if value_d is not None:
        flags |= F_VALUE_D
        body += struct.pack("<I", value_d & 0xFFFFFFFF)
    if guild is not None:
        byte, first, second = guild
        first = _text(first, limit_name)
        m = len(first) | (0x80 if second is not None else 0)
        body += struct.pack("<BB", byte, m) + first
        if second is not None:
            second = _text(second, limit_name)
            body += struct.pack("<B", len(second)) + second
        flags |= F_GUILD
    if value_e is not None:
        flags |= F_VALUE_E
        body += struct.pack("<H", value_e)
    if title is not None:
        data = _text(title, limit_title)
        flags |= F_TITLE
        body += struct.pack("<B", len(data)) + data
    if byte_f is not None:
        flags |= F_BYTE_F
        body += struct.pack("<B", byte_f)
    if server_id is not None:
        if server_id16:
            flags |= F_SERVER_ID16
            body += struct.pack("<H", server_id)
        else:
            flags |= F_SERVER_ID
            body += struct.pack("<I", server_id & 0xFFFFFFFF)
    return struct.pack("<I", flags & 0xFFFFFFFF) + body


def _big_endian(value, n):
    return (value & ((1 << (8 * n)) - 1)).to_bytes(n, "big")


def _long_form(value):
    """The four- or five-byte form: a byte with bit 7 telling whether four
    more bytes follow (five in all) or three (four in all)."""
    if value < (1 << 31):
        return _big_endian(value, 4)
    if value >= (1 << 39):
        raise ValueError("a value pair holds at most 39 bits")
    return bytes([0x80 | (value >> 32)]) + _big_endian(value, 4)


_FIRST_FORMS = ((1, 0x00), (2, 0x20), (3, 0x40))
_SECOND_FORMS = ((1, 0x0), (2, 0x4), (3, 0x8))


def value_pair(first, second=None):
    """The compact value pair: one signed value (kind 2) or two (kind 29),
    each in the shortest form that holds it. A zero first value of a pair
    is sent in the one-byte form, which the reader skips."""
    h = 0
    out = b""
    magnitude = abs(first)
    if first < 0:
        h |= 0x10
    if second is None:
        for n, form in _FIRST_FORMS:
            if magnitude < (1 << (8 * n)):
                return bytes([h | form]) + _big_endian(magnitude, n)
        return bytes([h | 0x60]) + _long_form(magnitude)
    h |= 0x80
    if magnitude == 0:
        out += b"\x00"
    else:
        for n, form in _FIRST_FORMS[1:]:
            if magnitude < (1 << (8 * n)):
                h |= form
                out += _big_endian(magnitude, n)
                break
        else:
            h |= 0x60
            out += _long_form(magnitude)
    if second == first:
        return bytes([h | 0x01]) + out
    if second < 0:
        h |= 0x02
    m2 = abs(second)
    for n, form in _SECOND_FORMS:
        if m2 < (1 << (8 * n)):
            return bytes([h | form]) + out + _big_endian(m2, n)
    return bytes([h | 0xC]) + out + _long_form(m2)


def appearance_entry(record_index, body=(), equip=()):
    """A 70-byte appearance entry: the index of a record of the same update,
    11 body-slot and 23 equipment-slot definition ids (missing ones 0)."""
    body = list(body) + [0] * (BODY_SLOTS - len(body))
    equip = list(equip) + [0] * (EQUIP_SLOTS - len(equip))
    return struct.pack("<H11H23H", record_index, *body, *equip)


def ground_entry(server_id, def_id, x, z, triangle, value1=0, value2=0):
    """A 24-byte ground-object entry."""
    return struct.pack("<IHffhII", server_id & 0xFFFFFFFF, def_id, x, z, triangle, value1 & 0xFFFFFFFF,
                       value2 & 0xFFFFFFFF)


def chat_line(name, text, flag=0):
    """One chat line: name and text with their terminating zeros, counts
    in front; the name count's bit 7 carries the flag."""
    name = _text(name, None) + b"\0"
    text = _text(text, None) + b"\0"
    if len(name) > 0x7F or len(text) > 0xFF:
        raise ValueError("chat line too long")
    return struct.pack("<B", len(name) | (0x80 if flag else 0)) + name + struct.pack("<B", len(text)) + text


def leave_record(server_id):
    """The record that takes a unit out of the world (event 16 naming it)."""
    return unit_record(server_id, event=(EVENT_LEAVE, server_id, 0))


# Player block sections, in reading order: (flag word index 0 A / 1 B / 2 C, bit).
_SECTIONS = [
    ("level", 0, 0x2000000),
    ("max_hp", 0, 0x8000),
    ("hp", 0, 0x4000),
    ("unit_hps", 2, 0x2),
    ("destination", 2, 0x10),
    ("unit_destinations", 2, None),   # C 0x20, 0x40, 0x80: one unit each
]
UNIT_DESTINATION_BITS = (0x20, 0x40, 0x80)
UNIT_HP_SLOTS = 3


def player_block(version=None, player_id=None, level=None, max_hp=None, hp=None, unit_hps=(),
                 destination=None, unit_destinations=()):
    """The player block with its length word. version and player_id go
    together (flags A bit 0x1, needed only where the block names the
    player's unit); unit_hps: up to three (server id, HP) pairs;
    destination: (x, z); unit_destinations: up to three (server id, x, z)."""
    if len(unit_hps) > UNIT_HP_SLOTS or len(unit_destinations) > len(UNIT_DESTINATION_BITS):
        raise ValueError("a player block names at most three units per section")
    words = [0, 0, 0]
    sections = b""
    if version is not None:
        words[0] |= 0x1
        sections += struct.pack("<II", version, player_id & 0xFFFFFFFF)
    values = {"level": level, "max_hp": max_hp, "hp": hp, "unit_hps": unit_hps or None,
              "destination": destination, "unit_destinations": unit_destinations or None}
    for name, word, bit in _SECTIONS:
        value = values[name]
        if value is None:
            continue
        if name in ("level", "max_hp", "hp"):
            sections += struct.pack("<H", value)
        elif name == "unit_hps":
            # Selector: a 2-bit kind per slot from bit 7 down; kind 2 is a
            # u32 unit id and a u32 value.
            selector = 0
            for i in range(len(value)):
                selector |= 2 << (6 - 2 * i)
            sections += struct.pack("<B", selector)
            for unit_id, unit_hp in value:
                sections += struct.pack("<II", unit_id & 0xFFFFFFFF, max(0, unit_hp) & 0xFFFFFFFF)
        elif name == "destination":
            sections += struct.pack("<HH", int(value[0]), int(value[1]))
        else:
            for i, (unit_id, x, z) in enumerate(value):
                words[2] |= UNIT_DESTINATION_BITS[i]
                sections += struct.pack("<IHH", unit_id & 0xFFFFFFFF, int(x), int(z))
        if bit is not None:
            words[word] |= bit
    if words == [0, 0, 0]:
        return struct.pack("<H", 2)       # no block: the client puts an empty one in its place
    block = struct.pack("<III", *words) + sections
    return struct.pack("<H", 2 + len(block)) + block


def world_update(block, tick=None, records=(), ground=(), appear=(), chat=(), count8=False, bytes32=False,
                 record_count=None, record_bytes=None, chat_count=None):
    """A message 200 body: the flags, the player block, the header fields in
    their order, then the record area, the appearance entries, the ground
    entries and the chat area. count8 and bytes32 pick the other widths;
    record_count, record_bytes and chat_count override the true counts, as
    a faulty server could send them."""
    flags = 0
    head = b""
    if tick is not None:
        flags |= U_TICK
        head += struct.pack("<I", tick & 0xFFFFFFFF)
    area = b"".join(records)
    count = len(records) if record_count is None else record_count
    size = len(area) if record_bytes is None else record_bytes
    if records or record_count:
        if count8:
            flags |= U_RECORD_COUNT8
            head += struct.pack("<B", count)
        else:
            flags |= U_RECORD_COUNT16
            head += struct.pack("<H", count)
        if bytes32:
            flags |= U_RECORD_BYTES32
            head += struct.pack("<I", size)
        else:
            if size > 0xFFFF:
                raise ValueError("record area too large for one update")
            flags |= U_RECORD_BYTES16
            head += struct.pack("<H", size)
    if ground:
        flags |= U_GROUND
        head += struct.pack("<H", len(ground))
    if appear:
        flags |= U_APPEAR
        head += struct.pack("<H", len(appear))
    chat_area = b"".join(chat)
    if chat:
        flags |= U_CHAT
        head += struct.pack("<HH", len(chat) if chat_count is None else chat_count, len(chat_area))
    return (struct.pack("<B", flags) + block + head + area + b"".join(appear) + b"".join(ground) + chat_area)
