"""The social world the game role plays beside the zone: a second player,
a guild with its members and board, friends, market listings, a mailbox of
instant messages, the server's chat-ban list, rankings and a hall of fame;
the rules that answer the client's chat, party, trade, guild, market,
mailbox and ranking requests from it; and the second player's own acts.

The world is the login step's "social" object:
  "second_player": {"name", "id", "level", "def", "offset": [dx, dz],
                    "whisper_reply", "talk_reply"}  placed near the player
                    by the entering world update (offset from the player's
                    start); "talk_reply" is his line in a talk (default
                    "fine"); "stall": true keeps him at his private shop
                    (command 1015 at the first tick after the zone's ready)
  "answers": {"24": "accept"|"refuse", "33": ..., "78": ..., "189": ...}
                    how the second player answers the player's party
                    invitation, trade request, duel request and talk
                    request (defaults: accept, refuse, accept, accept)
  "refuse_sub": the party notice sub-type of a refused invitation (0)
  "trade": {"main_bag", "second_bag", ...} the own offer of the 36 that
                    starts an accepted trade (bags as hex)
  "guild": {"name", "a" ... "i", "members": [{"rank","value","name",
                    "value2","value3"}], "board": [{"id","writer","date",
                    "title","text"}]}
  "friends": [{"name","class","level","rank","zone"}]
  "market": [{"id","category","price","item","count","seller",
              "registered": [year, month, day, hour, minute, second], ...}]
                    the consignment listings (a register dates its
                    listing now): 403 pages them, 396 gives
                    the player's own; the unit actions 11017 (register),
                    11018 (withdraw) and 11019 (buy) change them and are
                    answered with 402, 402 and 407
                    (the unit action 7063 buys the guild one more member-
                    count upgrade, "i", answered with 526)
  "market_register": {"item", "category"} the listing a register makes
                    (45008, category 0)
  "mailbox": {"received": [{"id","name","title","text","date","read"}],
              "sent": [...]}
  "chat_bans": [names]
  "siege": {"attacker","defender","names","date"}, "castle_tax": [v1, v2],
                    (the siege's date [year, month, day, hour, minute]
                    fills the first words of its 16-byte record)
  "alliance": {"code","alliance","leader","third","pairs"},
  "arena": [list1, list2], "level_rank": {"0": rows, "1": rows},
  "hall_of_fame": [{"name","value"}], "play_time": [mode, minutes]
  "codes": {"<request id>": code}   the result code of an answer (0)
                    (63 and 263 answer with the founded guild's or
                    alliance's name for code 0, and with the number
                    "guild_number" (10) for 64's code 4 and
                    "alliance_number" (-5000) for 264's code 6; 65 and
                    69 name the world's guild for code 0)
  "dal_answers": [{"code","value","count"}] the answers 149 of the
                    rainbow-Dal exchange (148) in turn; an "exchange_answers"
                    row with "answer": 149 answers 57 in that shape
  "convert_answers": {"<45, 329 or 224>": {"codes", "values", "before",
                    "after"}} the convert answers' code and values, one
                    per request
  "rainbow_answers": {"codes", "values", "before", "after"} the make-rainbow
                    answers (135) to 134, one per request
  "merge_answers": {"<150 or 510>": {"codes", "items", "values"}} the
                    merge answers' code, item id and value, one per request
  "creature_answers": {"<158, 548, 198 or 431>": {"codes"}} the
                    evolutions' (159, 549) and the creature-level copies'
                    (52) codes, one per request; {"<49 or 112>": {"codes",
                    "values"}} the revival's (50) and the transfer's (113)
                    code and value, one per request (value 0 unless named)
  "timeline": [{"after": seconds, "act": name, ...}]  the second player's
                    acts, counted from the zone entry

Chat echo (204 and 449, by chat type; documented in the help text):
  0 -> 205, 1 -> 44, 2 -> 31, 4 -> 71, 5 -> 391, 12 -> 191,
  the game master's types 7, 10, 11 -> 145 and 8 -> 144;
  a whisper (1) to the second player is answered by a 44 line from him,
  a talk line (12) to him by a 191 line from him.
Other chat types are logged as "chat_not_echoed".
The talk's close notice (194) is logged as "talk_closed"; the second
player's act "talk_close" closes the talk from his side (194).
"""

import struct
import threading
import time

from . import families as fam
from . import msg_ids as ids

CHAT_ECHO = {0: 205, 1: 44, 2: 31, 4: 71, 5: 391, 12: 191, 7: 145, 10: 145, 11: 145, 8: 144}
GM_CHAT_TYPES = (7, 8, 10, 11)
WHISPER_TYPE = 1
TALK_TYPE = 12
PAGE_ROWS = 20
OWN_LIST_MAX = 10
# The market's unit actions, answered here rather than by the zone.
MARKET_UNIT_CMDS = (11017, 11018, 11019)
# The cash shop's purchase, logged here; the server sends no answer of its own.
CASH_BUY_CMD = 8009
# The guild's member-count upgrade, answered here with 526.
GUILD_MEMBER_UPGRADE = 7063
# The gamble box: the item use that opens it (8005 with item 48333), a pick
# or the finish (5088) and the close after the bonus (5096).
GAMBLE_ITEM_USE = 8005
GAMBLE_ITEM = 48333
GAMBLE_PICK = 5088
GAMBLE_END = 5096
GAMBLE_CMDS = (GAMBLE_PICK, GAMBLE_END)
# The scripted rings: the kind each pick opens in turn (1 the bomb, 2 to 9
# prizes); "bonus" the bonus number the bonus result announces.
GAMBLE_SCRIPTS = {
    "bomb": {"ring": [3, 7, 1]},
    "nine": {"ring": [2, 3, 4, 5, 6, 7, 8, 9, 2], "bonus": 3},
}
FIRST_PAGE = 0x7FFFFFFFFFFFFFFF
BAN_LIST_MAX = 50
BAN_FULL = 14
BAN_REFUSED = 25

