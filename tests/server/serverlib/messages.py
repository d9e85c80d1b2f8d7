"""One reader per client request and one writer per server answer.

A reader takes a request body (without the trailer) and answers its fields
by name; a body that is shorter or longer than its layout raises ParseError.
Text is the edition's code page (949); bytes that do not decode survive a
round trip through surrogate escapes.
"""

import struct

from . import msg_ids as ids
from . import hot_slots

TEXT_CODEC = "cp949"


class ParseError(Exception):
    pass


def decode_text(raw):
    return raw.decode(TEXT_CODEC, "surrogateescape")


def encode_text(text):
    return text.encode(TEXT_CODEC, "surrogateescape")


class BodyReader:
    """A bounded little-endian reader over one body."""

    _NUMBERS = {"u8": "<B", "i8": "<b", "u16": "<H", "i16": "<h", "u32": "<I", "i32": "<i", "f32": "<f",
                "i64": "<q"}

    def __init__(self, data):
        self.data = bytes(data)
        self.pos = 0

    def left(self):
        return len(self.data) - self.pos

    def take(self, n, what):
        if n > self.left():
            raise ParseError("%s needs %d bytes at %d, %d left" % (what, n, self.pos, self.left()))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def number(self, kind, what=""):
        fmt = self._NUMBERS[kind]
        return struct.unpack(fmt, self.take(struct.calcsize(fmt), what or kind))[0]

    def counted_text(self, what="text"):
        n = self.number("u8", what)
        if n == 0:
            raise ParseError("%s: a count of 0 leaves no room for the zero byte" % what)
        raw = self.take(n, what)
        if raw[-1] != 0:
            raise ParseError("%s: no zero byte at its end" % what)
        if 0 in raw[:-1]:
            raise ParseError("%s: a zero byte inside the text" % what)
        return decode_text(raw[:-1])

    def fixed_text(self, n, what="text"):
        raw = self.take(n, what)
        end = raw.find(b"\0")
        text = raw if end < 0 else raw[:end]
        if end >= 0 and any(raw[end:]):
            raise ParseError("%s: bytes after the terminator are not zero" % what)
        return decode_text(text)

    def counted_text16(self, what="text"):
        """A u16 count of the bytes with their zero byte, the bytes, the zero byte."""
        n = self.number("u16", what)
        if n == 0:
            raise ParseError("%s: a count of 0 leaves no room for the zero byte" % what)
        raw = self.take(n, what)
        if raw[-1] != 0:
            raise ParseError("%s: no zero byte at its end" % what)
        if 0 in raw[:-1]:
            raise ParseError("%s: a zero byte inside the text" % what)
        return decode_text(raw[:-1])

    def plain_text(self, width_kind, what="text"):
        """A count (u8 or u16) and that many bytes, no zero byte."""
        n = self.number(width_kind, what)
        raw = self.take(n, what)
        if 0 in raw:
            raise ParseError("%s: a zero byte inside the text" % what)
        return decode_text(raw)

    def field(self, name, kind):
        if kind == "str":
            return self.counted_text(name)
        if kind == "str16":
            return self.counted_text16(name)
        if kind == "cstr":
            return self.plain_text("u8", name)
        if kind == "cstr16":
            return self.plain_text("u16", name)
        if kind == "rest":
            return self.take(self.left(), name).hex()
        if isinstance(kind, tuple):
            if kind[0] == "text":
                return self.fixed_text(kind[1], name)
            if kind[0] == "bytes":
                return self.take(kind[1], name).hex()
        return self.number(kind, name)

    def layout(self, fields, out=None):
        out = {} if out is None else out
        for name, kind in fields:
            out[name] = self.field(name, kind)
        return out

    def end(self):
        if self.left():
            raise ParseError("%d bytes beyond the layout" % self.left())


def _read_layout(msg_id, body):
    reader = BodyReader(body)
    fields = reader.layout((ids.REQUESTS.get(msg_id) or ids.SOCIAL_REQUESTS[msg_id])[1])
    reader.end()
    return fields


