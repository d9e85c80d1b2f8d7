"""Writers of the server messages of the social, trade, item-result,
notice and event families and of the server notice (86).

Fixed bodies are tables: FIXED maps a message id to its name and layout
(kinds of fields.pack_layout); write(id, **fields) packs one, fields not
given are zero. The bodies that vary (lists, counted blocks, the trade
offer, the notice sub-types) have functions of their own, listed in
WRITERS by message id. named(name_or_id, fields) writes either kind from a
JSON-friendly dict, which the script and the control line use.
"""

import struct

from . import bags
from .fields import (bitmap, counted, counted16, date16, name17, pack_field, pack_layout, raw)

NAME = "name"
R5 = [("code", "u8"), ("value", "i32")]
R9 = R5 + [("before", "u16"), ("after", "u16")]
RESULT52 = [("code", "i8"), ("name", NAME), ("name2", NAME), ("name3", NAME)]
NOTICE22 = [("sub", "u8"), ("value", "u32"), ("name", NAME)]
NOTICE43 = [("sub", "u8"), ("reserved", ("bytes", 8)), ("name1", NAME), ("name2", NAME)]
TWO_NAMES42 = [("a", "u32"), ("b", "u32"), ("name1", NAME), ("name2", NAME)]
U32_CODE = [("code", "u32")]