# Requests answered in their answer's shape, with code 0 unless the script
# names another: request id -> answer id.
RESULT_ANSWERS = {
    506: 507, 421: 422, 423: 424,
    217: 218, 276: 277, 347: 348, 360: 361,
    63: 64, 65: 66, 69: 70, 76: 77, 83: 84, 195: 196, 263: 264, 282: 283,
    37: 38, 158: 159, 548: 549, 51: 52, 57: 58, 148: 149, 45: 46, 329: 330, 224: 225, 132: 133, 226: 227,
    134: 135, 49: 50, 53: 54, 55: 56, 150: 151, 510: 511, 129: 130, 160: 161, 163: 164, 494: 495, 126: 127,
    102: 103, 112: 113, 146: 147, 140: 141, 142: 143, 198: 199, 154: 155, 156: 157, 192: 193, 244: 245,
    389: 390, 518: 519, 523: 524, 535: 536,
    89: 90, 91: 92, 93: 94, 121: 122, 99: 100,
    173: 174, 230: 231, 355: 356, 376: 377, 380: 381, 385: 386, 492: 493,
    284: 285, 413: 414, 435: 436,
}
# Answers whose code lies in another field than "code".
CODE_FIELD = {218: "result", 277: "result", 90: "result", 92: "result", 84: "value", 436: "value",
              196: "sub", 348: "sub", 495: "p"}

DEFAULT_ANSWERS = {"24": "accept", "33": "refuse", "78": "accept", "189": "accept"}


class SocialWorld:
    def __init__(self, config):
        c = dict(config or {})
        self.config = c
        self.lock = threading.RLock()
        second = c.get("second_player")
        self.second = dict({"id": 150, "level": 10, "def": 12000, "offset": [60, 0], "whisper_reply": "hello",
                            "talk_reply": "fine"}, **second) if second else None
        self.answers = dict(DEFAULT_ANSWERS, **c.get("answers", {}))
        self.guild = dict(c.get("guild") or {})
        self.board = [dict(r) for r in self.guild.pop("board", [])]
        self.members = list(self.guild.pop("members", []))
        self.friends = list(c.get("friends", []))
        self.market = [dict(r) for r in c.get("market", [])]
        box = c.get("mailbox", {})
        self.mailbox = {0: [dict(m) for m in box.get("received", [])], 1: [dict(m) for m in box.get("sent", [])]}
        self.bans = list(c.get("chat_bans", []))
        self.codes = {int(k): v for k, v in c.get("codes", {}).items()}
        self.timeline = list(c.get("timeline", []))
        self.party = []
        self.next_id = 1000

    # ---- changes from the script or the control line ----
    def change(self, key, value):
        with self.lock:
            if key == "answers":
                self.answers.update(value)
            elif key == "codes":
                self.codes.update({int(k): v for k, v in value.items()})
            elif key == "market":
                self.market = [dict(r) for r in value]
            elif key == "chat_bans":
                self.bans = list(value)
            elif key == "friends":
                self.friends = list(value)
            elif key == "board":
                self.board = [dict(r) for r in value]
            elif key == "mailbox":
                self.mailbox = {0: [dict(m) for m in value.get("received", [])],
                                1: [dict(m) for m in value.get("sent", [])]}
            elif key == "second_player":
                self.second = dict(self.second or {}, **value)
            else:
                self.config[key] = value

    def code(self, request_id):
        return self.codes.get(request_id, 0)

    def new_id(self):
        self.next_id += 1
        return self.next_id

    @property
    def second_name(self):
        return self.second["name"] if self.second else None


def _same(a, b):
    return a is not None and b is not None and a.lower() == b.lower()