def read_login(body):
    """0: account, password (or digest), then the two guild-mark versions or nothing."""
    reader = BodyReader(body)
    fields = {"account": reader.counted_text("account"), "password": reader.counted_text("password")}
    if reader.left() == 8:
        fields["first_version"] = reader.number("u32")
        fields["second_version"] = reader.number("u32")
    fields["has_versions"] = "first_version" in fields
    reader.end()
    return fields


def read_login_ticket(body):
    """333: empty at the login screen, or the ticket and the versions."""
    if not body:
        return {"has_ticket": False}
    reader = BodyReader(body)
    fields = {"has_ticket": True, "ticket_a": reader.number("u32"), "ticket_b": reader.number("u32"),
              "ticket_block": reader.take(ids.TICKET_BLOCK_SIZE, "ticket block").hex(),
              "first_version": reader.number("u32"), "second_version": reader.number("u32")}
    reader.end()
    return fields


def read_change_slot(body):
    """537: first and second slot, the first name, then 1 with the second
    character's slot, the first slot and its name, or 0."""
    reader = BodyReader(body)
    fields = {"first_slot": reader.number("u8"), "second_slot": reader.number("u8"),
              "first_name": reader.counted_text("first name")}
    has_second = reader.number("u8", "second flag")
    if has_second == 1:
        again_second = reader.number("u8")
        again_first = reader.number("u8")
        if (again_second, again_first) != (fields["second_slot"], fields["first_slot"]):
            raise ParseError("the second part names slots %d, %d for %d, %d" %
                             (again_second, again_first, fields["second_slot"], fields["first_slot"]))
        fields["second_name"] = reader.counted_text("second name")
    elif has_second != 0:
        raise ParseError("second flag %d" % has_second)
    fields["has_second"] = has_second
    reader.end()
    return fields


def read_chat(body, with_links=False):
    """204 and 449: the chat type, the target for the types that carry one
    (whispers 1, 8 and 13, the talk window's 12), the text; type 5 carries
    two names before it; 449 ends with a link count and 4 bytes a link."""
    reader = BodyReader(body)
    kind = reader.number("u8", "chat type")
    fields = {"chat_type": kind}
    if kind in CHAT_TARGET_TYPES:
        fields["target"] = reader.counted_text("target")
    elif kind == CHAT_TYPE_ALLIANCE:
        fields["first_name"] = reader.counted_text("first name")
        fields["second_name"] = reader.counted_text("second name")
    fields["text"] = reader.counted_text("text")
    if with_links:
        count = reader.number("u8", "link count")
        if not 1 <= count <= 3:
            raise ParseError("%d item links" % count)
        fields["links"] = reader.take(4 * count, "links").hex()
    reader.end()
    return fields


# Chat types whose request names a target, and the one with two names.
CHAT_TARGET_TYPES = (1, 8, 12, 13)
CHAT_TYPE_ALLIANCE = 5


def read_imsg_by_id(body, tab_optional):
    """486 and 488: the own name (u8 count with its zero byte), a message id,
    the current tab (486 leaves it out when the tab is neither 0 nor 1)."""
    reader = BodyReader(body)
    fields = {"own_name": reader.counted_text("own name"), "message_id": reader.number("u32", "message id")}
    if reader.left() or not tab_optional:
        fields["tab"] = reader.number("u8", "tab")
    reader.end()
    return fields


def read_guild_mark_upload(body):
    """83: the guild's name, the file size and the file."""
    reader = BodyReader(body)
    fields = {"guild": reader.fixed_text(ids.NAME_FIELD, "guild"), "size": reader.number("u32", "size")}
    data = reader.take(fields["size"], "file")
    fields["file_md5"] = __import__("hashlib").md5(data).hexdigest()
    reader.end()
    return fields


def _layout_reader(msg_id):
    return lambda body: _read_layout(msg_id, body)


