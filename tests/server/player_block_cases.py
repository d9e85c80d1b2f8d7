"""Named player blocks (with their length word) for the client's player
block tests, written by the message-200 builder from the block's own
tables. Prints one case a line: its name, a space and the block in hex."""

import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib import world_update as wu  # noqa: E402

ZONES = (0, 26, 30, 31, 35, 37, 42)


def cases():
    out = {}
    for zone in ZONES:
        out["every_zone%d" % zone] = wu.every_player_section(zone)
    out["flags0"] = wu.player_block_of({})
    for nation, version in wu.PROTOCOL_VERSIONS.items():
        out["version%d" % nation] = wu.player_block_of({}, version=version, player_id=5001)
    out["version_wrong"] = wu.player_block_of({}, version=1725, player_id=5001)
    out["timed_on"] = wu.player_block_of({66: struct.pack("<BHB", 1, 66, 67)})
    out["timed_off"] = wu.player_block_of({66: b"\x00"})
    # Event notices: code 4 (experience) for the player's unit and for the
    # first summoned creature named by section 1.
    out["notice_unit"] = wu.player_block_of({11: wu.event_notice(4, 1234, 5), 90: b"\x5A"})
    out["notice_creature"] = wu.player_block_of({1: struct.pack("<BI", 1, 9050),
                                                25: b"\x80" + wu.event_notice(4, 77, 6), 90: b"\x5A"})
    # The pick-up option word with bit 0x80 (the personal mount may be called)
    # and its two values.
    out["mount_callable"] = wu.player_block_of({62: struct.pack("<3H", 0x80, 7, 9)})
    out["clock_rain"] = wu.player_block_of({70: struct.pack("<H", 0x8000 | 1234)})
    out["clock_dry"] = wu.player_block_of({70: struct.pack("<H", 2000)})
    out["pairs0"] = wu.player_block_of({68: b"\x00", 90: b"\x5A"})
    # Counts beyond the records: four creature ids, twelve names of 30
    # characters in zone 31, ten zone-42 entries.
    out["many_creatures"] = wu.player_block_of({1: struct.pack("<B4I", 4, 9001, 9002, 9003, 9004), 90: b"\x5A"})
    out["many_names"] = wu.player_block_of(
        {67: wu.zone_block(31, names=[("N%02d" % i + "x" * 27, i) for i in range(12)]), 90: b"\x5A"})
    out["many_zone_units"] = wu.player_block_of(
        {83: wu.structure_block(42, [(9100 + i, 16001, 10 + i, 100, 200) for i in range(10)]), 90: b"\x5A"})
    # Sections 27, 52 and 53 naming units nobody knows, then a value.
    out["unknown_units"] = wu.player_block_of({27: None, 52: struct.pack("<II", 9999, 0),
                                              53: struct.pack("<II", 9998, 0), 90: b"\x5A"})
    # The status panels' values: zone 26's event point and marked units,
    # zone 30's points, zone 31's siege unit counts and its ranking, a
    # ranking zone's names and the player's score, zones 37 and 38's team
    # counts, written as the server's entering update writes them.
    out["zone26_point"] = wu.player_block(later={67: wu.zone_block(26, values=(12, 34), marked=(9101, 9102, 9103))})
    out["zone30_points"] = wu.player_block(later={67: wu.zone_block(30, values=(123, 45, 6), marked=(9201, 0, 9203))})
    out["zone31_counts"] = wu.player_block_of({67: bytes([0xFF, 4, 5, 6])})
    out["zone31_ranking"] = wu.player_block_of({67: wu.zone_block(31, names=[("Crows", 70), ("Owls", 60)])})
    out["zone24_ranking"] = wu.player_block_of({67: wu.zone_block(24, values=(-3,), names=[
        ("Ann", 50), ("", 0), ("Bo", 40), ("Cy", 30), ("Di", 20)])})
    out["zone37_teams"] = wu.player_block_of({67: wu.zone_block(37, values=(8, 11, 22, 33))})
    # The event board on with a title and label 1, then off; the match
    # record; the free skill points; the fish on the line with the bite.
    out["event_board_on"] = wu.player_block(later={60: wu.event_board_section("Harvest Cup", 1)})
    out["event_board_off"] = wu.player_block(later={60: wu.event_board_section(None)})
    out["match"] = wu.player_block(later={38: wu.match_section(412, 2560, 3850, 7, 3)})
    out["skill_points"] = wu.player_block(later={43: struct.pack("<H", 5)})
    out["stored_points"] = wu.player_block_of({78: struct.pack("<H", 321)})
    out["fish_bite"] = wu.player_block(status2=wu.fishing_status_block(1, 0, 60), later={61: struct.pack("<I", 47303)})
    # Two world updates carrying the player's level, money, maxima, HP, MP,
    # the head-up value block and the day clock.
    for name, (level, money, hp, mp, clock, hud) in {
            "update_first": (12, 3000000000, 850, 120, 100, (3, 7, 8)),
            "update_second": (13, 25, 400, 90, 0x8000 | 4321, (4, 0, 9))}.items():
        mask, first, third = hud
        hud_bytes = struct.pack("<I", mask) + b"".join(
            struct.pack("<I", v) for bit, v in ((1, first), (2, 0), (4, third)) if mask & bit)
        block = wu.player_block_of({
            3: struct.pack("<H", level), 4: struct.pack("<Q", money), 28: struct.pack("<H", 1000),
            30: struct.pack("<H", 500), 32: struct.pack("<H", hp), 35: struct.pack("<H", mp),
            54: hud_bytes, 70: struct.pack("<H", clock)})
        out[name] = wu.world_update(block, tick=2000 + level)
    out.update(extreme_cases())
    return out


