"""Connections, the script and the log of the test server.

The server listens on an ephemeral port of 127.0.0.1, prints "PORT <n>
CONTROL <m>" on its first output line (m: the control line, control.py) and logs both as
{"event":"listening","port":n,"control":m} and serves every connection in a thread of its own
(the account is shared under its lock). It writes one JSON object per line
to the log (--log, default standard error); for every client packet:
  {"event":"packet","conn":0,"id":201,"length":45,"size":49,"seq":1,
   "seq_ok":true,"checksum":...,"checksum_ok":true,"length_ok":true,
   "ok":true,"body":"<hex>","msg":"MSG_REQ_UNIT_CMD","parsed":true,
   "fields":{...}}
("body" is the body without its trailer, given when at most 256 bytes;
"body_md5" is the MD5 of the whole body, given for every packet;
"ok" judges the frame, trailer and handshake; "parsed" and "fields" are
given for the requests the server knows, and a request that does not parse
is also logged as {"event":"bad_request",...}). The sequence numbers of the
game connections form one series; a status connection (its first request is
269) always carries 1.

A script (--script, a JSON list of steps) drives the first connection:
  {"op":"send","id":N,"body":"<hex>"}    one server frame
  {"op":"send_raw","hex":"<hex>"}         raw bytes, e.g. half a frame
  {"op":"wait","count":N,"timeout":S}     until N client packets arrived
  {"op":"echo"}                           from now on answer every client
                                          packet with a frame of its id and
                                          its body without the trailer
  {"op":"challenge","hex":"<24 hex>"}     send the handshake challenge (442)
                                          and check the answer (443)
  {"op":"sleep","seconds":S}
  {"op":"close"}                          close the connection at once
  {"op":"login", ...}                     from now on answer the front end
                                          and play the zones (roles.py,
                                          account.py, faults.py, zone.py)
                                          and the social world (social.py)
  {"op":"send_named","msg":name or id,"fields":{...}}
                                          a named message (families.py)
  {"op":"act","act":name,...}             the second player acts (social.py)
  {"op":"world","key":K,"value":V}        changes the social world
  {"op":"wait_event","match":{...},"count":N,"timeout":S}
                                          until N log records hold match
The social requests (chat, party, trade, guild, market, mailbox, ranking,
results) are answered by rule once the login step ran (social.py); the
messages sent that way are logged as {"event":"answered","role":"social"},
those of the script and the control line as {"event":"sent","by":...}.
After a zone entry (12) the connection gets a world update (200) every
server tick; the zone's events are logged ("zone_entered", "zone_command"
with its "answer" and "sent", the tick of the last update sent whole when
the command came, "zone_attack", "world_update" for the updates that
carry records).
Echo and login at the head of the script hold from the first packet on.
With --accept N the server takes up to N connections in all. It ends once
every connection it took is closed and either N were taken or none came for
--timeout seconds; the last log line is
{"event":"end","packets":N,"bad":K,"bad_requests":R} (K counts packets whose
frame or trailer was wrong, R requests that did not parse).
"""

import argparse
import hashlib
import json
import struct
import signal
import socket
import sys
import threading
import time

from . import families
from . import framing
from . import messages
from . import msg_ids as ids
from . import world_update
from .faults import UNKNOWN_ID, Faults, garbage
from .control import ControlLine, matches
from .roles import Roles, World, answer_has_result
from .social import SocialRole, SocialWorld


