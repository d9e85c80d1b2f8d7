"""Framing, checksum and handshake shared with the client.

A packet is a u16 body length, a u16 message id and the body, little-endian.
Server packets end there. Every client packet closes with an 8-byte trailer
counted by the length: a u32 sequence number and a u32 checksum over
everything before it (header, body, sequence).
"""

import struct
from dataclasses import dataclass

# Constants shared with the client: checksum weights by byte position, and
# the handshake answer's seed and multipliers.
CHECKSUM_WEIGHTS = (1, 3, 5, 7, 11, 13, 17, 19)
HANDSHAKE_SEED = 0x9E3779B9
HANDSHAKE_MUL_A = 0x000343FD
HANDSHAKE_MUL_B = 0x00010DCD
HANDSHAKE_MUL_C = 0x0000002F
HANDSHAKE_MUL_D = 0x000041C6

HEADER_SIZE = 4
TRAILER_SIZE = 8
MAX_BODY = 0xFFFF
MASK32 = 0xFFFFFFFF


def checksum(data):
    """Sum of every byte read as signed, times its position's weight; 32 bits."""
    total = 0
    for i, byte in enumerate(data):
        signed = byte - 256 if byte >= 128 else byte
        total += signed * CHECKSUM_WEIGHTS[i % len(CHECKSUM_WEIGHTS)]
    return total & MASK32


def handshake_answer(challenge):
    """The 16-byte answer to a 12-byte challenge (four u8, four u16)."""
    if len(challenge) != 12:
        raise ValueError("a challenge has 12 bytes")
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
    """A server packet."""
    if len(body) > MAX_BODY:
        raise ValueError("body of %d bytes does not fit a frame" % len(body))
    return struct.pack("<HH", len(body), msg_id) + body


def client_frame(msg_id, body, seq):
    """A client packet with its trailer, as the client sends it."""
    head = struct.pack("<HH", len(body) + TRAILER_SIZE, msg_id) + body + struct.pack("<I", seq & MASK32)
    return head + struct.pack("<I", checksum(head))


@dataclass
class ClientPacket:
    msg_id: int
    length: int
    payload: bytes          # the body without the trailer (the whole body when it is too short for one)
    has_trailer: bool
    seq: int = 0
    checksum: int = 0
    checksum_expected: int = 0

    @property
    def checksum_ok(self):
        return self.has_trailer and self.checksum == self.checksum_expected


def split_client_packet(header, body):
    """Takes a received client packet apart: header (4 bytes) and body (length bytes)."""
    length, msg_id = struct.unpack("<HH", header)
    if len(body) != length:
        raise ValueError("body of %d bytes for length %d" % (len(body), length))
    if length < TRAILER_SIZE:
        return ClientPacket(msg_id, length, body, False)
    seq, sent = struct.unpack("<II", body[-TRAILER_SIZE:])
    return ClientPacket(msg_id, length, body[:-TRAILER_SIZE], True, seq, sent, checksum(header + body[:-4]))
