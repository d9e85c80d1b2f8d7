"""The world-update builder against bytes written out by hand from the
record tables."""

import os
import struct
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib import world_update as wu  # noqa: E402


def h(text):
    return bytes.fromhex(text.replace(" ", ""))


class CommandBlockTest(unittest.TestCase):
    def test_fields_by_code_group(self):
        cases = [
            # code 1001: the tick and the code only
            (dict(tick=5, code=1001, param1=9, param2=9, param3=9, x=1.0, y=2.0, z=3.0), "05000000 e903"),
            # 3006: parameter 1 and (x, z)
            (dict(tick=5, code=3006, param1=7, param2=9, x=1.0, y=2.0, z=-2.0),
             "05000000 be0b 07000000 0000803f 000000c0"),
            # 4001: parameters 1 and 2, no point
            (dict(tick=1, code=4001, param1=0x11, param2=0x22, param3=9, x=1.0), "01000000 a10f 11000000 22000000"),
            # 9002: three parameters, no point
            (dict(tick=2, code=9002, param1=201, param2=0xFFFFFFFF, param3=1, x=1.0),
             "02000000 2a23 c9000000 ffffffff 01000000"),
            # 11001: three parameters and (x, z)
            (dict(tick=2, code=11001, param1=1, param2=2, param3=3, x=1.0, y=5.0, z=0.5),
             "02000000 f92a 01000000 02000000 03000000 0000803f 0000003f"),
            # 12001: three parameters and (x, y, z)
            (dict(tick=3, code=12001, param1=1, param2=2, param3=3, x=1.0, y=-2.0, z=0.5),
             "03000000 e12e 01000000 02000000 03000000 0000803f 000000c0 0000003f"),
            # 2001: (x, z) without parameters
            (dict(tick=3, code=2001, param1=1, x=1.0, z=1.0), "03000000 d107 0000803f 0000803f"),
        ]
        for fields, expected in cases:
            with self.subTest(code=fields["code"]):
                self.assertEqual(wu.command_block(**fields).hex(), h(expected).hex())

    def test_negative_parameters_travel_as_their_32_bits(self):
        self.assertEqual(wu.command_block(1, 3001, -1, x=0.0, z=0.0), h("01000000 b90b ffffffff 00000000 00000000"))


class UnitRecordTest(unittest.TestCase):
    def test_records(self):
        walk = wu.command_block(9, 3006, 7, x=1.0, z=2.0)
        cases = [
            # F = 0x20000000: the server id alone, last
            (dict(server_id=0x01020304), "00000020 04030201"),
            # F = 0x20004810: definition id, command, name, server id
            (dict(server_id=100, def_id=12000, command=wu.command_block(1, 3001, -1, x=4096.0, z=4608.0),
                  name="Hero"),
             "10480020 e02e 01000000 b90b ffffffff 00008045 00009045 04 4865726f 64000000"),
            # F = 0x20008010: ground position before the command
            (dict(server_id=5, ground=(300, 65535), command=walk),
             "10800020 2c01 ffff 09000000 be0b 07000000 0000803f 00000040 05000000"),
            # F = 0x20000002: an event of type 16
            (dict(server_id=7, event=(16, 7, 0)), "02000020 10 07000000 00000000 07000000"),
        ]
        for fields, expected in cases:
            with self.subTest(fields=fields):
                self.assertEqual(wu.unit_record(**fields).hex(), h(expected).hex())
        self.assertEqual(wu.leave_record(7), wu.unit_record(7, event=(16, 7, 0)))

    def test_name_of_sixteen_bytes_fits_and_seventeen_does_not(self):
        self.assertEqual(wu.unit_record(1, name="A" * 16), h("00080020 10") + b"A" * 16 + h("01000000"))
        with self.assertRaises(ValueError):
            wu.unit_record(1, name="A" * 17)