def extreme_cases():
    """Blocks whose numbers sit at the ends of their wire widths, each in the
    sections that carry it, for the values the client computes with."""
    u16, u32 = 0xFFFF, 0xFFFFFFFF
    creature = struct.pack("<5IHI", u32, u32, u32, u32, u32, u16, u32)
    half = struct.pack("<5IHI", 0x80000000, 0x80000000, 0x80000000, 0, 0x80000000, 0x8000, 0x80000000)
    every_slot = b"\xff\xff\xfe"  # the 23 equipment slots
    out = {
        "extreme_level_65535": {3: struct.pack("<H", u16)},
        "extreme_level_1501": {3: struct.pack("<H", 1501)},
        "extreme_level_1500": {3: struct.pack("<H", 1500)},
        "extreme_exp_high": {2: struct.pack("<q", 0x7FFFFFFFFFFFFFFF), 3: struct.pack("<H", 1500)},
        "extreme_exp_low": {2: struct.pack("<q", -0x8000000000000000)},
        "extreme_money_high": {4: struct.pack("<q", 0x7FFFFFFFFFFFFFFF)},
        "extreme_money_low": {4: struct.pack("<q", -0x8000000000000000)},
        "extreme_stats": {n: struct.pack("<H", u16) for n in range(12, 18)},
        "extreme_creatures": {20: every_slot + creature * 23},
        "extreme_creatures_half": {20: every_slot + half * 23},
        "extreme_creature_fields": {21: every_slot + struct.pack("<I", u32) * 23,
                                    22: every_slot + struct.pack("<I", u32) * 23,
                                    23: every_slot + struct.pack("<II", u32, u32) * 23,
                                    24: every_slot + struct.pack("<H", u16) * 23},
        "extreme_short_maxima": {28: struct.pack("<H", u16), 30: struct.pack("<H", u16),
                                 32: struct.pack("<H", u16), 35: struct.pack("<H", u16)},
        "extreme_wide_maxima": {29: struct.pack("<I", 0x80000000), 31: struct.pack("<I", 0x80000000),
                                33: struct.pack("<I", 0x7FFFFFFF), 34: struct.pack("<I", 0x80000000),
                                36: struct.pack("<I", 0x80000000)},
        "extreme_wide_maxima_high": {29: struct.pack("<I", 0x7FFFFFFF), 31: struct.pack("<I", 0x7FFFFFFF),
                                     33: struct.pack("<I", 0x80000000), 34: struct.pack("<I", 0x7FFFFFFF),
                                     36: struct.pack("<I", 0x7FFFFFFF)},
        "extreme_party": {37: wu.party_section([(u16, -0x80000000, 0x7FFFFFFF, -0x80000000, -1, u16, u16),
                                                (u16, 0x7FFFFFFF, -0x80000000, 0x7FFFFFFF, -0x80000000, u16, 1)])},
        "extreme_values": {38: b"\xff" * 14, 40: b"\xff", 41: b"\xff", 42: struct.pack("<I", u32),
                           43: struct.pack("<H", u16), 44: struct.pack("<I", u32),
                           54: struct.pack("<4I", 7, u32, u32, u32), 56: b"\xff", 57: b"\xff",
                           61: struct.pack("<I", u32), 62: struct.pack("<3H", u16, u16, u16),
                           65: struct.pack("<3I", u32, u32, u32), 70: struct.pack("<H", u16),
                           71: struct.pack("<HH", u16, u16), 75: b"\xff", 78: struct.pack("<H", u16),
                           79: struct.pack("<H", u16), 81: struct.pack("<H", u16), 82: struct.pack("<H", u16),
                           84: struct.pack("<H", u16), 85: struct.pack("<BH", 0xFF, 0x8000),
                           86: struct.pack("<3I", u32, u32, u32), 87: b"\x80", 90: b"\xff"},
    }
    return {name: wu.player_block_of(sections) for name, sections in out.items()}


def main(argv):
    all_cases = cases()
    names = argv or sorted(all_cases)
    for name in names:
        print(name, all_cases[name].hex())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
