"""The gamble box's answers of the social role: 8005 for item 48333 opens a
game (412); every 5088 pick opens the scripted ring's next kind (414, the
bomb with its flag); after nine prizes the finish offers the bonus (a 414
of result type 1) and the bonus button's finish announces its number (a
414 of result type 2); 5096 is logged."""

import os
import struct
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib import msg_ids as ids  # noqa: E402
from serverlib.social import SocialRole, SocialWorld  # noqa: E402


def command(code, param1):
    """A unit command body: reserved byte, tick, code, actor, the three
    parameters and the point."""
    return struct.pack("<BIIIIIIfff", 0, 7, code, 300, param1 & 0xFFFFFFFF, 0, 0, 0.0, 0.0, 0.0)


def result(index, bomb, kind_type, kinds):
    return struct.pack("<iii", index, bomb, kind_type) + bytes(kinds + [0] * (10 - len(kinds)))


class GambleTest(unittest.TestCase):
    def role(self, script):
        self.logged = []
        return SocialRole(SocialWorld({"gamble_script": script}), self.logged.append)

    def ask(self, r, code, param1):
        from serverlib import messages as msg
        return r.reply(ids.REQ_UNIT_CMD, msg.read_request(ids.REQ_UNIT_CMD, command(code, param1)), "Hero")

    def test_the_bomb_script_ends_on_its_third_pick(self):
        r = self.role("bomb")
        self.assertEqual(self.ask(r, 8005, 48333), [(412, bytes(10))])
        self.assertEqual(self.ask(r, 8005, 48334), [])
        self.assertEqual(self.ask(r, 5088, 4), [(414, result(4, 0, 0, [0, 0, 0, 0, 3]))])
        self.assertEqual(self.ask(r, 5088, 0), [(414, result(0, 0, 0, [7, 0, 0, 0, 3]))])
        self.assertEqual(self.ask(r, 5088, 9), [(414, result(9, 1, 0, [7, 0, 0, 0, 3, 0, 0, 0, 0, 1]))])
        self.assertEqual(self.ask(r, 5088, 8), [])
        picks = [e["value"] for e in self.logged if e["event"] == "gamble_pick"]
        self.assertEqual(picks, [4, 0, 9, 8])

    def test_nine_prizes_then_the_bonus_and_the_end(self):
        r = self.role("nine")
        self.ask(r, 8005, 48333)
        for box in range(9):
            self.ask(r, 5088, box)
        kinds = [2, 3, 4, 5, 6, 7, 8, 9, 2]
        self.assertEqual(self.ask(r, 5088, -1), [(414, result(0, 0, 1, kinds))])
        self.assertEqual(self.ask(r, 5088, -1), [(414, result(3, 0, 2, kinds))])
        self.assertEqual(self.ask(r, 5096, 0), [])
        self.assertEqual(self.logged[-1], {"event": "gamble_end", "value": 0})
        # A pick outside the ten boxes opens nothing.
        self.ask(r, 8005, 48333)
        self.assertEqual(self.ask(r, 5088, 10), [])


if __name__ == "__main__":
    unittest.main()
