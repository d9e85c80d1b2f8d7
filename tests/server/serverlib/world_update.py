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
    ("max_mp", 0, 0x20000),
    ("hp", 0, 0x4000),
    ("mp", 0, 0x10000),
    ("party", 0, 0x8000000),
    ("unit_hps", 2, 0x2),
    ("destination", 2, 0x10),
    ("unit_destinations", 2, None),   # C 0x20, 0x40, 0x80: one unit each
]
UNIT_DESTINATION_BITS = (0x20, 0x40, 0x80)
UNIT_HP_SLOTS = 3


# The sections before the first named one that a zone's entering update
# may carry: (number, flag word, bit).
_BAG_SECTIONS = {"money": (4, 0, 0x1000), "main_bag": (5, 0, 0x2), "second_bag": (6, 1, 0x20000000),
                 "warehouse_pages": (18, 0, 0x4), "warehouse_money": (19, 0, 0x4000000)}
# Section 63: the player record's value P, which the client reads as the
# warehouse's protection time (0: no password).
PROTECTION_SECTION = (63, 1, 0x8000000)
# Section 48: status word 2 and its values.
STATUS2_SECTION = (48, 1, 0x80000)
# Status word 2's bit of the fishing command's two parameters (u16 each).
STATUS2_FISHING = 0x20000
# Section 45: the used durability of the player's worn items, by worn slot
# (the 11 body slots, then the 23 equipment slots).
WORN_DURABILITY_SECTION = (45, 1, 0x4)
# Section 62: the automatic pick-up options (word, value 1, value 2).
PICKUP_SECTION = (62, 1, 0x40000)
# Sections 12 to 16: the five stats (flags A); 17: the free stat points.
STAT_SECTION_BITS = (0x20, 0x40, 0x80, 0x100, 0x200)
STAT_POINTS_SECTION = (17, 0, 0x400)


# Section 20: the summoned-creature records of the equipment slots.
WORN_CREATURE_SECTION = (20, 0, 0x40000)


def worn_creature_section(creatures):
    """Section 20 from {equipment slot: creature}: a 3-byte slot mask, then
    per marked slot the creature's unit id, HP and MP (i32), its experience
    (u64 as two words), its level (u16) and its server id while summoned
    (u32; 0 when it is not)."""
    slots = sorted(int(s) for s in creatures)
    if any(not 0 <= s < EQUIP_SLOTS for s in slots):
        raise ValueError("a creature outside the equipment slots: %r" % slots)
    body = slot_mask(slots, 3)
    for slot in slots:
        c = creatures[slot] if slot in creatures else creatures[str(slot)]
        exp = int(c.get("experience", 0)) & 0xFFFFFFFFFFFFFFFF
        body += struct.pack("<iiiIIHI", int(c["id"]), int(c.get("hp", 0)), int(c.get("mp", 0)), exp & 0xFFFFFFFF,
                            exp >> 32, int(c.get("level", 1)) & 0xFFFF, int(c.get("server_id", 0)) & 0xFFFFFFFF)
    return body


def party_section(members):
    """Section 37: the party members' status, each (level, x, y, HP, max HP,
    MP, max MP) in 22 bytes, no markers and no party quest."""
    body = struct.pack("<B", len(members))
    for level, x, y, hp, max_hp, mp, max_mp in members:
        body += struct.pack("<HiiiiHH", level, x, y, hp, max_hp, mp, max_mp)
    return body + struct.pack("<Bh", 0, 0)


def fishing_status_block(phase, flag, pull):
    """Status word 2 with only its fishing bit: the fishing command's first
    parameter (the phase byte and the flag byte above it) and its second
    (the fish's pull)."""
    return struct.pack("<IHH", STATUS2_FISHING, (phase & 0xFF) | (flag & 0xFF) << 8, pull & 0xFFFF)


# The sections player_block writes itself between the party and the units' HPs.
_OWN_LATER_SECTIONS = (45, 48, 62, 63)


def _later_sections(later, first, end, words):
    """The bytes of the later sections numbered first to end - 1, in reading
    order, their bits set in words."""
    if not later:
        return b""
    if any(not 38 <= int(n) <= 67 or int(n) in _OWN_LATER_SECTIONS for n in later):
        raise ValueError("later sections lie in 38 to 67 and are none of %r: %r" % (_OWN_LATER_SECTIONS, sorted(later)))
    out = b""
    for number, word, bit in PLAYER_BLOCK_SECTIONS:
        if first <= number < end and number in later:
            out += later[number]
            words[word] |= bit
    return out


