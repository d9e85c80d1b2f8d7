"""Items a zone drops on the ground: the entering update carries them as
ground entries after the record area, each written out here by hand from
the entry's table; settings an entry cannot carry are refused; a zone
without items keeps its entering update as it was."""

import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from zone_test import Zone, h  # noqa: E402

POTION = {"id": 200001, "def": 48003, "x": 4136, "z": 4080}


def split_update(body):
    """(record count, record area, ground entries) of a message 200, its
    header read by the flag bits in their order; the areas follow one
    another to the end of the body."""
    pos = 0

    def take(fmt):
        nonlocal pos
        value = struct.unpack_from("<" + fmt, body, pos)[0]
        pos += struct.calcsize("<" + fmt)
        return value

    flags = take("B")
    length = take("H")                         # the player block with its length word
    pos += length - 2
    if flags & 0x01:
        take("I")
    count = take("B") if flags & 0x02 else take("H") if flags & 0x04 else 0
    size = take("H") if flags & 0x08 else take("I") if flags & 0x10 else 0
    ground = take("H") if flags & 0x20 else 0
    assert not flags & 0xC0, "appearance entries or chat where none were sent: %#x" % flags
    records = body[pos:pos + size]
    area = body[pos + size:]
    assert len(area) == 24 * ground, "%d ground entries in %d bytes" % (ground, len(area))
    return count, records, [area[i:i + 24] for i in range(0, len(area), 24)]


class GroundItemsTest(unittest.TestCase):
    def test_the_entering_update_drops_the_items_beside_the_player(self):
        coins = {"id": 0xFFFFFFFF, "def": 48000, "x": 4000, "z": 4100, "triangle": 8190, "value": 1234,
                 "owner": 100}
        zone = Zone({"4": {"items": [POTION, coins]}})
        _, body = zone.enter()
        count, records, ground = split_update(body)
        self.assertEqual(count, 4)                     # the player, two monsters and the guide
        self.assertEqual(ground, [
            # id 200001, definition 48003 at (4136, 4080), no triangle, one of it, anyone's
            h("410d0300 83bb 00408145 00007f45 ffff 01000000 ffffffff"),
            # the last id, money 48000 at (4000, 4100) on triangle 8190, 1234 of it, only unit 100's
            h("ffffffff 80bb 00007a45 00208045 fe1f d2040000 64000000"),
        ])
        # The records are those of the zone without items.
        _, plain = Zone().enter()
        self.assertEqual(records, plain[-len(records):])
        self.assertEqual(body[1:len(plain) - len(records)], plain[1:len(plain) - len(records)])
        self.assertEqual(body[0], plain[0] | 0x20)
        self.assertIn({"event": "zone_items", "tick": 1, "items": [200001, 0xFFFFFFFF]}, zone.log)

    def test_a_zone_without_items_and_the_ticks_send_no_ground_entries(self):
        _, body = Zone().enter()
        self.assertFalse(body[0] & 0x20)
        self.assertEqual(split_update(body)[2], [])
        # The items lie there from the entering update on; no tick drops them again.
        zone = Zone({"4": {"items": [POTION]}})
        zone.enter()
        for _ in range(3):
            self.assertEqual(split_update(zone.conn.zone.tick())[2], [])

    def test_items_an_entry_cannot_carry_are_refused(self):
        cases = [
            dict(POTION, id=127999),                   # in the units' range
            dict(POTION, id=1 << 32),
            dict(POTION, **{"def": 0}),
            dict(POTION, **{"def": 0x10000}),
            dict(POTION, x=-1),
            dict(POTION, z=65536),
            dict(POTION, triangle=-2),
            dict(POTION, triangle=0x8000),
            dict(POTION, value=-1),
            dict(POTION, owner=-2),
        ]
        for item in cases:
            with self.subTest(item=item):
                with self.assertRaises(ValueError):
                    Zone({"4": {"items": [item]}}).enter()
        # Two items, or an item and a unit, under one server id.
        for items in ([POTION, dict(POTION, x=10)], [dict(POTION, id=201)]):
            with self.subTest(items=items):
                with self.assertRaises(ValueError):
                    Zone({"4": {"items": items}}).enter()


if __name__ == "__main__":
    unittest.main()
