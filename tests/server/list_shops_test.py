"""The NPC skill shop's and riding-animal shop's purchases (unit commands
7007 and 5016) at the test server: logged with what they name, answered
with nothing; and the demo world's shop NPCs with their lists."""

import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from zone_test import Zone  # noqa: E402
from serverlib.zone import zone_config  # noqa: E402


class ListShopCommandsTest(unittest.TestCase):
    def test_learning_and_buying_are_logged_and_unanswered(self):
        zone = Zone({"4": {"wander_ticks": 0}})
        zone.enter()
        cases = [
            (dict(code=7007, param1=42201, param2=0), {"answer": "learn_skill", "skill": 42201, "value": 0}),
            (dict(code=7007, param1=42210, param2=3), {"answer": "learn_skill", "skill": 42210, "value": 3}),
            (dict(code=5016, param1=19600), {"answer": "buy_animal", "animal": 19600}),
            (dict(code=5016, actor=99, param1=19600), {"answer": "refused"}),
        ]
        for fields, want in cases:
            with self.subTest(fields=fields):
                self.assertIsNone(zone.command(**fields)[1])
                entry = zone.log[-1]
                self.assertEqual(entry["code"], fields["code"])
                self.assertEqual({k: entry.get(k) for k in want}, want)
        self.assertEqual(zone.ticks(1)[0][2], [], "no answer follows")


class DemoShopNpcsTest(unittest.TestCase):
    def test_the_demo_places_the_shop_npcs_near_the_start(self):
        with open(os.path.join(HERE, "demo_world.json")) as f:
            login = json.load(f)[0]
        zone = zone_config(login["zones"], 4)
        sx, sz = zone["start"]
        npcs = {n["def"]: n for n in zone["npcs"]}
        for def_id in (11005, 18002, 18006):
            with self.subTest(npc=def_id):
                n = npcs[def_id]
                self.assertLess(((n["x"] - sx) ** 2 + (n["z"] - sz) ** 2) ** 0.5, 600)
        self.assertEqual(len({n["id"] for n in zone["npcs"]}), len(zone["npcs"]), "server ids apart")
        adventurer = login["account"]["characters"][0]
        self.assertEqual([k["id"] for k in adventurer["skills"]], [42200, 42203, 42206])


if __name__ == "__main__":
    unittest.main()
