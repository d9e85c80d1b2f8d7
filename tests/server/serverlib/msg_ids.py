"""Message ids of the wire protocol and the layouts of the client's requests.

Client requests and server messages share one number space. A request's
layout lists its body fields in wire order; the kinds are:
  "u8" "i8" "u16" "u32" "i32" "f32"   little-endian numbers
  "str"            a u8 count of the bytes with their zero byte, then the
                   bytes and the zero byte
  ("text", n)      an n-byte field: the text, zero bytes up to n; a text as
                   long as the field fills it without a terminator
  ("bytes", n)     n raw bytes, logged as hex
  "cstr" "cstr16"  a u8 (u16) count n and n bytes without a zero byte
  "rest"           the rest of the body, logged as hex: the requests whose
                   fields no window gives are logged whole
A layout of None marks a request whose body has more than one form; its
reader in messages.py says which.
"""

# Requests of the client.
REQ_LOGIN = 0
REQ_CHAR_LIST = 5
REQ_CREATE_CHAR = 7
REQ_ENTER_ZONE = 12
REQ_GO_CHAR_SELECT = 15
REQ_GUILD_MARK = 114
REQ_UNIT_CMD = 201
REQ_HOT_SLOT = 208
REQ_SKILL_POINTS = 108
REQ_SERVER_STATUS = 269
REQ_DELETE_CHAR = 274
REQ_LOGIN_TICKET = 333
REQ_CANCEL_DELETE_CHAR = 345
REQ_OPTION_BYTES = 351
REQ_ZONE_LEAVE = 352
REQ_KEEP_ALIVE = 353
REQ_PLAY_TIME_TICK = 408
REQ_CHARACTER_NAME = 423
REQ_LOGIN_EX = 441
HANDSHAKE_ANSWER = 443
REQ_LOGIN_MD5 = 457
REQ_SECOND_PW_REGISTER = 467
REQ_SECOND_PW_CHECK = 469
REQ_SECOND_PW_CHANGE = 471
REQ_OPTION_FLAGS = 500
REQ_SECOND_PW_RESET = 514
REQ_CHANGE_SLOT_POS = 537
REQ_LOGIN_SECOND_PW = 539
REQ_CHAT_BAN_LIST = 545
# The answer to the server's name question goes back under the question's id.
REQ_NAME_REPLY = 167

# Server messages.
ANS_LOGIN = 1
ANS_CHAR_LIST = 6
ANS_CREATE_CHAR = 8
ANS_GO_CHAR_SELECT = 27
ANS_GUILD_MARK = 115
MSG_WORLD_UPDATE = 200
MSG_UNIT_SKILLS = 207
ANS_SERVER_STATUS = 270
ANS_DELETE_CHAR_TIME = 275
ANS_QUIT = 291
ANS_LOGIN_LIST = 334
ANS_CANCEL_DELETE_CHAR = 346
HANDSHAKE_CHALLENGE = 442
ANS_LOGIN_MD5 = 458
ANS_SECOND_PW_REGISTER = 468
ANS_SECOND_PW_CHECK = 470
ANS_SECOND_PW_CHANGE = 472
ANS_SECOND_PW_RESET = 515
ANS_QUIT_521 = 521
ANS_CHANGE_SLOT_POS = 538
ANS_LOGIN_SECOND_PW = 540

# Orders that end the client at once: never sent by accident (garbage).
QUIT_IDS = (ANS_QUIT, ANS_QUIT_521)

# Result codes of the answers that carry one.
LOGIN_OK = 0
LOGIN_REFUSED = 1
LOGIN_WITH_NOTICE = 9
CHAR_LIST_OK = 0
CREATE_CHAR_OK = 4
DELETE_OK = 2
CHANGE_SLOT_OK = 0
CHANGE_SLOT_FAILED = 1
SECOND_PW_OK = 0
SECOND_PW_FAILED = 1
# The server's own refusal codes of the character requests (the client shows
# a text per code).
CHAR_NAME_TAKEN = 1
CHAR_SLOT_TAKEN = 2
CHAR_BAD_REQUEST = 3
CHAR_NOT_FOUND = 1

