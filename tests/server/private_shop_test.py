"""The test server's private shop answers: the own shop's open and end,
and the second player's shop entered and bought from."""
import json
import os
import struct
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib.social import SocialRole, SocialWorld  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def demo_social():
    with open(os.path.join(HERE, "demo_world.json")) as f:
        world = json.load(f)
    return world[0]["social"]


class PrivateShopTest(unittest.TestCase):
    def setUp(self):
        self.role = SocialRole(SocialWorld(demo_social()))

    def test_open_echoes_the_rows_and_end_answers(self):
        items = ("ab" * 87) + "00" * 87 * 9
        out = self.role.reply(89, {"title": "Stall", "items": items}, "Me")
        self.assertEqual(out, [(90, b"\x00" + bytes.fromhex(items))])
        self.assertEqual(self.role.reply(91, {}, "Me"), [(92, b"\x00")])

    def test_the_second_players_shop_shows_three_rows_and_sells(self):
        (msg_id, body), = self.role.reply(93, {"owner_id": 150, "owner": "Brann"}, "Me")
        self.assertEqual(msg_id, 94)
        self.assertEqual(len(body), 912)
        self.assertEqual(body[0], 0)
        self.assertEqual(body[1:42].rstrip(b"\0"), b"Brann's wares")
        rows = [body[42 + 87 * i:42 + 87 * (i + 1)] for i in range(10)]
        self.assertEqual([struct.unpack_from("<i", r)[0] for r in rows[:4]], [45008, 33000, 40951, 0])
        self.assertEqual(struct.unpack_from("<iq", rows[1], 30), (2, 150))
        out = self.role.reply(99, {"row": 1, "count": 2}, "Me")
        self.assertEqual(out[0], (100, b"\x00" + bytes(3)))
        self.assertEqual(out[1], (97, struct.pack("<10H", 5, 0, 9, 0, 0, 0, 0, 0, 0, 0)))
        # Nothing left in row 1: a second purchase is refused.
        self.assertEqual(self.role.reply(99, {"row": 1, "count": 1}, "Me"), [(100, b"\x01" + bytes(3))])

    def test_the_second_player_visits_and_buys_from_the_players_shop(self):
        rows = bytearray(870)
        struct.pack_into("<ii", rows, 0, 40100, 0)
        struct.pack_into("<iq", rows, 30, 3, 500)
        struct.pack_into("<ii", rows, 87, 40200, 4)
        struct.pack_into("<iq", rows, 87 + 30, 20, 7)
        self.role.reply(89, {"title": "Stall", "items": rows.hex()}, "Me")
        self.assertEqual(self.role.act("pshop_visit", "Me"), [(98, bytes([1]) + struct.pack("<I", 150))])
        self.assertEqual(self.role.act("pshop_buy", "Me", {"row": 1, "count": 5}),
                         [(97, struct.pack("<10H", 3, 15, 0, 0, 0, 0, 0, 0, 0, 0))])
        self.assertEqual(self.role.act("pshop_buy", "Me", {"row": 0, "count": 3}),
                         [(97, struct.pack("<10H", 0, 15, 0, 0, 0, 0, 0, 0, 0, 0))])
        # His own stall ended while the player is inside.
        self.assertEqual(self.role.act("pshop_end", "Me"), [(92, bytes([0]))])
        # More than a row holds, or an empty row, is a scripting fault.
        for row, count in ((0, 1), (1, 16), (2, 1), (10, 1)):
            with self.assertRaises(ValueError):
                self.role.act("pshop_buy", "Me", {"row": row, "count": count})

    def test_a_refused_open_leaves_no_shop_to_buy_from(self):
        self.role.world.codes[89] = 1
        rows = bytearray(870)
        struct.pack_into("<iq", rows, 30, 3, 500)
        self.role.reply(89, {"title": "Stall", "items": rows.hex()}, "Me")
        with self.assertRaises(ValueError):
            self.role.act("pshop_buy", "Me", {"row": 0, "count": 1})


if __name__ == "__main__":
    unittest.main()
