#!/usr/bin/env python3
"""Scripted test server for the client's wire protocol (127.0.0.1 only).

Written from the wire format, not from the client's coder: a packet is a u16
body length, a u16 message id and the body, little-endian. Every client
packet closes with an 8-byte trailer counted by the length: a u32 sequence
number and a u32 checksum over everything before it (header, body, sequence).

The server listens on an ephemeral port, prints "PORT <n>" on its first
output line, accepts one client and writes one JSON object per line to the
log (--log, default standard error) for every packet it receives:
  {"event":"packet","id":201,"length":45,"size":49,"seq":1,"seq_ok":true,
   "checksum":..., "checksum_ok":true, "length_ok":true, "body":"<hex>"}
("body" is the body without its trailer, given when at most 256 bytes).
A script (--script, a JSON list of steps) drives what it sends:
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
  {"op":"login", ...}                     from now on answer the login flow
                                          (see LOGIN FLOW below)
After the script it waits for the client to close. With --accept N it then
accepts further clients one after another (a client that logs in at the
login server and reconnects to the game server it chose), answering them by
echo and the login flow. The last log line is
{"event":"end","packets":N,"bad":K}.

LOGIN FLOW. The "login" step holds the answers, all fields optional:
  "nation": edition of the client (1 adds the play-time limit flag)
  "servers": [{"name","address","port" (0: this server's port),"group",
               "load","closed"}]
  "play_time_mode", "account_value": values of the server-list answer
  "marks": [{"name","hex"}], "more": 0 or 1, "versions": [first, second]
  "characters": [{"name","class","variant","face","hair","slot","level",
                  "value_a","value_b","looks":["<24 hex>",...],
                  "delete_time":"<32 hex>"}]
  "second_pw": 0 or 1, "enter_refused": 0 or 1
  "fail": {"<request id>": result code}  answer that request with a failure
and answers: 457 (digest login at the login server) with 458 and the server
list; 0 and 441 (login at a game server) with 1 and the guild marks; 5 (the
character list request) with 6; 114 (guild-mark versions) with 115.
"""

import argparse
import json
import signal
import socket
import struct
import sys
import threading
import time

# Constants shared with the client: checksum weights by byte position, and
# the handshake answer's seed and multipliers.
CHECKSUM_WEIGHTS = (1, 3, 5, 7, 11, 13, 17, 19)
HANDSHAKE_SEED = 0x9E3779B9
HANDSHAKE_MUL_A = 0x000343FD
HANDSHAKE_MUL_B = 0x00010DCD
HANDSHAKE_MUL_C = 0x0000002F
HANDSHAKE_MUL_D = 0x000041C6

MSG_HANDSHAKE_CHALLENGE = 442
MSG_HANDSHAKE_ANSWER = 443
MSG_REQ_LOGIN = 0
MSG_ANS_LOGIN = 1
MSG_REQ_CHAR_LIST = 5
MSG_ANS_CHAR_LIST = 6
MSG_REQ_GUILD_MARK = 114
MSG_ANS_GUILD_MARK = 115
MSG_REQ_LOGIN_EX = 441
MSG_REQ_LOGIN_MD5 = 457
MSG_ANS_LOGIN_MD5 = 458
TRAILER_SIZE = 8
MASK32 = 0xFFFFFFFF


def checksum(data):
    total = 0
    for i, byte in enumerate(data):
        signed = byte - 256 if byte >= 128 else byte
        total += signed * CHECKSUM_WEIGHTS[i % len(CHECKSUM_WEIGHTS)]
    return total & MASK32


def handshake_answer(challenge):
    b = list(challenge[0:4])
    w = list(struct.unpack("<4H", challenge[4:12]))
    answer = []
    prev = HANDSHAKE_SEED
    for i in range(4):
        sel = (b[i] * b[(i + 1) % 4]) % 3
        if sel == 0:
            value = w[i] * HANDSHAKE_MUL_A + b[i] + prev
        elif sel == 1:
            value = (w[i] + w[(i + 1) % 4]) * HANDSHAKE_MUL_B + prev * 3 + b[(i + 2) % 4]
        else:
            value = w[i] * w[(i + 3) % 4] + b[i] * HANDSHAKE_MUL_C + prev * HANDSHAKE_MUL_D
        prev = value & MASK32
        answer.append(prev)
    return struct.pack("<4I", *answer)


def frame(msg_id, body):
    return struct.pack("<HH", len(body), msg_id) + body