READERS = {msg_id: _layout_reader(msg_id) for msg_id, (_, layout) in ids.REQUESTS.items() if layout is not None}
READERS.update((msg_id, _layout_reader(msg_id)) for msg_id, (_, layout) in ids.SOCIAL_REQUESTS.items()
               if layout is not None)
READERS[ids.REQ_LOGIN] = read_login
READERS[ids.REQ_LOGIN_TICKET] = read_login_ticket
READERS[ids.REQ_CHANGE_SLOT_POS] = read_change_slot
READERS[ids.REQ_CHAT] = read_chat
READERS[ids.REQ_CHAT_LINKS] = lambda body: read_chat(body, with_links=True)
READERS[ids.REQ_IMSG_READ] = lambda body: read_imsg_by_id(body, tab_optional=True)
READERS[ids.REQ_IMSG_DELETE] = lambda body: read_imsg_by_id(body, tab_optional=False)
READERS[83] = read_guild_mark_upload


def read_hot_slot_block(body):
    """208: the quick-slot block the client sends, as hex, and its occupied
    entries as {"page.slot": id}."""
    if len(body) != hot_slots.BLOCK_SIZE:
        raise ParseError("a hot-slot block is %d bytes, not %d" % (hot_slots.BLOCK_SIZE, len(body)))
    slots = {}
    for i in range(hot_slots.PAGES * hot_slots.SLOTS):
        (value,) = struct.unpack_from("<i", body, i * hot_slots.ENTRY)
        if value:
            slots["%d.%d" % divmod(i, hot_slots.SLOTS)] = value
    return {"block": body.hex(), "slots": slots}


READERS[ids.REQ_HOT_SLOT] = read_hot_slot_block


def read_skill_points(body):
    """108: the skill points the skill window spends, u32 n then n pairs
    {u32 skill id; u32 points}, as {"pairs": [[id, points], ...]}."""
    if len(body) < 4:
        raise ParseError("a skill-point request needs its count")
    (n,) = struct.unpack_from("<I", body, 0)
    if len(body) != 4 + 8 * n:
        raise ParseError("%d skill-point pairs need %d bytes, not %d" % (n, 4 + 8 * n, len(body)))
    return {"pairs": [list(struct.unpack_from("<II", body, 4 + 8 * i)) for i in range(n)]}


READERS[ids.REQ_SKILL_POINTS] = read_skill_points

# Named readers for the requests whose layout alone decides.
read_char_list = READERS[ids.REQ_CHAR_LIST]
read_create_char = READERS[ids.REQ_CREATE_CHAR]
read_enter_zone = READERS[ids.REQ_ENTER_ZONE]
read_go_char_select = READERS[ids.REQ_GO_CHAR_SELECT]
read_guild_mark = READERS[ids.REQ_GUILD_MARK]
read_unit_cmd = READERS[ids.REQ_UNIT_CMD]
read_server_status = READERS[ids.REQ_SERVER_STATUS]
read_delete_char = READERS[ids.REQ_DELETE_CHAR]
read_cancel_delete_char = READERS[ids.REQ_CANCEL_DELETE_CHAR]
read_option_bytes = READERS[ids.REQ_OPTION_BYTES]
read_keep_alive = READERS[ids.REQ_KEEP_ALIVE]
read_character_name = READERS[ids.REQ_CHARACTER_NAME]
read_login_ex = READERS[ids.REQ_LOGIN_EX]
read_handshake_answer = READERS[ids.HANDSHAKE_ANSWER]
read_login_md5 = READERS[ids.REQ_LOGIN_MD5]
read_second_pw_register = READERS[ids.REQ_SECOND_PW_REGISTER]
read_second_pw_check = READERS[ids.REQ_SECOND_PW_CHECK]
read_second_pw_change = READERS[ids.REQ_SECOND_PW_CHANGE]
read_option_flags = READERS[ids.REQ_OPTION_FLAGS]
read_second_pw_reset = READERS[ids.REQ_SECOND_PW_RESET]
read_login_second_pw = READERS[ids.REQ_LOGIN_SECOND_PW]
read_chat_ban_list = READERS[ids.REQ_CHAT_BAN_LIST]