class PlayerBlockTest(unittest.TestCase):
    def test_no_block_is_its_length_word(self):
        self.assertEqual(wu.player_block(), h("0200"))

    def test_sections_in_reading_order(self):
        block = wu.player_block(version=1724, player_id=100, level=12, max_hp=300, hp=250,
                                unit_hps=[(201, 110), (202, 0)], destination=(4196, 4096),
                                unit_destinations=[(201, 1, 2), (202, 3, 4), (301, 5, 6)])
        expected = ("4900"                                  # 73 bytes with the length word
                    "01c00002 00000000 f2000000"            # A: version, level, max HP, HP; C: HPs, destinations
                    "bc060000 64000000"                     # version 1724, player 100
                    "0c00 2c01 fa00"                        # level 12, max HP 300, HP 250
                    "a0 c9000000 6e000000 ca000000 00000000"  # two kind-2 slots
                    "6410 0010"                             # own destination
                    "c9000000 0100 0200 ca000000 0300 0400 2d010000 0500 0600")
        self.assertEqual(block.hex(), h(expected).hex())

    def test_the_mp_and_its_maximum_follow_the_hp_and_its_maximum(self):
        # Sections 28, 30, 32 and 35: maximum HP, maximum MP, HP, MP.
        block = wu.player_block(max_hp=100, hp=95, max_mp=40, mp=38)
        self.assertEqual(block, wu.player_block_of({28: struct.pack("<H", 100), 30: struct.pack("<H", 40),
                                                    32: struct.pack("<H", 95), 35: struct.pack("<H", 38)}))
        self.assertEqual(block, h("16 00 00c00300 00000000 00000000 6400 2800 5f00 2600"))

    def test_the_pick_up_options_come_before_the_protection_time(self):
        # Sections 62 and 63 in reading order, as every_player_section lays them out.
        block = wu.player_block(pickup=(0x11, 300, 2), protection_time=5)
        self.assertEqual(block, wu.player_block_of({62: struct.pack("<3H", 0x11, 300, 2), 63: struct.pack("<I", 5)}))
        self.assertEqual(block, h("18 00 00000000 00000408 00000000 1100 2c01 0200 05000000"))

    def test_the_worn_durability_lies_between_the_party_and_the_pick_up_options(self):
        # Section 45 in reading order: the sword of equipment slot 0 (worn
        # slot 11) used 96, before the pick-up options of section 62.
        block = wu.player_block(worn_durability={11: 96}, pickup=(1, 2, 3))
        self.assertEqual(block, wu.player_block_of({45: wu.slot_word_block({11: 96}),
                                                    62: struct.pack("<3H", 1, 2, 3)}))
        self.assertEqual(block, h("1b 00 00000000 04000400 00000000 0010000000 6000 0100 0200 0300"))

    def test_the_worn_creatures_lie_between_the_bags_and_the_maximum_hp(self):
        # Section 20: the mask of slots 5 and 8, then per slot id, HP, MP,
        # experience low and high, level and server id.
        creatures = {8: {"id": 14102, "hp": -3, "mp": 9, "level": 300, "experience": (7 << 32) | 5},
                     5: {"id": 14103, "hp": 80, "mp": 10, "level": 5, "server_id": 0x0A0B0C0D}}
        block = wu.player_block(money=1, worn_creatures=creatures, max_hp=100)
        section = wu.worn_creature_section(creatures)
        self.assertEqual(section, h("04 80 00"
                                    "17370000 50000000 0a000000 00000000 00000000 0500 0d0c0b0a"
                                    "16370000 fdffffff 09000000 05000000 07000000 2c01 00000000"))
        self.assertEqual(block, wu.player_block_of({4: struct.pack("<Q", 1), 20: section, 28: struct.pack("<H", 100)}))
        with self.assertRaises(ValueError):
            wu.worn_creature_section({23: {"id": 1}})

    def test_a_later_block_needs_no_version(self):
        self.assertEqual(wu.player_block(unit_hps=[(201, 70)]),
                         h("1700 00000000 00000000 02000000 80 c9000000 46000000"))

    def test_one_to_three_units_per_section(self):
        one = wu.player_block(unit_destinations=[(9, 1, 2)])
        self.assertEqual(one, h("16000000000000000000200000000900000001000200"))
        with self.assertRaises(ValueError):
            wu.player_block(unit_hps=[(1, 1)] * 4)
        with self.assertRaises(ValueError):
            wu.player_block(unit_destinations=[(1, 1, 1)] * 4)