class Connection:
    def __init__(self, server, sock, index):
        self.server = server
        self.sock = sock
        self.index = index
        self.send_lock = threading.Lock()
        self.challenge_answer = None
        self.status = None       # decided by the first packet
        self.closed = False      # closed by the server
        self.ended = False       # no longer read from
        self.zone = None         # the zone this connection plays (zone.py)
        self.silent_until = None  # a silence the control line asked for: no ticks until then
        self.zone_log = lambda record: server.log(dict(record, conn=index))

    def send(self, data):
        with self.send_lock:
            self.sock.sendall(data)

    def close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        try:
            self.sock.close()
        except OSError:
            pass

    def recv_exact(self, n):
        chunks = []
        while n > 0:
            chunk = self.sock.recv(min(n, 65536))
            if not chunk:
                return None
            chunks.append(chunk)
            n -= len(chunk)
        return b"".join(chunks)

    def send_challenge(self, challenge):
        self.challenge_answer = framing.handshake_answer(challenge)
        self.send(framing.frame(ids.HANDSHAKE_CHALLENGE, messages.write_handshake_challenge(challenge)))

    def run(self):
        try:
            while True:
                header = self.recv_exact(4)
                if header is None:
                    break
                (length,) = struct.unpack("<H", header[:2])
                body = self.recv_exact(length)
                if body is None:
                    self.server.log({"event": "truncated", "conn": self.index,
                                     "id": int.from_bytes(header[2:], "little")})
                    break
                self.server.on_packet(self, header, body)
        except OSError as err:
            if not self.closed:
                self.server.log({"event": "error", "conn": self.index, "text": str(err)})
        self.ended = True
        self.close()
        self.server.on_closed(self)

    def play_zone(self, zone):
        """Sends the zone's world update of every tick until the zone ends or
        the connection does."""
        next_time = time.monotonic()
        while True:
            next_time += zone.tick_seconds
            time.sleep(max(0.0, next_time - time.monotonic()))
            if self.ended or self.closed or self.zone is not zone:
                return
            if self.silent_until is not None:
                if time.monotonic() < self.silent_until:
                    continue
                self.silent_until = None
                self.server.log({"event": "silence_over", "conn": self.index})
            try:
                if not zone.send_tick(lambda body: self.send(framing.frame(ids.MSG_WORLD_UPDATE, body))):
                    return
            except OSError:
                return
            except (ValueError, struct.error) as err:
                self.server.log({"event": "zone_error", "conn": self.index, "text": str(err)})
                return


