"""Message ids of the wire protocol and the layouts of the client's requests.

Client requests and server messages share one number space. A request's
layout lists its body fields in wire order; the kinds are:
  "u8" "i8" "u16" "u32" "i32" "f32"   little-endian numbers
  "str"            a u8 count of the bytes with their zero byte, then the
                   bytes and the zero byte
  ("text", n)      an n-byte field: the text, zero bytes up to n; a text as
                   long as the field fills it without a terminator
  ("bytes", n)     n raw bytes, logged as hex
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


def request_name(msg_id):
    entry = REQUESTS.get(msg_id)
    return entry[0] if entry else None
