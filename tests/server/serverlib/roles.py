"""What the server answers: the login role (account login and the server
list), the game role (game-server login, characters, second password) and
the status role. One port serves all three; each request says which role
takes it.

The world is the script's "login" step:
  "nation": edition of the client (1 adds the play-time limit flag)
  "servers": [{"name","address","port" (0: this server's port),"group",
               "load","closed"}]
  "play_time_mode", "play_time_limited", "account_value": values of the
               server list
  "marks": [{"name","hex"}], "more": 0 or 1, "versions": [first, second]
  "login_notice": text: the login role answers the login with code 9 and
               this notice; the second-password login (539) then gets the list
  "challenge": 24 hex: sent as 442 after every game-server login; the
               answer (443) is checked
  "account": see account.py ("characters", "second_pw" and "enter_refused"
               are also taken from the step itself)
  "faults": see faults.py
  "zones": see zone.py (the zone entry and the unit commands that follow)
  "social": see social.py (the second player, guild, market, mailbox ...)

The game role keeps one zone per connection: the connection object (any
object with a "zone" attribute) is handed to its replies.
"""

from dataclasses import dataclass
from typing import Callable, Optional

from . import messages as msg
from . import msg_ids as ids
from .account import Account, md5_hex
from .social import (CASH_BUY_CMD, GAMBLE_CMDS, GAMBLE_ITEM, GAMBLE_ITEM_USE, GUILD_MEMBER_UPGRADE, MARKET_UNIT_CMDS,
                     SocialWorld)
from .zone import ZoneSession, zone_config

LOGIN_ROLE = "login"
GAME_ROLE = "game"
STATUS_ROLE = "status"


@dataclass
class Reply:
    request_id: int
    answer_id: int
    body: Callable[[], bytes]                       # applies the request and gives the answer
    failure: Optional[Callable[[int], bytes]]       # the refused answer for a code; None: it carries none
    role: str
    after_login: bool = False                        # a game-server login: the challenge follows
    starts_zone: bool = False                        # the zone's ticks follow the answer


class World:
    def __init__(self, config, own_port):
        self.config = dict(config)
        self.own_port = own_port
        account = dict(config.get("account", {}))
        for key in ("characters", "second_pw", "enter_refused"):
            if key in config and key not in account:
                account[key] = config[key]
        self.account = Account(account)
        self.servers = config.get("servers", [])
        self.nation = config.get("nation", 0)
        self.marks = config.get("marks", [])
        self.more = config.get("more", 0)
        self.versions = tuple(config.get("versions", [0, 0]))
        self.notice = config.get("login_notice")
        challenge = config.get("challenge")
        self.challenge = bytes.fromhex(challenge) if challenge else None
        if self.challenge is not None and len(self.challenge) != ids.CHALLENGE_SIZE:
            raise ValueError("a challenge has 12 bytes")
        self.zones = config.get("zones", {})
        self.social = SocialWorld(config.get("social"))

    def server_list(self, nation=None):
        c = self.config
        return msg.write_login_list(self.servers, self.own_port, self.nation if nation is None else nation,
                                    c.get("play_time_limited", 0), c.get("play_time_mode", 0),
                                    c.get("account_value", 0))


def role_of(msg_id, fields):
    if msg_id in (ids.REQ_LOGIN_MD5, ids.REQ_LOGIN_EX, ids.REQ_LOGIN_SECOND_PW):
        return LOGIN_ROLE
    if msg_id == ids.REQ_LOGIN:
        # The login screen sends no guild-mark versions; a game server's login does.
        return GAME_ROLE if fields["has_versions"] else LOGIN_ROLE
    if msg_id == ids.REQ_LOGIN_TICKET:
        return GAME_ROLE if fields["has_ticket"] else LOGIN_ROLE
    if msg_id == ids.REQ_SERVER_STATUS:
        return STATUS_ROLE
    return GAME_ROLE