def read_request(msg_id, body):
    """The fields of a known request, or None for an id that is no request of ours."""
    reader = READERS.get(msg_id)
    return None if reader is None else reader(body)


# ---- writers -------------------------------------------------------------

def counted_text(text):
    """A u8 count of the bytes with their zero byte, the bytes, the zero byte."""
    data = encode_text(text) + b"\0"
    if len(data) > 255:
        raise ValueError("text too long for a u8 count")
    return struct.pack("<B", len(data)) + data


def fixed_text(text, width):
    data = encode_text(text)
    if len(data) > width:
        raise ValueError("%r does not fit %d bytes" % (text, width))
    return data + b"\0" * (width - len(data))


def name_field(text):
    """A 17-byte name field, always with its zero byte."""
    data = encode_text(text)
    if len(data) >= ids.NAME_FIELD:
        raise ValueError("name %r too long" % text)
    return fixed_text(text, ids.NAME_FIELD)


def write_result(code):
    """The body of a refused answer: its result byte alone."""
    return struct.pack("<b", code) if code < 0 else struct.pack("<B", code)


def _server_rows(servers, own_port):
    body = b""
    for row in servers:
        body += counted_text(row["name"]) + counted_text(row.get("address", "127.0.0.1"))
        body += struct.pack("<I", row.get("port", 0) or own_port)
    return body


def _row_values(servers):
    return b"".join(struct.pack("<III", r.get("group", 0), r.get("load", 0), r.get("closed", 0)) for r in servers)


def write_login_list(servers, own_port, nation=0, play_time_limited=0, play_time_mode=0, account_value=0):
    """1, 458, 540 from the login server: result 0 and the server list."""
    body = struct.pack("<bI", ids.LOGIN_OK, len(servers))
    if not servers:
        return body
    body += _server_rows(servers, own_port)
    if nation == 1:
        body += struct.pack("<I", play_time_limited)
    body += _row_values(servers)
    body += struct.pack("<I", play_time_mode)
    body += struct.pack("<II", account_value, 0)
    body += struct.pack("<III", 0, 0, 0)
    return body


def marks_part(marks, more=0, versions=(0, 0)):
    """The guild marks (u8 name length, name, u32 size, image; 0 ends), the
    more flag and the two versions."""
    body = b""
    for mark in marks:
        name = encode_text(mark["name"])
        if not 0 < len(name) < 256:
            raise ValueError("mark name %r" % mark["name"])
        image = bytes.fromhex(mark.get("hex", ""))
        body += struct.pack("<B", len(name)) + name + struct.pack("<I", len(image)) + image
    return body + struct.pack("<BBII", 0, more, versions[0], versions[1])


def write_login_marks(marks, more=0, versions=(0, 0)):
    """1 from a game server: result 0, no rows, the marks part."""
    return struct.pack("<bI", ids.LOGIN_OK, 0) + marks_part(marks, more, versions)


def write_login_notice(notice):
    """A login answer with result 9: five reserved words and the notice."""
    data = encode_text(notice)
    if len(data) > 50:
        raise ValueError("a login notice holds at most 50 bytes")
    return struct.pack("<b5I", ids.LOGIN_WITH_NOTICE, 0, 0, 0, 0, 0) + struct.pack("<B", len(data) + 1) + data + b"\0"


def write_login_ticket_list(servers, own_port):
    """334: a byte, the row count, the rows and their three values."""
    body = struct.pack("<BI", 0, len(servers))
    if servers:
        body += _server_rows(servers, own_port) + _row_values(servers)
    return body


def write_guild_marks(marks, more=0, versions=(0, 0)):
    """115: the marks part alone."""
    return marks_part(marks, more, versions)


def write_server_status(servers):
    """270: a count and group, load, closed per row."""
    return struct.pack("<I", len(servers)) + _row_values(servers)


