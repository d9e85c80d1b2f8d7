"""The zone the game role plays: the entering update against bytes written
out by hand from the record tables, walks, attacks, deaths and returns,
refused commands, and a zone visit through a running server."""

import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from types import SimpleNamespace

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from roles_test import Client  # noqa: E402
from serverlib import messages as msg  # noqa: E402
from serverlib import msg_ids as ids  # noqa: E402
from serverlib import world_update as wu  # noqa: E402
from serverlib.roles import Roles, World  # noqa: E402
from serverlib.zone import SAMPLE_ZONES, zone_config  # noqa: E402

HERO = {"name": "Hero", "slot": 0, "class": 1, "variant": 0, "level": 7, "value_a": 4}


def h(text):
    return bytes.fromhex(text.replace(" ", ""))


def read_update(body):
    """(tick, player block, records) of a message 200, read from the tables
    for the record fields the server writes."""
    pos = 0

    def take(fmt):
        nonlocal pos
        values = struct.unpack_from("<" + fmt, body, pos)
        pos += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    flags = take("B")
    length = take("H")
    block = body[pos - 2:pos - 2 + length]
    pos += length - 2
    tick = take("I") if flags & 0x01 else 0
    count = take("H") if flags & 0x04 else 0
    size = take("H") if flags & 0x08 else 0
    grounds = take("H") if flags & 0x20 else 0
    appears = take("H") if flags & 0x40 else 0
    end = pos + size
    records = []
    for _ in range(count):
        f = take("I")
        assert not f & ~0x20C0E832, "a field the reader does not know: %#x" % f
        r = {"flags": f}
        if f & 0x4000:
            r["def"] = take("H")
        if f & 0x8000:
            r["ground"] = take("HH")
        if f & 0x2:
            r["event"] = take("BII")
        if f & 0x2000:
            n = take("H")
            r["extra"] = body[pos:pos + n]
            pos += n
        if f & 0x10:
            cmd = {"tick": take("I"), "code": take("H")}
            g = cmd["code"] // 1000
            if 3 <= g <= 12:
                cmd["p1"] = take("I")
            if g == 4 or 7 <= g <= 12:
                cmd["p2"] = take("I")
            if g in (8, 9, 11, 12):
                cmd["p3"] = take("I")
            if g in (2, 3, 10, 11):
                cmd["x"], cmd["z"] = take("ff")
            r["cmd"] = cmd
        if f & 0x20:
            r["byte_a"] = take("B")
        if f & 0x800:
            n = take("B")
            r["name"] = body[pos:pos + n].decode()
            pos += n
        if f & 0x400000:
            byte, m = take("BB")
            r["guild"] = (byte, body[pos:pos + (m & 0x7F)].decode())
            pos += m & 0x7F
            if m & 0x80:
                r["alliance"] = body[pos + 1:pos + 1 + body[pos]].decode()
                pos += 1 + body[pos]
        if f & 0x800000:
            r["guild_word"] = take("H")
        r["id"] = take("I")
        records.append(r)
    assert pos == end, "record area of %d bytes read to %d" % (size, pos)
    # The appearance entries (70 bytes: a record index, 11 body and 23
    # equipment ids), then the 24-byte ground entries.
    for _ in range(appears):
        index, *ids = take("H11H23H")
        records[index]["body"], records[index]["equip"] = ids[:11], ids[11:]
    pos += 24 * grounds
    assert pos == len(body), "update read to %d of %d" % (pos, len(body))
    return tick, block, records


def unit_cmd(code, actor=100, param1=0, param2=0, param3=0, x=0.0, y=0.0, z=0.0, tick=1):
    return {"reserved": 0, "tick": tick, "code": code, "actor": actor, "param1": param1, "param2": param2,
            "param3": param3, "x": x, "y": y, "z": z}


class Zone:
    """The game role with one connection in the zone."""

    def __init__(self, zones=None, character=HERO, nation=0):
        config = {"characters": [character], "nation": nation}
        if zones is not None:
            config["zones"] = zones
        self.roles = Roles(World(config, 5555))
        self.log = []
        self.conn = SimpleNamespace(zone=None, zone_log=self.log.append)

    def request(self, msg_id, body=b"", fields=None):
        fields = fields if fields is not None else msg.read_request(msg_id, body)
        reply = self.roles.reply(msg_id, fields, self.conn)
        return reply.answer_id, reply.body()

    def enter(self, name="Hero"):
        return self.request(ids.REQ_ENTER_ZONE, msg.counted_text(name))

    def command(self, **fields):
        return self.request(ids.REQ_UNIT_CMD, fields=unit_cmd(**fields))

    def ticks(self, n):
        return [read_update(self.conn.zone.tick()) for _ in range(n)]


