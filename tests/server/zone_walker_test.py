"""The zone's walkers and the value pair of an attack's answer: a walker
appears at its path's first point, walks it leg by leg once the client is
ready and then stands; an attack's answer carries the two values on the
attacked monster's record, the bytes written out by hand from the record
tables."""

import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from zone_test import Zone, h, read_update  # noqa: E402
from serverlib.zone import SAMPLE_WALKER  # noqa: E402

WALKER = {"id": 401, "def": 11004, "hp": 120, "after_ready": 2, "leg_ticks": 3,
          "path": [[3900, 4000], [3900, 4060], [3900, 4120]]}


def records_of(zone, n):
    return [(tick, block, records) for tick, block, records in zone.ticks(n)]


class WalkerTest(unittest.TestCase):
    def zone(self, walker=WALKER, **settings):
        zone = Zone({"4": dict({"walkers": [walker], "monsters": [], "npcs": [], "wander_ticks": 0}, **settings)})
        return zone

    def test_the_walker_appears_at_its_first_point_with_its_hp(self):
        zone = self.zone()
        tick, block, records = read_update(zone.enter()[1])
        self.assertEqual([(r["id"], r.get("def"), r["cmd"]["code"], r["cmd"]["x"], r["cmd"]["z"]) for r in records],
                         [(100, 13000, 3001, 4096.0, 4096.0), (401, 11004, 3001, 3900.0, 4000.0)])
        # C 0x2 (one HP: 401 has 120) and C 0x20 (401's destination, its first point).
        self.assertEqual(block[-21:], h("80 91010000 78000000 0010 0010 91010000 3c0f a00f"))

    def test_it_walks_leg_by_leg_after_the_ready_and_then_stands(self):
        zone = self.zone()
        zone.enter()
        # Nothing before the client's ready.
        self.assertEqual([r for _, _, records in zone.ticks(5) for r in records], [])
        zone.command(code=1023)
        updates = zone.ticks(12)          # ticks 7 .. 18; the ready is seen at 7
        legs = [(tick, r["id"], r["cmd"]["code"], r["cmd"]["p1"], r["cmd"]["tick"], r["cmd"]["x"], r["cmd"]["z"])
                for tick, _, records in updates for r in records]
        self.assertEqual(legs, [(9, 401, 3006, 0, 9, 3900.0, 4060.0), (12, 401, 3006, 0, 12, 3900.0, 4120.0)])
        # Each leg's point is the walker's destination in its update.
        blocks = {tick: block for tick, block, _ in updates}
        self.assertEqual(blocks[9], h("1600 00000000 00000000 20000000 91010000 3c0f dc0f"))
        self.assertEqual(blocks[12], h("1600 00000000 00000000 20000000 91010000 3c0f 1810"))
        self.assertEqual([e["leg"] for e in zone.log if e.get("event") == "zone_walker_leg"], [1, 2])

    def test_a_walker_started_on_the_control_line_counts_from_the_start(self):
        zone = self.zone(dict(WALKER, start="control"))
        zone.enter()
        with self.assertRaises(ValueError):
            zone.conn.zone.start_walkers()            # the client is not ready yet
        zone.command(code=1023)
        # Ready, but not started: it stands however long that takes.
        self.assertEqual([r for _, _, records in zone.ticks(20) for r in records], [])
        self.assertEqual(zone.conn.zone.start_walkers(), 22)         # from the next tick, 22
        self.assertEqual(zone.conn.zone.start_walkers(), 22)         # a second start changes nothing
        legs = [(tick, r["id"], r["cmd"]["x"], r["cmd"]["z"]) for tick, _, records in zone.ticks(10) for r in records]
        self.assertEqual(legs, [(24, 401, 3900.0, 4060.0), (27, 401, 3900.0, 4120.0)])
        self.assertEqual([e["tick"] for e in zone.log if e.get("event") == "zone_walkers_started"], [22])

    def test_a_walker_that_walks_leg_by_leg_waits_for_each_leg(self):
        zone = self.zone(dict(WALKER, start="step"))
        zone.enter()
        with self.assertRaises(ValueError):
            zone.conn.zone.walker_leg()               # the client is not ready yet
        zone.command(code=1023)
        # Ready: it stands until a leg is asked for, however long that takes.
        self.assertEqual([r for _, _, records in zone.ticks(20) for r in records], [])
        self.assertEqual(zone.conn.zone.walker_leg(), 22)
        self.assertEqual(zone.conn.zone.walker_leg(), 22)            # asked twice in a tick: one leg
        legs = [(tick, r["cmd"]["x"], r["cmd"]["z"]) for tick, _, records in zone.ticks(10) for r in records]
        self.assertEqual(legs, [(22, 3900.0, 4060.0)])
        self.assertEqual(zone.conn.zone.walker_leg(), 32)
        zone.ticks(1)
        self.assertEqual(zone.conn.zone.walker_leg(), 33)            # past the path's end: nothing more
        legs = [(tick, r["cmd"]["x"], r["cmd"]["z"]) for tick, _, records in zone.ticks(5) for r in records]
        self.assertEqual(legs, [])
        self.assertEqual([e["leg"] for e in zone.log if e.get("event") == "zone_walker_leg"], [1, 2])

    def test_the_sample_walker_walks_the_view_of_the_start(self):
        zone = self.zone(SAMPLE_WALKER)
        zone.enter()
        zone.command(code=1023)
        points = [(r["cmd"]["x"], r["cmd"]["z"]) for _, _, records in zone.ticks(140) for r in records]
        self.assertEqual(points, [tuple(map(float, p)) for p in SAMPLE_WALKER["path"][1:]])

    def test_walkers_the_updates_cannot_carry_are_refused(self):
        cases = [
            dict(WALKER, id=100),                                   # the player's server id
            dict(WALKER, path=[]),
            dict(WALKER, path=[[3900, 4000], [70000, 4000]]),       # beyond a u16 ground point
            dict(WALKER, path=[[-1, 4000]]),
            dict(WALKER, leg_ticks=0),
            dict(WALKER, start="later"),
        ]
        for walker in cases:
            with self.subTest(walker=walker):
                with self.assertRaises(ValueError):
                    self.zone(walker).enter()