def counted_text(text):
    """A u8 length counting the zero byte, the bytes and the zero byte."""
    data = text.encode("latin-1") + b"\0"
    return struct.pack("<B", len(data)) + data


def server_list_body(login, own_port):
    servers = login.get("servers", [])
    body = struct.pack("<bI", 0, len(servers))
    for row in servers:
        port = row.get("port", 0) or own_port
        body += counted_text(row["name"]) + counted_text(row.get("address", "127.0.0.1"))
        body += struct.pack("<I", port)
    if login.get("nation", 0) == 1:
        body += struct.pack("<I", login.get("play_time_limited", 0))
    for row in servers:
        body += struct.pack("<III", row.get("group", 0), row.get("load", 0), row.get("closed", 0))
    body += struct.pack("<I", login.get("play_time_mode", 0))
    body += struct.pack("<II", login.get("account_value", 0), 0)
    body += struct.pack("<III", 0, 0, 0)
    return body


def marks_part(login):
    body = b""
    for mark in login.get("marks", []):
        name = mark["name"].encode("latin-1")
        image = bytes.fromhex(mark.get("hex", ""))
        body += struct.pack("<B", len(name)) + name + struct.pack("<I", len(image)) + image
    versions = login.get("versions", [0, 0])
    body += struct.pack("<BBII", 0, login.get("more", 0), versions[0], versions[1])
    return body


def char_list_body(login):
    chars = login.get("characters", [])
    body = struct.pack("<B", 0)
    for c in chars:
        body += struct.pack("<B", 1) + counted_text(c["name"])
        body += struct.pack("<HHIIHHHI", c.get("class", 0), c.get("variant", 0), c.get("face", 0),
                            c.get("hair", 0), c["slot"], c.get("level", 1), c.get("value_a", 0),
                            c.get("value_b", 0))
    body += struct.pack("<B", 0)
    for c in chars:
        for row in c.get("looks", []):
            body += struct.pack("<B", 1) + bytes.fromhex(row)
        body += struct.pack("<B", 0)
    for c in chars:
        body += bytes.fromhex(c.get("delete_time", "00" * 16))
    body += struct.pack("<Bb", login.get("second_pw", 0), login.get("enter_refused", 0))
    return body


