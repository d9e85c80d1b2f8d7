"""The test server's control line from a road: the second port the server
prints beside PORT on its first line ("PORT <n> CONTROL <m>"), one JSON
command a line, one JSON answer a line (tests/server/serverlib/control.py).

    line = ControlLine(port)
    line.send("MSG_PARTY_NOTICE", sub=7, name="Brann")
    line.act("party_invite")
    line.wait({"event": "packet", "id": 25})
"""

import json
import socket
import time


def ports(first_line):
    """(game port, control port) of the server's first line; the control
    port is None for a server that prints none."""
    parts = first_line.split()
    if len(parts) < 2 or parts[0] != "PORT":
        raise ValueError("not the server's first line: %r" % first_line)
    control = int(parts[3]) if len(parts) >= 4 and parts[2] == "CONTROL" else None
    return int(parts[1]), control


class ControlError(Exception):
    pass


class ControlLine:
    def __init__(self, port, deadline=None):
        """deadline: the monotonic time by which a wait gives up (the road's
        bound); without it a wait takes ten seconds."""
        self.deadline = deadline
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=30)
        # The server answers every command, a wait once it is over.
        self.sock.settimeout(None)
        self.reader = self.sock.makefile("r", encoding="utf-8")

    def left(self):
        """The seconds a wait may take."""
        return 10.0 if self.deadline is None else max(0.0, self.deadline - time.monotonic())

    def close(self):
        self.reader.close()
        self.sock.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def command(self, cmd, check=True, **args):
        """One command and its answer; a refused command raises ControlError
        unless check is false."""
        self.sock.sendall((json.dumps(dict(args, cmd=cmd)) + "\n").encode())
        line = self.reader.readline()
        if not line:
            raise ControlError("the control line closed")
        answer = json.loads(line)
        if check and not answer.get("ok"):
            raise ControlError("%s: %s" % (cmd, answer.get("error", answer)))
        return answer

    def send(self, msg, **fields):
        """A named server message (its name or id) with its fields."""
        return self.command("send", msg=msg, fields=fields)

    def send_raw(self, msg_id, body=b""):
        return self.command("send_raw", id=msg_id, body=bytes(body).hex())

    def act(self, act, **args):
        """The second player acts; the ids of the messages sent."""
        return self.command("act", act=act, **args)["sent"]

    def world(self, key, value):
        return self.command("world", key=key, value=value)

    def records(self, match, last=20):
        return self.command("log", match=match, last=last)["records"]

    def count(self, match):
        return self.command("log", match=match, last=0)["count"]

    def wait(self, match, count=1, timeout=None):
        """The matching records once count of them are logged; ControlError
        after the time-out (by default the line's deadline)."""
        timeout = self.left() if timeout is None else timeout
        answer = self.command("wait", check=False, match=match, count=count, timeout=timeout)
        if not answer.get("ok"):
            raise ControlError("waited %.1f s for %d of %s, saw %d" % (timeout, count, match, answer.get("count", 0)))
        return answer["records"]
