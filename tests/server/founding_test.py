"""The founding answers of the social role: 63 and 263 name the founded
guild or alliance for code 0, carry their number for 64's code 4 and
264's code 6 (an i32 in the name's place) and name the player otherwise."""

import os
import struct
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib import messages as msg  # noqa: E402
from serverlib.social import SocialRole, SocialWorld  # noqa: E402


def name(text):
    return text.encode().hex() + "00" * (17 - len(text))


def ask(r, msg_id, body_hex, player="Hero"):
    return r.reply(msg_id, msg.read_request(msg_id, bytes.fromhex(body_hex)), player)


HERO = name("Hero")


class FoundingTest(unittest.TestCase):
    def test_each_code_answers_in_its_shape(self):
        guild = "00000000" + HERO + "00" * 17 + name("Hawks")
        union = "00000000" + HERO + name("Hawks") + name("Union")
        cases = [
            ({}, 63, guild, 64, "00" + name("Hawks") + "00" * 34),
            ({"codes": {"63": 2}}, 63, guild, 64, "02" + HERO + "00" * 34),
            ({"codes": {"63": 4}}, 63, guild, 64, "04" + struct.pack("<i", 10).hex() + "00" * 47),
            ({"codes": {"63": 4}, "guild_number": 30}, 63, guild, 64, "04" + struct.pack("<i", 30).hex() + "00" * 47),
            ({}, 263, union, 264, "00" + name("Union") + "00" * 34),
            ({"codes": {"263": 1}}, 263, union, 264, "01" + HERO + "00" * 34),
            ({"codes": {"263": 6}}, 263, union, 264, "06" + struct.pack("<i", -5000).hex() + "00" * 47),
        ]
        for config, msg_id, body, answer, want in cases:
            with self.subTest(config=config, msg_id=msg_id):
                world = SocialWorld(config)
                got = ask(SocialRole(world), msg_id, body)
                self.assertEqual(got, [(answer, bytes.fromhex(want))])
                self.assertEqual(len(got[0][1]), 52)

    def test_a_founded_guild_is_the_worlds(self):
        world = SocialWorld({})
        r = SocialRole(world)
        ask(r, 63, "00000000" + HERO + "00" * 17 + name("Hawks"))
        self.assertEqual(world.guild.get("name"), "Hawks")
        # Disbanding and leaving name it for code 0, the player otherwise.
        self.assertEqual(ask(r, 65, "00000000" + HERO + "00" * 34), [(66, bytes.fromhex("00" + name("Hawks") + "00" * 34))])
        world.codes[69] = 1
        self.assertEqual(ask(r, 69, "00" * 21 + HERO + "00" * 17), [(70, bytes.fromhex("01" + HERO + "00" * 34))])


if __name__ == "__main__":
    unittest.main()
