"""The control line: a second port of 127.0.0.1 on which a test drives the
server while the client plays, one JSON command a line, one JSON answer a
line ({"ok": true, ...} or {"ok": false, "error": "..."}):

  {"cmd":"ping"}
  {"cmd":"send","msg":"MSG_PARTY_NOTICE" or 25,"fields":{...}}
                       a named server message (families.py) to the game
                       connection; answers its "id" and "size"
  {"cmd":"send_raw","id":N,"body":"<hex>"}
  {"cmd":"flood","id":N,"body":"<hex>","count":C}
                       the same message C times as fast as the client
                       takes them, as a faulty server floods; stops when the
                       client drops the connection. Answers the "sent" count;
                       logged once as {"event":"flood",...}
  {"cmd":"stream","every_ms":M,"seconds":S}
                       small world updates to the game connection every M
                       ms for S seconds beside the zone's ticks
                       ("stream_progress" logged every hundred sent,
                       "stream_over" at the end)
  {"cmd":"silence","seconds":S}           the zone sends no tick for S seconds;
                       "silence_over" is logged when its ticks go on
  {"cmd":"close"}                          the game connection closed now, as a
                       server lost during play ("server_closed" logged)
  {"cmd":"act","act":"party_invite",...}   the second player acts
                       (party_invite, trade_request, duel_request,
                       talk_request, guild_invite, chat, gift,
                       instant_message, pshop_visit, pshop_buy, pshop_end);
                       answers
                       the ids sent
  {"cmd":"world","key":K,"value":V}        changes the social world
  {"cmd":"party_status","members":[[level,x,y,hp,max_hp,mp,max_mp],...]}
                       the next tick's player block carries the party
                       members' status (section 37)
  {"cmd":"player_guild","guild":{"name","job","level"[,"alliance"]}}
                       the next tick's update carries the player's unit
                       record with this guild block (zone.py)
  {"cmd":"zone_travel","on":true}         the zone played answers a walk to
                       another zone (12001) with the player's zone change
                       (zone.py)
  {"cmd":"zone_change","zone":Z}          the zone played tells the player's
                       unit to change to zone Z at its next tick, as an
                       answered travel does (zone.py)
  {"cmd":"start_walkers"}                  starts the walkers of the playing
                       zone that wait for it (zone.py); answers the "tick"
  {"cmd":"walker_leg"}                     the walkers of the playing zone that
                       walk leg by leg walk their next leg (zone.py); answers
                       the "tick"
  {"cmd":"log","match":{...},"last":N}     the log's records whose fields
                       equal every field of match: "count" and the last N
                       (default 20, 0 none) "records"
  {"cmd":"wait","match":{...},"count":N,"timeout":S}
                       until N such records are logged; "count" and "ok"
                       false on a time-out
Every command is logged as {"event":"control","cmd":...}.
"""

import json
import socket
import threading


def _last(found, command):
    last = int(command.get("last", 20))
    return found[-last:] if last > 0 else []


def matches(record, match):
    return all(record.get(k) == v for k, v in match.items())


class ControlLine:
    def __init__(self, server):
        self.server = server
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.port = self.listener.getsockname()[1]

    def start(self):
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                sock, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self._serve, args=(sock,), daemon=True).start()

    def _serve(self, sock):
        reader = sock.makefile("r", encoding="utf-8", newline="\n")
        try:
            for line in reader:
                if not line.strip():
                    continue
                try:
                    command = json.loads(line)
                    if not isinstance(command, dict):
                        raise ValueError("a command is a JSON object")
                    answer = self.handle(command)
                except (ValueError, KeyError, TypeError) as err:
                    answer = {"ok": False, "error": str(err)}
                sock.sendall((json.dumps(answer, sort_keys=True, separators=(",", ":")) + "\n").encode())
        except OSError:
            pass
        finally:
            try:
                sock.close()
            except OSError:
                pass

    def handle(self, c):
        s = self.server
        cmd = c.get("cmd")
        s.log({"event": "control", "cmd": cmd})
        if cmd == "ping":
            return {"ok": True}
        if cmd == "send":
            msg_id, size = s.send_named(c["msg"], c.get("fields", {}), by="control")
            return {"ok": True, "id": msg_id, "size": size}
        if cmd == "send_raw":
            size = s.send_message(int(c["id"]), bytes.fromhex(c.get("body", "")), by="control")
            return {"ok": True, "id": int(c["id"]), "size": size}
        if cmd == "flood":
            sent = s.flood_message(int(c["id"]), bytes.fromhex(c.get("body", "")), int(c.get("count", 1)))
            return {"ok": True, "id": int(c["id"]), "sent": sent}
        if cmd == "stream":
            s.stream_updates(float(c.get("every_ms", 5)), float(c.get("seconds", 60)))
            return {"ok": True}
        if cmd == "silence":
            s.silence(float(c["seconds"]))
            return {"ok": True}
        if cmd == "close":
            s.close_game_connection()
            return {"ok": True}
        if cmd == "act":
            args = {k: v for k, v in c.items() if k not in ("cmd", "act")}
            return {"ok": True, "sent": s.second_player_act(c["act"], args, by="control")}
        if cmd == "world":
            s.social_world().change(c["key"], c["value"])
            return {"ok": True}
        if cmd == "party_status":
            conn = s.game_connection()
            if conn is None or conn.zone is None:
                raise ValueError("no zone is played")
            conn.zone.set_party_status(c["members"])
            return {"ok": True}
        if cmd == "player_guild":
            conn = s.game_connection()
            if conn is None or conn.zone is None:
                raise ValueError("no zone is played")
            conn.zone.set_player_guild(c["guild"])
            return {"ok": True}
        if cmd == "zone_travel":
            conn = s.game_connection()
            if conn is None or conn.zone is None:
                raise ValueError("no zone is played")
            conn.zone.config["zone_travel"] = bool(c.get("on", True))
            return {"ok": True}
        if cmd == "zone_change":
            conn = s.game_connection()
            if conn is None or conn.zone is None:
                raise ValueError("no zone is played")
            conn.zone.change_zone(int(c["zone"]))
            return {"ok": True}
        if cmd == "start_walkers":
            conn = s.game_connection()
            if conn is None or conn.zone is None:
                raise ValueError("no zone is played")
            return {"ok": True, "tick": conn.zone.start_walkers()}
        if cmd == "walker_leg":
            conn = s.game_connection()
            if conn is None or conn.zone is None:
                raise ValueError("no zone is played")
            return {"ok": True, "tick": conn.zone.walker_leg()}
        if cmd == "log":
            found = s.find_records(c.get("match", {}))
            return {"ok": True, "count": len(found), "records": _last(found, c)}
        if cmd == "wait":
            found = s.wait_records(c.get("match", {}), int(c.get("count", 1)), float(c.get("timeout", 10)))
            return {"ok": len(found) >= int(c.get("count", 1)), "count": len(found), "records": _last(found, c)}
        raise ValueError("unknown command %r" % cmd)

    def close(self):
        try:
            self.listener.close()
        except OSError:
            pass