class EnteringUpdateTest(unittest.TestCase):
    def test_hero_enters_the_sample_valley(self):
        answer_id, body = Zone().enter()
        self.assertEqual(answer_id, ids.MSG_WORLD_UPDATE)
        expected = (
            "0d"                                            # tick, u16 record count, u16 record bytes
            "4d00 01c00302 00000000 f2000000"               # player block: 77 bytes; A 0x1 0x4000 0x8000 0x10000
                                                            # 0x20000 0x2000000; C
            "bc060000 64000000"                             # version 1724, the player's unit 100
            "0700 6400 1400 5f00 1300"                      # level 7, maximum HP 100, maximum MP 20, HP 95, MP 19
            "a0 c9000000 96000000 ca000000 c8000000"        # HP of 201 (150) and 202 (200)
            "0010 0010"                                     # own destination (4096, 4096)
            "c9000000 bf0d 3f12 ca000000 3f12 bf0d 2d010000 0010 0012"  # destinations of 201, 202, 301
            "01000000 0400 7500"                            # tick 1; four records in 117 bytes
            # the player: F 0x20004810, body 13000 of class 1 variant 0, appear (3001) at (4096, 4096)
            "10480020 c832 01000000 b90b ffffffff 00008045 00008045 04 4865726f 64000000"
            # monster 11001 at its area's centre (3519, 4671), boss 11002 at (4671, 3519), guide 11003
            "10400020 f92a 01000000 b90b ffffffff 00f05b45 00f89145 c9000000"
            "10400020 fa2a 01000000 b90b ffffffff 00f89145 00f05b45 ca000000"
            "10400020 fb2a 01000000 b90b ffffffff 00008045 00009045 2d010000")
        self.assertEqual(body.hex(), h(expected).hex())

    def test_the_version_follows_the_edition_and_the_body_the_class(self):
        for nation, version in ((0, 1724), (1, 1020), (2, 1015), (3, 1011), (4, 1016)):
            for klass, variant, body in ((0, 1, 12001), (2, 1, 14000), (3, 1, 10010)):
                with self.subTest(nation=nation, klass=klass, variant=variant):
                    zone = Zone(character=dict(HERO, **{"class": klass, "variant": variant}), nation=nation)
                    _, data = zone.enter()
                    _, block, records = read_update(data)
                    self.assertEqual(struct.unpack_from("<I", block, 14)[0], version)
                    self.assertEqual(records[0]["def"], body)

    def test_a_scripted_zone_and_an_unknown_one(self):
        zones = {"7": {"start": [100, 200], "player_id": 9, "npcs": [{"id": 10, "def": 11003, "x": 1, "z": 2}]}}
        zone = Zone(zones, character=dict(HERO, value_a=7))
        tick, block, records = read_update(zone.enter()[1])
        self.assertEqual([(r["id"], r["cmd"]["x"], r["cmd"]["z"]) for r in records],
                         [(9, 100.0, 200.0), (10, 1.0, 2.0)])
        # A zone nobody describes: the player alone at the origin.
        zone = Zone(character=dict(HERO, value_a=12))
        _, _, records = read_update(zone.enter()[1])
        self.assertEqual([(r["id"], r["cmd"]["x"]) for r in records], [(100, 0.0)])
        # The script's entry is laid over the sample zone.
        self.assertEqual(zone_config({"4": {"tick_ms": 5}}, 4)["monsters"], SAMPLE_ZONES[4]["monsters"])

    def test_settings_the_updates_cannot_carry_are_refused(self):
        monster = {"id": 201, "def": 11001, "area": [10, 10, 20, 20], "hp": 5}
        cases = [
            {"player_id": 201, "monsters": [monster]},                     # two units, one server id
            {"player_hp": 70000},                                          # HP travels as u16
            {"player_max_hp": 70000},
            {"player_mp": -1},
            {"player_max_mp": 70000},
            {"monsters": [dict(monster, area=[20, 10, 10, 20])]},          # an empty area
            {"monsters": [dict(monster, area=[10, 10, 70000, 20])]},       # beyond a u16 ground point
            {"monsters": [dict(monster, hp=-1)]},
            {"npcs": [{"id": 5, "def": 11003, "x": -1, "z": 0}]},
            {"start": [0, 65536]},
            {"tick_ms": 0},
            {"walk_speed": 0},
        ]
        for settings in cases:
            with self.subTest(settings=settings):
                with self.assertRaises(ValueError):
                    Zone({"4": settings}).enter()

    def test_an_unknown_character_enters_nothing(self):
        with self.assertRaises(KeyError):
            Zone().enter("Nobody")

    def test_more_than_three_others_are_told_over_the_next_ticks(self):
        npcs = [{"id": 300 + i, "def": 11003, "x": 10 * i, "z": 5} for i in range(5)]
        zone = Zone({"4": {"npcs": npcs, "monsters": [], "wander_ticks": 0}})
        _, block, _ = read_update(zone.enter()[1])
        self.assertEqual(struct.unpack_from("<I", block, 10)[0] & 0xE0, 0xE0)
        (_, later, _), (_, empty, _) = zone.ticks(2)
        # The fourth and fifth NPCs' destinations: C 0x20 and 0x40, then nothing.
        self.assertEqual(later, h("1e00 00000000 00000000 60000000 2f010000 1e00 0500 30010000 2800 0500"))
        self.assertEqual(empty, h("0200"))