class AttackValueTest(unittest.TestCase):
    def test_the_attack_answer_carries_the_value_pair_on_the_monster(self):
        # (first, second) and the pair's bytes: the header (bit 7 two values,
        # 0x10 first negative, 0x20 first in two bytes, 0x1 second the same,
        # 0x4 second in two bytes), the first value big-endian, the second.
        cases = [((7, 5), "a0 0007 05"), ((40, 40), "a1 0028"), ((-300, 300), "b4 012c 012c")]
        for values, pair in cases:
            with self.subTest(values=values):
                zone = Zone({"4": {"wander_ticks": 0, "attack_values": list(values)}})
                zone.enter()
                zone.command(code=9002, param1=201, param2=0xFFFFFFFF)
                body = zone.conn.zone.tick()
                # The player's 9002 (26 bytes), then 201's record: F 0x20000200.
                self.assertEqual(body[-(4 + len(h(pair)) + 4):], h("00020020" + pair + "c9000000"))
                self.assertEqual(struct.unpack_from("<H", body, 1 + 23 + 4 + 2)[0], 26 + 8 + len(h(pair)))

    def test_no_value_pair_unless_the_zone_sends_one(self):
        zone = Zone({"4": {"wander_ticks": 0}})
        zone.enter()
        zone.command(code=9002, param1=201, param2=0xFFFFFFFF)
        _, _, records = read_update(zone.conn.zone.tick())
        self.assertEqual([r["id"] for r in records], [100])


if __name__ == "__main__":
    unittest.main()