class LoginRole:
    """The login server: account logins answered with the server list."""

    def __init__(self, world):
        self.world = world

    def _login(self, ok, nation=None):
        w = self.world
        if not ok:
            return msg.write_result(ids.LOGIN_REFUSED)
        if w.notice is not None:
            return msg.write_login_notice(w.notice)
        return w.server_list(nation)

    def reply(self, msg_id, f, conn=None):
        w, acc = self.world, self.world.account
        if msg_id == ids.REQ_LOGIN_MD5:
            body = lambda: self._login(acc.accepts_login(f["account"], f["digest"], digest_only=True))
            return Reply(msg_id, ids.ANS_LOGIN_MD5, body, msg.write_result, LOGIN_ROLE)
        if msg_id in (ids.REQ_LOGIN, ids.REQ_LOGIN_EX):
            # Only edition 1 sends 441: its list has that edition's form.
            nation = 1 if msg_id == ids.REQ_LOGIN_EX else None
            body = lambda: self._login(acc.accepts_login(f["account"], f["password"]), nation)
            return Reply(msg_id, ids.ANS_LOGIN, body, msg.write_result, LOGIN_ROLE)
        if msg_id == ids.REQ_LOGIN_TICKET:
            return Reply(msg_id, ids.ANS_LOGIN_LIST, lambda: msg.write_login_ticket_list(w.servers, w.own_port),
                         None, LOGIN_ROLE)
        if msg_id == ids.REQ_LOGIN_SECOND_PW:
            def second():
                ok = acc.accepts_login(f["account"], f["digest"]) and acc.accepts_identity_digest(f["second_digest"])
                return w.server_list() if ok else msg.write_result(ids.LOGIN_REFUSED)
            return Reply(msg_id, ids.ANS_LOGIN_SECOND_PW, second, msg.write_result, LOGIN_ROLE)
        return None


class GameRole:
    """A game server: its login with the guild marks, the characters, the
    second password and the zone a character enters (zone.py)."""

    def __init__(self, world):
        self.world = world

    def enter_zone(self, f, conn):
        """12: the chosen character enters its zone (its value A)."""
        c = self.world.account.find(f["char_name"])
        if c is None:
            raise KeyError("no character %r to enter" % f["char_name"])
        self.leave_zone(conn)
        number = c.value_a
        config = zone_config(self.world.zones, number)
        config.update(c.zone)
        if self.world.social.second is not None:
            config["second_player"] = dict(self.world.social.second)
        conn.zone = ZoneSession(number, config, c, self.world.nation, getattr(conn, "zone_log", None))
        return conn.zone.enter()

    @staticmethod
    def leave_zone(conn):
        if conn is not None and conn.zone is not None:
            conn.zone.end()
            conn.zone = None

    def reply(self, msg_id, f, conn=None):
        w, acc = self.world, self.world.account
        if msg_id == ids.REQ_ENTER_ZONE and conn is not None:
            return Reply(msg_id, ids.MSG_WORLD_UPDATE, lambda: self.enter_zone(f, conn), None, GAME_ROLE,
                         starts_zone=True)
        if msg_id == ids.REQ_UNIT_CMD and (f.get("code") in MARKET_UNIT_CMDS or
                                           f.get("code") in (CASH_BUY_CMD, GUILD_MEMBER_UPGRADE) or
                                           f.get("code") in GAMBLE_CMDS or
                                           (f.get("code") == GAMBLE_ITEM_USE and f.get("param1") == GAMBLE_ITEM)):
            return None  # the market's, the cash shop's, the guild's and the gamble's: the social role's
        if msg_id == ids.REQ_UNIT_CMD and conn is not None:
            # Answered, if at all, by the zone's next ticks.
            return Reply(msg_id, ids.MSG_WORLD_UPDATE, lambda: conn.zone and conn.zone.command(f), None, GAME_ROLE)
        if msg_id == ids.REQ_HOT_SLOT and conn is not None:
            def keep():
                if conn.zone is not None:
                    conn.zone.character.hot_slots = bytes.fromhex(f["block"])
            # The server keeps the block and answers nothing.
            return Reply(msg_id, ids.REQ_HOT_SLOT, keep, None, GAME_ROLE)
        if msg_id == ids.REQ_ZONE_LEAVE:
            return Reply(msg_id, ids.MSG_WORLD_UPDATE, lambda: self.leave_zone(conn), None, GAME_ROLE)
        if msg_id == ids.REQ_LOGIN:
            def login():
                if not acc.accepts_login(f["account"], f["password"]):
                    return msg.write_result(ids.LOGIN_REFUSED)
                return msg.write_login_marks(w.marks, w.more, w.versions)
            return Reply(msg_id, ids.ANS_LOGIN, login, msg.write_result, GAME_ROLE, after_login=True)
        if msg_id == ids.REQ_LOGIN_TICKET:
            return Reply(msg_id, ids.ANS_LOGIN_LIST, lambda: msg.write_login_ticket_list([], w.own_port),
                         None, GAME_ROLE, after_login=True)
        if msg_id == ids.REQ_CHAR_LIST:
            body = lambda: msg.write_char_list(acc.characters(), acc.second_pw_flag, acc.enter_refused)
            return Reply(msg_id, ids.ANS_CHAR_LIST, body, msg.write_result, GAME_ROLE)
        if msg_id == ids.REQ_CREATE_CHAR:
            def create():
                code = acc.create(f)
                return msg.write_result(code) if code else msg.write_create_char(acc.characters())
            return Reply(msg_id, ids.ANS_CREATE_CHAR, create, msg.write_result, GAME_ROLE)
        if msg_id == ids.REQ_GUILD_MARK:
            def marks():
                # A client that holds the current versions is told there is
                # nothing newer (versions 0, 0); it would ask again otherwise.
                if (f["first_version"], f["second_version"]) == tuple(w.versions):
                    return msg.write_guild_marks([], 0, (0, 0))
                return msg.write_guild_marks(w.marks, w.more, w.versions)
            return Reply(msg_id, ids.ANS_GUILD_MARK, marks, None, GAME_ROLE)
        if msg_id == ids.REQ_DELETE_CHAR:
            def delete():
                c = acc.mark_delete(f["slot"], f["char_name"])
                return msg.write_result(ids.CHAR_NOT_FOUND) if c is None else msg.write_delete_char_time(c.name, c.date)
            return Reply(msg_id, ids.ANS_DELETE_CHAR_TIME, delete, msg.write_result, GAME_ROLE)
        if msg_id == ids.REQ_CANCEL_DELETE_CHAR:
            def cancel():
                c = acc.cancel_delete(f["slot"], f["char_name"])
                return msg.write_result(ids.CHAR_NOT_FOUND) if c is None else msg.write_cancel_delete_char(c.name)
            return Reply(msg_id, ids.ANS_CANCEL_DELETE_CHAR, cancel, msg.write_result, GAME_ROLE)
        if msg_id == ids.REQ_CHANGE_SLOT_POS:
            def change():
                moved = acc.change_slot(f)
                return msg.write_result(ids.CHANGE_SLOT_FAILED) if moved is None else msg.write_change_slot(*moved)
            return Reply(msg_id, ids.ANS_CHANGE_SLOT_POS, change, msg.write_result, GAME_ROLE)
        second_pw = {
            ids.REQ_SECOND_PW_REGISTER: (ids.ANS_SECOND_PW_REGISTER, acc.register_second_pw),
            ids.REQ_SECOND_PW_CHECK: (ids.ANS_SECOND_PW_CHECK, acc.check_second_pw),
            ids.REQ_SECOND_PW_CHANGE: (ids.ANS_SECOND_PW_CHANGE, acc.change_second_pw),
            ids.REQ_SECOND_PW_RESET: (ids.ANS_SECOND_PW_RESET, acc.reset_second_pw),
        }
        if msg_id in second_pw:
            answer_id, act = second_pw[msg_id]
            return Reply(msg_id, answer_id, lambda: msg.write_second_pw_answer(act(f), f["account"]),
                         lambda code: msg.write_second_pw_answer(code, f["account"]), GAME_ROLE)
        if msg_id == ids.REQ_GO_CHAR_SELECT:
            def go_char_select():
                self.leave_zone(conn)
                return msg.write_go_char_select()
            return Reply(msg_id, ids.ANS_GO_CHAR_SELECT, go_char_select, None, GAME_ROLE)
        return None