class InventoryEntryTest(unittest.TestCase):
    def test_the_entering_update_carries_money_both_bags_and_worn_items(self):
        hero = dict(HERO, inventory={"money": 0x0102030405, "main_bag": [{"def": 46003, "cell": 0}],
                                     "second_bag": [{"def": 46001, "cell": 9, "count": 2}],
                                     "worn": {"0": 46001}, "worn_body": {"2": 30001}})
        zone = Zone(character=hero)
        answer, body = zone.enter()
        self.assertEqual(answer, ids.MSG_WORLD_UPDATE)
        _, block, records = read_update(body)
        a, b, c = struct.unpack_from("<III", block, 2)
        self.assertEqual(a & 0x1000, 0x1000, "money")
        self.assertEqual(a & 0x2, 0x2, "main bag")
        self.assertEqual(b & 0x20000000, 0x20000000, "second bag")
        # The version and player id, the level, then sections 4 to 6 in order.
        pos = 2 + 12 + 8 + 2
        self.assertEqual(struct.unpack_from("<Q", block, pos)[0], 0x0102030405)
        pos += 8
        # One record each: the cell plus one, the count flag, id, anchor, count.
        self.assertEqual(block[pos:pos + 12], struct.pack("<BBHHHi", 1, 1, 0x0002, 46003, 0, 1))
        pos += 12
        self.assertEqual(block[pos:pos + 12], struct.pack("<BBHHHi", 1, 10, 0x0002, 46001, 9, 2))
        self.assertEqual(records[0]["equip"][0], 46001)
        self.assertEqual(records[0]["body"][2], 30001)

    def test_the_stats_and_free_stat_points_follow_the_second_bag(self):
        hero = dict(HERO, stats=[11, 12, 13, 14, 15], stat_points=7,
                    inventory={"second_bag": [{"def": 46001, "cell": 9}],
                               "warehouse": {"pages": {"0": [{"def": 46003, "cell": 2}]}}})
        _, block, _ = read_update(Zone(character=hero).enter()[1])
        a, b, _ = struct.unpack_from("<III", block, 2)
        self.assertEqual(a & 0x7E0, 0x7E0, "sections 12 to 17")
        # The version and player id, the level, the second bag's one record.
        pos = 2 + 12 + 8 + 2 + 12
        self.assertEqual(block[pos - 12:pos], struct.pack("<BBHHHi", 1, 10, 0x0002, 46001, 9, 1))
        self.assertEqual(struct.unpack_from("<6H", block, pos), (11, 12, 13, 14, 15, 7))
        # The warehouse pages after them.
        self.assertEqual(a & 0x4, 0x4)
        # Without them no section's bit is set.
        _, block, _ = read_update(Zone(character=HERO).enter()[1])
        self.assertEqual(struct.unpack_from("<I", block, 2)[0] & 0x7E0, 0)

    def test_the_skill_points_the_event_board_and_the_zone_block(self):
        hero = dict(HERO, skill_points=5)
        zones = {"4": {"wander_ticks": 0, "event_board": {"title": "Cup", "label": 1},
                       "zone_block": {"values": [-2], "names": [["Ann", 9]]}}}
        zone = Zone(zones, character=hero)
        _, block, _ = read_update(zone.enter()[1])
        a, b, c = struct.unpack_from("<III", block, 2)
        self.assertEqual(b & 0x410010, 0x410010, "sections 43, 60 and 67")
        names = wu.name_entry("Ann", 9) + wu.name_entry("", 0) * 4
        later = struct.pack("<H", 5) + wu.event_board_section("Cup", 1) + struct.pack("<h", -2) + names
        self.assertIn(later, block)
        # Later updates carry the zone block alone.
        (_, block, _), = zone.ticks(1)
        self.assertEqual(struct.unpack_from("<III", block, 2), (0, 0x400000, 0))
        self.assertEqual(block[14:], struct.pack("<h", -2) + names)

    def test_a_character_needs_all_five_stats(self):
        with self.assertRaises(ValueError):
            Zone(character=dict(HERO, stats=[1, 2, 3]))

    def test_worn_counts_go_in_the_players_extra_block_by_slot(self):
        # Three-byte entries: the equipment slot and its signed 16-bit count,
        # slots in order whatever order the script gives them in.
        hero = dict(HERO, inventory={"worn": {"0": 46001, "2": 46002}, "worn_counts": {"2": -1, "0": 1005}})
        _, _, records = read_update(Zone(character=hero).enter()[1])
        self.assertEqual(records[0]["flags"] & 0x2000, 0x2000)
        self.assertEqual(records[0]["extra"], h("00 ed03 02 ffff"))
        self.assertEqual(records[0]["equip"][:3], [46001, 0, 46002])
        # Without counts the record has no extra block.
        _, _, records = read_update(Zone(character=dict(HERO, inventory={"worn": {"0": 46001}})).enter()[1])
        self.assertEqual(records[0]["flags"] & 0x2000, 0)
        self.assertNotIn("extra", records[0])

    def test_the_players_guild_block_carries_the_job_the_level_and_the_word(self):
        # The guild byte is the job in the low three bits and the level
        # above them; the guild word goes as the record's value E.
        zones = {"4": {"player_guild": {"name": "Oak", "job": 3, "level": 5, "word": 9}}}
        _, _, records = read_update(Zone(zones).enter()[1])
        self.assertEqual(records[0]["guild"], (3 | 5 << 3, "Oak"))
        self.assertEqual(records[0]["guild_word"], 9)
        # Without a word the record has no value E.
        zones = {"4": {"player_guild": {"name": "Oak", "job": 1, "level": 5}}}
        _, _, records = read_update(Zone(zones).enter()[1])
        self.assertEqual(records[0]["guild"], (1 | 5 << 3, "Oak"))
        self.assertNotIn("guild_word", records[0])
        self.assertNotIn("alliance", records[0], "no alliance: the block has no second name")
        # A guild in an alliance: the alliance's name is the second name.
        zones = {"4": {"player_guild": {"name": "Oak", "job": 1, "level": 5, "alliance": "Oakmoot"}}}
        _, _, records = read_update(Zone(zones).enter()[1])
        self.assertEqual(records[0]["guild"], (1 | 5 << 3, "Oak"))
        self.assertEqual(records[0]["alliance"], "Oakmoot")

    def test_a_characters_own_zone_settings_lie_over_its_zone(self):
        # Two characters of one account in one zone: the first is the
        # guild's master, the second has no guild block of its own.
        zones = {"4": {"player_guild": {"name": "Oak", "job": 1, "level": 5}, "start": [120, 240]}}
        second = dict(HERO, name="Loner", slot=1, zone={"player_guild": None})
        zone = Zone(zones)
        zone.roles = Roles(World({"characters": [HERO, second], "zones": zones}, 5555))
        _, _, records = read_update(zone.enter("Hero")[1])
        self.assertEqual(records[0]["guild"], (1 | 5 << 3, "Oak"))
        _, _, records = read_update(zone.enter("Loner")[1])
        self.assertNotIn("guild", records[0])
        self.assertEqual(records[0]["name"], "Loner")
        # The zone's other settings still hold for it.
        self.assertEqual((zone.conn.zone.player.x, zone.conn.zone.player.z), (120, 240))

    def test_a_guild_change_goes_once_in_the_next_ticks_record_of_the_player(self):
        # The server names the guild's new alliance: the next tick carries
        # the player's record with the guild block, the tick after it not.
        zone = Zone({"4": {"player_guild": {"name": "Oak", "job": 1, "level": 10}}})
        zone.enter()
        zone.conn.zone.set_player_guild({"name": "Oak", "job": 1, "level": 10, "alliance": "Oakmoot"})
        first, second = zone.ticks(2)
        own = [r for r in first[2] if r["id"] == 100]
        self.assertEqual(len(own), 1)
        self.assertEqual(own[0]["guild"], (1 | 10 << 3, "Oak"))
        self.assertEqual(own[0]["alliance"], "Oakmoot")
        self.assertEqual([r for r in second[2] if "guild" in r], [])
        self.assertIn({"event": "player_guild", "alliance": "Oakmoot", "tick": 1}, zone.log)

    def test_worn_creature_items_carry_their_creatures(self):
        # Three creature items in the strip's first slots, each with its
        # creature; the appearance entry wears the items themselves.
        creatures = {"5": {"id": 14102, "hp": 80, "mp": 10, "level": 5},
                     "6": {"id": 14102, "hp": 0, "mp": 0, "level": 7},
                     "8": {"id": 14102, "hp": 100, "mp": 20, "level": 9}}
        hero = dict(HERO, inventory={"worn": {"5": 44200, "6": 44200, "8": 44200}, "worn_creatures": creatures})
        _, block, records = read_update(Zone(character=hero).enter()[1])
        a = struct.unpack_from("<I", block, 2)[0]
        self.assertEqual(a & 0x40000, 0x40000, "section 20")
        section = wu.worn_creature_section({int(s): c for s, c in creatures.items()})
        self.assertIn(section, block)
        self.assertEqual(section[:3], h("06 80 00"))
        self.assertEqual([records[0]["equip"][s] for s in (5, 6, 8)], [44200] * 3)
        # Without creatures the section is absent; a creature needs its item.
        _, block, _ = read_update(Zone(character=dict(HERO, inventory={"worn": {"5": 44200}})).enter()[1])
        self.assertEqual(struct.unpack_from("<I", block, 2)[0] & 0x40000, 0)
        with self.assertRaises(ValueError):
            Zone(character=dict(HERO, inventory={"worn": {"5": 44200}, "worn_creatures": {"6": {"id": 14102}}})).enter()

    def test_the_warehouse_pages_money_and_protection_time_follow_the_bags(self):
        hero = dict(HERO, inventory={"warehouse": {"money": 9000000000, "protected": 1709647629, "unlocked": 1,
                                                   "pages": {"0": [{"def": 46003, "cell": 2}],
                                                             "7": [{"def": 46001, "cell": 20, "count": 3}]}}})
        _, body = Zone(character=hero).enter()
        _, block, records = read_update(body)
        a, b, _ = struct.unpack_from("<III", block, 2)
        self.assertEqual(a & 0x4, 0x4, "the warehouse pages")
        self.assertEqual(a & 0x4000000, 0x4000000, "the warehouse money")
        self.assertEqual(b & 0x8000000, 0x8000000, "the protection time")
        self.assertEqual(a & 0x1002, 0, "no bags")
        # The version and player id, the level, then sections 18 and 19:
        # nine record lists (pages 1 to 6 and 8 empty), then the money.
        pos = 2 + 12 + 8 + 2
        self.assertEqual(block[pos:pos + 12], struct.pack("<BBHHHi", 1, 3, 0x0002, 46003, 2, 1))
        pos += 12
        self.assertEqual(block[pos:pos + 6], bytes(6), "pages 1 to 6")
        pos += 6
        self.assertEqual(block[pos:pos + 12], struct.pack("<BBHHHi", 1, 21, 0x0002, 46001, 20, 3))
        pos += 12
        self.assertEqual(block[pos], 0, "page 8")
        pos += 1
        self.assertEqual(struct.unpack_from("<Q", block, pos)[0], 9000000000)
        # After the maximum HP and MP and the HP and MP: the protection time.
        pos += 8 + 4 * 2
        self.assertEqual(struct.unpack_from("<I", block, pos)[0], 1709647629)
        self.assertEqual(records[0].get("byte_a"), 1, "the warehouse opened without its password")

    def test_a_character_without_an_inventory_sends_no_bag_sections(self):
        _, body = Zone().enter()
        _, block, records = read_update(body)
        a, b, _ = struct.unpack_from("<III", block, 2)
        self.assertEqual(a & 0x1002, 0)
        self.assertEqual(b & 0x20000000, 0)
        self.assertNotIn("equip", records[0])