class PartySectionTest(unittest.TestCase):
    def test_members_status_after_the_hp(self):
        rows = [(30, -1280, 2560, 80, 100, 40, 50)]
        section = "01 1e00 00fbffff 000a0000 50000000 64000000 2800 3200 00 0000"
        self.assertEqual(wu.party_section(rows), h(section))
        # Flag A 0x8000000 with the HP (0x4000) before it in reading order.
        block = h("00 40 00 08 00000000 00000000 0700") + h(section)
        self.assertEqual(wu.player_block(hp=7, party=rows), bytes([2 + len(block), 0]) + block)


class WorldUpdateTest(unittest.TestCase):
    def test_updates(self):
        rec = wu.unit_record(1)
        cases = [
            (dict(block=wu.player_block()), "00 0200"),
            (dict(block=wu.player_block(), tick=5), "01 0200 05000000"),
            # tick, u16 record count, u16 record bytes
            (dict(block=wu.player_block(), tick=0x01020304, records=[rec, rec]),
             "0d 0200 04030201 0200 1000 0000002001000000 0000002001000000"),
        ]
        for fields, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(wu.world_update(**fields).hex(), h(expected).hex())


if __name__ == "__main__":
    unittest.main()


class CompactFieldsTest(unittest.TestCase):
    def test_value_pairs(self):
        cases = [
            ((5,), "00 05"),
            ((-256,), "30 0100"),
            ((0x123456,), "40 123456"),
            ((0x12345678,), "60 12345678"),
            ((1 << 35,), "60 88 00000000"),
            ((0, 0), "81 00"),          # a zero first value of a pair: a skipped byte
            ((256, 256), "a1 0100"),    # the second equals the first
            ((16, -32), "a2 0010 20"),
            ((-70000, 3), "d0 011170 03"),
        ]
        for values, expected in cases:
            with self.subTest(values=values):
                self.assertEqual(wu.value_pair(*values), h(expected))

    def test_record_fields_in_wire_order(self):
        record = wu.unit_record(0x1234, def_id=0x4001, pos_word=0x0102, rider=(5, 0x23456), mount=(6, 0x321),
                                extra=b"\xaa", byte_a=0xA1, appear=(([(0, 0x1234)], []), None, ([], [(3, 4)]), None),
                                title="T", server_id16=True)
        flags = (wu.F_DEF_ID | wu.F_POS_WORD | wu.F_RIDER | wu.F_MOUNT | wu.F_EXTRA | wu.F_BYTE_A | wu.F_APPEAR[0] |
                 wu.F_APPEAR[2] | wu.F_TITLE | wu.F_SERVER_ID16)
        expected = (flags.to_bytes(4, "little") + h("0140 0201 85 56340200 06 2103 0100 aa a1") +
                    h("01 80 3412 00") + h("00 01 0304") + h("01 54") + h("3412"))
        self.assertEqual(record, expected)

    def test_areas_of_an_update(self):
        body = wu.world_update(wu.player_block(), tick=7, records=[wu.unit_record(1)], count8=True, bytes32=True,
                               appear=[wu.appearance_entry(0)], ground=[wu.ground_entry(200001, 48000, 1.0, 2.0, 3, 4, 5)],
                               chat=[wu.chat_line("Bo", "hi", flag=1)])
        head = h("f3 0200 07000000 01 08000000 0100 0100 0100 0800")
        self.assertEqual(body[:len(head)], head)
        rest = body[len(head):]
        self.assertEqual(rest[:8], h("00000020 01000000"))
        self.assertEqual(rest[8:78], bytes(70))
        self.assertEqual(rest[78:102], h("41 0d 03 00 80bb 0000803f 00000040 0300 04000000 05000000"))
        self.assertEqual(rest[102:], h("83 426f00 03 686900"))