def _fixed_table():
    t = {}

    def add(ids, name, layout):
        for i in ids if isinstance(ids, (list, tuple)) else [ids]:
            t[i] = (name, layout)

    # Chat and message lines.
    add(391, "MSG_CHAT_LINE_13", [("text", "cstr"), ("sender", "cstr")])
    add(447, "MSG_CHAT_LINE_14", [("text", "cstr"), ("sender", "cstr")])
    add(437, "MSG_CHAT_LINE_TYPED", [("kind", "u8"), ("sender", "cstr"), ("text", "cstr")])
    add(104, "MSG_NOTICE_104", [("name", "cstr")])
    add(422, "MSG_NOTICE_422", [("name", "cstr")])
    add(424, "MSG_NOTICE_424", [("name", NAME)])
    add(426, "MSG_NOTICE_426", [("name", NAME)])
    add(507, "MSG_ANS_CHAT_BAN_LOOKUP", [("value", "u8"), ("name", NAME)])
    add(542, "MSG_ANS_CHAT_BAN_ADD", [("code", "u8"), ("name1", NAME), ("name2", NAME)])
    add(544, "MSG_ANS_CHAT_BAN_DEL", [("code", "u8"), ("name1", NAME), ("name2", NAME)])
    add(491, "MSG_IMSG_RESULT", [("code", "u8")])
    # Party, friends, duels and player requests.
    add(24, "MSG_PARTY_INVITE", [("a", "u32"), ("name", NAME), ("c", "u16"), ("b", "u32"),
                                 ("unused", ("bytes", 17)), ("d", "u16")])
    add(33, "MSG_UI_REQUEST_1", [("a", "u32"), ("b", "u32"), ("name", NAME)])
    add(167, "MSG_UI_REQUEST_10", TWO_NAMES42)
    add(189, "MSG_UI_REQUEST_11", TWO_NAMES42)
    request62 = [("a", "u32"), ("b", "u32"), ("reserved", ("bytes", 3)), ("name1", NAME), ("name3", NAME),
                 ("name2", NAME)]
    add(195, "MSG_UI_REQUEST_12", request62 + [("flag", "u8"), ("v1", "u32"), ("v2", "u32"), ("v3", "u32")])
    add(282, "MSG_UI_REQUEST_13", request62)
    add(25, "MSG_PARTY_NOTICE", NOTICE22)
    add(34, "MSG_NOTICE_34", NOTICE22)
    add(79, "MSG_DUEL_NOTICE", NOTICE22)
    add(80, "MSG_DUEL_START", [("name1", NAME), ("name2", NAME), ("side1", "u8"), ("side2", "u8")])
    add(168, "MSG_NOTICE_168", NOTICE43)
    add(190, "MSG_NOTICE_190", NOTICE43)
    add(348, "MSG_PLAYER_NAME_REQUEST", NOTICE43)
    add(194, "MSG_TALK_WINDOW_GONE", [("reserved", ("bytes", 8)), ("name", "zstr")])
    add(218, "MSG_ANS_CAMPAIGN", [("result", "u8")])
    add(277, "MSG_ANS_CAMPAIGN_15", [("result", "u8")])
    add(279, "MSG_ANS_CAMPAIGN2", [("result", "u8")])
    # Guild, alliance, board, war and castle.
    add([64, 66, 70, 264], "MSG_ANS_GUILD_RESULT", RESULT52)
    add(77, "MSG_ANS_GUILD_BREAK_INFO", RESULT52)
    add(526, "MSG_GUILD_INFO_RESULT", [("a", "u8"), ("c", "u8")])
    add(67, "MSG_UI_REQUEST_6", request62)
    add(78, "MSG_UI_REQUEST_7", [("a", "u32"), ("name1", NAME), ("b", "u32"), ("name2", NAME)])
    guild_notice = [("sub", "u8"), ("reserved", ("bytes", 28)), ("name2", NAME), ("name", NAME), ("value", "i32")]
    add(68, "MSG_GUILD_NOTICE", guild_notice)
    add(283, "MSG_GUILD_NOTICE_283", guild_notice)
    add(84, "MSG_ANS_UPLOAD_GUILD_MARK", [("value", "u32")])
    add(196, "MSG_GUILD_WAR_NOTICE", [("sub", "u8"), ("reserved", ("bytes", 45)), ("name", NAME)])
    add(296, "MSG_SIEGE_RESULT", [("name_a", "cstr"), ("name_b", "cstr"), ("t", "u8")])
    add(300, "MSG_SIEGE_NOTICE_300", [("name", NAME), ("t", "i32"), ("reserved", ("bytes", 2))])
    add(318, "MSG_NOTICE_318", [("t", "u8"), ("name", NAME)])
    add(319, "MSG_NOTICE_319", [("t", "u8"), ("name1", NAME), ("name2", NAME)])
    add(384, "MSG_NAME_PAIR_384", [("name1", NAME), ("name2", NAME)])
    add(373, "MSG_ANS_CASTLE_TAX", [("value1", "i32"), ("value2", "i32")])
    # Item processing and item results.
    add([38, 159, 549, 50], "MSG_ANS_ITEMOP_SOHWANSU", R5)
    add(52, "MSG_ANS_ITEMOP_COPY", R5)
    add(58, "MSG_ANS_ITEMOP_EXCHANGE", R5)
    add(149, "MSG_ANS_ITEMOP_DAL", R5 + [("extra", "i32")])
    add([46, 330, 225], "MSG_ANS_ITEMOP_CONVERT", R9)
    add([133, 227], "MSG_ANS_ITEMOP_MAKE", R9)
    add(135, "MSG_ANS_ITEMOP_RAINBOW", R9)
    add(54, "MSG_ANS_CARD_TRADE", R5)
    add(56, "MSG_ANS_MERGE_CARD", R5 + [("extra", "u32")])
    add(151, "MSG_ANS_MERGE_RAINBOW", R5 + [("extra", "u32")])
    add(511, "MSG_ANS_MERGE_JUP", R5 + [("extra", "u32")])
    add(130, "MSG_ANS_MERGE_2_JEWEL", [("code", "u8"), ("x", "i32"), ("y", "i32")])
    add(161, "MSG_ANS_MAKE500", R9)
    add(164, "MSG_ANS_MAKE500_TO_400", R9)
    add(495, "MSG_ANS_MERGE_MAGIC_STONE", [("p", "u32"), ("ignored", "u32"), ("q", "u32"), ("r", "u32")])
    add(127, "MSG_ANS_COPY_RARE", [("ignored", "u8"), ("a", "u32"), ("b", "u32"), ("name1", NAME),
                                   ("name2", NAME), ("c", "u32")])
    add(103, "MSG_ANS_COPY_JEWEL", R5)
    add(113, "MSG_ANS_SOHWANSU_TRANSFER", R5)
    add(147, "MSG_ANS_COPY_ITEM_GRADE", R5)
    add(141, "MSG_ANS_EXCHANGE_GRADE", R5)
    add(143, "MSG_ANS_EXCHANGE_RARE_OPTION", R5)
    add(199, "MSG_ANS_COPY_SOHWANSU_LEVEL", [])
    item5 = [("code", "u8"), ("item", "i32")]
    add(131, "MSG_ITEM_OBTAINED", item5)
    add(153, "MSG_RESULT_153", [("code", "u8"), ("count", "i32")])
    add(155, "MSG_RESULT_155", [("code", "u8"), ("count", "i32")])
    add(157, "MSG_RESULT_157", item5)
    add(193, "MSG_ANS_SPLIT_CARD", item5 + [("count", "u32")])
    add(245, "MSG_RESULT_245", item5)
    add(390, "MSG_ITEM_CHANGE_RESULT", [("code", "u32"), ("item_a", "u32"), ("item_b", "u32")])
    add(519, "MSG_ITEM_NOTICE_519", item5 + [("count", "u32")])
    add([524, 536], "MSG_ITEM_EXCHANGE_524", item5 + [("count", "u32")])
    # Trade, private shop and market.
    add(90, "MSG_ANS_PSHOP_OPEN", [("result", "u8"), ("items", ("bytes", 870))])
    add(92, "MSG_ANS_PSHOP_STATE", [("result", "u8")])
    add(94, "MSG_ANS_PSHOP_VIEW", [("view", ("bytes", 912))])
    add(97, "MSG_PSHOP_SLOT_COUNTS", [("count%d" % i, "u16") for i in range(10)])
    add(395, "MSG_ANS_CONSIGNMENT_REGISTER", U32_CODE)
    add(407, "MSG_CONSIGNMENT_RESULT", [("code", "u8"), ("value1", "i32"), ("value2", "i32"), ("value3", "u32")])
    # Results and notices.
    for i, name in ((231, "231"), (260, "260"), (272, "272"), (323, "323"), (325, "325"), (327, "327"),
                    (356, "356"), (401, "401"), (411, "411"), (415, "415"), (417, "417"), (513, "513"),
                    (551, "551"), (553, "553"), (555, "555"), (557, "557"), (434, "434"), (497, "497"),
                    (503, "503"), (386, "386"), (559, "559"), (561, "561")):
        add(i, "MSG_RESULT_" + name, U32_CODE)
    add(100, "MSG_ANS_RESULT_100", [("code", "u8"), ("reserved", ("bytes", 3))])
    add(212, "MSG_RESULT_212", [("code", "u8")])
    add(287, "MSG_RESULT_287", [("ignored", "u8"), ("code", "u8")])
    add(289, "MSG_NOTICE_289", [("ignored", "u8")])
    add(311, "MSG_RESULT_311", [("value", "u32")])
    add(363, "MSG_RESULT_363", [("value", "u32")])
    add(454, "MSG_RESULT_454", [("code", "u8"), ("value", "i32")])
    add(517, "MSG_RESULT_517", [("code", "u8")])
    add(509, "MSG_RESULT_509", [("code", "u32"), ("value", "i64")])
    add(377, "MSG_RESULT_377", [("code", "i8"), ("name", NAME), ("rest", ("bytes", 34))])
    add(381, "MSG_RESULT_381", [("code", "i8"), ("name0", NAME), ("name", NAME), ("rest", ("bytes", 17))])
    add(174, "MSG_RESULT_174", [("code", "u8"), ("item", "i32"), ("count", "u32")])
    add(128, "MSG_NOTICE_128", NOTICE43)
    add(172, "MSG_NOTICE_172", [("reserved", ("bytes", 26)), ("name", NAME)])
    add(186, "MSG_NOTICE_186", [("name", NAME)])
    add(210, "MSG_VERSUS_NOTICE", [("name_a", "cstr"), ("name_b", "cstr")])
    add(236, "MSG_NOTICE_236", [("name_a", "cstr"), ("name_b", "cstr")])
    add(248, "MSG_NOTICE_248", [("name_a", "cstr"), ("name_b", "cstr")])
    add(250, "MSG_NOTICE_250", [("name_a", "cstr"), ("name_b", "cstr"), ("item", "u32"), ("value1", "u32"),
                                ("value2", "u32")])
    add(256, "MSG_NOTICE_256", [("code", "u8"), ("name", NAME)])
    add(262, "MSG_NOTICE_262", [("code", "u8"), ("name", NAME)])
    add(223, "MSG_NOTICE_223", [("name", NAME), ("value", "u32")])
    add(483, "MSG_NOTICE_483", [("code", "u8"), ("name", "cstr")])
    add(357, "MSG_NOTICE_357", [("number", "u32")])
    add(222, "MSG_NOTICE_222", [("flag", "u8"), ("value", "u32")])
    add([228, 446], "MSG_ITEM_NOTICE_228", [("name", NAME), ("item", "i32"), ("reserved", ("bytes", 2))])
    # Events, mini-games, rankings and states.
    add(139, "MSG_ANS_GAME_INFO", [("kind", "i32"), ("reserved", ("bytes", 8))] +
        [("value%d" % i, "i32") for i in range(1, 6)] + [("rest", ("bytes", 34))])
    add(213, "MSG_EVENT_SCORE", [("score_a", "u32"), ("score_b", "u32"), ("seconds", "u32")])
    add(215, "MSG_EVENT_RESULT_215", [("t", "u32")])
    add(242, "MSG_EVENT_242", [("unused", "u32")])
    add(303, "MSG_EVENT_303", [("unused", "u32")])
    add(285, "MSG_RESULT_285", [("code", "u8"), ("name", NAME), ("rest", ("bytes", 34))])
    add(308, "MSG_REQ_CLIENT_REPORT", [("kind", "u32"), ("value", "u32")])
    add(310, "MSG_CONFIRM_ACTION", [("value", "u16")])
    add(314, "MSG_CASINO_OPEN", [("a", "i8"), ("c", "u16"), ("e", "u16")])
    add(331, "MSG_LOTTO_OPEN", [("a", "i8"), ("c", "u16"), ("e", "u16")])
    add(351, "MSG_TIMED_NOTICE_ON", [])
    add(368, "MSG_TIMED_NOTICE_OFF", [])
    add(358, "MSG_TIMED_NOTICE_END", [])
    add(359, "MSG_TIMED_NOTICE_STATE", [("s", "u8")])
    add(362, "MSG_ACTION_REPLY", [("value", "u16")])
    add(409, "MSG_PLAY_TIME", [("mode", "i8"), ("minutes", "u32")])
    add(412, "MSG_GAMBLE_STATE0", [("unused", ("bytes", 10))])
    add(534, "MSG_GAMBLE_STATE1", [("unused", ("bytes", 10)), ("a", "u32")])
    add(547, "MSG_GAMBLE_STATE2", [("unused", ("bytes", 10)), ("a", "u32")])
    add(414, "MSG_GAMBLE_RESULT", [("a", "u32"), ("c", "u32"), ("e", "u32"), ("bytes", ("bytes", 10))])
    add(516, "MSG_BLACKHOLE_INFO", [])
    add(444, "MSG_ANS_NOTICE_EVENT", [])
    add(436, "MSG_RESULT_436", [("value", "i8")])
    add(439, "MSG_RESULT_439", [("value", "i8")])
    add(479, "MSG_ITEM30011_RESULT", [("a", "u32"), ("c", "u32")])
    add(504, "MSG_DATE_NOTICE", [("a", "i8"), ("time", "i32")])
    add(531, "MSG_NAME_LIST_RESULT", [("code", "u8")])
    add(533, "MSG_IGNORED_533", [])
    return t