class DemoZoneTest(unittest.TestCase):
    def test_every_demo_character_enters_the_sample_valley(self):
        with open(os.path.join(HERE, "demo_world.json")) as f:
            login = json.load(f)[0]
        # The sample valley, with the shop NPCs the demo adds after its NPCs.
        demo, sample = zone_config(login["zones"], 4), zone_config({}, 4)
        self.assertEqual(dict(demo, npcs=None), dict(sample, npcs=None))
        self.assertEqual(demo["npcs"][:len(sample["npcs"])], sample["npcs"])
        self.assertEqual([n["def"] for n in demo["npcs"][len(sample["npcs"]):]], [11005, 18002, 18006, 11006])
        world = World(login, 1)
        for c in world.account.characters():
            with self.subTest(name=c.name):
                conn = SimpleNamespace(zone=None)
                reply = Roles(world).reply(ids.REQ_ENTER_ZONE, {"char_name": c.name}, conn)
                _, _, records = read_update(reply.body())
                self.assertEqual(conn.zone.number, 4)
                # The player, the two monsters, the guide, the crafting,
                # skill and riding-animal NPCs, the steward and the second
                # player.
                self.assertEqual([r["id"] for r in records], [100, 201, 202, 301, 302, 303, 304, 305, 150])
                self.assertEqual(records[0]["name"], c.name)
                self.assertEqual(records[8]["name"], "Brann")
                if c.name == "Adventurer":
                    # The demo character wears its sword and breastplate.
                    self.assertEqual(records[0]["equip"][0], 46001)
                    self.assertEqual(records[0]["equip"][3], 46002)


