"""The chat-ban list's answers with each of their codes: 542 and 544 with
0, 14 and 25, and 546 with its list for code 0 and only the code and an
empty count otherwise (the "codes" entry of 545)."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from social_test import BRANN, HERO, ask, h, name, role  # noqa: E402


class ChatBanCodesTest(unittest.TestCase):
    def test_the_list_answer_carries_a_failure_code_without_names(self):
        for code in (14, 25):
            with self.subTest(code=code):
                r = role(chat_bans=["Ann"], codes={"545": code})
                self.assertEqual(ask(r, 545, HERO), [(546, h("%02x" % code + HERO + "00"))])

    def test_each_code_of_the_add_and_remove_answers(self):
        full = ["N%d" % i for i in range(50)]
        cases = [
            ({"chat_bans": []}, 541, BRANN, (542, "00" + HERO + BRANN), ["Brann"]),
            ({"chat_bans": full}, 541, BRANN, (542, "0e" + HERO + BRANN), full),
            ({"chat_bans": [], "refuse_bans": ["brann"]}, 541, BRANN, (542, "19" + HERO + BRANN), []),
            ({"chat_bans": ["Brann", "Ann"]}, 543, name("BRANN"), (544, "00" + HERO + name("BRANN")), ["Ann"]),
            ({"chat_bans": ["Ann"]}, 543, BRANN, (544, "19" + HERO + BRANN), ["Ann"]),
        ]
        for config, msg_id, target, answer, after in cases:
            with self.subTest(msg_id=msg_id, config=config):
                r = role(**config)
                self.assertEqual(ask(r, msg_id, HERO + target), [(answer[0], h(answer[1]))])
                self.assertEqual(r.world.bans, after)


if __name__ == "__main__":
    unittest.main()