NAME_FIELD = 17          # the protocol's fixed character and account name fields
ACCOUNT_FIELD = 16       # the account field of the second-password messages
SECOND_PW_FIELD = 8
DIGEST_FIELD = 128       # the identity digest of the reset request
DIGEST_LEN = 32
SLOT_COUNT = 12
LOOK_ROW_SIZE = 12
LOOK_ROWS_MAX = 50
DATE_SIZE = 16
CHALLENGE_SIZE = 12
HANDSHAKE_ANSWER_SIZE = 16
UNIT_CMD_SIZE = 37
TICKET_BLOCK_SIZE = 36

REQUESTS = {
    REQ_LOGIN: ("MSG_REQ_LOGIN", None),
    REQ_CHAR_LIST: ("MSG_REQ_CHAR_LIST", [("reserved", "u8")]),
    REQ_CREATE_CHAR: ("MSG_REQ_CREATE_CHAR",
                      [("char_name", "str"), ("class", "u8"), ("variant", "u8"), ("slot", "u8"),
                       ("face", "u32"), ("hair", "u32")]),
    REQ_ENTER_ZONE: ("MSG_REQ_ENTER_ZONE", [("char_name", "str")]),
    REQ_GO_CHAR_SELECT: ("MSG_REQ_GO_CHAR_SELECT", []),
    REQ_GUILD_MARK: ("MSG_REQ_GUILD_MARK", [("first_version", "u32"), ("second_version", "u32")]),
    REQ_UNIT_CMD: ("MSG_REQ_UNIT_CMD",
                   [("reserved", "u8"), ("tick", "u32"), ("code", "u32"), ("actor", "u32"),
                    ("param1", "u32"), ("param2", "u32"), ("param3", "u32"),
                    ("x", "f32"), ("y", "f32"), ("z", "f32")]),
    REQ_SERVER_STATUS: ("MSG_REQ_SERVER_STATUS", []),
    REQ_HOT_SLOT: ("MSG_REQ_HOT_SLOT", None),
    REQ_SKILL_POINTS: ("MSG_REQ_SKILL_POINTS", None),
    REQ_DELETE_CHAR: ("MSG_REQ_DELETE_CHAR", [("slot", "u8"), ("char_name", "str")]),
    REQ_LOGIN_TICKET: ("MSG_REQ_LOGIN_TICKET", None),
    REQ_CANCEL_DELETE_CHAR: ("MSG_REQ_CANCEL_DELETE_CHAR", [("slot", "u8"), ("char_name", "str")]),
    REQ_OPTION_BYTES: ("MSG_REQ_OPTION_BYTES",
                       [("account", ("text", NAME_FIELD)), ("option_80", "u8"), ("option_76", "u8"),
                        ("option_116", "u8")]),
    REQ_ZONE_LEAVE: ("MSG_REQ_ZONE_LEAVE",
                     [("account", ("text", NAME_FIELD)), ("char_name", ("text", NAME_FIELD)), ("zone", "u32")]),
    REQ_KEEP_ALIVE: ("MSG_REQ_KEEP_ALIVE", []),
    REQ_PLAY_TIME_TICK: ("MSG_REQ_PLAY_TIME_TICK", []),
    REQ_CHARACTER_NAME: ("MSG_REQ_CHARACTER_NAME", [("char_name", ("text", NAME_FIELD))]),
    REQ_LOGIN_EX: ("MSG_REQ_LOGIN_EX", [("account", "str"), ("password", "str"), ("edition", "u8")]),
    HANDSHAKE_ANSWER: ("MSG_HANDSHAKE_ANSWER",
                       [("answer_a", "u32"), ("answer_b", "u32"), ("answer_c", "u32"), ("answer_d", "u32")]),
    REQ_LOGIN_MD5: ("MSG_REQ_LOGIN_MD5", [("account", "str"), ("digest", "str")]),
    REQ_SECOND_PW_REGISTER: ("MSG_REQ_SECOND_PW_REGISTER",
                             [("account", ("text", ACCOUNT_FIELD)), ("new_password", ("text", SECOND_PW_FIELD))]),
    REQ_SECOND_PW_CHECK: ("MSG_REQ_SECOND_PW_CHECK",
                          [("account", ("text", ACCOUNT_FIELD)), ("password", ("text", SECOND_PW_FIELD))]),
    REQ_SECOND_PW_CHANGE: ("MSG_REQ_SECOND_PW_CHANGE",
                           [("account", ("text", ACCOUNT_FIELD)), ("password", ("text", SECOND_PW_FIELD)),
                            ("new_password", ("text", SECOND_PW_FIELD))]),
    REQ_OPTION_FLAGS: ("MSG_REQ_OPTION_FLAGS", [("option_80", "u8"), ("option_76", "u8"), ("option_116", "u8")]),
    REQ_SECOND_PW_RESET: ("MSG_REQ_SECOND_PW_RESET",
                          [("account", ("text", ACCOUNT_FIELD)), ("identity_digest", ("text", DIGEST_FIELD)),
                           ("new_password", ("text", SECOND_PW_FIELD))]),
    REQ_CHANGE_SLOT_POS: ("MSG_REQ_CHANGE_SLOT_POS", None),
    REQ_LOGIN_SECOND_PW: ("MSG_REQ_LOGIN_SECOND_PW",
                          [("account", "str"), ("digest", "str"), ("second_digest", ("text", DIGEST_LEN))]),
    REQ_CHAT_BAN_LIST: ("MSG_REQ_CHAT_BAN_LIST", [("char_name", ("text", NAME_FIELD))]),
    REQ_NAME_REPLY: ("MSG_REQ_NAME_REPLY",
                     [("reserved", ("bytes", 8)), ("own_name", ("text", NAME_FIELD)),
                      ("name", ("text", NAME_FIELD))]),
}


