"""The walk to another zone (12001): left unanswered unless the zone is
told to travel; then the next tick tells the player's unit to change zone
(11008 with the zone) and the character's next entry is into that zone.
The control line's "zone_change" does the same without a walk."""

import os
import sys
import unittest
from types import SimpleNamespace

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib.control import ControlLine  # noqa: E402
from zone_test import Zone  # noqa: E402


class ZoneTravelTest(unittest.TestCase):
    def test_a_walk_to_a_zone_changes_zone_only_when_asked(self):
        zone = Zone({"4": {"wander_ticks": 0}, "7": {"wander_ticks": 0, "start": [1000, 1000]}})
        zone.enter()
        zone.command(code=12001, param1=7)
        self.assertEqual(zone.log[-1]["answer"], "unanswered")
        self.assertEqual(zone.ticks(1)[0][2], [])
        zone.conn.zone.config["zone_travel"] = True
        zone.command(code=12001, param1=7)
        self.assertEqual((zone.log[-1]["answer"], zone.log[-1]["zone"]), ("zone_travel", 7))
        records = zone.ticks(1)[0][2]
        self.assertEqual([(r["id"], r["cmd"]["code"], r["cmd"]["p1"]) for r in records], [(100, 11008, 7)])
        self.assertIn("zone_travel", [e.get("event") for e in zone.log])
        # The next entry is into zone 7, at its start.
        zone.enter()
        self.assertEqual(zone.conn.zone.number, 7)
        self.assertEqual((zone.conn.zone.player.x, zone.conn.zone.player.z), (1000, 1000))

    def test_the_control_line_changes_the_zone_at_the_next_tick(self):
        zone = Zone({"4": {"wander_ticks": 0}, "30": {"map": "deathcombat", "start": [2000, 3000]}})
        server = SimpleNamespace(log=zone.log.append, game_connection=lambda: zone.conn)
        line = ControlLine.__new__(ControlLine)
        line.server = server
        # No zone played yet: refused.
        with self.assertRaises(ValueError):
            line.handle({"cmd": "zone_change", "zone": 30})
        zone.enter()
        self.assertEqual(zone.ticks(1)[0][2], [])
        self.assertEqual(line.handle({"cmd": "zone_change", "zone": 30}), {"ok": True})
        records = zone.ticks(1)[0][2]
        self.assertEqual([(r["id"], r["cmd"]["code"], r["cmd"]["p1"]) for r in records], [(100, 11008, 30)])
        self.assertEqual(zone.ticks(1)[0][2], [], "told once")
        zone.enter()
        self.assertEqual((zone.conn.zone.number, zone.conn.zone.config["map"]), (30, "deathcombat"))
        self.assertEqual((zone.conn.zone.player.x, zone.conn.zone.player.z), (2000, 3000))


if __name__ == "__main__":
    unittest.main()