FIXED = _fixed_table()


def write(msg_id, **fields):
    """A fixed body by its table row."""
    return pack_layout(FIXED[msg_id][1], fields)


# ---- chat and instant messages ----------------------------------------------

CHAT_LINE_IDS = {205: "MSG_CHAT_LINES", 31: "MSG_CHAT_LINES_1", 71: "MSG_CHAT_LINES_2", 44: "MSG_CHAT_LINES_3",
                 101: "MSG_CHAT_LINES_4", 191: "MSG_CHAT_LINES_10", 144: "MSG_CHAT_LINES_9",
                 145: "MSG_CHAT_LINES_7", 292: "MSG_CHAT_LINES_12"}
# The line kinds whose lines carry a target, by message.
TARGET_LINE_IDS = (44, 144, 191)


def chat_lines(msg_id, lines):
    """205, 31, 71, 44, 101, 191, 144, 145, 292: u16 count, 2 reserved bytes,
    per line the sender (u8 length, bit 7 for a game master), the target
    for the messages of kinds 3, 9 and 10, and the text.
    lines: [{"sender", "text", "target", "gm"}]"""
    if msg_id not in CHAT_LINE_IDS:
        raise ValueError("%d is no chat-lines message" % msg_id)
    body = struct.pack("<HH", len(lines), 0)
    for line in lines:
        sender = counted(line.get("sender", ""))
        if sender[0] > 0x7F:
            raise ValueError("a sender holds at most 127 bytes")
        if line.get("gm"):
            sender = bytes([sender[0] | 0x80]) + sender[1:]
        body += sender
        if msg_id in TARGET_LINE_IDS:
            body += counted(line.get("target", ""))
        body += counted(line.get("text", ""))
    return body