# ---- the social, trade, item and event requests ------------------------------
# (answered by social.py), kept apart from the front end's REQUESTS. Bodies the windows give are checked field by field;
# the others are taken whole.
NAME = ("text", NAME_FIELD)
REST = [("body", "rest")]
TWO_NAMES = [("reserved", ("bytes", 8)), ("own_name", NAME), ("name", NAME)]
GUILD_REQUEST = [("value", "i32"), ("name1", NAME), ("name2", NAME), ("name3", NAME)]
REPLY22 = [("answer", "u8"), ("value", "u32"), ("name", NAME)]
REQ_CHAT = 204
REQ_CHAT_LINKS = 449
REQ_PARTY_INVITE = 24
REQ_PARTY_REPLY = 25
REQ_TRADE = 33
REQ_TRADE_REPLY = 34
REQ_DUEL = 78
REQ_DUEL_REPLY = 79
REQ_TALK = 189
REQ_TALK_ANSWER = 190
REQ_TALK_CLOSE = 194
REQ_FRIEND_LIST = 169
REQ_GUILD_INFO = 74
REQ_BOARD_REGISTER = 175
REQ_BOARD_READ = 179
REQ_BOARD_DELETE = 181
REQ_BOARD_EDIT = 187
REQ_MARKET_PAGE = 403
REQ_CONSIGN_MY_LIST = 396
REQ_IMSG_SEND = 482
REQ_IMSG_LIST = 484
REQ_IMSG_READ = 486
REQ_IMSG_DELETE = 488
REQ_IMSG_CHECK = 490
REQ_CHAT_BAN_ADD = 541
REQ_CHAT_BAN_DEL = 543
REQ_SIEGE_INFO = 366
REQ_CASTLE_TAX_TOTAL = 372
REQ_ALLIANCE_INFO = 378
REQ_ARENA_RANK = 387
REQ_LEVEL_RANK = 455
REQ_HALL_OF_FAME = 562