class WalkTest(unittest.TestCase):
    def test_a_walk_comes_back_step_by_step_along_the_line(self):
        zone = Zone({"4": {"wander_ticks": 0, "walk_speed": 20}})
        zone.enter()
        self.assertEqual(zone.command(code=3006, param1=7, x=4196.0, y=3.0, z=4196.0), (ids.MSG_WORLD_UPDATE, None))
        updates = zone.ticks(9)
        steps = [(tick, r["cmd"]) for tick, _, records in updates for r in records]
        self.assertEqual([tick for tick, _ in steps], [2, 3, 4, 5, 6, 7, 8, 9])   # 141.4 units, 20 a tick
        last = (0.0, 0.0)
        for tick, cmd in steps:
            self.assertEqual((cmd["code"], cmd["p1"], cmd["tick"]), (3006, 7, tick))
            along = (cmd["x"] - 4096.0, cmd["z"] - 4096.0)
            self.assertAlmostEqual(along[0], along[1], places=2)        # on the line to the point
            self.assertGreater(along[0], last[0])                       # and nearer each tick
            self.assertLessEqual(math.hypot(along[0] - last[0], along[1] - last[1]), 20.01)
            last = along
        self.assertEqual((steps[-1][1]["x"], steps[-1][1]["z"]), (4196.0, 4196.0))
        # Each step's block names the step's point as the player's destination:
        # 4110.14 after the first step, 4196 after the last.
        self.assertEqual(updates[0][1], h("1200 00000000 00000000 10000000 0e10 0e10"))
        self.assertEqual(updates[7][1], h("1200 00000000 00000000 10000000 6410 6410"))
        self.assertEqual(read_update(zone.conn.zone.tick())[2], [])

    def test_a_new_walk_or_an_attack_ends_the_old_walk(self):
        zone = Zone({"4": {"wander_ticks": 0, "walk_speed": 10}})
        zone.enter()
        zone.command(code=3006, param1=1, x=4196.0, z=4096.0)
        zone.ticks(2)
        zone.command(code=3006, param1=2, x=4116.0, z=4096.0)
        steps = [r["cmd"] for _, _, records in zone.ticks(3) for r in records]
        self.assertEqual([(c["p1"], c["x"]) for c in steps], [(2, 4116.0)])   # from 4116 already there
        zone.command(code=3006, param1=3, x=4300.0, z=4096.0)
        zone.ticks(1)
        zone.command(code=9002, param1=201, param2=0xFFFFFFFF)
        codes = [r["cmd"]["code"] for _, _, records in zone.ticks(3) for r in records]
        self.assertEqual(codes, [9002])


