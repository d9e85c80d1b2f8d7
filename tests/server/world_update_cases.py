"""Named world-update bodies for the client's decoder and queue tests,
written by the message-200 builder. Prints one case a line: its name, a
space and the body in hex. With arguments, prints only those cases;
"tick:N" is an update with tick N and nothing else."""

import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib import world_update as wu  # noqa: E402

PLAYER_ID = 5001
PLAYER_DEF = 13001


def _count8_then_count16():
    # Both record-count widths: the u16 (5) wins over the u8 (3).
    records = [wu.unit_record(100 + i, def_id=PLAYER_DEF) for i in range(5)]
    area = b"".join(records)
    return (struct.pack("<B", wu.U_RECORD_COUNT8 | wu.U_RECORD_COUNT16 | wu.U_RECORD_BYTES16) +
            wu.player_block() + struct.pack("<BHH", 3, 5, len(area)) + area)


def cases():
    empty = wu.player_block()
    out = {
        "flags0": wu.world_update(empty),
        "count8_count16": _count8_then_count16(),
        "def_only": wu.world_update(empty, tick=40, records=[wu.unit_record(77, def_id=PLAYER_DEF)]),
        "pair_91": wu.world_update(empty, records=[wu.unit_record(77, value_pair=b"\x91\x05",
                                                                  event=(5, 6, 7))]),
        "pair_30": wu.world_update(empty, records=[wu.unit_record(77, value_pair=wu.value_pair(-256))]),
        "pair_two": wu.world_update(empty, records=[wu.unit_record(77, value_pair=wu.value_pair(70000, -3))]),
        "pair_long": wu.world_update(empty, records=[wu.unit_record(77, value_pair=wu.value_pair(1 << 35))]),
        "cmd_3006": wu.world_update(empty, records=[wu.unit_record(
            77, command=wu.command_block(9, 3006, param1=12, x=100.5, z=200.25))]),
        "cmd_12001": wu.world_update(empty, records=[wu.unit_record(
            77, command=wu.command_block(9, 12001, param1=1, param2=2, param3=3, x=1.5, y=2.5, z=3.5))]),
        "cmd_1001": wu.world_update(empty, records=[wu.unit_record(77, command=wu.command_block(9, 1001),
                                                                   byte_a=0xAA)]),
        # Every field of the record once, each with a value of its own.
        "all_fields": wu.world_update(empty, bytes32=True, records=[wu.unit_record(
            0x12345, def_id=11002, ground=(300, 400), pos_word=0x1234, event=(18, 1, 2),
            rider=(5, 0x23456), mount=(6, 0x321), display_word=0x4321, extra=bytes(range(1, 11)),
            command=wu.command_block(9, 4001, param1=11, param2=22), byte_a=0xA1, byte_b=0xB2,
            name="Rider", value_c=0xC0C0C0C0,
            appear=(([(0, 0x1234), (10, 5)], [(22, 0x2222)]), ([(1, 7)], []),
                    ([(2, 0x33)], [(3, 0x44)]), ([], [(22, 0x55)])),
            value_d=0xD0D0D0D0, guild=(3, "Guild", "Allies"), value_e=0xEEEE, title="Title",
            byte_f=0xF1)]),
        "forced_off": wu.world_update(empty, records=[wu.unit_record(
            77, rider=(5, 10), mount=(6, 11), value_d=9,
            flags=wu.F_NO_RIDER | wu.F_NO_MOUNT | wu.F_NO_VALUE_D)]),
        "server_id16": wu.world_update(empty, records=[wu.unit_record(0xBEEF, server_id16=True)]),
        "long_texts": wu.world_update(empty, records=[wu.unit_record(
            77, name="N" * 20, guild=(1, "G" * 19, "H" * 18), title="T" * 45, byte_f=0x5A, long_texts=True)]),
        "bad_slots": wu.world_update(empty, records=[wu.unit_record(
            77, appear=(([(11, 9), (10, 8)], [(23, 7), (22, 6)]), None, ([(11, 9)], [(23, 7)]), None),
            byte_f=0x5A)]),
        "long_extra": wu.world_update(empty, records=[wu.unit_record(77, extra=bytes(100), byte_f=0x5A)]),
        "chat_name20": wu.world_update(empty, chat=[wu.chat_line("A" * 19, "hello", flag=1),
                                                    wu.chat_line("Bo", "B" * 90)]),
        "ground_appear": wu.world_update(
            empty, records=[wu.unit_record(77, def_id=PLAYER_DEF), wu.unit_record(78)],
            appear=[wu.appearance_entry(1, body=[30001] * 11, equip=[40001] * 23), wu.appearance_entry(2)],
            ground=[wu.ground_entry(200001, 48000, 10.5, 20.5, 3, 1234, 5)]),
        # Counts the body does not hold.
        "short_records": wu.world_update(empty, records=[wu.unit_record(77)], record_bytes=40),
        "short_block": struct.pack("<BH", 0, 30) + bytes(10),
        "short_ground": wu.world_update(empty, ground=[wu.ground_entry(1, 2, 0, 0, 0)])[:-1],
        # Three records announced, two and a half sent: the records end, the
        # ground entry still decodes.
        "record_past_area": wu.world_update(
            empty, records=[wu.unit_record(77, def_id=PLAYER_DEF), wu.unit_record(78, name="Bob")[:-6]],
            record_count=3, ground=[wu.ground_entry(200001, 48000, 1.0, 2.0, 3)]),
        # The entering update: the player's unit appears, named, as the
        # player block's unit.
        "entering": wu.world_update(
            wu.player_block(version=wu.PROTOCOL_VERSIONS[0], player_id=PLAYER_ID), tick=1000,
            records=[wu.unit_record(PLAYER_ID, def_id=PLAYER_DEF, name="Hero",
                                    command=wu.command_block(1000, 3001, param1=7, x=1000.0, z=1200.0))]),
    }
    return out


def main(argv):
    table = cases()
    names = argv or sorted(table)
    for name in names:
        if name.startswith("tick:"):
            body = wu.world_update(wu.player_block(), tick=int(name[5:]))
        else:
            body = table[name]
        print(name, body.hex())


if __name__ == "__main__":
    main(sys.argv[1:])