def chat_link_lines(msg_id, kind, sender, text, links="", target=""):
    """449 to 453: kind, the target (452 only), sender, text and the link block."""
    if not 449 <= msg_id <= 453:
        raise ValueError("%d is no link-lines message" % msg_id)
    block = raw(links, len(links) // 2) if isinstance(links, str) else bytes(links)
    body = struct.pack("<B", kind)
    if msg_id == 452:
        body += counted(target)
    return body + counted(sender) + counted(text) + struct.pack("<H", len(block)) + block


def chat_item_line(flags, text, record, more_a=None, more_b=None):
    """448: flags, the text, a 28-byte item record, 23 more bytes with bit 0,
    20 more with bit 1."""
    body = struct.pack("<B", flags) + counted(text) + raw(record, 28)
    if flags & 1:
        body += raw(more_a, 23)
    if flags & 2:
        body += raw(more_b, 20)
    return body


def user_lookup(found, name, second_name="", value=0):
    """505: found, the name; when found the second name and a value."""
    body = struct.pack("<B", 1 if found else 0) + name17(name)
    if found:
        body += name17(second_name) + struct.pack("<I", value)
    return body


def chat_ban_list(code, owner, names):
    """546: code, owner, count and the names."""
    if len(names) > 50:
        raise ValueError("a ban list holds at most 50 names")
    return struct.pack("<B", code) + name17(owner) + struct.pack("<B", len(names)) + b"".join(
        name17(n) for n in names)


def imsg_list(kind, entries, more=0):
    """485 and 489: the more (result) byte, the list kind; when more is 0 the
    entries (each after a non-zero byte: id, other name, date, title, read
    flag) and a 0 byte."""
    body = struct.pack("<BB", more, kind)
    if more:
        return body
    for e in entries:
        body += struct.pack("<BI", 1, e["id"]) + counted(e.get("name", "")) + date16(e.get("date"))
        body += counted(e.get("title", "")) + struct.pack("<B", e.get("read", 0))
    return body + b"\0"


def imsg_body(kind, message=None, more=0):
    """487: kind, present; when present the id, other name, date, title,
    body (u16 count) and the more-unread byte."""
    if message is None:
        return struct.pack("<BB", kind, 0)
    return (struct.pack("<BBI", kind, 1, message["id"]) + counted(message.get("name", "")) +
            date16(message.get("date")) + counted(message.get("title", "")) +
            counted16(message.get("text", "")) + struct.pack("<B", more))


# ---- party, friends, player requests ----------------------------------------

PARTY_RECORD = 163
PARTY_MAX = 8


def party_record(members, leader=None, value=0, mode=0, classes=None):
    """The 163-byte party record: count, leader, eight member names, 6 bytes,
    u16 at +160, party mode at +162. classes: the members' class bytes,
    written over the eight bytes at +154 (the party window's icons)."""
    if len(members) > PARTY_MAX:
        raise ValueError("a party holds at most 8 members")
    leader = members[0] if leader is None and members else (leader or "")
    body = struct.pack("<B", len(members)) + name17(leader)
    body += b"".join(name17(m) for m in members) + b"\0" * (17 * (PARTY_MAX - len(members)))
    if classes is None:
        body += b"\0" * 6 + struct.pack("<HB", value, mode)
    else:
        body += bytes(list(classes)[:PARTY_MAX]).ljust(PARTY_MAX, b"\0") + struct.pack("<B", mode)
    assert len(body) == PARTY_RECORD
    return body


def party_info_named(members, name, leader=None, value=0, mode=0):
    """361: the party record and a name."""
    return party_record(members, leader, value, mode) + name17(name)


def player_request(kind, text="", sub=0, value=0, record=None):
    """165: a 69-byte request record (kind byte at +21, a byte at +22, an i32
    at +23), u16 n and the text."""
    rec = bytearray(raw(record, 69))
    rec[21] = kind
    rec[22] = sub
    rec[23:27] = struct.pack("<i", value)
    return bytes(rec) + counted16(text)


def friend_list(friends):
    """170: count, the names, then per friend class, level, rank and zone."""
    if len(friends) > 40:
        raise ValueError("a friend list holds at most 40 friends")
    body = struct.pack("<B", len(friends)) + b"".join(name17(f["name"]) for f in friends)
    for f in friends:
        body += struct.pack("<BHBH", f.get("class", 0), f.get("level", 0), f.get("rank", 0), f.get("zone", 0))
    return body


# ---- guild, board, alliance, siege -------------------------------------------

def board_list(rows):
    """A board list: per row a non-zero byte, id, writer, 16-byte date,
    title; a 0 byte ends it."""
    body = b""
    for r in rows:
        body += struct.pack("<BI", 1, r["id"]) + counted(r.get("writer", "")) + date16(r.get("date"))
        body += counted(r.get("title", ""))
    return body + b"\0"


def guild_info(code=0, guild=None, members=(), board=()):
    """75: code; code 0: the guild's values, the members (each after a
    non-zero byte: rank, value, name, value2, value3; 0 ends) and the
    board list."""
    body = struct.pack("<B", code)
    if code != 0:
        return body
    g = guild or {}
    body += name17(g.get("name", "")) + struct.pack("<BB", g.get("a", 0), g.get("b", 0))
    body += raw(g.get("value8"), 8)
    body += struct.pack("<BIIIBIB", g.get("c", 0), g.get("d", 0), g.get("e", 0), g.get("f", 0), g.get("g", 0),
                        g.get("h", 0), g.get("i", 0))
    for m in members:
        body += struct.pack("<BBH", 1, m.get("rank", 0), m.get("value", 0)) + counted(m["name"])
        body += struct.pack("<BH", m.get("value2", 0), m.get("value3", 0))
    return body + b"\0" + board_list(board)


def board_register_answer(code, rows=()):
    """176: code; with code 1 a board list follows."""
    return struct.pack("<B", code) + (board_list(rows) if code == 1 else b"")


def board_message(code, message=None):
    """180: code; unless 0: id, writer, date, title, body (u16 count)."""
    body = struct.pack("<B", code)
    if code == 0:
        return body
    m = message or {}
    return (body + struct.pack("<I", m.get("id", 0)) + counted(m.get("writer", "")) + date16(m.get("date")) +
            counted(m.get("title", "")) + counted16(m.get("text", "")))


def siege_info(attacker, defender, names, head=None):
    """367: 16 bytes, attacker, defender, then the names (each after a
    non-zero byte, counted); a 0 byte ends them."""
    body = raw(head, 16) + name17(attacker) + name17(defender)
    for n in names:
        body += b"\1" + counted(n)
    return body + b"\0"


def alliance_info(code, alliance="", leader="", third="", pairs=()):
    """379: code; code 0: three names, a count and the (guild, master) pairs."""
    body = struct.pack("<B", code)
    if code != 0:
        return body
    body += name17(alliance) + name17(leader) + name17(third) + struct.pack("<B", len(pairs))
    for guild, master in pairs:
        body += name17(guild) + name17(master)
    return body


# ---- trade ------------------------------------------------------------------

# The tables of a trade offer in wire order: (key, entries, value kind or
# byte size, bitmap bytes).
WORN_TABLES = [("worn_ids", 34, "u16", 5), ("counts", 23, "i16", 3), ("creatures", 23, 22, 3),
               ("attack", 23, "u16", 3), ("attack_parts", 11, "u16", 2),
               ("defence", 23, "u16", 3), ("defence_parts", 11, "u16", 2),
               ("reductions", 23, "u8", 3), ("reductions_parts", 11, "u8", 2),
               ("grades", 23, "u8", 3), ("grades_parts", 11, "u8", 2)]
WORN_BLOCKS = [("options", 529), ("options_parts", 253), ("durability", 46), ("durability_parts", 22)]
GRID_TABLES = [("grid_items", 32, 8, 5), ("grid_counts", 32, "i32", 5), ("grid_creatures", 32, 22, 5),
               ("grid_attack", 32, "u16", 5), ("grid_defence", 32, "u16", 5), ("grid_reductions", 32, "u8", 5),
               ("grid_grades", 32, "u8", 5)]
GRID_BLOCKS = [("grid_options", 736), ("grid_durability", 64)]


def _present_table(entries, count, kind, nbytes):
    """A presence bitmap and the present values in slot order. entries: a
    dict (or JSON object) of slot index to value; a whole bonus is sent as
    it is, the client splits it."""
    slots = {int(k): v for k, v in (entries or {}).items()}
    for k in slots:
        if not 0 <= k < count:
            raise ValueError("slot %d outside a table of %d" % (k, count))
    body = bitmap(sorted(slots), nbytes)
    for k in sorted(slots):
        body += raw(slots[k], kind) if isinstance(kind, int) else pack_field(kind, slots[k])
    return body


def _tables(offer, tables, skip=()):
    return b"".join(_present_table(offer.get(key), count, kind, nbytes)
                    for key, count, kind, nbytes in tables if key not in skip)


def _blocks(offer, blocks):
    return b"".join(raw(offer.get(key), size) for key, size in blocks)


def trade_grid(offer):
    """The offered part: the grid tables, their blocks, money and the mark."""
    return _tables(offer, GRID_TABLES) + _blocks(offer, GRID_BLOCKS) + struct.pack(
        "<qB", offer.get("money", 0), offer.get("mark", 0))


def trade_offer_full(offer, second_set=None):
    """The own side's record: bags, worn tables, blocks, the second set
    (without creature records) when given, the grid and the hand item."""
    main_bag = offer.get("main_bag")
    body = bytes.fromhex(main_bag) if main_bag is not None else bags.write_bag_message_long({})
    second_bag = offer.get("second_bag")
    body += bytes.fromhex(second_bag) if second_bag is not None else bags.write_bag_message_short({})
    body += _tables(offer, WORN_TABLES) + _blocks(offer, WORN_BLOCKS)
    if second_set is None:
        body += b"\0"
    else:
        body += b"\1" + _tables(second_set, WORN_TABLES, skip=("creatures",)) + _blocks(second_set, WORN_BLOCKS)
    body += trade_grid(offer)
    return body + raw(offer.get("hand_item"), 8) + raw(offer.get("hand_creature"), 22) + struct.pack(
        "<i", offer.get("hand_count", 0))


def trade(result, sub, offer=None, second_set=None, names=None):
    """36: result, sub-type; sub-type 0 the own side's record (and with
    result 0 the two traders' names, counted), 1 the partner's offered
    part, 2 to 5 nothing."""
    body = struct.pack("<BB", result, sub)
    if sub == 0:
        body += trade_offer_full(offer or {}, second_set)
        if result == 0:
            first, second = names or ("", "")
            body += counted(first) + counted(second)
    elif sub == 1:
        body += trade_grid(offer or {})
    return body


def pshop_item_list(values):
    """98: u8 n and n u32 values."""
    return struct.pack("<B", len(values)) + b"".join(struct.pack("<I", v) for v in values)


def cash_trade(code, value=0):
    """122: code, and a u32 unless the code is 1."""
    return struct.pack("<B", code) + (b"" if code == 1 else struct.pack("<I", value))


# ---- market -----------------------------------------------------------------

MARKET_RECORD = 106


def market_record(row):
    """A 106-byte listing record; a row given as hex is taken whole."""
    if isinstance(row, str):
        return raw(row, MARKET_RECORD)
    rec = bytearray(MARKET_RECORD)
    struct.pack_into("<qi", rec, 0, row.get("id", 0), row.get("item", 0))
    struct.pack_into("<iiiHB", rec, 16, row.get("creature", 0), row.get("creature_hp", 0), row.get("creature_mp", 0),
                     row.get("creature_level", 0), row.get("grade", 0))
    struct.pack_into("<qHHB", rec, 31, row.get("creature_exp", 0), row.get("attack", 0), row.get("defence", 0),
                     row.get("reduction", 0))
    rec[44:64] = raw(row.get("options"), 20)
    struct.pack_into("<H", rec, 64, row.get("durability_used", 0))
    struct.pack_into("<i", rec, 67, row.get("expiry", 0))
    struct.pack_into("<qi", rec, 75, row.get("price", 0), row.get("count", 1))
    date = list(row.get("registered", ())) + [0] * 6
    struct.pack_into("<hHHHHH", rec, 87, *date[:6])
    struct.pack_into("<h", rec, 103, row.get("sold", 0))
    return bytes(rec)


def consignment_rows(rows, with_seller=False):
    body = b""
    for r in rows:
        body += b"\1" + market_record(r)
        if with_seller:
            body += name17(r.get("seller", ""))
    return body + b"\0"


def consignment_list(rows):
    """397: the own listings."""
    return consignment_rows(rows)


def consignment_list_named(name, flag, rows, value=0):
    """402: a u16, a name, the result flag and the own listings."""
    return struct.pack("<H", value) + name17(name) + struct.pack("<B", flag) + consignment_rows(rows)


def consignment_search(page_kind, rows):
    """404: the page kind, then rows of a record and the seller's name."""
    return struct.pack("<B", page_kind) + consignment_rows(rows, with_seller=True)


# ---- results and events -----------------------------------------------------

def result_302(kind, code=0):
    """302 and 493: kind, and with kind 4 a code."""
    return struct.pack("<I", kind) + (struct.pack("<I", code) if kind == 4 else b"")


def result_240(kind, seconds=0):
    """240: kind; kind 6 the seconds."""
    return struct.pack("<I", kind) + (struct.pack("<I", seconds) if kind == 6 else b"")


def result_252(kind, value=0):
    """252: kind; kinds 4 and 6 a value."""
    return struct.pack("<I", kind) + (struct.pack("<I", value) if kind in (4, 6) else b"")


def versus_result(code, name_a="", name_b="", name_c=""):
    """211: code; code 0 three counted names."""
    body = struct.pack("<B", code)
    return body + (counted(name_a) + counted(name_b) + counted(name_c) if code == 0 else b"")


def item_notice(code, item=0, count=0):
    """247 and 253: code; code 0 the item and its count."""
    return struct.pack("<B", code) + (struct.pack("<II", item, count) if code == 0 else b"")


def ranking(rows, extra=None):
    """233 (and 463 with extra = [u16, u32, u32, u32]): ten rows of name and value."""
    rows = list(rows)[:10] + [{}] * (10 - min(10, len(rows)))
    body = b"".join(name17(r.get("name", "")) + struct.pack("<I", r.get("value", 0)) for r in rows)
    if extra is not None:
        body += struct.pack("<HIII", *extra)
    return body


def nation_ranking(rows, nation=0):
    """313: three rows; the Kel edition (nation code 3) with names, nation
    codes 0, 1, 2 and 4 values alone, any other nation nothing."""
    rows = list(rows)[:3] + [{}] * (3 - min(3, len(rows)))
    if nation == 3:
        return b"".join(name17(r.get("name", "")) + struct.pack("<I", r.get("value", 0)) for r in rows)
    if nation in (0, 1, 2, 4):
        return b"".join(struct.pack("<I", r.get("value", 0)) for r in rows)
    return b""


def state_258(t, n=0, m=0):
    """258: t and a byte; t 1 also the seconds n and the value m."""
    body = struct.pack("<BB", t, 0)
    return body + (struct.pack("<Ib", n, m) if t == 1 else b"")


def _name16_bytes(name):
    """The 16 name bytes that 388, 427, 456 and 563 read (their 17th is set 0)."""
    return name17(name)[:16]


def arena_rank(list1, list2, count1=None, count2=None):
    """388: two counted lists of 16 name bytes and a u32 value; a count may be
    given apart from its list (above 5 the client reads no entries)."""
    body = b""
    for rows, count in ((list1, count1), (list2, count2)):
        n = len(rows) if count is None else count
        body += struct.pack("<i", n)
        if n <= 5:
            body += b"".join(_name16_bytes(r["name"]) + struct.pack("<I", r.get("value", 0)) for r in rows)
    return body


def blackhole_list(v, rows=()):
    """427: v; with v 1 up to 8 entries (non-zero byte, u32 value, 17-byte
    name) and a 0 byte when fewer than 8."""
    body = struct.pack("<I", v)
    if v != 1:
        return body
    if len(rows) > 8:
        raise ValueError("at most 8 entries")
    for r in rows:
        body += b"\1" + struct.pack("<I", r.get("value", 0)) + name17(r["name"])
    return body + (b"\0" if len(rows) < 8 else b"")


def level_rank(mode, rows):
    """456: mode, count, per row 16 name bytes, the value byte, then with
    mode 0 a u16 level, else 8 bytes of money."""
    body = struct.pack("<BB", mode, len(rows))
    for r in rows:
        body += _name16_bytes(r["name"]) + struct.pack("<B", r.get("class", 0))
        body += struct.pack("<H", r.get("level", 0)) if mode == 0 else struct.pack("<q", r.get("money", 0))
    return body


def battle_state(t, slot, x=0, y=0, p=0, q=0, r=0):
    """460: t and a slot byte; t 1 also x, y, p, q, r."""
    body = struct.pack("<Bb", t, slot)
    return body + (struct.pack("<Ibbbb", x, y, p, q, r) if t == 1 else b"")


def hall_of_fame(rows, count=None):
    """563: count; with 1 to 50 the entries (16 name bytes, u16 value)."""
    n = len(rows) if count is None else count
    body = struct.pack("<i", n)
    if 1 <= n <= 50:
        body += b"".join(_name16_bytes(r["name"]) + struct.pack("<H", r.get("value", 0)) for r in rows)
    return body


def timed_event(sub, side=0, value=0, value2=0):
    """312: sub-type and side; sub-type 1 also a u32 and a u8 value."""
    body = struct.pack("<BB", sub, side)
    return body + (struct.pack("<IB", value, value2) if sub == 1 else b"")


def event_timer(sub, kind=0, time=0, count=0):
    """107 (the server events, kinds 0 to 7), 229 (the paired timers, kinds 0
    to 7) and 241 (the kind timer, kinds 0 to 4): u8 sub-type (0 start, 1
    update, 2 end) and u8 kind; the update also the time value (u32) and the
    count (u8)."""
    body = struct.pack("<BB", sub, kind)
    return body + (struct.pack("<IB", time, count) if sub == 1 else b"")


def map_mark_groups(marks):
    """476: u16 n and n (group, x, z) of u8, u16, u16."""
    return struct.pack("<H", len(marks)) + b"".join(struct.pack("<BHH", g, x, z) for g, x, z in marks)


def map_mark_pairs(marks):
    """522: u16 n and n (x, z) bytes."""
    return struct.pack("<H", len(marks)) + b"".join(struct.pack("<BB", x, z) for x, z in marks)


# ---- the server notice (86) -------------------------------------------------

ITEM_COUNT = [("item", "u32"), ("count", "u32")]
ITEM = [("item", "u32")]
QUEST = [("quest", "u32")]
N32 = [("n", "u32")]
I64 = [("v", "i64")]
W_ITEM_COUNT = [("item", "u16"), ("count", "u16")]


def _notice_table():
    t = {}

    def add(subs, layout):
        for s in subs:
            t[s] = layout

    add([0], [("name", "name")])
    add([1, 8, 44, 109, 14, 45, 78, 85], ITEM_COUNT)
    add([2, 3, 9, 12, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 33, 34, 35, 37, 47, 52, 54, 56, 55, 60, 61, 62, 63,
         67, 68, 71, 97, 98, 99, 72, 73, 77, 79, 80, 81, 82, 83, 87, 88, 89, 90, 92, 93, 94, 95, 96, 100, 101,
         102, 103, 105, 106, 107, 108, 111, 112, 114, 122, 138, 139, 140, 115, 116, 124, 126, 127, 128, 129, 136,
         125, 137], [])
    add([4, 6, 17, 18, 19], QUEST)
    add([5, 104, 28, 31, 32, 76, 36, 121, 141], ITEM)
    add([7, 65], [("a", "u32"), ("b", "u32")])
    add([10], [("item", "u32"), ("reserved", ("bytes", 3)), ("values", ("bytes", 20))])
    add([11], [("items", ("bytes", 48)), ("counts", ("bytes", 48))])
    add([13, 38, 40, 39, 48, 84, 113, 119, 132], N32)
    add([15], [("item", "u32"), ("values", ("bytes", 23))])
    add([16, 41, 49, 75], I64)
    add([42], [("v", "u64")])
    add([43], [("name", "name16"), ("item", "u32"), ("values", ("bytes", 23))])
    add([46, 53, 59, 70], W_ITEM_COUNT)
    add([50], [("item", "u32"), ("state", "u8")])
    add([51], [("item", "u32"), ("reserved", "u8")])
    add([57, 117], [("name", "name16")])
    add([58], [("v", "u32")])
    add([64], [("items", ("bytes", 24)), ("counts", ("bytes", 24))])
    add([69], [("state", "u32"), ("guild", "name"), ("alliance", "name"), ("rate1", "u8"), ("rate2", "u8"),
               ("rate3", "u8"), ("flag", "u8")])
    add([74], [("total", "i64"), ("amount", "i64")])
    add([86], [("a", "u32"), ("c", "u32")])
    add([91], [("title", ("text", 41))])
    add([110], [("a", "u32")])
    add([118], [("a", "u8"), ("c", "u32")])
    return t


NOTICE_FIELDS = _notice_table()
# Sub-types whose fields are a list: 66 (a kind, then for kind 0 an item and
# its count), 120 (a flag, then for flag 0 an item and its count) and the
# pair lists (up to 100 pairs ended by an item id of 0).
NOTICE_PAIR_LISTS = (123, 130, 131, 133, 134, 135)


def server_notice(sub, **fields):
    """86: the u32 sub-type and its fields."""
    body = struct.pack("<I", sub)
    if sub in (66, 120):
        key = "kind" if sub == 66 else "flag"
        first = fields.pop(key, 0)
        body += struct.pack("<B", first)
        if first == 0:
            body += pack_layout(ITEM_COUNT, fields)
        elif fields:
            raise ValueError("sub-type %d carries no item when %s is %d" % (sub, key, first))
        return body
    if sub in NOTICE_PAIR_LISTS:
        pairs = fields.pop("pairs", [])
        if fields or len(pairs) > 100:
            raise ValueError("sub-type %d carries up to 100 pairs alone" % sub)
        body += b"".join(struct.pack("<II", item, count) for item, count in pairs)
        return body + (struct.pack("<I", 0) if len(pairs) < 100 else b"")
    if sub not in NOTICE_FIELDS:
        return body          # sub-types the client ignores carry nothing
    return body + pack_layout(NOTICE_FIELDS[sub], fields)


# ---- by name ----------------------------------------------------------------

WRITERS = {
    205: "chat_lines", 31: "chat_lines", 71: "chat_lines", 44: "chat_lines", 101: "chat_lines", 191: "chat_lines",
    144: "chat_lines", 145: "chat_lines", 292: "chat_lines",
    449: "chat_link_lines", 450: "chat_link_lines", 451: "chat_link_lines", 452: "chat_link_lines",
    453: "chat_link_lines", 448: "chat_item_line", 505: "user_lookup", 546: "chat_ban_list",
    485: "imsg_list", 489: "imsg_list", 487: "imsg_body",
    26: "party_record", 120: "party_record", 361: "party_info_named", 165: "player_request", 170: "friend_list",
    75: "guild_info", 176: "board_register_answer", 182: "board_list", 188: "board_list", 180: "board_message",
    367: "siege_info", 379: "alliance_info",
    36: "trade", 98: "pshop_item_list", 122: "cash_trade", 397: "consignment_list",
    402: "consignment_list_named", 404: "consignment_search",
    302: "result_302", 493: "result_302", 240: "result_240", 252: "result_252", 211: "versus_result",
    247: "item_notice", 253: "item_notice",
    233: "ranking", 463: "ranking", 313: "nation_ranking", 258: "state_258", 388: "arena_rank",
    427: "blackhole_list", 456: "level_rank", 460: "battle_state", 563: "hall_of_fame", 86: "server_notice",
    312: "timed_event", 476: "map_mark_groups", 522: "map_mark_pairs",
    107: "event_timer", 229: "event_timer", 241: "event_timer",
}
WRITER_NAMES = {
    205: "MSG_CHAT_LINES", 31: "MSG_CHAT_LINES_1", 71: "MSG_CHAT_LINES_2", 44: "MSG_CHAT_LINES_3",
    101: "MSG_CHAT_LINES_4", 191: "MSG_CHAT_LINES_10", 144: "MSG_CHAT_LINES_9", 145: "MSG_CHAT_LINES_7",
    292: "MSG_CHAT_LINES_12", 449: "MSG_CHAT_LINK_LINES", 450: "MSG_CHAT_LINK_LINES", 451: "MSG_CHAT_LINK_LINES",
    452: "MSG_CHAT_LINK_LINES", 453: "MSG_CHAT_LINK_LINES", 448: "MSG_CHAT_ITEM_LINE", 505: "MSG_ANS_USER_LOOKUP",
    546: "MSG_ANS_CHAT_BAN_LIST", 485: "MSG_IMSG_LIST", 489: "MSG_IMSG_LIST", 487: "MSG_IMSG_BODY",
    26: "MSG_PARTY_INFO", 120: "MSG_PARTY_STATE", 361: "MSG_PARTY_INFO_NAMED", 165: "MSG_PLAYER_REQUEST",
    170: "MSG_ANS_CHINGU_LIST", 75: "MSG_ANS_GUILD_INFO", 176: "MSG_ANS_REGISTER_GUILD_BOARD_MSG",
    182: "MSG_ANS_DELETE_GUILD_BOARD_MSG", 188: "MSG_ANS_REGISTER_GUILD_BOARD_MSG", 180: "MSG_ANS_READ_GUILD_BOARD_MSG",
    367: "MSG_NAME_LIST_367", 379: "MSG_ANS_CASTLE_INFO", 36: "MSG_P2P_TRADE", 98: "MSG_TRADE_ITEM_LIST",
    122: "MSG_ANS_CASH_TRADE", 397: "MSG_ANS_CONSIGNMENT_LIST", 402: "MSG_CONSIGNMENT_LIST_NAMED",
    404: "MSG_ANS_CONSIGNMENT_SEARCH", 302: "MSG_RESULT_302", 493: "MSG_RESULT_302", 240: "MSG_RESULT_240",
    252: "MSG_RESULT_252", 211: "MSG_VERSUS_RESULT", 247: "MSG_ITEM_NOTICE_247", 253: "MSG_ITEM_NOTICE_253",
    233: "MSG_RANKING_233", 463: "MSG_RANKING_463", 313: "MSG_EVENT_313", 258: "MSG_STATE_258",
    388: "MSG_ANS_ARENA_RANK", 427: "MSG_BLACKHOLE_LIST", 456: "MSG_ANS_UNIT_LEVEL_RANK", 460: "MSG_BATTLE_STATE",
    563: "MSG_HALL_OF_FAME", 86: "MSG_ANS_SERVER_NOTICE", 312: "MSG_TIMED_EVENT", 476: "MSG_MAP_MARK_GROUPS",
    522: "MSG_MAP_MARK_PAIRS", 107: "MSG_SERVER_EVENT", 229: "MSG_ANS_ITEM_EXCHANGE", 241: "MSG_ITEM_RESULT_241",
}
# Functions that take the message id first.
_WITH_ID = ("chat_lines", "chat_link_lines")


def message_id(name_or_id):
    """A message id from its number or its name (the first id of a shared name)."""
    if isinstance(name_or_id, int):
        if name_or_id in FIXED or name_or_id in WRITERS:
            return name_or_id
        raise KeyError("no writer for message %d" % name_or_id)
    for table in (WRITER_NAMES, {i: row[0] for i, row in FIXED.items()}):
        for i in sorted(table):
            if table[i] == name_or_id:
                return i
    raise KeyError("no message named %r" % name_or_id)


def message_name(msg_id):
    if msg_id in WRITER_NAMES:
        return WRITER_NAMES[msg_id]
    return FIXED[msg_id][0] if msg_id in FIXED else None


def named(name_or_id, fields=None):
    """(id, body) of a message from its name or id and a dict of fields
    (lists and objects as JSON gives them)."""
    msg_id = message_id(name_or_id)
    fields = dict(fields or {})
    if msg_id in WRITERS:
        fn = globals()[WRITERS[msg_id]]
        if WRITERS[msg_id] in _WITH_ID:
            return msg_id, fn(msg_id, **fields)
        if WRITERS[msg_id] == "board_list":
            return msg_id, board_list(fields.get("rows", []))
        if msg_id == 86 and "pairs" in fields:
            fields["pairs"] = [tuple(p) for p in fields["pairs"]]
        if msg_id in (476, 522) and "marks" in fields:
            fields["marks"] = [tuple(m) for m in fields["marks"]]
        if msg_id == 379 and "pairs" in fields:
            fields["pairs"] = [tuple(p) for p in fields["pairs"]]
        if "names" in fields and msg_id == 36:
            fields["names"] = tuple(fields["names"])
        return msg_id, fn(**fields)
    return msg_id, write(msg_id, **fields)