def look_row(row):
    """A 12-byte look row from hex or from its fields."""
    if isinstance(row, str):
        data = bytes.fromhex(row)
    else:
        data = struct.pack("<IBHhBH", row["def"], row.get("equipment", 0), row.get("unused_a", 0),
                           row.get("part", 0), row.get("unused_b", 0), row.get("unused_c", 0))
    if len(data) != ids.LOOK_ROW_SIZE:
        raise ValueError("a look row has 12 bytes")
    return data


def date_block(date):
    """The 16-byte deletion date: year, month, day, hour, minute, second, two
    unused words; all zero while no deletion is pending."""
    if isinstance(date, (str, bytes)):
        data = bytes.fromhex(date) if isinstance(date, str) else date
        if len(data) != ids.DATE_SIZE:
            raise ValueError("a date has 16 bytes")
        return data
    words = list(date or ()) + [0] * 8
    return struct.pack("<8H", *words[:8])


def char_list_block(chars, with_dates=True):
    """The list (characters in the given order), their look rows and, for 6
    and 8, their deletion dates. chars: objects with the Character fields."""
    body = b""
    for c in chars:
        body += struct.pack("<B", 1) + counted_text(c.name)
        body += struct.pack("<HHIIHHHI", c.klass, c.variant, c.face, c.hair, c.slot, c.level,
                            c.value_a & 0xFFFF, c.value_b & 0xFFFFFFFF)
    body += struct.pack("<B", 0)
    for c in chars:
        for row in c.looks:
            body += struct.pack("<B", 1) + row
        body += struct.pack("<B", 0)
    if with_dates:
        for c in chars:
            body += c.date
    return body


def write_char_list(chars, second_pw_flag, enter_refused):
    """6: result 0, the block, the second-password flag and the refusal byte."""
    return (struct.pack("<B", ids.CHAR_LIST_OK) + char_list_block(chars) +
            struct.pack("<Bb", 1 if second_pw_flag else 0, enter_refused))


def write_create_char(chars):
    """8: result 4 and the whole list."""
    return struct.pack("<B", ids.CREATE_CHAR_OK) + char_list_block(chars)


def write_delete_char_time(name, date):
    """275: result 2, the name field and the deletion date."""
    return struct.pack("<B", ids.DELETE_OK) + name_field(name) + date_block(date)


def write_cancel_delete_char(name):
    """346: result 2 and the name field."""
    return struct.pack("<B", ids.DELETE_OK) + name_field(name)


def change_slot_block(first_name, first_slot, second_name="", second_slot=0):
    """538's 59 bytes: 17 unused, the first name and its new slot, the second
    name (empty for a move) and its new slot."""
    return (b"\0" * ids.NAME_FIELD + name_field(first_name) + struct.pack("<i", first_slot) +
            name_field(second_name) + struct.pack("<i", second_slot))


def write_change_slot(first_name, first_slot, second_name="", second_slot=0):
    return struct.pack("<B", ids.CHANGE_SLOT_OK) + change_slot_block(first_name, first_slot, second_name, second_slot)


def write_second_pw_answer(result, account_field):
    """468, 470, 472, 515: the result and the 16-byte account as the request gave it."""
    return struct.pack("<B", result) + fixed_text(account_field, ids.ACCOUNT_FIELD)


def write_go_char_select():
    """27: empty."""
    return b""


def write_unit_skills(unit_id, skills):
    """207: a unit's learned skills, u32 server id, u16 count, then per skill
    a u32 id, its learned level and its grade (a byte each)."""
    return struct.pack("<IH", unit_id & 0xFFFFFFFF, len(skills)) + b"".join(
        struct.pack("<IBB", skill_id, level, grade) for skill_id, level, grade in skills)


def write_handshake_challenge(challenge):
    if len(challenge) != ids.CHALLENGE_SIZE:
        raise ValueError("a challenge has 12 bytes")
    return bytes(challenge)
