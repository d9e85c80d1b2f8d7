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
F_EVENT = 0x2
F_COMMAND = 0x10
F_DEF_ID = 0x4000
F_GROUND_POS = 0x8000
F_NAME = 0x800
F_SERVER_ID = 0x20000000

# Update flags.
U_TICK = 0x01
U_RECORD_COUNT16 = 0x04
U_RECORD_BYTES16 = 0x08

# Event types.
EVENT_LEAVE = 16

NAME_MAX = 16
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


def unit_record(server_id, def_id=None, ground=None, event=None, command=None, name=None):
    """One unit update record. ground: (x, z) whole units; event: (type, a, b);
    command: the bytes of command_block; the server id is always sent as u32."""
    flags = F_SERVER_ID
    body = b""
    if def_id is not None:
        flags |= F_DEF_ID
        body += struct.pack("<H", def_id)
    if ground is not None:
        flags |= F_GROUND_POS
        body += struct.pack("<HH", int(ground[0]), int(ground[1]))
    if event is not None:
        flags |= F_EVENT
        body += struct.pack("<BII", event[0], event[1] & 0xFFFFFFFF, event[2] & 0xFFFFFFFF)
    if command is not None:
        flags |= F_COMMAND
        body += command
    if name is not None:
        data = messages.encode_text(name)
        if len(data) > NAME_MAX:
            raise ValueError("a unit name holds at most 16 bytes")
        flags |= F_NAME
        body += struct.pack("<B", len(data)) + data
    return struct.pack("<I", flags) + body + struct.pack("<I", server_id & 0xFFFFFFFF)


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


def world_update(block, tick=None, records=()):
    """A message 200 body: the flags, the player block, the tick and the records."""
    flags = 0
    head = b""
    if tick is not None:
        flags |= U_TICK
        head += struct.pack("<I", tick & 0xFFFFFFFF)
    area = b"".join(records)
    if records:
        if len(area) > 0xFFFF:
            raise ValueError("record area too large for one update")
        flags |= U_RECORD_COUNT16 | U_RECORD_BYTES16
        head += struct.pack("<HH", len(records), len(area))
    return struct.pack("<B", flags) + block + head + area