class Server:
    def __init__(self, log_file, first_seq, port, accept_limit, timeout):
        self.port = port
        self.log_file = log_file
        self.log_lock = threading.Lock()
        self.cond = threading.Condition()
        self.accept_limit = accept_limit
        self.timeout = timeout
        self.connections = []
        self.open_count = 0
        self.last_activity = time.monotonic()
        self.packets = 0
        self.bad = 0
        self.bad_requests = 0
        self.series_lock = threading.Lock()
        self.expected_seq = None if first_seq < 0 else first_seq  # None: take whatever comes first
        self.any_seq = first_seq < 0
        self.echo = False
        self.world = None
        self.roles = None
        self.faults = None
        self.social = None
        self.records = []        # every record logged, for the control line

    # ---- log ----
    def log(self, record):
        line = json.dumps(record, sort_keys=True, separators=(",", ":"))
        with self.log_lock:
            self.log_file.write(line + "\n")
            self.log_file.flush()
        with self.cond:
            self.records.append(record)
            self.cond.notify_all()

    def find_records(self, match):
        with self.cond:
            return [r for r in self.records if matches(r, match)]

    def wait_records(self, match, count, timeout):
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                found = [r for r in self.records if matches(r, match)]
                left = deadline - time.monotonic()
                if len(found) >= count or left <= 0:
                    return found
                self.cond.wait(min(left, 0.5))

    # ---- messages of the script, the control line and the second player ----
    def social_world(self):
        if self.world is None:
            raise ValueError("no world before the login step")
        return self.world.social

    def game_connection(self):
        """The connection that plays a zone (the latest), else the latest open one."""
        with self.cond:
            open_conns = [c for c in self.connections if not c.ended and not c.closed and not c.status]
        playing = [c for c in open_conns if c.zone is not None]
        if playing:
            return playing[-1]
        if open_conns:
            return open_conns[-1]
        raise ValueError("no open game connection")

    def send_message(self, msg_id, body, by, conn=None):
        conn = conn or self.game_connection()
        conn.send(framing.frame(msg_id, body))
        self.log({"event": "sent", "conn": conn.index, "id": msg_id, "msg": families.message_name(msg_id),
                  "size": len(body) + 4, "by": by})
        return len(body) + 4

    def flood_message(self, msg_id, body, count, conn=None):
        """The same frame count times; stops at the first send the closed
        connection refuses. One log record for the whole flood."""
        conn = conn or self.game_connection()
        frame = framing.frame(msg_id, body)
        sent = 0
        try:
            for _ in range(count):
                conn.send(frame)
                sent += 1
        except OSError:
            pass
        self.log({"event": "flood", "conn": conn.index, "id": msg_id, "size": len(frame), "count": count,
                  "sent": sent})
        return sent

    def stream_updates(self, every_ms, seconds, conn=None):
        """Small world updates (no section, no record) to the game
        connection every every_ms milliseconds for seconds, on a thread of
        their own, beside the zone's ticks: a steady stream for a client that
        closes in the middle of it. Logs "stream_progress" with the count
        sent at every hundredth update and "stream_over" at the end (the
        time is up or the connection refused a send)."""
        conn = conn or self.game_connection()
        frame = framing.frame(ids.MSG_WORLD_UPDATE, world_update.world_update(world_update.player_block_of({})))

        def run():
            sent = 0
            end = time.monotonic() + seconds
            next_time = time.monotonic()
            try:
                while time.monotonic() < end and not conn.ended and not conn.closed:
                    conn.send(frame)
                    sent += 1
                    if sent % 100 == 0:
                        self.log({"event": "stream_progress", "conn": conn.index, "sent": sent})
                    next_time += every_ms / 1000.0
                    time.sleep(max(0.0, next_time - time.monotonic()))
            except OSError:
                pass
            self.log({"event": "stream_over", "conn": conn.index, "sent": sent})

        threading.Thread(target=run, daemon=True).start()

    def close_game_connection(self, conn=None):
        conn = conn or self.game_connection()
        conn.closed = True
        conn.close()
        self.log({"event": "server_closed", "conn": conn.index, "by": "control"})

    def silence(self, seconds, conn=None):
        """The zone of the game connection sends no tick for seconds, as a
        server gone quiet during play; "silence_over" is logged when its
        ticks go on."""
        conn = conn or self.game_connection()
        conn.silent_until = time.monotonic() + seconds
        self.log({"event": "silence", "conn": conn.index, "seconds": seconds})

    def send_named(self, name, fields, by, conn=None):
        msg_id, body = families.named(name, fields)
        return msg_id, self.send_message(msg_id, body, by, conn)

    @staticmethod
    def player_name(conn, fields=None):
        if conn is not None and conn.zone is not None:
            return conn.zone.character.name
        return (fields or {}).get("own_name", "")

    def second_player_act(self, act, args, by, conn=None):
        conn = conn or self.game_connection()
        role = SocialRole(self.social_world(), self.log)
        sent = []
        for msg_id, body in role.act(act, self.player_name(conn), args):
            self.send_message(msg_id, body, by, conn)
            sent.append(msg_id)
        self.log({"event": "second_player", "act": act, "sent": sent})
        return sent

    def play_timeline(self, conn, zone):
        """The second player's timed acts, counted from the zone entry."""
        start = time.monotonic()
        for entry in sorted(self.social_world().timeline, key=lambda e: e.get("after", 0)):
            time.sleep(max(0.0, start + entry.get("after", 0) - time.monotonic()))
            if conn.ended or conn.closed or conn.zone is not zone:
                return
            args = {k: v for k, v in entry.items() if k not in ("after", "act")}
            try:
                self.second_player_act(entry["act"], args, "timeline", conn)
            except (OSError, ValueError) as err:
                self.log({"event": "timeline_error", "act": entry.get("act"), "text": str(err)})
                return

    def answer_social(self, conn, msg_id, fields):
        role = SocialRole(self.social_world(), self.log)
        if not role.handles(msg_id):
            return
        for answer_id, body in role.reply(msg_id, fields, self.player_name(conn, fields)):
            conn.send(framing.frame(answer_id, body))
            self.log({"event": "answered", "conn": conn.index, "id": answer_id, "request": msg_id,
                      "role": "social", "failed": False})

    # ---- connections ----
    def accept_loop(self, listener):
        while True:
            with self.cond:
                if len(self.connections) >= self.accept_limit:
                    return
            try:
                sock, _ = listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self.cond:
                conn = Connection(self, sock, len(self.connections))
                self.connections.append(conn)
                self.open_count += 1
                self.last_activity = time.monotonic()
                self.cond.notify_all()
            self.log({"event": "accepted", "conn": conn.index})
            threading.Thread(target=conn.run, daemon=True).start()

    def on_closed(self, conn):
        if getattr(conn, "zone", None) is not None:
            conn.zone.end()       # the character keeps its items for the next entry
        with self.cond:
            self.open_count -= 1
            self.last_activity = time.monotonic()
            self.cond.notify_all()

    def wait_first(self):
        deadline = time.monotonic() + self.timeout
        with self.cond:
            while not self.connections:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.cond.wait(min(left, 0.5))
            return self.connections[0]

    def wait_done(self):
        """Until every connection is closed and either all were taken or none
        came (nor spoke) for the time-out; a client that neither talks nor
        closes for that long is let go."""
        forced = False
        with self.cond:
            while True:
                idle = time.monotonic() - self.last_activity
                if self.open_count == 0 and (forced or len(self.connections) >= self.accept_limit
                                             or idle >= self.timeout):
                    return
                if idle >= self.timeout and not forced:
                    forced = True
                    for conn in self.connections:
                        conn.closed = True
                        conn.close()
                self.cond.wait(0.2)

    # ---- packets ----
    def check_seq(self, conn, msg_id, seq):
        if conn.status is None:
            conn.status = msg_id == ids.REQ_SERVER_STATUS
        if conn.status:
            return self.any_seq or seq == 1
        with self.series_lock:
            ok = self.expected_seq is None or seq == self.expected_seq
            self.expected_seq = (seq + 1) & framing.MASK32
            return ok

    def on_packet(self, conn, header, body):
        packet = framing.split_client_packet(header, body)
        record = {"event": "packet", "conn": conn.index, "id": packet.msg_id, "length": packet.length,
                  "size": packet.length + 4, "length_ok": packet.has_trailer}
        ok = packet.has_trailer
        if packet.has_trailer:
            seq_ok = self.check_seq(conn, packet.msg_id, packet.seq)
            record.update(seq=packet.seq, checksum=packet.checksum, checksum_expected=packet.checksum_expected,
                          checksum_ok=packet.checksum_ok, seq_ok=seq_ok)
            ok = seq_ok and packet.checksum_ok
            if packet.msg_id == ids.HANDSHAKE_ANSWER and conn.challenge_answer is not None:
                record["handshake_ok"] = packet.payload == conn.challenge_answer
                ok = ok and record["handshake_ok"]
        if len(packet.payload) <= 256:
            record["body"] = packet.payload.hex()
        record["body_md5"] = hashlib.md5(packet.payload).hexdigest()
        record["ok"] = ok
        fields = None
        name = ids.request_name(packet.msg_id)
        if name is not None and packet.has_trailer:
            record["msg"] = name
            try:
                fields = messages.read_request(packet.msg_id, packet.payload)
                record["parsed"] = True
                record["fields"] = fields
            except messages.ParseError as err:
                record["parsed"] = False
                self.log({"event": "bad_request", "conn": conn.index, "id": packet.msg_id, "msg": name,
                          "reason": str(err), "hex": packet.payload[:256].hex()})
        if self.echo and packet.has_trailer:
            conn.send(framing.frame(packet.msg_id, packet.payload))
        self.log(record)
        if fields is not None and self.roles is not None:
            try:
                self.answer(conn, packet.msg_id, fields)
            except (ValueError, KeyError, struct.error) as err:
                # A request the account cannot hold (a name too long for the
                # answer's field): logged, and the connection goes on.
                self.log({"event": "answer_error", "conn": conn.index, "id": packet.msg_id, "text": str(err)})
        with self.cond:
            self.packets += 1
            self.last_activity = time.monotonic()
            if not ok:
                self.bad += 1
            if record.get("parsed") is False:
                self.bad_requests += 1
            self.cond.notify_all()

    def answer(self, conn, msg_id, fields):
        reply = self.roles.reply(msg_id, fields, conn)
        if reply is None:
            self.answer_social(conn, msg_id, fields)
            return
        fault = self.faults.take(msg_id, fields)
        event = {"event": "answered", "conn": conn.index, "id": reply.answer_id, "request": msg_id,
                 "role": reply.role, "failed": False}
        if fault is not None:
            self.log({"event": "fault", "conn": conn.index, "kind": fault["kind"], "request": msg_id,
                      "answer": reply.answer_id})
        kind = fault["kind"] if fault else None
        if kind == "fail":
            conn.send(framing.frame(reply.answer_id, reply.failure(fault["code"])))
            event["failed"] = True
            self.log(event)
            return
        body = reply.body()
        if kind == "close":
            conn.closed = True
            conn.close()
            self.log({"event": "server_closed", "conn": conn.index})
            return
        if kind == "silent":
            return
        if body is None:
            return                # answered later, or never
        if kind == "garbage":
            conn.send(garbage(fault.get("seed", 1), fault.get("size", 256)))
            return
        if kind == "unknown":
            conn.send(framing.frame(fault.get("id", UNKNOWN_ID), bytes.fromhex(fault.get("body", "00"))))
        if kind == "short":
            keep = min(fault.get("keep", len(body) // 2), len(body))
            length = len(body) if fault.get("whole_length") else keep
            conn.send(struct.pack("<HH", length, reply.answer_id) + body[:keep])
            event["cut"] = keep
            self.log(event)
            return
        conn.send(framing.frame(reply.answer_id, body))
        self.log(event)
        if reply.starts_zone:
            hot = conn.zone.character.hot_slots if conn.zone is not None else None
            if hot is not None:
                # The character's quick-slot block follows its entering update.
                conn.send(framing.frame(ids.REQ_HOT_SLOT, hot))
                self.log({"event": "hot_slots_sent", "conn": conn.index, "block": hot.hex()})
            skills = conn.zone.character.skills if conn.zone is not None else None
            if skills:
                # And its learned skills, as the unit's skill list.
                body = messages.write_unit_skills(conn.zone.player.id, skills)
                conn.send(framing.frame(ids.MSG_UNIT_SKILLS, body))
                self.log({"event": "skills_sent", "conn": conn.index, "skills": [k[0] for k in skills]})
            threading.Thread(target=conn.play_zone, args=(conn.zone,), daemon=True).start()
            if self.world.social.timeline and conn.zone is not None:
                threading.Thread(target=self.play_timeline, args=(conn, conn.zone), daemon=True).start()
        # A game server challenges the client once its login was taken.
        if reply.after_login and body[:1] == b"\0" and self.world.challenge is not None:
            conn.send_challenge(self.world.challenge)
            self.log({"event": "challenge", "conn": conn.index})

    # ---- script ----
    def run_step(self, conn, step):
        op = step["op"]
        if op == "send":
            conn.send(framing.frame(step["id"], bytes.fromhex(step.get("body", ""))))
        elif op == "send_raw":
            conn.send(bytes.fromhex(step["hex"]))
        elif op == "wait":
            deadline = time.monotonic() + step.get("timeout", 10)
            with self.cond:
                while self.packets < step["count"] and not (self.open_count == 0 and self.connections):
                    left = deadline - time.monotonic()
                    if left <= 0:
                        self.log({"event": "wait_timeout", "count": self.packets})
                        break
                    self.cond.wait(left)
        elif op == "echo":
            self.echo = True
        elif op == "challenge":
            conn.send_challenge(bytes.fromhex(step["hex"]))
        elif op == "login":
            config = {k: v for k, v in step.items() if k != "op"}
            self.world = World(config, self.port)
            self.faults = Faults(config, answer_has_result)
            self.roles = Roles(self.world)
        elif op == "send_named":
            self.send_named(step["msg"], step.get("fields", {}), "script")
        elif op == "act":
            self.second_player_act(step["act"], {k: v for k, v in step.items() if k not in ("op", "act")},
                                   "script")
        elif op == "wait_event":
            found = self.wait_records(step["match"], step.get("count", 1), step.get("timeout", 10))
            if len(found) < step.get("count", 1):
                self.log({"event": "wait_timeout", "match": step["match"], "count": len(found)})
        elif op == "world":
            self.social_world().change(step["key"], step["value"])
        elif op == "sleep":
            time.sleep(step["seconds"])
        elif op == "close":
            conn.closed = True
            conn.close()
            self.log({"event": "server_closed", "conn": conn.index})
            return False
        else:
            raise ValueError("unknown step " + op)
        return True


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Scripted test server of the client's wire protocol, on 127.0.0.1 only. Its first output "
                    "line is 'PORT <n> CONTROL <m>': the game port and the control line (one JSON command a "
                    "line: ping, send, send_raw, act, world, log, wait).",
        epilog="Chat echo: a chat request (204, 449) comes back to its sender as the chat-lines message of its "
               "chat type: 0 -> 205, 1 -> 44, 2 -> 31, 4 -> 71, 5 -> 391, 12 -> 191, the game master's 7, 10 "
               "and 11 -> 145 and 8 -> 144; a whisper (1) to the second player is answered by a 44 line from "
               "him. Other chat types are not echoed.")
    parser.add_argument("--log")
    parser.add_argument("--script")
    parser.add_argument("--first-seq", type=int, default=1, help="-1: any")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--accept", type=int, default=1, help="connections taken in all")
    args = parser.parse_args(argv)

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    steps = []
    if args.script:
        with open(args.script) as f:
            steps = json.load(f)
    log = open(args.log, "a") if args.log else sys.stderr

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    listener.settimeout(0.2)
    port = listener.getsockname()[1]
    server = Server(log, args.first_seq, port, max(1, args.accept), args.timeout)
    while steps and steps[0]["op"] in ("echo", "login"):
        server.run_step(None, steps.pop(0))
    control = ControlLine(server)
    control.start()
    print("PORT %d CONTROL %d" % (port, control.port), flush=True)
    server.log({"event": "listening", "port": port, "control": control.port})

    threading.Thread(target=server.accept_loop, args=(listener,), daemon=True).start()
    first = server.wait_first()
    if first is None:
        server.log({"event": "no_client"})
        return 1
    for step in steps:
        if not server.run_step(first, step):
            break
    server.wait_done()
    listener.close()
    control.close()
    server.log({"event": "end", "packets": server.packets, "bad": server.bad, "bad_requests": server.bad_requests})
    return 0