class AttackTest(unittest.TestCase):
    def test_an_attack_gives_its_command_record_and_the_hp_change(self):
        zone = Zone({"4": {"wander_ticks": 0}})
        zone.enter()
        zone.command(code=9002, param1=201, param2=0xFFFFFFFF, param3=1)
        expected = ("0d"
                    "1700 00000000 00000000 02000000 80 c9000000 6e000000"   # C 0x2: 201 now has 110
                    "02000000 0100 1a00"
                    "10000020 02000000 2a23 c9000000 ffffffff 01000000 64000000")  # 9002 by the player's unit
        self.assertEqual(zone.conn.zone.tick().hex(), h(expected).hex())
        self.assertIn({"event": "zone_attack", "tick": 2, "target": 201, "hp": 110}, zone.log)

    def test_a_monster_at_0_dies_leaves_and_comes_back(self):
        zone = Zone({"4": {"wander_ticks": 0, "damage": 60, "respawn_ticks": 3}})
        zone.enter()
        for _ in range(3):
            zone.command(code=9002, param1=201, param2=0xFFFFFFFF)
            tick, block, records = zone.ticks(1)[0]
        # 150 - 3 x 60: held at 0, and the death command in the same update.
        self.assertEqual(block[-8:], struct.pack("<II", 201, 0))
        self.assertEqual([(r["id"], r["cmd"]["code"]) for r in records], [(100, 9002), (201, 1002)])
        # A dead monster takes no attack.
        zone.command(code=9002, param1=201, param2=0xFFFFFFFF)
        self.assertEqual(zone.log[-1]["answer"], "refused")
        after = zone.ticks(4)
        self.assertEqual([r for _, _, records in after[:2] for r in records], [])
        self.assertEqual(after[2][2], [{"flags": 0x20000002, "event": (16, 201, 0), "id": 201}])
        tick, block, records = after[3]
        self.assertEqual(tick, 8)
        self.assertEqual([(r["id"], r["def"], r["cmd"]["code"], r["cmd"]["x"], r["cmd"]["z"]) for r in records],
                         [(201, 11001, 3001, 3519.0, 4671.0)])
        self.assertEqual(block, h("1f00 00000000 00000000 22000000 80 c9000000 96000000 c9000000 bf0d 3f12"))
        zone.command(code=9002, param1=201, param2=0xFFFFFFFF)
        self.assertEqual(zone.log[-1]["answer"], "attack")


class CommandsTest(unittest.TestCase):
    def test_checks_and_unanswered_codes(self):
        zone = Zone({"4": {"wander_ticks": 0}})
        zone.enter()
        cases = [
            (dict(code=3006, actor=99, param1=1, x=4100.0, z=4100.0), "refused"),   # not the player's unit
            (dict(code=9002, param1=301), "refused"),                               # the guide
            (dict(code=9002, param1=999), "refused"),
            (dict(code=3006, x=float("nan"), z=4100.0), "refused"),
            (dict(code=3006, x=-5.0, z=4100.0), "refused"),
            (dict(code=3006, x=4100.0, z=70000.0), "refused"),
            (dict(code=5042, param1=1), "unanswered"),
            (dict(code=1001), "unanswered"),
            (dict(code=1023), "ready"),
        ]
        for fields, answer in cases:
            with self.subTest(fields=fields):
                self.assertIsNone(zone.command(**fields)[1])
                self.assertEqual((zone.log[-1]["code"], zone.log[-1]["answer"]), (fields["code"], answer))
        self.assertTrue(zone.conn.zone.ready)
        self.assertEqual(zone.ticks(1)[0][2], [])

    def test_a_second_player_at_his_stall_takes_its_command_once_the_client_is_ready(self):
        for stall, expected in ((True, [[1015], []]), (False, [[], []])):
            with self.subTest(stall=stall):
                zone = Zone({"4": {"wander_ticks": 0}})
                second = {"name": "Brann", "id": 150, "offset": [60, 0], "stall": stall}
                zone.roles.world.social.change("second_player", second)
                zone.enter()
                self.assertEqual(zone.ticks(1)[0][2], [], "nothing before the client is ready")
                zone.command(code=1023)
                got = [[r["cmd"]["code"] for r in records if r["id"] == 150] for _, _, records in zone.ticks(2)]
                self.assertEqual(got, expected)

    def test_commands_before_the_zone_and_after_leaving_it(self):
        zone = Zone()
        self.assertIsNone(zone.command(code=3006, x=1.0, z=1.0)[1])
        zone.enter()
        session = zone.conn.zone
        self.assertEqual(zone.request(ids.REQ_GO_CHAR_SELECT), (ids.ANS_GO_CHAR_SELECT, b""))
        self.assertIsNone(zone.conn.zone)
        self.assertFalse(session.send_tick(lambda body: self.fail("an update after leaving")))
        zone.enter()
        leave = msg.fixed_text("player", 17) + msg.fixed_text("Hero", 17) + struct.pack("<I", 4)
        self.assertEqual(msg.read_request(ids.REQ_ZONE_LEAVE, leave),
                         {"account": "player", "char_name": "Hero", "zone": 4})
        zone.request(ids.REQ_ZONE_LEAVE, leave)
        self.assertIsNone(zone.conn.zone)


