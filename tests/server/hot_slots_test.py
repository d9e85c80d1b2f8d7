"""The quick-slot block (message 208): its writer and reader against bytes
written out by hand, the world file's block, and a running server that
sends it after the entering update and keeps the block the client sends."""

import json
import os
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
from serverlib.hot_slots import BLOCK_SIZE, hot_slot_block  # noqa: E402


def by_hand(entries):
    """220 bytes with the little-endian ids at (page * 11 + slot) * 5."""
    block = ["00"] * 220
    for (page, slot), hex_id in entries.items():
        at = (page * 11 + slot) * 5
        block[at:at + 4] = [hex_id[i:i + 2] for i in range(0, 8, 2)]
    return bytes.fromhex("".join(block))


class HotSlotBlockTest(unittest.TestCase):
    def test_the_writer_puts_each_id_at_its_page_and_slot(self):
        block = hot_slot_block({"0": {"1": 46010, "10": 5}, 3: {0: -1, "4": 0x01020304}})
        self.assertEqual(len(block), BLOCK_SIZE)
        self.assertEqual(block, by_hand({(0, 1): "bab30000", (0, 10): "05000000", (3, 0): "ffffffff",
                                         (3, 4): "04030201"}))
        self.assertEqual(hot_slot_block(None), bytes(220))

    def test_pages_and_slots_outside_the_block_are_refused(self):
        for pages in ({"4": {"0": 1}}, {"-1": {"0": 1}}, {"0": {"11": 1}}):
            with self.assertRaises(ValueError):
                hot_slot_block(pages)

    def test_the_reader_names_the_occupied_entries(self):
        body = by_hand({(1, 2): "b1b30000", (2, 0): "e8030000"})
        fields = msg.read_request(ids.REQ_HOT_SLOT, body)
        self.assertEqual(fields, {"block": body.hex(), "slots": {"1.2": 46001, "2.0": 1000}})
        self.assertEqual(ids.request_name(208), "MSG_REQ_HOT_SLOT")
        with self.assertRaises(msg.ParseError):
            msg.read_request(ids.REQ_HOT_SLOT, body[:219])

    def test_a_character_keeps_the_block_of_the_world_file(self):
        hero = Character({"name": "Hero", "slot": 0, "hot_slots": {"0": {"4": 46003}}})
        self.assertEqual(hero.hot_slots, by_hand({(0, 4): "b3b30000"}))
        self.assertIsNone(Character({"name": "Bo", "slot": 1}).hot_slots)

    def test_the_demo_character_has_a_block(self):
        with open(os.path.join(HERE, "demo_world.json")) as f:
            world = json.load(f)
        rows = {c["name"]: c for c in world[0]["account"]["characters"]}
        self.assertEqual(Character(rows["Adventurer"]).hot_slots,
                         by_hand({(0, 1): "bab30000", (0, 4): "b3b30000", (1, 2): "b1b30000"}))


class RunningHotSlotTest(unittest.TestCase):
    def test_the_block_follows_the_entering_update_and_a_sent_block_is_kept(self):
        hero = {"name": "Hero", "slot": 0, "value_a": 4, "hot_slots": {"0": {"4": 46003}}}
        login = {"characters": [hero], "zones": {"4": {"tick_ms": 1000, "wander_ticks": 0}}}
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
            self.assertEqual(client.frame(), (208, by_hand({(0, 4): "b3b30000"})))
            moved = by_hand({(0, 7): "b3b30000"})
            client.send(ids.REQ_HOT_SLOT, moved.hex())
            client.send(ids.REQ_GO_CHAR_SELECT, "")
            while client.frame()[0] != ids.ANS_GO_CHAR_SELECT:
                pass
            # The next entry brings the block the client sent.
            client.send(ids.REQ_ENTER_ZONE, msg.counted_text("Hero").hex())
            while True:
                msg_id, body = client.frame()
                if msg_id == 208:
                    break
            self.assertEqual(body, moved)
            client.close()
            self.assertEqual(proc.wait(10), 0)
            proc.stdout.close()
            with open(log) as f:
                lines = [json.loads(line) for line in f]
        packets = [line for line in lines if line["event"] == "packet" and line["id"] == 208]
        self.assertEqual([p["fields"]["slots"] for p in packets], [{"0.7": 46003}])
        self.assertEqual([p["body"] for p in packets], [moved.hex()])
        self.assertEqual(len([line for line in lines if line["event"] == "hot_slots_sent"]), 2)
        self.assertFalse([line for line in lines if line["event"] == "bad_request"])


if __name__ == "__main__":
    unittest.main()