def player_block(version=None, player_id=None, level=None, max_hp=None, hp=None, max_mp=None, mp=None, unit_hps=(),
                 destination=None, unit_destinations=(), money=None, main_bag=None, second_bag=None,
                 warehouse_pages=None, warehouse_money=None, protection_time=None, party=None, pickup=None,
                 stats=None, stat_points=None, status2=None, worn_durability=None, worn_creatures=None,
                 later=None):
    """The player block with its length word. version and player_id go
    together (flags A bit 0x1, needed only where the block names the
    player's unit); level, max_hp, max_mp, hp, mp: u16 each (sections 3,
    28, 30, 32 and 35); unit_hps: up to three (server id, HP) pairs;
    destination: (x, z); unit_destinations: up to three (server id, x, z);
    money: the player's money (u64, section 4); main_bag and second_bag:
    the bags' cell record lists as bags.write_cell_record_list writes them
    (sections 5 and 6); warehouse_pages: the nine pages' record lists one
    after the other (section 18); warehouse_money: the stored money (u64,
    section 19); protection_time: the warehouse's protection time (u32,
    section 63); party: the members' status rows of party_section
    (section 37); pickup: the automatic pick-up options' word and two
    values (three u16, section 62); stats: the five stats (u16 each,
    sections 12 to 16); stat_points: the free stat points (u16, section
    17); status2: the bytes of status word 2's block (section 48), as
    fishing_status_block writes them; worn_durability: {worn slot: used
    durability} (section 45); worn_creatures: {equipment slot: creature}
    as worn_creature_section writes them (section 20); later: {section
    number: bytes} for sections 38 to 67 that lie between the party (37)
    and the units' HPs (68), written in their reading order (the match
    record, the free skill points, the event board, the fish, the zone
    block)."""
    if len(unit_hps) > UNIT_HP_SLOTS or len(unit_destinations) > len(UNIT_DESTINATION_BITS):
        raise ValueError("a player block names at most three units per section")
    words = [0, 0, 0]
    sections = b""
    if version is not None:
        words[0] |= 0x1
        sections += struct.pack("<II", version, player_id & 0xFFFFFFFF)
    values = {"level": level, "max_hp": max_hp, "max_mp": max_mp, "hp": hp, "mp": mp, "party": party, "unit_hps": unit_hps or None,
              "destination": destination, "unit_destinations": unit_destinations or None}
    bag_values = {"money": money, "main_bag": main_bag, "second_bag": second_bag,
                  "warehouse_pages": warehouse_pages, "warehouse_money": warehouse_money}
    for name, word, bit in _SECTIONS:
        if name == "max_hp":
            # Sections 4 to 6 lie between the level (3) and the maximum HP (28).
            for bag_name, (_, bag_word, bag_bit) in _BAG_SECTIONS.items():
                if bag_name == "warehouse_pages":
                    # Sections 12 to 17 lie between the second bag (6) and
                    # the warehouse pages (18).
                    for i, stat in enumerate(stats or ()):
                        if stat is not None:
                            sections += struct.pack("<H", stat & 0xFFFF)
                            words[0] |= STAT_SECTION_BITS[i]
                    if stat_points is not None:
                        sections += struct.pack("<H", stat_points & 0xFFFF)
                        words[STAT_POINTS_SECTION[1]] |= STAT_POINTS_SECTION[2]
                bag_value = bag_values[bag_name]
                if bag_value is None:
                    continue
                money_like = bag_name in ("money", "warehouse_money")
                sections += struct.pack("<Q", bag_value & 0xFFFFFFFFFFFFFFFF) if money_like else bytes(bag_value)
                words[bag_word] |= bag_bit
            if worn_creatures:
                # Section 20 lies between the warehouse money (19) and the
                # maximum HP (28).
                sections += worn_creature_section(worn_creatures)
                words[WORN_CREATURE_SECTION[1]] |= WORN_CREATURE_SECTION[2]
        if name == "unit_hps":
            sections += _later_sections(later, 38, 45, words)
        if name == "unit_hps" and worn_durability:
            # Section 45 (the worn items' used durability) lies between the
            # party (37) and the pick-up options (62).
            sections += slot_word_block(worn_durability)
            words[WORN_DURABILITY_SECTION[1]] |= WORN_DURABILITY_SECTION[2]
        if name == "unit_hps" and status2 is not None:
            # Section 48 lies between the party (37) and the pick-up options (62).
            sections += status2
            words[STATUS2_SECTION[1]] |= STATUS2_SECTION[2]
        if name == "unit_hps":
            sections += _later_sections(later, 49, 62, words)
        if name == "unit_hps" and pickup is not None:
            # Section 62 lies between the party (37) and the protection time (63).
            sections += struct.pack("<3H", *(v & 0xFFFF for v in pickup))
            words[PICKUP_SECTION[1]] |= PICKUP_SECTION[2]
        if name == "unit_hps" and protection_time is not None:
            # Section 63 lies between the HP (32) and the units' HPs (68).
            sections += struct.pack("<I", protection_time & 0xFFFFFFFF)
            words[PROTECTION_SECTION[1]] |= PROTECTION_SECTION[2]
        if name == "unit_hps":
            sections += _later_sections(later, 64, 68, words)
        value = values[name]
        if value is None:
            continue
        if name in ("level", "max_hp", "max_mp", "hp", "mp"):
            sections += struct.pack("<H", value)
        elif name == "party":
            sections += party_section(value)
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