class SentTickTest(unittest.TestCase):
    def test_a_command_logs_the_last_tick_sent_whole(self):
        zone = Zone({"4": {"wander_ticks": 0, "first_tick": 50}})
        zone.enter()
        session = zone.conn.zone
        zone.command(code=1023)
        self.assertEqual((zone.log[-1]["tick"], zone.log[-1]["sent"]), (50, 50))
        sent = []
        self.assertTrue(session.send_tick(sent.append))
        self.assertTrue(session.send_tick(sent.append))
        zone.command(code=1001)
        self.assertEqual((zone.log[-1]["tick"], zone.log[-1]["sent"]), (52, 52))
        self.assertEqual([read_update(body)[0] for body in sent], [51, 52])

        # An update whose send fails is no tick the client can have heard of.
        def broken(body):
            raise OSError("the connection broke")

        with self.assertRaises(OSError):
            session.send_tick(broken)
        zone.command(code=1001)
        self.assertEqual((zone.log[-1]["tick"], zone.log[-1]["sent"]), (53, 52))


class WanderTest(unittest.TestCase):
    def test_monsters_wander_inside_their_areas(self):
        zone = Zone({"4": {"wander_ticks": 3, "wander_triangle": 5, "seed": 9}})
        zone.enter()
        updates = zone.ticks(30)
        areas = {m["id"]: m["area"] for m in SAMPLE_ZONES[4]["monsters"]}
        seen = {}
        for tick, _, records in updates:
            for r in records:
                x0, z0, x1, z1 = areas[r["id"]]
                self.assertEqual((tick - 1) % 3, 0)
                self.assertEqual((r["flags"], r["cmd"]["code"], r["cmd"]["p1"], r["cmd"]["tick"]),
                                 (0x20000010, 3006, 5, tick))
                self.assertTrue(x0 <= r["cmd"]["x"] <= x1 and z0 <= r["cmd"]["z"] <= z1)
                seen.setdefault(r["id"], set()).add((r["cmd"]["x"], r["cmd"]["z"]))
        self.assertEqual(sorted(seen), [201, 202])
        self.assertTrue(all(len(points) > 3 for points in seen.values()))
        # The same seed wanders the same way.
        again = Zone({"4": {"wander_ticks": 3, "wander_triangle": 5, "seed": 9}})
        again.enter()
        self.assertEqual(again.ticks(30), updates)


class FishingTest(unittest.TestCase):
    """The fishing scene: the cast comes back as the player's fishing
    command (phase 0) at the water point; the bite, after its ticks, is
    status word 2 of the player block with the fishing bit, the phase byte
    1, the flag byte and the pull; the gauge's reports are logged."""

    def test_the_cast_the_bite_and_the_reports(self):
        zone = Zone({"4": {"wander_ticks": 0, "fishing_bite_ticks": 3, "fishing_flag": 1, "fishing_pull": 77}})
        zone.enter()
        zone.command(code=3011, x=4200.0, y=3.0, z=4300.0)
        (tick, block, records), = zone.ticks(1)
        self.assertEqual(records[0]["cmd"], {"tick": tick, "code": 3011, "p1": 0, "x": 4200.0, "z": 4300.0})
        self.assertEqual(records[0]["id"], 100)
        bites = [(t, b) for t, b, _ in zone.ticks(4) if len(b) > 2]
        # Flags B 0x80000 alone: section 48's mask 0x20000, phase 1 and
        # flag 1 in the first parameter, the pull in the second.
        self.assertEqual(bites, [(tick + 3, struct.pack("<HIII", 2 + 12 + 8, 0, 0x80000, 0) +
                                  struct.pack("<IHH", 0x20000, 0x101, 77))])
        for value in (100, 0, 200):
            zone.command(code=8014, param1=value)
        results = [e["value"] for e in zone.log if e.get("event") == "fishing_result"]
        self.assertEqual(results, [100, 0, 200])
        # A cast outside the ground is refused.
        zone.command(code=3011, x=float("nan"), z=4300.0)
        self.assertEqual(zone.log[-1]["answer"], "refused")

    def test_the_bite_repeats_the_cast_and_the_end_comes_its_ticks_later(self):
        zone = Zone({"4": {"wander_ticks": 0, "fishing_bite_ticks": 2, "fishing_flag": 3, "fishing_end_ticks": 3}})
        zone.enter()
        zone.command(code=3011, x=4200.0, y=3.0, z=4300.0)
        updates = zone.ticks(8)
        cast = updates[0][0]
        player = [(t, r["cmd"]) for t, _, records in updates for r in records if r["id"] == 100]
        # The cast; at the bite the cast again (its tick, the phase byte 1 and
        # the flag byte); three ticks later the appear command at the
        # player's point, which the client turns into standing.
        self.assertEqual(player, [
            (cast, {"tick": cast, "code": 3011, "p1": 0, "x": 4200.0, "z": 4300.0}),
            (cast + 2, {"tick": cast, "code": 3011, "p1": 0x301, "x": 4200.0, "z": 4300.0}),
            (cast + 5, {"tick": cast + 5, "code": 3001, "p1": 0, "x": 4096.0, "z": 4096.0})])
        self.assertEqual([e["tick"] for e in zone.log if e.get("event") == "fishing_end"], [cast + 5])
        # A second cast counts its own ticks; nothing was left over.
        zone.command(code=3011, x=4200.0, y=3.0, z=4300.0)
        again = zone.ticks(8)
        self.assertEqual([(t, r["cmd"]["code"]) for t, _, records in again for r in records if r["id"] == 100],
                         [(again[0][0], 3011), (again[0][0] + 2, 3011), (again[0][0] + 5, 3001)])

    def test_the_fish_comes_with_the_bite_after_the_pull(self):
        zone = Zone({"4": {"wander_ticks": 0, "fishing_bite_ticks": 2, "fishing_pull": 60, "fishing_fish": 47303}})
        zone.enter()
        zone.command(code=3011, x=4200.0, y=3.0, z=4300.0)
        bites = [b for _, b, _ in zone.ticks(4) if len(b) > 2]
        # Flags B 0x80000 and 0x20000: section 48, then section 61 the fish.
        self.assertEqual(bites, [struct.pack("<HIII", 2 + 12 + 8 + 4, 0, 0xA0000, 0) +
                                 struct.pack("<IHHI", 0x20000, 1, 60, 47303)])

    def test_without_end_ticks_the_fishing_never_ends(self):
        zone = Zone({"4": {"wander_ticks": 0, "fishing_bite_ticks": 1}})
        zone.enter()
        zone.command(code=3011, x=4200.0, y=3.0, z=4300.0)
        codes = [r["cmd"]["code"] for _, _, records in zone.ticks(30) for r in records if r["id"] == 100]
        self.assertEqual(codes, [3011, 3011])
        self.assertEqual([e for e in zone.log if e.get("event") == "fishing_end"], [])