SOCIAL_REQUESTS = {
    REQ_CHAT: ("MSG_CHAT_SEND", None),
    REQ_CHAT_LINKS: ("MSG_CHAT_SEND_LINKS", None),
    REQ_PARTY_INVITE: ("MSG_REQ_PARTY_INVITE",
                       [("reserved_a", "u32"), ("own_name", NAME), ("level", "u16"), ("reserved_b", "u32"),
                        ("name", NAME), ("reserved_c", "u16")]),
    REQ_PARTY_REPLY: ("MSG_REQ_PARTY_REPLY", REPLY22),
    28: ("MSG_REQ_PARTY_LEAVE", [("name", NAME)]),
    29: ("MSG_REQ_PARTY_EXPEL", [("name", NAME)]),
    119: ("MSG_REQ_PARTY_SHARE_TOGGLE", []),
    360: ("MSG_REQ_PARTY_LEADER_CHANGE", [("name", NAME)]),
    REQ_TRADE: ("MSG_REQ_P2P", [("reserved_a", "u32"), ("reserved_b", "u32"), ("own_name", NAME), ("name", NAME)]),
    REQ_TRADE_REPLY: ("MSG_REQ_P2P_REPLY", REPLY22),
    REQ_DUEL: ("MSG_REQ_DUEL", [("reserved_a", "u32"), ("own_name", NAME), ("reserved_b", "u32"), ("name", NAME)]),
    REQ_DUEL_REPLY: ("MSG_REQ_DUEL_REPLY", REPLY22),
    REQ_TALK: ("MSG_REQ_TALK_INVITE", TWO_NAMES),
    REQ_TALK_ANSWER: ("MSG_TALK_ANSWER", REST),
    REQ_TALK_CLOSE: ("MSG_TALK_CLOSE", TWO_NAMES),
    347: ("MSG_REQ_PLAYER_NAME", TWO_NAMES),
    REQ_FRIEND_LIST: ("MSG_REQ_FRIEND_LIST", []),
    171: ("MSG_REQ_FRIEND_REMOVE", TWO_NAMES),
    217: ("MSG_REQ_CAMPAIGN", REST),
    276: ("MSG_REQ_CAMPAIGN_15", REST),
    REQ_GUILD_INFO: ("MSG_REQ_GUILD_INFO", []),
    63: ("MSG_REQ_CREATE_GUILD", GUILD_REQUEST),
    65: ("MSG_REQ_DISBAND_GUILD", GUILD_REQUEST),
    69: ("MSG_REQ_LEAVE_GUILD", GUILD_REQUEST),
    72: ("MSG_REQ_GUILD_JOINED", GUILD_REQUEST),
    73: ("MSG_REQ_GUILD_LEFT", GUILD_REQUEST),
    76: ("MSG_REQ_EXPEL_GUILD_MEMBER", GUILD_REQUEST),
    116: ("MSG_REQ_CHANGE_GUILD_JOB", GUILD_REQUEST),
    263: ("MSG_REQ_CREATE_ALLIANCE", GUILD_REQUEST),
    380: ("MSG_REQ_EXPEL_ALLIANCE_GUILD", GUILD_REQUEST),
    83: ("MSG_REQ_UPLOAD_GUILD_MARK", None),
    REQ_BOARD_REGISTER: ("MSG_REQ_REGISTER_GUILD_BOARD_MSG",
                         [("own_name", "str"), ("guild", "str"), ("title", "str"), ("text", "str16")]),
    REQ_BOARD_EDIT: ("MSG_REQ_EDIT_GUILD_BOARD_MSG",
                     [("own_name", "str"), ("guild", "str"), ("title", "str"), ("text", "str16"),
                      ("message_id", "u32")]),
    REQ_BOARD_READ: ("MSG_REQ_READ_GUILD_BOARD_MSG", [("own_name", "str"), ("guild", "str"), ("message_id", "u32")]),
    REQ_BOARD_DELETE: ("MSG_REQ_DELETE_GUILD_BOARD_MSG",
                       [("own_name", "str"), ("guild", "str"), ("message_id", "u32")]),
    195: ("MSG_REQ_GUILD_WAR", [("reserved", ("bytes", 11)), ("own_name", NAME), ("guild", NAME), ("target", NAME),
                                ("option", "u8"), ("minutes", "u32"), ("reserved_b", "u32"), ("reserved_c", "u32")]),
    282: ("MSG_REQ_282", REST),
    REQ_SIEGE_INFO: ("MSG_REQ_SIEGE_INFO", []),
    REQ_CASTLE_TAX_TOTAL: ("MSG_REQ_CASTLE_TAX_TOTAL", [("own_name", NAME), ("guild", NAME)]),
    REQ_ALLIANCE_INFO: ("MSG_REQ_ALLIANCE_INFO", []),
    REQ_ARENA_RANK: ("MSG_REQ_DRAGON_ARENA_RANK", []),
    REQ_LEVEL_RANK: ("MSG_REQ_LEVEL_RANK", [("kind", "u8")]),
    REQ_HALL_OF_FAME: ("MSG_REQ_HALL_OF_FAME", []),
    89: ("MSG_REQ_PSHOP_OPEN", [("title", ("text", 41)), ("items", ("bytes", 870))]),
    91: ("MSG_REQ_PSHOP_CLOSE", []),
    93: ("MSG_REQ_PSHOP_ENTER", [("owner_id", "u32"), ("owner", NAME)]),
    95: ("MSG_REQ_PSHOP_LEAVE", []),
    99: ("MSG_REQ_PSHOP_BUY", [("row", "u8"), ("count", "u16")]),
    421: ("MSG_REQ_PSHOP_TITLE", [("title", ("text", 41))]),
    121: ("MSG_REQ_CASH_TRADE", REST),
    520: ("MSG_REQ_SMS_VERIFY", [("value", "u32")]),
    REQ_CONSIGN_MY_LIST: ("MSG_REQ_CONSIGN_MY_LIST", [("name", NAME)]),
    REQ_MARKET_PAGE: ("MSG_REQ_CONSIGN_MARKET_PAGE", [("name", NAME), ("cursor", "i64"), ("category", "u8")]),
    REQ_IMSG_SEND: ("MSG_REQ_IMSG_SEND", [("own_name", "cstr"), ("receiver", "cstr"), ("title", "cstr"),
                                          ("text", "cstr16")]),
    REQ_IMSG_LIST: ("MSG_REQ_IMSG_LIST", [("name", NAME), ("kind", "u8")]),
    REQ_IMSG_READ: ("MSG_REQ_IMSG_READ", None),
    REQ_IMSG_DELETE: ("MSG_REQ_IMSG_DELETE", None),
    REQ_IMSG_CHECK: ("MSG_REQ_IMSG_CHECK", [("name", NAME)]),
    REQ_CHAT_BAN_ADD: ("MSG_REQ_CHAT_BAN_ADD", [("own_name", NAME), ("name", NAME)]),
    REQ_CHAT_BAN_DEL: ("MSG_REQ_CHAT_BAN_DEL", [("own_name", NAME), ("name", NAME)]),
    506: ("MSG_REQ_CHAT_BAN_LOOKUP", REST),
}
# The item-processing, result and event requests that no window Part here
# lays out: taken whole, answered in their answer's shape.
for _req in (37, 158, 548, 51, 57, 148, 45, 329, 224, 132, 226, 134, 49, 53, 55, 150, 510, 129, 160, 163, 494,
             126, 102, 112, 146, 140, 142, 198, 154, 156, 192, 244, 389, 518, 523, 535, 173, 230, 355, 376,
             385, 492, 284, 413, 435):
    SOCIAL_REQUESTS.setdefault(_req, ("MSG_REQ_%d" % _req, REST))