# ---- the whole player block ----
# Every section of the player block in reading order: (number, flag word
# 0/1/2 for A/B/C, bit). Sections 39 (the match flag, bit 0x20000000 of A)
# and 55 (the head-up record cleared, C 0x8) carry no bytes.
PLAYER_BLOCK_SECTIONS = [
    (1, 0, 0x80000), (2, 0, 0x800), (3, 0, 0x2000000), (4, 0, 0x1000), (5, 0, 0x2),
    (6, 1, 0x20000000), (7, 0, 0x40000000), (8, 0, 0x80000000), (9, 1, 0x2000000),
    (10, 1, 0x4000000), (11, 0, 0x10), (12, 0, 0x20), (13, 0, 0x40), (14, 0, 0x80),
    (15, 0, 0x100), (16, 0, 0x200), (17, 0, 0x400), (18, 0, 0x4), (19, 0, 0x4000000),
    (20, 0, 0x40000), (21, 0, 0x100000), (22, 0, 0x200000), (23, 0, 0x400000),
    (24, 0, 0x1000000), (25, 0, 0x800000), (26, 0, 0x8), (27, 0, 0x2000), (28, 0, 0x8000),
    (29, 1, 0x2000), (30, 0, 0x20000), (31, 1, 0x8000), (32, 0, 0x4000), (33, 1, 0x1000),
    (34, 1, 0x1000000), (35, 0, 0x10000), (36, 1, 0x4000), (37, 0, 0x8000000),
    (38, 0, 0x10000000), (39, 0, 0x20000000), (40, 1, 0x1), (41, 1, 0x2), (42, 1, 0x200000),
    (43, 1, 0x10), (44, 1, 0x20), (45, 1, 0x4), (46, 1, 0x8), (47, 1, 0x40), (48, 1, 0x80000),
    (49, 2, 0x1), (50, 2, 0x40000), (51, 2, 0x4000000), (52, 1, 0x80), (53, 1, 0x100),
    (54, 1, 0x800000), (55, 2, 0x8), (56, 1, 0x200), (57, 1, 0x400), (58, 1, 0x800),
    (59, 1, 0x40000000), (60, 1, 0x10000), (61, 1, 0x20000), (62, 1, 0x40000),
    (63, 1, 0x8000000), (64, 1, 0x10000000), (65, 1, 0x100000), (66, 1, 0x80000000),
    (67, 1, 0x400000), (68, 2, 0x2), (69, 2, 0x20000), (70, 2, 0x4), (71, 2, 0x10),
    (72, 2, 0x20), (73, 2, 0x40), (74, 2, 0x80), (75, 2, 0x100), (76, 2, 0x200),
    (77, 2, 0x400), (78, 2, 0x4000), (79, 2, 0x8000), (80, 2, 0x800), (81, 2, 0x1000),
    (82, 2, 0x2000), (83, 2, 0x10000), (84, 2, 0x80000), (85, 2, 0x100000),
    (86, 2, 0x200000), (87, 2, 0x400000), (88, 2, 0x800000), (89, 2, 0x1000000),
    (90, 2, 0x2000000),
]
WORN_SLOTS = BODY_SLOTS + EQUIP_SLOTS