class RunningZoneTest(unittest.TestCase):
    def test_a_zone_visit(self):
        zones = {"4": {"tick_ms": 20, "wander_ticks": 0}}
        login = {"characters": [HERO], "zones": zones}
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "script.json")
            with open(script, "w") as f:
                json.dump([dict(op="login", **login)], f)
            log = os.path.join(tmp, "log.jsonl")
            proc = subprocess.Popen([sys.executable, os.path.join(HERE, "test_server.py"), "--script", script,
                                     "--log", log, "--timeout", "10"], stdout=subprocess.PIPE, text=True)
            port = int(proc.stdout.readline().split()[1])
            client = Client(port)
            client.send(ids.REQ_ENTER_ZONE, msg.counted_text("Hero").hex())
            self.assertEqual(client.frame(), (ids.MSG_WORLD_UPDATE, Zone(zones).enter()[1]))

            def cmd_hex(code, **kw):
                f = unit_cmd(code, **kw)
                return struct.pack("<BIIIIIIfff", 0, f["tick"], code, f["actor"], f["param1"], f["param2"],
                                   f["param3"], f["x"], f["y"], f["z"]).hex()

            client.send(ids.REQ_UNIT_CMD, cmd_hex(1023))
            client.send(ids.REQ_OPTION_BYTES, msg.fixed_text("player", 17).hex() + "000000")
            client.send(ids.REQ_UNIT_CMD, cmd_hex(3006, param1=4, x=4136.0, z=4096.0))
            ticks, walked = [], []
            start = time.monotonic()
            while 4136.0 not in walked and time.monotonic() - start < 5:
                msg_id, body = client.frame()
                self.assertEqual(msg_id, ids.MSG_WORLD_UPDATE)
                tick, _, records = read_update(body)
                ticks.append(tick)
                walked += [r["cmd"]["x"] for r in records if r["cmd"]["code"] == 3006]
            self.assertEqual(walked, [4105.0, 4114.0, 4123.0, 4132.0, 4136.0])
            self.assertEqual(ticks, list(range(2, 2 + len(ticks))))
            client.send(ids.REQ_UNIT_CMD, cmd_hex(9002, param1=202, param2=0xFFFFFFFF))
            while True:
                tick, block, records = read_update(client.frame()[1])
                if records:
                    break
            self.assertEqual([r["cmd"]["code"] for r in records], [9002])
            self.assertEqual(block[-8:], struct.pack("<II", 202, 160))
            client.send(ids.REQ_KEEP_ALIVE, "")
            client.send(ids.REQ_GO_CHAR_SELECT, "")
            while client.frame()[0] != ids.ANS_GO_CHAR_SELECT:
                pass
            self.assertIsNone(client.silent(0.2))        # no update after leaving
            client.close()
            self.assertEqual(proc.wait(10), 0)
            proc.stdout.close()
            with open(log) as f:
                lines = [json.loads(line) for line in f]
        self.assertFalse([line for line in lines if line["event"] == "bad_request"])
        self.assertEqual(lines[-1]["bad"], 0)
        answers = [(line["code"], line["answer"]) for line in lines if line["event"] == "zone_command"]
        self.assertEqual(answers, [(1023, "ready"), (3006, "walk"), (9002, "attack")])
        entered = [line for line in lines if line["event"] == "zone_entered"]
        self.assertEqual(entered[0]["units"], [100, 201, 202, 301])
        self.assertEqual(entered[0]["map"], "valley_hunt1")


if __name__ == "__main__":
    unittest.main()