# The creature-level copy opened from item 48335, taken whole like 198.
SOCIAL_REQUESTS.setdefault(431, ("MSG_REQ_COPY_SOHWANSU_LEVEL_ITEM", REST))

# The enter requests of the other transitions: the character's name, then
# what the server's command gave the client. Logged and parsed; the server
# enters the zone only on 12.
REQ_ENTER_ZONE_BY_NAME = 183
REQ_ENTER_ZONE_BY_NAME2 = 304
REQ_ENTER_ZONE_AT = 428
REQ_ENTER_ZONE_WITH_VALUE = 527
REQUESTS.update({
    REQ_ENTER_ZONE_BY_NAME: ("MSG_REQ_ENTER_ZONE_BY_NAME",
                             [("char_name", "str"), ("zone_name", "str"), ("zone", "u32")]),
    REQ_ENTER_ZONE_BY_NAME2: ("MSG_REQ_ENTER_ZONE_BY_NAME2",
                              [("char_name", "str"), ("zone_name", "str"), ("zone", "u32")]),
    REQ_ENTER_ZONE_AT: ("MSG_REQ_ENTER_ZONE_AT", [("char_name", "str"), ("a", "u32"), ("cb", "u32"), ("d", "u32")]),
    REQ_ENTER_ZONE_WITH_VALUE: ("MSG_REQ_ENTER_ZONE_WITH_VALUE",
                                [("char_name", "str"), ("value", "u32"), ("x", "u32"), ("y", "u32")]),
})


def request_name(msg_id):
    entry = REQUESTS.get(msg_id) or SOCIAL_REQUESTS.get(msg_id)
    return entry[0] if entry else None