class SocialRole:
    """Answers by rule. reply() gives the list of (message id, body) to send
    back and logs what it decided through log."""

    def __init__(self, world, log=None):
        self.world = world
        self.log = log or (lambda record: None)

    def handles(self, msg_id):
        return msg_id in ids.SOCIAL_REQUESTS or msg_id in RESULT_ANSWERS or msg_id in (
            ids.REQ_CHAT_BAN_LIST, ids.REQ_PLAY_TIME_TICK, ids.REQ_UNIT_CMD)

    def reply(self, msg_id, f, player=""):
        w = self.world
        with w.lock:
            if msg_id in (ids.REQ_CHAT, ids.REQ_CHAT_LINKS):
                return self.chat(f, player)
            handler = getattr(self, "on_%d" % msg_id, None)
            if handler is not None:
                return handler(f, player)
            if msg_id in RESULT_ANSWERS:
                return [self.result(msg_id, player)]
        return []

    # ---- chat ----
    def chat(self, f, player):
        kind = f["chat_type"]
        answer = CHAT_ECHO.get(kind)
        if answer is None:
            self.log({"event": "chat_not_echoed", "chat_type": kind})
            return []
        text = f["text"]
        if answer == 391:
            out = [(391, fam.write(391, text=text, sender=player))]
        else:
            line = {"sender": player, "text": text, "target": f.get("target", ""), "gm": kind in GM_CHAT_TYPES}
            out = [(answer, fam.chat_lines(answer, [line]))]
        second = self.world.second_name
        if kind == WHISPER_TYPE and _same(f.get("target"), second):
            reply = {"sender": second, "target": player, "text": self.world.second["whisper_reply"]}
            out.append((44, fam.chat_lines(44, [reply])))
        out.extend(self.talk_reply(f, player))
        return out

    def talk_reply(self, f, player):
        """The second player's answer to a talk line to him: his own 191
        line, named by the player as its target."""
        second = self.world.second_name
        if f["chat_type"] != TALK_TYPE or not _same(f.get("target"), second):
            return []
        line = {"sender": second, "target": player, "text": self.world.second["talk_reply"]}
        return [(191, fam.chat_lines(191, [line]))]

    def on_194(self, f, player):
        """The player closed the talk: logged, nothing answered."""
        self.log({"event": "talk_closed", "own_name": f["own_name"], "name": f["name"]})
        return []

    # ---- party, trade, duel, talk, friends ----
    def _answer(self, request_id):
        return self.world.answers.get(str(request_id), "accept")

    def _to_second(self, f):
        return _same(f.get("name"), self.world.second_name)

    def on_24(self, f, player):
        w = self.world
        if not self._to_second(f) or self._answer(24) != "accept":
            return [(25, fam.write(25, sub=w.config.get("refuse_sub", 0), name=f["name"]))]
        w.party = [player, w.second_name]
        return [(26, fam.party_record(w.party, leader=player))]

    def on_25(self, f, player):
        """The player's answer to the second player's invitation: 1 joins."""
        w = self.world
        if f["answer"] != 1 or not w.second:
            self.log({"event": "party_refused", "answer": f["answer"]})
            return []
        w.party = [w.second_name, player]
        return [(26, fam.party_record(w.party, leader=w.second_name))]

    def on_28(self, f, player):
        self.world.party = []
        return [(25, fam.write(25, sub=2, name=f["name"]))]

    def on_33(self, f, player):
        w = self.world
        if not self._to_second(f) or self._answer(33) != "accept":
            return [(34, fam.write(34, sub=self.world.code(33), name=f["name"]))]
        return [(36, fam.trade(0, 0, w.config.get("trade", {}), names=(player, w.second_name)))]

    def on_34(self, f, player):
        w = self.world
        if f["answer"] != 1 or not w.second:
            return []
        return [(36, fam.trade(0, 0, w.config.get("trade", {}), names=(player, w.second_name)))]

    def on_78(self, f, player):
        w = self.world
        if not self._to_second(f) or self._answer(78) != "accept":
            return [(79, fam.write(79, sub=1, name=f["name"]))]
        return [(80, fam.write(80, name1=player, name2=w.second_name))]

    def on_79(self, f, player):
        w = self.world
        if f["answer"] != 1 or not w.second:
            return []
        return [(80, fam.write(80, name1=w.second_name, name2=player))]

    def on_189(self, f, player):
        w = self.world
        if not self._to_second(f):
            return [(190, fam.write(190, sub=4, name1=player, name2=f["name"]))]
        if self._answer(189) != "accept":
            return [(190, fam.write(190, sub=4, name1=player, name2=w.second_name))]
        return [(190, fam.write(190, sub=3, name1=w.second_name, name2=player))]

    def on_169(self, f, player):
        return [(170, fam.friend_list(self.world.friends))]

    def on_171(self, f, player):
        w = self.world
        w.friends = [x for x in w.friends if not _same(x["name"], f["name"])]
        return [(170, fam.friend_list(w.friends))]

    # ---- guild and board ----
    def on_74(self, f, player):
        w = self.world
        if not w.guild:
            return [(75, fam.guild_info(1))]
        return [(75, fam.guild_info(0, w.guild, w.members, w.board))]

    def _row(self, message_id):
        for r in self.world.board:
            if r["id"] == message_id:
                return r
        return None

    def on_175(self, f, player):
        w = self.world
        w.board.insert(0, {"id": w.new_id(), "writer": f["own_name"], "title": f["title"], "text": f["text"],
                           "date": list(time.gmtime()[:6])})
        return [(176, fam.board_register_answer(1, w.board))]

    def on_187(self, f, player):
        row = self._row(f["message_id"])
        if row is not None:
            row.update(title=f["title"], text=f["text"])
        return [(188, fam.board_list(self.world.board))]

    def on_179(self, f, player):
        row = self._row(f["message_id"])
        return [(180, fam.board_message(0) if row is None else fam.board_message(1, row))]

    def on_181(self, f, player):
        w = self.world
        w.board = [r for r in w.board if r["id"] != f["message_id"]]
        return [(182, fam.board_list(w.board))]

    # ---- founding a guild or an alliance ----
    def _founding(self, answer, code, name, number):
        """A 52-byte guild result: code 0 names what was founded; the codes
        that carry a number (4 for a guild, 6 for an alliance) hold it as an
        i32 where the name would be; other codes name the player."""
        if code == {64: 4, 264: 6}[answer]:
            return answer, struct.pack("<bi", code, number) + bytes(47)
        return answer, fam.write(answer, code=code, name=name)

    def on_63(self, f, player):
        w = self.world
        code = w.code(63)
        if code == 0:
            w.guild.setdefault("name", f["name3"])
        return [self._founding(64, code, f["name3"] if code == 0 else player,
                               int(w.config.get("guild_number", 10)))]

    def on_65(self, f, player):
        return [self._left(66, 65, player)]

    def on_69(self, f, player):
        return [self._left(70, 69, player)]

    def _left(self, answer, request_id, player):
        """Disbanding and leaving: code 0 names the guild left when the
        world has one; otherwise the answer names the player."""
        w = self.world
        code = w.code(request_id)
        guild = w.guild.get("name") if code == 0 else None
        return answer, fam.write(answer, code=code, name=guild or player)

    def on_263(self, f, player):
        w = self.world
        code = w.code(263)
        return [self._founding(264, code, f["name3"] if code == 0 else player,
                               int(w.config.get("alliance_number", -5000)))]

    def on_366(self, f, player):
        s = self.world.config.get("siege", {})
        head = fam.date16(s["date"]) if "date" in s else None
        return [(367, fam.siege_info(s.get("attacker", ""), s.get("defender", ""), s.get("names", []), head))]

    def on_372(self, f, player):
        v1, v2 = self.world.config.get("castle_tax", [0, 0])
        return [(373, fam.write(373, value1=v1, value2=v2))]

    def on_378(self, f, player):
        a = self.world.config.get("alliance", {"code": 1})
        return [(379, fam.alliance_info(a.get("code", 0), a.get("alliance", ""), a.get("leader", ""),
                                        a.get("third", ""), [tuple(p) for p in a.get("pairs", [])]))]

    # ---- market ----
    def on_403(self, f, player):
        rows = market_page(self.world.market, f["category"], f["cursor"])
        return [(404, fam.consignment_search(f["category"], rows))]

    def _own(self, name):
        own = [r for r in self.world.market if _same(r.get("seller"), name)]
        own.sort(key=lambda r: -r["id"])
        return own[:OWN_LIST_MAX]

    def on_396(self, f, player):
        return [(397, fam.consignment_list(self._own(f["name"])))]

    def on_121(self, f, player):
        """The cash balance: the script's code (0 unless it names another)
        and, unless the code is 1, the player's balance from
        "cash_balances" (by character name, 0 for a name not listed)."""
        code = self.world.code(121)
        balance = int((self.world.config.get("cash_balances") or {}).get(player, 0))
        self.log({"event": "cash_balance", "player": player, "code": code, "balance": balance})
        return [(122, fam.cash_trade(code, balance if code != 1 else 0))]

    def on_520(self, f, player):
        """The SMS verification request: logged, never answered."""
        self.log({"event": "sms_verify", "player": player, "value": f["value"]})
        return []

    def on_201(self, f, player):
        """The market's unit actions; a 64-bit value lies in the places of x
        (low half) and y (high half). Other commands are the zone's. A cash
        purchase (8009) is logged with its item and count."""
        code = f["code"]
        if code == CASH_BUY_CMD:
            self.log({"event": "cash_purchase", "player": player, "item": f["param1"], "count": f["param2"]})
            return []
        if code == GUILD_MEMBER_UPGRADE:
            return self._member_upgrade()
        if code in GAMBLE_CMDS or (code == GAMBLE_ITEM_USE and f["param1"] == GAMBLE_ITEM):
            return self._gamble(code, f["param1"])
        if code not in MARKET_UNIT_CMDS:
            return []
        qword = struct.unpack("<q", struct.pack("<ff", f["x"], f["y"]))[0]
        w = self.world
        if code == 11017:
            made = dict({"item": 45008, "category": 0}, **w.config.get("market_register", {}))
            # Registered now, in the local calendar the client reads it in.
            row = {"id": w.new_id(), "category": made["category"], "item": made["item"], "price": qword,
                   "count": f["param2"], "seller": player, "registered": list(time.localtime()[:6])}
            w.market.append(row)
            self.log({"event": "market_registered", "id": row["id"], "price": qword, "count": f["param2"],
                      "cell": [f["param1"] & 0xFF, (f["param1"] >> 8) & 0xFF, (f["param1"] >> 16) & 0xFF]})
            return [(402, fam.consignment_list_named(player, 1, self._own(player)))]
        if code == 11018:
            found = [r for r in w.market if r["id"] == qword and _same(r.get("seller"), player)]
            w.market = [r for r in w.market if r not in found]
            self.log({"event": "market_withdrawn", "id": qword, "found": bool(found)})
            return [(402, fam.consignment_list_named(player, 1 if found else 0, self._own(player)))]
        count = f["param1"] >> 16
        row = next((r for r in w.market if r["id"] == qword), None)
        result = w.code(11019)
        remaining = 0
        if row is None:
            result = result or 13
        elif result == 0:
            row["sold"] = row.get("sold", 0) + count
            remaining = max(0, row.get("count", 1) - row["sold"])
            if remaining == 0:
                w.market.remove(row)
        self.log({"event": "market_bought", "id": qword, "item": f["param1"] & 0xFFFF, "count": count,
                  "price": f["param2"] | f["param3"] << 32, "code": result, "remaining": remaining})
        low, high = struct.unpack("<ii", struct.pack("<q", qword))
        return [(407, fam.write(407, code=result, value1=low, value2=high, value3=remaining))]

    def _member_upgrade(self):
        """7063: one more member-count upgrade, answered by 526 (result 0
        and the new count, or the script's code and the count held)."""
        w = self.world
        result = w.code(GUILD_MEMBER_UPGRADE)
        held = int(w.guild.get("i", 0))
        if result == 0:
            held += 1
            w.guild["i"] = held
        self.log({"event": "guild_member_upgrade", "result": result, "count": held})
        return [(526, fam.write(526, a=result, c=held & 0xFF))]

    # ---- gamble box ----
    def _gamble(self, code, param1):
        """8005 opens a game (412); each 5088 pick opens the ring's next kind
        (414, the bomb ends the game); after nine prizes the finish (5088
        with a negative value) offers the bonus (414 of result type 1) and
        the next finish, the bonus button's, announces the bonus number (414
        of result type 2); 5096 is logged."""
        w = self.world
        script = GAMBLE_SCRIPTS[w.config.get("gamble_script", "nine")]
        game = getattr(w, "gamble", None)
        signed = param1 - (1 << 32) if param1 & 0x80000000 else param1
        if code == GAMBLE_ITEM_USE:
            w.gamble = {"kinds": [0] * 10, "turn": 0}
            self.log({"event": "gamble_open", "item": param1})
            return [(412, fam.write(412, unused=bytes(10)))]
        if code == GAMBLE_END:
            self.log({"event": "gamble_end", "value": signed})
            w.gamble = None
            return []
        self.log({"event": "gamble_pick", "value": signed})
        if game is None:
            return []
        if signed < 0:
            # The first finish offers the bonus (result type 1); the bonus
            # button's finish is answered with its number (result type 2).
            if not game.get("offered"):
                game["offered"] = True
                return [(414, fam.write(414, a=0, c=0, e=1, bytes=bytes(game["kinds"])))]
            bonus = script.get("bonus", 1)
            return [(414, fam.write(414, a=bonus, c=0, e=2, bytes=bytes(game["kinds"])))]
        if not 0 <= signed < 10 or game["turn"] >= len(script["ring"]):
            return []
        kind = script["ring"][game["turn"]]
        game["turn"] += 1
        game["kinds"][signed] = kind
        return [(414, fam.write(414, a=signed, c=1 if kind == 1 else 0, e=0, bytes=bytes(game["kinds"])))]

    # ---- mailbox ----
    def on_482(self, f, player):
        w = self.world
        w.mailbox[1].insert(0, {"id": w.new_id(), "name": f["receiver"], "title": f["title"], "text": f["text"],
                                "date": list(time.gmtime()[:6]) + [0, 0], "read": 1})
        return [(483, fam.write(483, code=w.code(482), name=f["receiver"]))]

    def _entries(self, kind):
        return [{"id": m["id"], "name": m.get("name", ""), "date": m.get("date"), "title": m.get("title", ""),
                 "read": m.get("read", 0)} for m in self.world.mailbox.get(kind, [])][:100]

    def on_484(self, f, player):
        kind = f["kind"]
        return [(485, fam.imsg_list(kind, self._entries(kind)))]

    def on_486(self, f, player):
        tab = f.get("tab", 0)
        box = self.world.mailbox.get(tab, [])
        found = next((m for m in box if m["id"] == f["message_id"]), None)
        if found is None:
            return [(487, fam.imsg_body(tab, None))]
        found["read"] = 1
        more = 1 if any(not m.get("read") for m in self.world.mailbox[0]) else 0
        return [(487, fam.imsg_body(tab, found, more))]

    def on_488(self, f, player):
        tab = f["tab"]
        w = self.world
        w.mailbox[tab] = [m for m in w.mailbox.get(tab, []) if m["id"] != f["message_id"]]
        return [(489, fam.imsg_list(tab, self._entries(tab)))]

    def on_490(self, f, player):
        waiting = any(not m.get("read") for m in self.world.mailbox[0])
        return [(491, fam.write(491, code=0 if waiting else 1))]

    # ---- chat bans ----
    def on_541(self, f, player):
        w = self.world
        name = f["name"]
        if any(_same(name, b) for b in w.config.get("refuse_bans", [])):
            code = BAN_REFUSED
        elif len(w.bans) >= BAN_LIST_MAX:
            code = BAN_FULL
        else:
            code = 0
            if not any(_same(name, b) for b in w.bans):
                w.bans.append(name)
        return [(542, fam.write(542, code=code, name1=f["own_name"], name2=name))]

    def on_543(self, f, player):
        w = self.world
        listed = [b for b in w.bans if _same(b, f["name"])]
        w.bans = [b for b in w.bans if not _same(b, f["name"])]
        return [(544, fam.write(544, code=0 if listed else BAN_REFUSED, name1=f["own_name"], name2=f["name"]))]

    def on_545(self, f, player):
        return [(546, self._chat_ban_list_answer(f["char_name"]))]

    def _chat_ban_list_answer(self, owner):
        """546: the world's list, or only a failure code (the "codes" entry
        of 545) and a count of 0 without names."""
        code = self.world.code(545)
        return fam.chat_ban_list(code, owner, self.world.bans if code == 0 else [])

    # ---- rankings ----
    def on_387(self, f, player):
        lists = self.world.config.get("arena", [[], []])
        return [(388, fam.arena_rank(lists[0], lists[1]))]

    def on_455(self, f, player):
        rows = self.world.config.get("level_rank", {}).get(str(f["kind"]), [])
        return [(456, fam.level_rank(f["kind"], rows))]

    def on_562(self, f, player):
        return [(563, fam.hall_of_fame(self.world.config.get("hall_of_fame", [])))]

    def on_408(self, f, player):
        play = self.world.config.get("play_time")
        if play is None:
            return []
        return [(409, fam.write(409, mode=play[0], minutes=play[1]))]

    # ---- results ----
    def on_192(self, f, player):
        """The card split: with "split_card_answer" (133 or 227, or a list
        of them taken in turn) in the script, the window's mailbox answer,
        its code taken in turn from "split_card_codes" or else the code
        scripted for 192; otherwise the card count notice as before."""
        c = self.world.config
        answer = c.get("split_card_answer")
        if isinstance(answer, list):
            # One answer id per request in turn, the last one kept.
            answer = answer.pop(0) if len(answer) > 1 else (answer[0] if answer else None)
        if answer not in (133, 227):
            return [self.result(192, player)]
        codes = c.get("split_card_codes")
        code = codes.pop(0) if codes else self.world.code(192)
        return [(answer, fam.write(answer, code=code, value=1))]

    def on_53(self, f, player):
        """The card trade: with "card_trade_answers" in the script (a list
        of {"code", "value"}, taken in turn, the last one kept) the answer
        54 names what the player receives; otherwise the plain result."""
        return [self._scripted(53, "card_trade_answers", player)]

    def on_55(self, f, player):
        """The card merge: with "merge_card_answers" (a list of {"code",
        "value", "count"}, taken in turn, the last one kept) the answer 56
        carries them; otherwise the plain result."""
        return [self._scripted(55, "merge_card_answers", player)]

    def on_57(self, f, player):
        """The card and seasonal exchanges: with "exchange_answers" in the
        script (a list taken in turn, the last one kept) a {"code", "value"}
        row answers 58, a {"notice": 12} row the server notice 86 of that
        sub-type instead; otherwise the plain result."""
        rows = self.world.config.get("exchange_answers")
        row = (rows.pop(0) if len(rows) > 1 else rows[0]) if rows else None
        if row is not None and "notice" in row:
            return [(86, fam.server_notice(int(row["notice"])))]
        if row is not None and row.get("answer") == 149:
            return [self.dal_answer(row)]
        if row is None:
            return [self.result(57, player)]
        return [(58, fam.write(58, code=int(row.get("code", 0)), value=int(row.get("value", 0))))]

    def on_148(self, f, player):
        """The rainbow-Dal exchange: with "dal_answers" in the script (a
        list of {"code", "value", "count"}, taken in turn, the last one
        kept) the answer 149 names the item and count received; otherwise
        the plain result."""
        rows = self.world.config.get("dal_answers")
        if not rows:
            return [self.result(148, player)]
        return [self.dal_answer(rows.pop(0) if len(rows) > 1 else rows[0])]

    @staticmethod
    def dal_answer(row):
        """149 of a script row: code, item id and count."""
        return 149, fam.write(149, code=int(row.get("code", 0)), value=int(row.get("value", 0)),
                              extra=int(row.get("count", 0)))

    def _scripted(self, request_id, key, player):
        rows = self.world.config.get(key)
        if not rows:
            return self.result(request_id, player)
        row = rows.pop(0) if len(rows) > 1 else rows[0]
        answer = RESULT_ANSWERS[request_id]
        values = {"code": int(row.get("code", 0)), "value": int(row.get("value", 0))}
        if answer == 56:
            values["extra"] = int(row.get("count", 0))
        return answer, fam.write(answer, **values)
    def on_140(self, f, player):
        return self.make_answer(140, player)

    def on_142(self, f, player):
        return self.make_answer(142, player)

    def on_523(self, f, player):
        return self.make_answer(523, player)

    def on_535(self, f, player):
        return self.make_answer(535, player)

    def on_132(self, f, player):
        return self.make_answer(132, player)

    def on_226(self, f, player):
        return self.make_answer(226, player)

    # ---- the grade windows (requests 160 and 163) ----
    def on_160(self, f, player):
        return self.grade_answer(160, player)

    def on_163(self, f, player):
        return self.grade_answer(163, player)

    def grade_answer(self, request_id, player):
        """Requests 160 and 163 answered with 161 and 164 (9 bytes). With
        "grade_answers" naming the request id in the script ({"160":
        {"codes": [1, 0], "values": [1, 0]}}), one code and value per request
        in turn; otherwise the request's own answer."""
        row = self.world.config.get("grade_answers", {}).get(str(request_id))
        if not row:
            return [self.result(request_id, player)]
        codes, values = row.get("codes") or [], row.get("values") or []
        code = codes.pop(0) if codes else self.world.code(request_id)
        value = values.pop(0) if values else 0
        answer = RESULT_ANSWERS[request_id]
        return [(answer, fam.write(answer, code=code, value=value))]

    def on_51(self, f, player):
        return self.copy_answer(51, player)

    def on_102(self, f, player):
        return self.copy_answer(102, player)

    def on_126(self, f, player):
        return self.copy_answer(126, player)

    def on_146(self, f, player):
        return self.copy_answer(146, player)

    def on_45(self, f, player):
        return self.convert_answer(45, player)

    def on_329(self, f, player):
        return self.convert_answer(329, player)

    def on_224(self, f, player):
        return self.convert_answer(224, player)

    def convert_answer(self, request_id, player):
        """The conversion requests answered in the convert shape (46, 330,
        225): with "convert_answers" naming the request id in the script
        ({"329": {"codes": [0, 1], "before": [3, 40000], "after": [4, 65535],
        "values": [45000]}}), one code, value and pair per request in turn
        (the last ones kept; value 1 unless named); otherwise the request's
        own answer."""
        row = self.world.config.get("convert_answers", {}).get(str(request_id))
        if not row:
            return [self.result(request_id, player)]

        def take(key, default=0):
            values = row.get(key) or [default]
            return values.pop(0) if len(values) > 1 else values[0]

        answer = RESULT_ANSWERS[request_id]
        code, value, before, after = take("codes"), take("values", 1), take("before"), take("after")
        return [(answer, fam.write(answer, code=code, value=value, before=before, after=after))]

    def on_134(self, f, player):
        return self.rainbow_answer(player)

    def rainbow_answer(self, player):
        """The make-rainbow request (134) answered with 135: with
        "rainbow_answers" in the script ({"codes": [0, 1, 9]}), one code,
        value and pair per request in turn (the last ones kept); otherwise
        the request's own answer."""
        row = self.world.config.get("rainbow_answers")
        if not row:
            return [self.result(134, player)]

        def take(key, default=0):
            values = row.get(key) or [default]
            return values.pop(0) if len(values) > 1 else values[0]

        code, value, before, after = take("codes"), take("values", 1), take("before"), take("after")
        return [(135, fam.write(135, code=code, value=value, before=before, after=after))]

    def copy_answer(self, request_id, player):
        """The merge and copy windows' requests answered in the item-copy shape (52):
        with "copy_answers" naming the request id in the script ({"102":
        {"codes": [0, 1, 9]}}), one code per request in turn (the last one
        kept); otherwise the request's own answer."""
        row = self.world.config.get("copy_answers", {}).get(str(request_id))
        if not row:
            return [self.result(request_id, player)]
        codes = row.get("codes") or [0]
        code = codes.pop(0) if len(codes) > 1 else codes[0]
        values = row.get("values") or [1]
        value = values.pop(0) if len(values) > 1 else values[0]
        return [(52, fam.write(52, code=code, value=value))]

    def on_150(self, f, player):
        return self.merge_count_answer(150, player)

    def on_510(self, f, player):
        return self.merge_count_answer(510, player)

    def on_173(self, f, player):
        return self.make_answer(173, player)

    def on_518(self, f, player):
        return self.make_answer(518, player)

    def merge_count_answer(self, request_id, player):
        """The rainbow and Jup merges (151, 511): with "merge_answers"
        naming the request id in the script ({"510": {"codes": [0, 4],
        "items": [49501], "values": [3]}}), one code, item id and value per
        request in turn (the last ones kept); otherwise the request's own
        answer."""
        row = self.world.config.get("merge_answers", {}).get(str(request_id))
        if not row:
            return [self.result(request_id, player)]

        def take(key, default=0):
            values = row.get(key) or [default]
            return values.pop(0) if len(values) > 1 else values[0]

        answer = RESULT_ANSWERS[request_id]
        return [(answer, fam.write(answer, code=take("codes"), value=take("items"), extra=take("values")))]

    # ---- the summoned-creature windows ----
    def on_158(self, f, player):
        return self.creature_answer(158, 159, player)

    def on_548(self, f, player):
        return self.creature_answer(548, 549, player)

    def on_198(self, f, player):
        return self.creature_copy_answer(198, player)

    def on_49(self, f, player):
        return self.creature_care_answer(49, 50)

    def on_112(self, f, player):
        return self.creature_care_answer(112, 113)

    def on_431(self, f, player):
        return self.creature_copy_answer(431, player)

    def creature_answer(self, request_id, answer, player):
        """The evolutions answered in the summoned-creature shape (159, 549):
        with "creature_answers" naming the request id in the script ({"158":
        {"codes": [0, 3]}}), one code per request in turn (the last one
        kept); otherwise the request's own answer (431, which has none of its
        own, answers 52 with the code scripted for it)."""
        row = self.world.config.get("creature_answers", {}).get(str(request_id))
        if not row and request_id in RESULT_ANSWERS:
            return [self.result(request_id, player)]
        codes = (row or {}).get("codes") or [self.world.code(request_id)]
        code = codes.pop(0) if len(codes) > 1 else codes[0]
        return [(answer, fam.write(answer, code=code, value=1))]

    def creature_care_answer(self, request_id, answer):
        """The revival (49, answered by 50) and the transfer (112, answered
        by 113): with "creature_answers" naming the request id ({"49":
        {"codes": [0, 2], "values": [1]}}), one code and value per request
        in turn (the last ones kept); otherwise the code scripted for the
        request and value 0."""
        row = self.world.config.get("creature_answers", {}).get(str(request_id)) or {}

        def take(key, default):
            values = row.get(key) or [default]
            return values.pop(0) if len(values) > 1 else values[0]

        code = take("codes", self.world.code(request_id))
        return [(answer, fam.write(answer, code=code, value=take("values", 0)))]

    def creature_copy_answer(self, request_id, player):
        """The creature-level copies (198, and 431 from the item) answered in
        the item-copy shape (52), with "creature_answers" as the evolutions'."""
        return self.creature_answer(request_id, 52, player)

    def make_answer(self, request_id, player):
        """The exchanges and splits answered in the shared make-result shape:
        with "make_answers" naming the request id in the script ({"140":
        {"answer": [133, 227], "codes": [0, 7]}}), one answer id and code per
        request in turn (the last answer id kept, the code else the one
        scripted for the request); otherwise the request's own answer."""
        row = self.world.config.get("make_answers", {}).get(str(request_id))
        if not row:
            return [self.result(request_id, player)]
        answer = row.get("answer", 133)
        if isinstance(answer, list):
            answer = answer.pop(0) if len(answer) > 1 else (answer[0] if answer else None)
        if answer not in (133, 227):
            return [self.result(request_id, player)]
        codes = row.get("codes")
        code = codes.pop(0) if codes else self.world.code(request_id)
        return [(answer, fam.write(answer, code=code, value=1))]

    # ---- the private shop ----
    # The player's own shop: 89 is answered with the rows as sent (90), 91
    # with 92; the second player's shop ("second_player": {"shop": {"title",
    # "rows": [{"item", "count", "price"}]}}) is entered with 93 (94) and
    # bought from with 99 (100, then 97 with the counts left). The second
    # player's acts "pshop_visit" (98 naming him) and "pshop_buy" (row,
    # count: 97 with the counts the player's open shop has left) play the
    # visitor of the player's own shop; "pshop_end" (92 with 0) ends his
    # own stall while the player is inside.
    @staticmethod
    def _pshop_row(r):
        return struct.pack("<iiBiiiBiiiq", r.get("item", 0), r.get("anchor", 0), 0, 0, 0, 0, 0, 0, 0,
                           r.get("count", 0), r.get("price", 0)) + bytes(22 + 23)

    def _second_shop(self):
        return (self.world.second or {}).get("shop")

    def on_89(self, f, player):
        code = self.world.code(89)
        self.log({"event": "pshop_open", "title": f.get("title", ""), "items": f.get("items", "")})
        if code == 0:
            self.world.own_shop_counts = own_shop_counts(f.get("items", ""))
        return [(90, struct.pack("<B", code) + bytes.fromhex(f.get("items", "00" * 870)))]

    def on_91(self, f, player):
        self.log({"event": "pshop_close"})
        return [(92, struct.pack("<B", self.world.code(91)))]

    def on_93(self, f, player):
        shop = self._second_shop()
        if not shop:
            return [(94, struct.pack("<B", 2) + bytes(911))]
        title = shop.get("title", "").encode("latin-1")[:40]
        rows = [dict(r) for r in shop.get("rows", [])][:10]
        body = struct.pack("<B", 0) + title + bytes(41 - len(title))
        body += b"".join(self._pshop_row(r) for r in rows) + bytes(87 * (10 - len(rows)))
        self.log({"event": "pshop_enter", "owner": f.get("owner", "")})
        return [(94, body)]

    def on_99(self, f, player):
        shop = self._second_shop()
        row, count = f.get("row", 0), f.get("count", 0)
        self.log({"event": "pshop_buy", "row": row, "count": count})
        rows = shop.get("rows", []) if shop else []
        if row >= len(rows) or count > rows[row].get("count", 0):
            return [(100, struct.pack("<B", 1) + bytes(3))]
        rows[row]["count"] = rows[row].get("count", 0) - count
        counts = [r.get("count", 0) for r in rows[:10]] + [0] * (10 - min(len(rows), 10))
        return [(100, struct.pack("<B", 0) + bytes(3)), (97, struct.pack("<10H", *counts))]

    def on_95(self, f, player):
        self.log({"event": "pshop_leave"})
        return []

    def result(self, request_id, player):
        """The answer of a request in the layout its answer message has,
        code 0 unless the script names another."""
        answer = RESULT_ANSWERS[request_id]
        code = self.world.code(request_id)
        if answer in (302, 493):
            return answer, fam.result_302(4, code)
        if answer == 122:
            return answer, fam.cash_trade(code)
        if answer == 361:
            return answer, fam.party_info_named(self.world.party, player)
        layout = fam.FIXED[answer][1]
        names = [n for n, _ in layout]
        values = {}
        field = CODE_FIELD.get(answer, "code")
        if field in names and code:
            values[field] = code
        for n, kind in layout:
            if n == "name" and kind in ("name", "cstr"):
                values[n] = player
        return answer, fam.write(answer, **values)

    # ---- the second player's acts ----
    def act(self, act, player, args=None):
        """The messages of one act of the second player, as (id, body)."""
        a = dict(args or {})
        w = self.world
        with w.lock:
            s = w.second
            if s is None:
                raise ValueError("the world has no second player")
            name, sid = s["name"], s["id"]
            if act == "party_invite":
                return [(24, fam.write(24, a=sid, name=name, c=s["level"]))]
            if act == "trade_request":
                return [(33, fam.write(33, a=sid, name=name))]
            if act == "duel_request":
                return [(78, fam.write(78, a=sid, name1=name, name2=player))]
            if act == "talk_request":
                return [(189, fam.write(189, a=sid, name1=name, name2=player))]
            if act == "talk_close":
                return [(194, fam.write(194, name=name))]
            if act == "guild_invite":
                return [(67, fam.write(67, a=sid, name1=name, name3=w.guild.get("name", ""), name2=player))]
            if act == "chat":
                msg_id = a.get("id", 205)
                line = {"sender": name, "text": a.get("text", ""), "target": a.get("target", player)}
                return [(msg_id, fam.chat_lines(msg_id, [line]))]
            if act == "gift":
                return [(165, fam.player_request(a.get("kind", 1), a.get("text", ""), a.get("sub", 0),
                                                 a.get("value", 0), a.get("record")))]
            if act == "pshop_visit":
                # He walks into the player's open shop: the visitor list.
                return [(98, fam.pshop_item_list([sid]))]
            if act == "pshop_end":
                # He ends his own stall while the player is inside: the
                # shop's state answer with result 0.
                return [(92, struct.pack("<B", 0))]
            if act == "pshop_buy":
                # He buys a count of one row of the player's open shop: the
                # counts left.
                counts = getattr(w, "own_shop_counts", None) or [0] * 10
                row, count = a.get("row", 0), a.get("count", 1)
                if not 0 <= row < 10 or not 0 < count <= counts[row]:
                    raise ValueError("the player's shop has no count %r in row %r" % (count, row))
                counts[row] -= count
                return [(97, struct.pack("<10H", *counts))]
            if act == "instant_message":
                w.mailbox[0].insert(0, {"id": w.new_id(), "name": name, "title": a.get("title", ""),
                                        "text": a.get("text", ""), "date": a.get("date"), "read": 0})
                return [(491, fam.write(491, code=0))]
        raise ValueError("unknown act %r" % act)


def own_shop_counts(items_hex):
    """The counts for sale of the ten rows of an open request (89), as u16."""
    items = bytes.fromhex(items_hex or "").ljust(870, b"\0")
    return [min(0xFFFF, max(0, struct.unpack_from("<i", items, 87 * i + 30)[0])) for i in range(10)]


def market_page(listings, category, cursor):
    """Keyset paging: the listings of the category below the cursor (a
    listing id; the largest value asks for the first page), by descending
    id, at most 20."""
    rows = [r for r in listings if r.get("category") == category and r["id"] < cursor]
    rows.sort(key=lambda r: -r["id"])
    return rows[:PAGE_ROWS]
