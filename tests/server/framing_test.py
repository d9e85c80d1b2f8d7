"""Known answers of the checksum and the handshake, shared with the client's
own tests, and the client trailer."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib import framing  # noqa: E402


class ChecksumTest(unittest.TestCase):
    def test_known_answers(self):
        cases = [
            (b"", 0),
            (bytes([0x01, 0xFF, 0x80, 0x7F]), 247),   # bytes are signed
            (bytes([0xFF]), 0xFFFFFFFF),               # wraps below zero
            (bytes([1] * 9), 1 + 3 + 5 + 7 + 11 + 13 + 17 + 19 + 1),  # the ninth byte takes the first weight
            (bytes([0] * 9 + [2]), 6),
        ]
        for data, expected in cases:
            with self.subTest(data=data.hex()):
                self.assertEqual(framing.checksum(data), expected)


class HandshakeTest(unittest.TestCase):
    def test_known_answers(self):
        # The challenges' byte products pick every one of the three formulas.
        cases = [
            ("0301010211223344556677ff", "8997760d853d1ddcfc507fc699eebc08"),
            ("ffffffffffffffffffffffff", "bb3631e2bdf32a26bfb0246ac16d1eae"),
            ("000000000000000000000000", "b979379eb979379eb979379eb979379e"),
        ]
        for challenge, answer in cases:
            with self.subTest(challenge=challenge):
                self.assertEqual(framing.handshake_answer(bytes.fromhex(challenge)).hex(), answer)

    def test_challenge_of_wrong_size_is_refused(self):
        with self.assertRaises(ValueError):
            framing.handshake_answer(b"\0" * 11)


class FrameTest(unittest.TestCase):
    def test_server_frame(self):
        self.assertEqual(framing.frame(458, b"\x01\x02").hex(), "0200ca010102")
        self.assertEqual(framing.frame(27, b"").hex(), "00001b00")
        with self.assertRaises(ValueError):
            framing.frame(1, b"\0" * 65536)

    def test_client_packet_with_empty_body(self):
        # 12 bytes: length 8, id 77, sequence 1, checksum over the 8 bytes before it.
        data = framing.client_frame(77, b"", 1)
        self.assertEqual(data[:8].hex(), "08004d0001000000")
        expected = (8 * 1 + 77 * 5 + 1 * 11) & 0xFFFFFFFF
        self.assertEqual(data[8:].hex(), expected.to_bytes(4, "little").hex())
        packet = framing.split_client_packet(data[:4], data[4:])
        self.assertEqual((packet.msg_id, packet.seq, packet.payload, packet.checksum_ok), (77, 1, b"", True))

    def test_damaged_checksum_and_missing_trailer(self):
        data = bytearray(framing.client_frame(5, b"\x00", 3))
        data[-1] ^= 1
        packet = framing.split_client_packet(bytes(data[:4]), bytes(data[4:]))
        self.assertFalse(packet.checksum_ok)
        short = framing.split_client_packet(bytes.fromhex("03000500"), b"abc")
        self.assertFalse(short.has_trailer)
        self.assertEqual(short.payload, b"abc")


if __name__ == "__main__":
    unittest.main()