class Server:
    def __init__(self, log, first_seq, port=0):
        self.port = port
        self.login = None
        self.log_file = log
        self.log_lock = threading.Lock()
        self.send_lock = threading.Lock()
        self.cond = threading.Condition()
        self.conn = None
        self.packets = 0
        self.bad = 0
        self.expected_seq = None if first_seq < 0 else first_seq  # None: take whatever comes first
        self.echo = False
        self.challenge_answer = None
        self.closed = False

    def log(self, record):
        with self.log_lock:
            self.log_file.write(json.dumps(record, sort_keys=True, separators=(",", ":")) + "\n")
            self.log_file.flush()

    def send(self, data):
        with self.send_lock:
            self.conn.sendall(data)

    def recv_exact(self, n):
        chunks = []
        while n > 0:
            chunk = self.conn.recv(min(n, 65536))
            if not chunk:
                return None
            chunks.append(chunk)
            n -= len(chunk)
        return b"".join(chunks)

    def check_packet(self, header, body):
        length, msg_id = struct.unpack("<HH", header)
        record = {"event": "packet", "id": msg_id, "length": length, "size": length + 4}
        ok = length >= TRAILER_SIZE
        record["length_ok"] = ok
        payload = body
        if ok:
            payload = body[:-TRAILER_SIZE]
            seq, sent_sum = struct.unpack("<II", body[-TRAILER_SIZE:])
            computed = checksum(header + body[:-4])
            record.update(seq=seq, checksum=sent_sum, checksum_expected=computed,
                          checksum_ok=sent_sum == computed)
            seq_ok = self.expected_seq is None or seq == self.expected_seq
            record["seq_ok"] = seq_ok
            self.expected_seq = (seq + 1) & MASK32
            ok = ok and seq_ok and sent_sum == computed
            if msg_id == MSG_HANDSHAKE_ANSWER and self.challenge_answer is not None:
                record["handshake_ok"] = payload == self.challenge_answer
                ok = ok and record["handshake_ok"]
        if len(payload) <= 256:
            record["body"] = payload.hex()
        record["ok"] = ok
        return record, msg_id, payload, ok

    def reader(self):
        try:
            while True:
                header = self.recv_exact(4)
                if header is None:
                    break
                (length,) = struct.unpack("<H", header[:2])
                body = self.recv_exact(length)
                if body is None:
                    self.log({"event": "truncated", "id": struct.unpack("<H", header[2:])[0]})
                    break
                record, msg_id, payload, ok = self.check_packet(header, body)
                if self.echo and record["length_ok"]:
                    self.send(frame(msg_id, payload))
                if self.login is not None and record["length_ok"]:
                    self.answer_login(msg_id)
                self.log(record)
                with self.cond:
                    self.packets += 1
                    if not ok:
                        self.bad += 1
                    self.cond.notify_all()
        except OSError as err:
            self.log({"event": "error", "text": str(err)})
        with self.cond:
            self.closed = True
            self.cond.notify_all()

    def answer_login(self, msg_id):
        login = self.login
        answers = {
            MSG_REQ_LOGIN_MD5: (MSG_ANS_LOGIN_MD5, lambda: server_list_body(login, self.port)),
            MSG_REQ_LOGIN: (MSG_ANS_LOGIN, lambda: struct.pack("<bI", 0, 0) + marks_part(login)),
            MSG_REQ_LOGIN_EX: (MSG_ANS_LOGIN, lambda: struct.pack("<bI", 0, 0) + marks_part(login)),
            MSG_REQ_CHAR_LIST: (MSG_ANS_CHAR_LIST, lambda: char_list_body(login)),
            MSG_REQ_GUILD_MARK: (MSG_ANS_GUILD_MARK, lambda: marks_part(login)),
        }
        if msg_id not in answers:
            return
        answer_id, make_body = answers[msg_id]
        code = login.get("fail", {}).get(str(msg_id))
        body = struct.pack("<b", code) if code is not None else make_body()
        self.send(frame(answer_id, body))
        self.log({"event": "answered", "id": answer_id, "failed": code is not None})

    def run_connection(self, conn):
        """Reads one further client until it closes."""
        self.conn = conn
        self.closed = False
        self.reader()
        try:
            conn.close()
        except OSError:
            pass

    def run_step(self, step):
        op = step["op"]
        if op == "send":
            self.send(frame(step["id"], bytes.fromhex(step.get("body", ""))))
        elif op == "send_raw":
            self.send(bytes.fromhex(step["hex"]))
        elif op == "wait":
            deadline = time.monotonic() + step.get("timeout", 10)
            with self.cond:
                while self.packets < step["count"] and not self.closed:
                    left = deadline - time.monotonic()
                    if left <= 0:
                        self.log({"event": "wait_timeout", "count": self.packets})
                        break
                    self.cond.wait(left)
        elif op == "echo":
            self.echo = True
        elif op == "challenge":
            challenge = bytes.fromhex(step["hex"])
            self.challenge_answer = handshake_answer(challenge)
            self.send(frame(MSG_HANDSHAKE_CHALLENGE, challenge))
        elif op == "login":
            self.login = {k: v for k, v in step.items() if k != "op"}
        elif op == "sleep":
            time.sleep(step["seconds"])
        elif op == "close":
            self.conn.shutdown(socket.SHUT_RDWR)
            self.conn.close()
            self.log({"event": "server_closed"})
            return False
        else:
            raise ValueError("unknown step " + op)
        return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log")
    parser.add_argument("--script")
    parser.add_argument("--first-seq", type=int, default=1, help="-1: any")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--accept", type=int, default=1, help="clients accepted one after another")
    args = parser.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    steps = []
    if args.script:
        with open(args.script) as f:
            steps = json.load(f)
    log = open(args.log, "a") if args.log else sys.stderr

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(args.timeout)
    print("PORT %d" % listener.getsockname()[1], flush=True)

    server = Server(log, args.first_seq, listener.getsockname()[1])
    try:
        server.conn, _ = listener.accept()
    except socket.timeout:
        server.log({"event": "no_client"})
        return 1
    server.conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    server.log({"event": "accepted"})
    # Echo and the login answers at the head of the script hold from the
    # first packet on.
    while steps and steps[0]["op"] in ("echo", "login"):
        server.run_step(steps.pop(0))
    reader = threading.Thread(target=server.reader, daemon=True)
    reader.start()

    open_conn = True
    for step in steps:
        if not server.run_step(step):
            open_conn = False
            break
    if open_conn:
        reader.join(args.timeout)
        try:
            server.conn.close()
        except OSError:
            pass
    for _ in range(args.accept - 1):
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            break
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        server.log({"event": "accepted"})
        server.run_connection(conn)
    listener.close()
    server.log({"event": "end", "packets": server.packets, "bad": server.bad})
    return 0


if __name__ == "__main__":
    sys.exit(main())