def slot_mask(slots, nbytes):
    """A mask of nbytes, slot 0 the first byte's high bit."""
    out = bytearray(nbytes)
    for s in slots:
        out[s // 8] |= 0x80 >> (s % 8)
    return bytes(out)


def slot_presence_block(values, width):
    """The option (width 23) or value (width 4) block: a presence byte per
    slot of the 34, the slot's bytes after a non-zero one. values: {slot:
    bytes of width}."""
    out = b""
    for s in range(WORN_SLOTS):
        if s in values:
            if len(values[s]) != width:
                raise ValueError("slot %d needs %d bytes" % (s, width))
            out += b"\x01" + values[s]
        else:
            out += b"\x00"
    return out


def slot_word_block(values):
    """The masked word block: a 5-byte mask of the 34 slots, a u16 per set bit."""
    return slot_mask(values, 5) + b"".join(struct.pack("<H", values[s]) for s in sorted(values))


def name_entry(name, value):
    data = _text(name, None)
    return struct.pack("<B", len(data)) + data + struct.pack("<H", value)


def zone_block(zone, values=(7, 8, 9, 10, 11), names=(("Alpha", 1), ("Beta", 2), ("Gamma", 3), ("Delta", 4),
                                                       ("Epsilon", 5)), marked=None):
    """Section 67 as the zone being played reads it. Zone 26: values[0:2]
    the event point (tiles), then the three marked units (values[2:5], or
    marked); zone 30: values[0:3] the three points, then the three marked
    units (marked, else the points again)."""
    if zone == 26:
        return struct.pack("<5I", *values[:2], *(marked if marked is not None else values[2:5]))
    if zone == 30:
        return struct.pack("<3H3I", *values[:3], *(marked if marked is not None else values[:3]))
    if zone == 31:
        return struct.pack("<B", len(names)) + b"".join(name_entry(n, v) for n, v in names) + b"\x2A"
    if zone == 35:
        return b"".join(name_entry(n, v) for n, v in names) + b"\x00"
    head = struct.pack("<h", values[0])
    if zone in (37, 38):
        head += struct.pack("<3I", *values[1:4])
    # Always five entries here: the missing ones empty.
    five = (list(names) + [("", 0)] * 5)[:5]
    return head + b"".join(name_entry(n, v) for n, v in five)


def match_section(opponent_level, opponent_x, opponent_z, score_mine, score_theirs):
    """Section 38, the one-on-one match record: the opponent's level (u16),
    its place (two u32), the two scores (u16 each)."""
    return struct.pack("<HIIHH", opponent_level, opponent_x & 0xFFFFFFFF, opponent_z & 0xFFFFFFFF, score_mine,
                       score_theirs)


def event_board_section(title=None, label=0):
    """Section 60, the event board: present, its title (at most 16 bytes in
    a 17-byte field) and its label index; None: the board off."""
    if title is None:
        return b"\x00"
    data = title.encode()[:16]
    return struct.pack("<B", 1) + data.ljust(17, b"\x00") + struct.pack("<I", label) + bytes(4)


def structure_block(zone, units=()):
    """Section 83: zone 31 a castle list, 35 the six-entry list, 42 the zone
    unit list (units: (server id, definition id, hp, x, z)); other zones
    carry nothing."""
    if zone == 31:
        return struct.pack("<Bi", 1, 5) + struct.pack("<HHiB", 700, 19029, 3, 0)
    if zone == 35:
        return struct.pack("<B", 1) + struct.pack("<HHBB", 701, 9, 1, 0) + b"\x07"
    if zone == 42:
        return struct.pack("<B", len(units)) + b"".join(struct.pack("<IHIHH", *u) for u in units)
    return b""


def player_section_default(number, zone=0):
    """A body for each section from its widths, every value its own."""
    d = {
        1: struct.pack("<B3I", 3, 9001, 9002, 9003),
        2: struct.pack("<II", 123456, 1),
        3: struct.pack("<H", 77),
        4: struct.pack("<II", 5000000, 0),
        5: struct.pack("<BBH", 1, 1, 0),
        6: struct.pack("<BBH", 1, 2, 0),
        7: slot_presence_block({0: bytes(range(23)), 33: bytes(23)}, 23),
        8: slot_presence_block({1: bytes(23)}, 23),
        9: slot_presence_block({2: struct.pack("<I", 99)}, 4),
        10: slot_presence_block({3: struct.pack("<I", 98)}, 4),
        11: bytes(9),
        12: struct.pack("<H", 11), 13: struct.pack("<H", 12), 14: struct.pack("<H", 13),
        15: struct.pack("<H", 14), 16: struct.pack("<H", 15), 17: struct.pack("<H", 16),
        18: bytes(9),
        19: struct.pack("<Q", 777),
        20: slot_mask([0, 22], 3) + struct.pack("<5IHI", 1, 2, 3, 4, 5, 6, 7) * 2,
        21: slot_mask([0], 3) + struct.pack("<I", 21),
        22: slot_mask([22], 3) + struct.pack("<I", 22),
        23: slot_mask([0], 3) + struct.pack("<II", 23, 24),
        24: slot_mask([22], 3) + struct.pack("<H", 25),
        25: struct.pack("<B", 0xC0) + bytes(18),
        26: slot_word_block({0: 260, 33: 261}),
        27: struct.pack("<I", 9004) + slot_word_block({0: 30001, 11: 40001}),
        28: struct.pack("<H", 900), 29: struct.pack("<I", 1000), 30: struct.pack("<H", 300),
        31: struct.pack("<I", 400), 32: struct.pack("<H", 800), 33: struct.pack("<I", 700),
        34: struct.pack("<I", 60), 35: struct.pack("<H", 150), 36: struct.pack("<I", 200),
        37: (struct.pack("<B", 1) + struct.pack("<H4I2H", 1, 2, 3, 4, 5, 6, 7) +
             struct.pack("<B", 1) + struct.pack("<BHII", 1, 2, 3, 4) + struct.pack("<hIH", 12, 33, 44)),
        38: struct.pack("<HIIHH", 1, 2, 3, 4, 5),
        39: b"",
        40: b"\x28", 41: b"\x29", 42: struct.pack("<I", 42), 43: struct.pack("<H", 43),
        44: struct.pack("<I", 44),
        45: slot_word_block({4: 45}), 46: slot_word_block({5: 46}),
        47: struct.pack("<I", 0), 48: struct.pack("<I", 0), 49: struct.pack("<I", 0),
        50: struct.pack("<I", 0), 51: struct.pack("<I", 0),
        52: struct.pack("<II", 9005, 0), 53: struct.pack("<II", 9006, 0),
        54: struct.pack("<4I", 7, 1, 2, 3),
        55: b"",
        56: b"\x38", 57: b"\x39",
        58: struct.pack("<BBI", 1, 0, 58), 59: struct.pack("<BBI", 1, 0, 59),
        60: struct.pack("<B", 1) + b"Named".ljust(17, b"\x00") + struct.pack("<I", 60) + bytes(4),
        61: struct.pack("<I", 61), 62: struct.pack("<3H", 62, 63, 64), 63: struct.pack("<I", 63),
        64: struct.pack("<IB", 64, 65), 65: struct.pack("<3I", 65, 66, 67),
        66: struct.pack("<BHB", 1, 66, 67),
        67: zone_block(zone),
        68: struct.pack("<B", 0x6C) + struct.pack("<IH", 9007, 5) + struct.pack("<II", 9008, 6) +
            struct.pack("<III", 9009, 7, 0),
        69: struct.pack("<IBB", 9010, 69, 70),
        70: struct.pack("<H", 0x8000 | 1234),
        71: struct.pack("<HH", 71, 72), 72: struct.pack("<IHH", 9011, 72, 73),
        73: struct.pack("<IHH", 9012, 73, 74), 74: struct.pack("<IHH", 9013, 74, 75),
        75: b"\x4B", 76: struct.pack("<I", 76), 77: struct.pack("<I", 77), 78: struct.pack("<H", 78),
        79: struct.pack("<H", 79), 80: bytes([1, 2, 3, 0, 1, 9]), 81: struct.pack("<H", 81),
        82: struct.pack("<H", 82), 83: structure_block(zone, [(9014, 16001, 50, 100, 200)]),
        84: struct.pack("<H", 84), 85: struct.pack("<Bh", 85, -85), 86: struct.pack("<3I", 86, 87, 88),
        87: struct.pack("<b", -87), 88: struct.pack("<I", 88), 89: struct.pack("<H", 89), 90: b"\x5A",
    }
    return d[number]


def event_notice(code, value1=0, value2=0):
    """An event notice as sections 11 and 25 carry it: the code byte, then
    the two signed 32-bit values."""
    return struct.pack("<Bii", code, value1, value2)


def player_block_of(sections, version=None, player_id=0, flags=(0, 0, 0)):
    """A player block with its length word from the sections given as
    {number: bytes} (None: the section's default body), written in reading
    order whatever order they are given in; flags adds bits that carry no
    section of their own."""
    words = list(flags)
    body = b""
    if version is not None:
        words[0] |= 0x1
        body += struct.pack("<II", version & 0xFFFFFFFF, player_id & 0xFFFFFFFF)
    for number, word, bit in PLAYER_BLOCK_SECTIONS:
        if number not in sections:
            continue
        words[word] |= bit
        data = sections[number]
        body += player_section_default(number) if data is None else data
    block = struct.pack("<III", *words) + body
    if 2 + len(block) > 0xFFFF:
        raise ValueError("a player block holds at most 65535 bytes")
    return struct.pack("<H", 2 + len(block)) + block


def every_player_section(zone=0, version=None, player_id=0):
    """A player block with every section set, as the zone being played reads it."""
    return player_block_of({n: player_section_default(n, zone) for n, _, _ in PLAYER_BLOCK_SECTIONS},
                           version=version, player_id=player_id)
