"""The roads' control-line helper (tests/e2e/control_line.py) against a
running server."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import control_line  # noqa: E402
from serverlib import families as fam  # noqa: E402
from serverlib import messages as msg  # noqa: E402
from serverlib import msg_ids as ids  # noqa: E402
from serverlib import world_update as wu  # noqa: E402
from social_test import SECOND, RunningServer  # noqa: E402


class PortsTest(unittest.TestCase):
    def test_first_lines(self):
        self.assertEqual(control_line.ports("PORT 4000 CONTROL 4001\n"), (4000, 4001))
        self.assertEqual(control_line.ports("PORT 4000\n"), (4000, None))
        self.assertRaises(ValueError, control_line.ports, "hello")


class ControlLineHelperTest(unittest.TestCase):
    def test_commands(self):
        server = RunningServer(self, {"second_player": SECOND})
        with control_line.ControlLine(server.control_port) as line:
            server.request(ids.REQ_ENTER_ZONE, msg.counted_text("Hero").hex())
            self.assertEqual(server.client.frame()[0], ids.MSG_WORLD_UPDATE)
            self.assertEqual(line.act("party_invite"), [24])
            self.assertEqual(server.next_message(), (24, fam.write(24, a=150, name="Brann", c=14)))
            line.send("MSG_ANS_SERVER_NOTICE", sub=13, n=5)
            self.assertEqual(server.next_message(), (86, fam.server_notice(13, n=5)))
            line.send_raw(444)
            self.assertEqual(server.next_message(), (444, b""))
            answer = line.command("flood", id=445, body="0102", count=3)
            self.assertEqual(answer["sent"], 3)
            for _ in range(3):
                self.assertEqual(server.next_message(), (445, b"\x01\x02"))
            line.command("silence", seconds=0.3)
            [silence] = line.records({"event": "silence"})
            self.assertEqual(silence["seconds"], 0.3)
            line.wait({"event": "silence_over"}, timeout=5)
            self.assertEqual(server.client.frame()[0], ids.MSG_WORLD_UPDATE, "the ticks go on")
            [flood] = line.records({"event": "flood"})
            self.assertEqual((flood["id"], flood["count"], flood["sent"], flood["size"]), (445, 3, 3, 6))
            # A change of the player's guild goes in the next tick's record.
            line.command("player_guild", guild={"name": "Oak", "job": 1, "level": 10, "alliance": "Oakmoot"})
            [guild] = line.records({"event": "player_guild"})
            self.assertEqual(guild["alliance"], "Oakmoot")
            line.world("answers", {"24": "refuse"})
            server.request(24, "00000000" + "4865726f" + "00" * 13 + "0700 00000000" + "4272616e6e" + "00" * 12 +
                           "0000")
            self.assertEqual(server.next_message(), (25, fam.write(25, sub=0, name="Brann")))
            [record] = line.wait({"event": "packet", "id": 24})
            self.assertEqual(record["fields"]["name"], "Brann")
            self.assertEqual(line.count({"event": "sent", "by": "control"}), 3)
            self.assertEqual([r["id"] for r in line.records({"event": "sent"}, last=2)], [86, 444])
            self.assertRaises(control_line.ControlError, line.wait, {"event": "nothing"}, timeout=0.2)
            self.assertRaises(control_line.ControlError, line.send, "MSG_NO_SUCH")
            self.assertRaises(control_line.ControlError, line.act, "fly")
        code, lines = server.finish()
        self.assertEqual(code, 0)
        self.assertFalse([x for x in lines if x["event"] == "bad_request"])


class StreamTest(unittest.TestCase):
    def test_a_stream_of_small_updates_beside_the_ticks(self):
        server = RunningServer(self, {"second_player": SECOND})
        small = wu.world_update(wu.player_block_of({}))
        with control_line.ControlLine(server.control_port) as line:
            server.request(ids.REQ_ENTER_ZONE, msg.counted_text("Hero").hex())
            self.assertEqual(server.client.frame()[0], ids.MSG_WORLD_UPDATE)
            line.command("stream", every_ms=1, seconds=0.3)
            [over] = line.wait({"event": "stream_over"}, timeout=10)
            self.assertGreater(over["sent"], 0)
            # Every update sent came, each the small one, among the zone's ticks.
            seen = 0
            while seen < over["sent"]:
                msg_id, body = server.client.frame()
                self.assertEqual(msg_id, ids.MSG_WORLD_UPDATE)
                seen += body == small
            progress = [r["sent"] for r in line.records({"event": "stream_progress"}, last=1000)]
            self.assertEqual(progress, list(range(100, over["sent"] + 1, 100)))
        code, _ = server.finish()
        self.assertEqual(code, 0)


if __name__ == "__main__":
    unittest.main()
