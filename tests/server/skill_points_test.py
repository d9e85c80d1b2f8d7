"""The skill window's request (message 108): its reader against bytes
written out by hand, and the bodies it refuses."""

import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from serverlib import messages as msg  # noqa: E402
from serverlib import msg_ids as ids  # noqa: E402


class SkillPointsReaderTest(unittest.TestCase):
    def test_pairs_in_the_order_sent(self):
        body = bytes.fromhex("02000000" "74a40000" "01000000" "dca40000" "04000000")
        self.assertEqual(msg.READERS[ids.REQ_SKILL_POINTS](body), {"pairs": [[42100, 1], [42204, 4]]})

    def test_an_empty_request_has_no_pairs(self):
        self.assertEqual(msg.read_skill_points(struct.pack("<I", 0)), {"pairs": []})

    def test_a_count_that_the_body_does_not_hold_is_refused(self):
        for body in (b"", b"\x01\x00", struct.pack("<III", 2, 1, 1), struct.pack("<IIII", 1, 1, 1, 0)):
            with self.subTest(body=body.hex()):
                with self.assertRaises(msg.ParseError):
                    msg.read_skill_points(body)


if __name__ == "__main__":
    unittest.main()