class StatusRole:
    def __init__(self, world):
        self.world = world

    def reply(self, msg_id, f, conn=None):
        if msg_id == ids.REQ_SERVER_STATUS:
            return Reply(msg_id, ids.ANS_SERVER_STATUS, lambda: msg.write_server_status(self.world.servers),
                         None, STATUS_ROLE)
        return None


class Roles:
    def __init__(self, world):
        self.world = world
        self.by_name = {LOGIN_ROLE: LoginRole(world), GAME_ROLE: GameRole(world), STATUS_ROLE: StatusRole(world)}

    def reply(self, msg_id, fields, conn=None):
        """The reply to a parsed request, or None when it gets no answer here.
        A reply whose body gives None sends nothing."""
        return self.by_name[role_of(msg_id, fields)].reply(msg_id, fields, conn)


# Answers that carry a result byte, by request: a scripted failure code needs one.
def answer_has_result(request_id):
    return request_id not in (ids.REQ_GUILD_MARK, ids.REQ_GO_CHAR_SELECT, ids.REQ_SERVER_STATUS,
                              ids.REQ_LOGIN_TICKET, ids.REQ_ENTER_ZONE, ids.REQ_UNIT_CMD, ids.REQ_ZONE_LEAVE)


__all__ = ["World", "Roles", "Reply", "role_of", "md5_hex", "answer_has_result"]
