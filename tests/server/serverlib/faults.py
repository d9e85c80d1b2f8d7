"""Scripted faults, per request id, once or always.

The "faults" object of the login step maps a request id to one fault or a
list of them, taken in order; a fault with "once": true is used up by the
first request it meets, any other holds for every later one:
  {"kind": "fail", "code": N}         the answer refused with code N
  {"kind": "close"}                   the connection closed instead of answering
  {"kind": "silent"}                  no answer at all
  {"kind": "garbage", "seed": S, "size": N}
                                      random bytes instead of the answer: whole
                                      frames of random ids the client handles
                                      and random bodies, none a quit order
  {"kind": "short", "keep": N, "whole_length": false}
                                      the answer with only its first N body bytes
                                      (default half); its length counts only what
                                      is sent unless whole_length is set
  {"kind": "unknown", "id": N, "body": hex}
                                      a message of an id the client does not
                                      handle, then the answer
A unit-command fault (request 201) with "command": C applies only to the
commands of code C; the others are answered as usual.
The old form "fail": {"<request id>": code} refuses that request always.
A fault other than "fail" still applies the request to the account.
"""

import random
import struct
import threading

from . import msg_ids as ids

KINDS = ("fail", "close", "silent", "garbage", "short", "unknown")
UNKNOWN_ID = 4000  # above every id the client handles
LAST_CLIENT_ID = 563


def garbage(seed, size):
    """Random bytes of the seed, at least size of them, that cut into whole
    frames: each frame's length is drawn to fit what is left of size and its
    id among the ids the client handles (0 to 563), never a quit order's."""
    rng = random.Random(seed)
    out = bytearray(rng.randbytes(max(size, 4)))
    pos = 0
    while pos < len(out):
        if len(out) - pos < 4:
            out += rng.randbytes(4 - (len(out) - pos))
        msg_id = rng.randrange(LAST_CLIENT_ID + 1)
        while msg_id in ids.QUIT_IDS:
            msg_id = rng.randrange(LAST_CLIENT_ID + 1)
        room = len(out) - pos - 4
        length = rng.randrange(room + 1) if room > 0 else 0
        struct.pack_into("<HH", out, pos, length, msg_id)
        pos += 4 + length
    return bytes(out)


def frames_of(data):
    """(id, body) of every frame cut from a stream."""
    pos, out = 0, []
    while pos + 4 <= len(data):
        length, msg_id = struct.unpack_from("<HH", data, pos)
        out.append((msg_id, data[pos + 4:pos + 4 + length]))
        pos += 4 + length
    return out


class Faults:
    def __init__(self, config, has_result):
        """config: the login step; has_result(request id) says whether its answer carries a result."""
        self.lock = threading.Lock()
        self.by_request = {}
        for key, code in config.get("fail", {}).items():
            self.by_request.setdefault(int(key), []).append({"kind": "fail", "code": code})
        for key, entry in config.get("faults", {}).items():
            for fault in entry if isinstance(entry, list) else [entry]:
                kind = fault.get("kind")
                if kind not in KINDS:
                    raise ValueError("unknown fault kind %r" % kind)
                if kind == "fail" and not has_result(int(key)):
                    raise ValueError("the answer to %s carries no result to fail" % key)
                self.by_request.setdefault(int(key), []).append(dict(fault))

    def take(self, request_id, fields=None):
        """The fault for this request (its parsed fields) now, or None."""
        with self.lock:
            queue = self.by_request.get(request_id)
            if not queue:
                return None
            fault = queue[0]
            if "command" in fault and (fields or {}).get("code") != fault["command"]:
                return None
            if fault.get("once"):
                queue.pop(0)
            return fault
