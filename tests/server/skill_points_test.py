"""The skill window's request (message 108): its reader against bytes
written out by hand, and the bodies it refuses; the learned skills (message
207) a running server sends after the entering update."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from roles_test import Client  # noqa: E402
from serverlib import messages as msg  # noqa: E402
from serverlib import msg_ids as ids  # noqa: E402
from serverlib.account import Character  # noqa: E402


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


class SkillListTest(unittest.TestCase):
    def test_the_writer_gives_the_unit_then_six_bytes_a_skill(self):
        body = msg.write_unit_skills(100, [(42100, 3, 1), (0x01020304, 255, 7)])
        self.assertEqual(body, bytes.fromhex("64000000" "0200" "74a40000" "03" "01" "04030201" "ff" "07"))
        self.assertEqual(msg.write_unit_skills(5, []), bytes.fromhex("05000000" "0000"))

    def test_a_character_keeps_its_skills_with_level_and_grade_1_by_default(self):
        hero = Character({"name": "Hero", "slot": 0, "skills": [{"id": 42100, "level": 4, "grade": 2}, {"id": 42101}]})
        self.assertEqual(hero.skills, [(42100, 4, 2), (42101, 1, 1)])
        self.assertEqual(Character({"name": "Bo", "slot": 1}).skills, [])

    def test_a_running_server_sends_the_skills_after_the_entering_update(self):
        hero = {"name": "Hero", "slot": 0, "value_a": 4, "skills": [{"id": 42100, "level": 2, "grade": 1}]}
        login = {"characters": [hero], "zones": {"4": {"tick_ms": 1000, "wander_ticks": 0, "player_id": 77}}}
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "script.json")
            with open(script, "w") as f:
                json.dump([dict(op="login", **login)], f)
            log = os.path.join(tmp, "log.jsonl")
            proc = subprocess.Popen([sys.executable, os.path.join(HERE, "test_server.py"), "--script", script,
                                     "--log", log, "--timeout", "10"],
                                    stdout=subprocess.PIPE, text=True)
            port = int(proc.stdout.readline().split()[1])
            client = Client(port)
            client.send(ids.REQ_ENTER_ZONE, msg.counted_text("Hero").hex())
            self.assertEqual(client.frame()[0], ids.MSG_WORLD_UPDATE)
            self.assertEqual(client.frame(), (207, bytes.fromhex("4d000000" "0100" "74a40000" "02" "01")))
            client.close()
            self.assertEqual(proc.wait(10), 0)
            proc.stdout.close()
            with open(log) as f:
                lines = [json.loads(line) for line in f]
        self.assertEqual([line["skills"] for line in lines if line["event"] == "skills_sent"], [[42100]])


if __name__ == "__main__":
    unittest.main()
