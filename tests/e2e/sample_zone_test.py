"""The test server's sample zone is the sample world's: writes the sample
world with the real tool and reads its files from their layouts (keyed
resource files, the map information table, the map object file) to check
the zone's start point, areas, unit definitions and the guide's place
against the server's zone 4 and the demo script."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("ORUN_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.environ.get("ORUN_BUILD_DIR", os.path.join(SOURCE, "build"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "server"))
sys.dont_write_bytecode = True

from serverlib.zone import BODIES, zone_config  # noqa: E402

TILE = 128


def res_records(path):
    """{key: body after the leading word} of a keyed resource file:
    count, keys, offsets, then the records."""
    with open(path, "rb") as f:
        data = f.read()
    (count,) = struct.unpack_from("<I", data, 0)
    keys = struct.unpack_from("<%dI" % count, data, 4)
    offsets = struct.unpack_from("<%dI" % count, data, 4 + 4 * count)
    ends = sorted(offsets) + [len(data)]
    return {k: data[o + 4:ends[ends.index(o) + 1]] for k, o in zip(keys, offsets)}


def map_info(body):
    a, b, c, d, kind, e, n = struct.unpack_from("<4iBii", body, 0)
    ids = list(struct.unpack_from("<%di" % n, body, 25))
    return kind, (a, b, c, d), e, ids


class SampleZoneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, "world")
        subprocess.run([os.path.join(BUILD, "orun-sampledata"), cls.root], check=True, stdout=subprocess.DEVNULL)
        cls.zone = zone_config({}, 4)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def test_start_areas_and_definitions(self):
        zone = self.zone
        heights = os.path.getsize(self.path("MAP", zone["map"] + ".HMF")) // 4
        size = (round(heights ** 0.5) - 1) * TILE
        table = [map_info(body) for body in res_records(self.path("MAP", zone["map"] + ".RES")).values()]
        starts = [(rect[0], rect[1]) for kind, rect, _, _ in table if kind == 1]
        self.assertEqual(starts, [tuple(zone["start"])])
        areas = {}
        for kind, (a, b, c, d), _, ids in table:
            if kind in (0, 6):
                world = (TILE * a, size - TILE * (d + 1), TILE * c + TILE - 1, size - TILE * b - 1)
                for def_id in ids:
                    areas[def_id] = world
        self.assertEqual(areas, {m["def"]: tuple(m["area"]) for m in zone["monsters"]})
        units = res_records(self.path("res", "UNIT.RES"))
        for def_id in [u["def"] for u in zone["monsters"] + zone["npcs"]] + sorted(set(BODIES.values())):
            self.assertIn(def_id, units)
        bosses = b"".join(res_records(self.path("res", "bmob_list.RES")).values())
        self.assertIn(struct.pack("<i", zone["monsters"][1]["def"]), bosses)

    def test_the_guide_stands_at_its_map_record(self):
        with open(self.path("MAP", self.zone["map"] + ".NDF"), "rb") as f:
            data = f.read()
        _, props = struct.unpack_from("<ii", data, 0)
        pos = 8 + 24 * props
        (npcs,) = struct.unpack_from("<i", data, pos)
        records = [struct.unpack_from("<i4f", data, pos + 4 + 20 * i) for i in range(npcs)]
        placed = {(def_id, x, z) for def_id, x, _, z, _ in records}
        for npc in self.zone["npcs"] + self.demo_zone()["npcs"]:
            self.assertIn((npc["def"], float(npc["x"]), float(npc["z"])), placed)

    @staticmethod
    def demo_zone():
        with open(os.path.join(SOURCE, "tests", "server", "demo_world.json")) as f:
            return zone_config(json.load(f)[0]["zones"], 4)

    def test_the_demo_script_plays_the_same_zone(self):
        with open(os.path.join(SOURCE, "tests", "server", "demo_world.json")) as f:
            login = json.load(f)[0]
        # The same zone; the demo adds NPCs after the sample's, each with
        # its definition in the sample world.
        demo = zone_config(login["zones"], 4)
        self.assertEqual(dict(demo, npcs=None), dict(self.zone, npcs=None))
        self.assertEqual(demo["npcs"][:len(self.zone["npcs"])], self.zone["npcs"])
        units = res_records(self.path("res", "UNIT.RES"))
        for npc in demo["npcs"]:
            self.assertIn(npc["def"], units)
        self.assertEqual({c["value_a"] for c in login["account"]["characters"]}, {4})


if __name__ == "__main__":
    unittest.main()
