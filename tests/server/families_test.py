"""The writers of the social, trade, item, notice and event messages and
the readers of the requests they answer, against bytes written out by hand
from the message tables."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib import families as fam  # noqa: E402
from serverlib import fields  # noqa: E402
from serverlib import messages as msg  # noqa: E402
from serverlib import msg_ids as ids  # noqa: E402


def h(text):
    return bytes.fromhex(text.replace(" ", ""))


def z(n):
    return "00" * n


def name(text):
    """A 17-byte name field by hand."""
    return text.encode().hex() + z(17 - len(text))


BO, ANN, HERO = name("Bo"), name("Ann"), name("Hero")


class FieldHelpersTest(unittest.TestCase):
    def test_fields(self):
        cases = [
            (fields.name17("Bo"), BO),
            (fields.name17("A" * 16), "41" * 16 + "00"),
            (fields.counted("Bo"), "02 426f"),
            (fields.counted16("Bo"), "0200 426f"),
            (fields.zcounted("Bo"), "03 426f00"),
            (fields.zcounted16(""), "0100 00"),
            (fields.date16([2026, 12, 27, 10, 5, 6]), "ea07 0c00 1b00 0a00 0500 0600 0000 0000"),
            (fields.bitmap([0, 9, 33], 5), "80 40 00 00 40"),
        ]
        for got, want in cases:
            with self.subTest(want=want):
                self.assertEqual(got, h(want))
        self.assertRaises(ValueError, fields.name17, "A" * 17)
        self.assertRaises(ValueError, fields.counted, "A" * 256)
        self.assertRaises(ValueError, fields.bitmap, [24], 3)
        # The client keeps a whole bonus split at its cap.
        self.assertEqual(fields.split_value(450, 300), (300, 150))
        self.assertEqual(fields.split_value(300, 300), (300, 0))
        self.assertEqual(fields.split_value(201, 200), (200, 1))


class FixedBodiesTest(unittest.TestCase):
    def test_sizes_the_tables_give(self):
        # Every fixed body's size as the tables give it (counted texts and
        # the zero-terminated name empty).
        sizes = {24: 46, 25: 22, 33: 25, 34: 22, 38: 5, 46: 9, 50: 5, 52: 5, 54: 5, 56: 9, 58: 5, 64: 52, 66: 52,
                 67: 62, 68: 67, 70: 52, 77: 52, 78: 42, 79: 22, 80: 36, 84: 4, 90: 871, 92: 1, 94: 912, 97: 20,
                 100: 4, 103: 5, 104: 1, 113: 5, 127: 47, 128: 43, 130: 9, 131: 5, 133: 9, 135: 9, 139: 66,
                 141: 5, 143: 5, 147: 5, 149: 9, 151: 9, 153: 5, 155: 5, 157: 5, 159: 5, 161: 9, 164: 9, 167: 42,
                 168: 43, 172: 43, 174: 9, 186: 17, 189: 42, 190: 43, 193: 9, 194: 9, 195: 75, 196: 63, 199: 0,
                 210: 2, 212: 1, 213: 12, 215: 4, 218: 1, 222: 5, 223: 21, 225: 9, 227: 9, 228: 23, 231: 4, 236: 2,
                 242: 4, 245: 5, 248: 2, 250: 14, 256: 18, 260: 4, 262: 18, 264: 52, 272: 4, 277: 1, 279: 1,
                 282: 62, 283: 67, 285: 52, 287: 2, 289: 1, 296: 3, 300: 23, 303: 4, 308: 8, 310: 2, 311: 4, 314: 5,
                 318: 18, 319: 35, 323: 4, 325: 4, 327: 4, 330: 9, 331: 5, 348: 43, 351: 0, 356: 4, 357: 4, 358: 0,
                 359: 1, 362: 2, 363: 4, 368: 0, 373: 8, 377: 52, 381: 52, 384: 34, 386: 4, 390: 12, 391: 2, 395: 4,
                 401: 4, 407: 13, 409: 5, 411: 4, 412: 10, 414: 22, 415: 4, 417: 4, 422: 1, 424: 17, 426: 17,
                 434: 4, 436: 1, 437: 3, 439: 1, 444: 0, 446: 23, 447: 2, 454: 5, 479: 8, 483: 2, 491: 1, 495: 16,
                 497: 4, 503: 4, 504: 5, 507: 18, 509: 12, 511: 9, 513: 4, 516: 0, 517: 1, 519: 9, 524: 9, 526: 2,
                 531: 1, 533: 0, 534: 14, 536: 9, 542: 35, 544: 35, 547: 14, 549: 5, 551: 4, 553: 4, 555: 4,
                 557: 4, 559: 4, 561: 4}
        self.assertEqual(set(sizes), set(fam.FIXED), "every fixed body has its size")
        for msg_id, size in sizes.items():
            with self.subTest(msg_id=msg_id):
                self.assertEqual(len(fam.write(msg_id)), size)

    def test_bodies(self):
        cases = [
            (fam.write(24, a=150, name="Bo", c=12, b=7, d=3), "96000000" + BO + "0c00 07000000" + z(17) + "0300"),
            (fam.write(25, sub=6, value=1, name="Bo"), "06 01000000" + BO),
            (fam.write(190, sub=3, name1="Bo", name2="Hero"), "03" + z(8) + BO + HERO),
            (fam.write(78, a=1, name1="Bo", b=2, name2="Hero"), "01000000" + BO + "02000000" + HERO),
            (fam.write(68, sub=6, name2="Ann", name="Bo", value=-5), "06" + z(28) + ANN + BO + "fbffffff"),
            (fam.write(391, text="hi", sender="Bo"), "02 6869 02 426f"),
            (fam.write(437, kind=7, sender="Bo", text="hi"), "07 02 426f 02 6869"),
            (fam.write(542, code=14, name1="Hero", name2="Bo"), "0e" + HERO + BO),
            (fam.write(133, code=1, value=-1, before=2, after=3), "01 ffffffff 0200 0300"),
            (fam.write(509, code=0, value=-2), "00000000 feffffffffffffff"),
            (fam.write(300, name="Bo", t=2), BO + "02000000 0000"),
            (fam.write(483, code=19, name="Bo"), "13 02 426f"),
            (fam.write(194, name="Bo"), z(8) + "426f 00"),
            (fam.write(409, mode=-1, minutes=700), "ff bc020000"),
        ]
        for got, want in cases:
            with self.subTest(want=want):
                self.assertEqual(got, h(want))
        self.assertRaises(ValueError, fam.write, 25, nmae="Bo")


class FamilyTablesTest(unittest.TestCase):
    def test_every_writer_has_its_name_and_function(self):
        self.assertEqual(set(fam.WRITERS), set(fam.WRITER_NAMES))
        for msg_id, fn in fam.WRITERS.items():
            with self.subTest(msg_id=msg_id):
                self.assertTrue(callable(getattr(fam, fn, None)), fn)
                self.assertNotIn(msg_id, fam.FIXED, "one table per id")
        # The paired and kind timers are among them.
        self.assertLessEqual({229, 241}, set(fam.WRITERS))


class VariableBodiesTest(unittest.TestCase):
    def test_chat_and_instant_messages(self):
        cases = [
            # A game master's line: sender byte 0x85, five characters.
            (fam.chat_lines(205, [{"sender": "Admin", "text": "hi", "gm": True}]), "0100 0000 85 41646d696e 02 6869"),
            (fam.chat_lines(44, [{"sender": "Bo", "target": "Hero", "text": "yo"}, {"sender": "Ann", "text": ""}]),
             "0200 0000 02 426f 04 4865726f 02 796f 03 416e6e 00 00"),
            (fam.chat_lines(31, []), "0000 0000"),
            (fam.chat_link_lines(452, 1, "Bo", "hi", "0102", target="Ann"), "01 03 416e6e 02 426f 02 6869 0200 0102"),
            (fam.chat_link_lines(449, 0, "Bo", "hi"), "00 02 426f 02 6869 0000"),
            (fam.chat_item_line(1, "x", "11" * 28, "22" * 23), "01 01 78" + "11" * 28 + "22" * 23),
            (fam.user_lookup(True, "Bo", "Ann", 5), "01" + BO + ANN + "05000000"),
            (fam.user_lookup(False, "Bo"), "00" + BO),
            (fam.chat_ban_list(0, "Hero", ["Bo", "Ann"]), "00" + HERO + "02" + BO + ANN),
            (fam.imsg_list(1, [{"id": 9, "name": "Bo", "date": [2026, 1, 2], "title": "T", "read": 1}]),
             "00 01 01 09000000 02 426f ea07 0100 0200" + z(10) + "01 54 01 00"),
            (fam.imsg_list(0, [{"id": 9}], more=1), "01 00"),
            (fam.imsg_body(0, None), "00 00"),
            # A 513-byte text, the longest the reader's record holds.
            (fam.imsg_body(1, {"id": 5, "name": "Bo", "title": "T", "text": "x" * 513}, more=1),
             "01 01 05000000 02 426f" + z(16) + "01 54 0102" + "78" * 513 + "01"),
        ]
        for got, want in cases:
            with self.subTest(want=want[:40]):
                self.assertEqual(got, h(want))
        self.assertRaises(ValueError, fam.chat_lines, 200, [])
        self.assertRaises(ValueError, fam.chat_lines, 205, [{"sender": "A" * 128}])

    def test_party_friends_requests(self):
        record = ("02" + HERO + HERO + BO + z(17 * 6) + z(6) + "0500 01")
        cases = [
            (fam.party_record(["Hero", "Bo"], value=5, mode=1), record),
            (fam.party_info_named(["Hero", "Bo"], "Bo", value=5, mode=1), record + BO),
            (fam.party_record([]), "00" + z(17) + z(17 * 8) + z(6) + "0000 00"),
            (fam.friend_list([{"name": "Bo", "class": 1, "level": 300, "rank": 2, "zone": 4}]),
             "01" + BO + "01 2c01 02 0400"),
            (fam.player_request(20, "gift", sub=0, value=3), z(21) + "14 00 03000000" + z(42) + "0400 67696674"),
        ]
        for got, want in cases:
            with self.subTest(want=want[:40]):
                self.assertEqual(got, h(want))
        self.assertEqual(len(fam.party_record(["Hero"])), 163)
        # The class bytes at +154 for the party window's icons.
        self.assertEqual(fam.party_record(["Hero", "Bo"], mode=1, classes=[3, 1]),
                         h("02" + HERO + HERO + BO + z(17 * 6) + "03 01" + z(6) + "01"))

    def test_guild_board_alliance_siege(self):
        guild = {"name": "Oak", "a": 1, "b": 2, "c": 3, "d": 4, "e": 5, "f": 6, "g": 7, "h": 8, "i": 9}
        member = {"rank": 1, "value": 10, "name": "Bo", "value2": 2, "value3": 3}
        row = {"id": 7, "writer": "Bo", "date": [2026, 12, 27, 10], "title": "Hi"}
        row_hex = "01 07000000 02 426f ea07 0c00 1b00 0a00" + z(8) + "02 4869"
        cases = [
            # One member and one board row.
            (fam.guild_info(0, guild, [member], [row]),
             "00" + name("Oak") + "01 02" + z(8) + "03 04000000 05000000 06000000 07 08000000 09" +
             "01 01 0a00 02 426f 02 0300" + "00" + row_hex + "00"),
            (fam.guild_info(3), "03"),
            (fam.board_list([]), "00"),
            (fam.board_register_answer(1, [row]), "01" + row_hex + "00"),
            (fam.board_register_answer(0, [row]), "00"),
            # Code 1, then the row's fields (the same bytes as a list row's after its
            # marker) and the text.
            (fam.board_message(1, dict(row, text="body")), row_hex + "0400 626f6479"),
            (fam.board_message(0), "00"),
            (fam.siege_info("Bo", "Ann", ["Hero"]), z(16) + BO + ANN + "01 04 4865726f 00"),
            (fam.alliance_info(0, "Ally", "Bo", "Oak", [("Oak", "Bo")]),
             "00" + name("Ally") + BO + name("Oak") + "01" + name("Oak") + BO),
            (fam.alliance_info(2), "02"),
        ]
        for got, want in cases:
            with self.subTest(want=want[:40]):
                self.assertEqual(got, h(want))

    def test_trade_offer(self):
        worn = z(5) + z(3) + z(3) + "%s" + z(2) + "%s" + z(2) + z(3) + z(2) + z(3) + z(2)
        blocks = z(529 + 253 + 46 + 22)
        grid = z(5 * 7) + z(736 + 64) + z(8) + "00"
        hand = z(8 + 22) + "00000000"
        # A level of 450 in table D goes whole; a second set follows with a
        # value in table E; the result 3 reads no names.
        offer = {"main_bag": "aa", "second_bag": "bb", "attack": {"2": 450}}
        second = {"defence": {"0": 250}}
        second_worn = z(5) + z(3) + "%s" + z(2) + "%s" + z(2) + z(3) + z(2) + z(3) + z(2)
        want = ("03 00 aa bb" + worn % ("20 00 00 c201", "000000") + blocks + "01" +
                second_worn % ("000000", "80 00 00 fa00") + blocks + grid + hand)
        self.assertEqual(fam.trade(3, 0, offer, second), h(want))
        # The partner's side: the grid alone, with money and the mark.
        partner = {"grid_items": {"31": "0102030405060708"}, "grid_counts": {"0": -1}, "money": 5, "mark": 1}
        want = ("00 01" + "0000000100 0102030405060708" + "8000000000 ffffffff" + z(5 * 5) + z(800) +
                "0500000000000000 01")
        self.assertEqual(fam.trade(0, 1, partner), h(want))
        # A trade that opens: result 0, no second set, the two names.
        body = fam.trade(0, 0, {"second_bag": ""}, names=("Hero", "Bo"))
        self.assertTrue(body.endswith(h("04 4865726f 02 426f")))
        self.assertEqual(fam.trade(0, 3), h("00 03"))
        # Without bags given, both go empty in their forms: the short one is
        # 7 bitsets of 4 bytes, 24 option records and 24 wears.
        self.assertEqual(fam.trade(0, 0, {"main_bag": ""})[2:2 + 628], bytes(628))
        self.assertRaises(ValueError, fam.trade, 0, 1, {"grid_grades": {"32": 1}})

    def test_market_and_shop(self):
        row = {"id": 258, "item": 45000, "price": 1000, "count": 3, "sold": 1, "registered": [2026, 12, 27],
               "seller": "Bo"}
        record = bytearray(106)
        record[0:8] = (258).to_bytes(8, "little")
        record[8:12] = (45000).to_bytes(4, "little")
        record[75:83] = (1000).to_bytes(8, "little")
        record[83:87] = (3).to_bytes(4, "little")
        record[87:93] = h("ea07 0c00 1b00")
        record[103:105] = (1).to_bytes(2, "little")
        rec = bytes(record).hex()
        cases = [
            (fam.market_record(row), rec),
            (fam.consignment_list([row]), "01" + rec + "00"),
            (fam.consignment_list([]), "00"),
            (fam.consignment_list_named("Hero", 0, [row], value=2), "0200" + HERO + "00 01" + rec + "00"),
            (fam.consignment_search(3, [row]), "03 01" + rec + BO + "00"),
            (fam.pshop_item_list([1, 2]), "02 01000000 02000000"),
            (fam.cash_trade(1, 9), "01"),
            (fam.cash_trade(0, 9), "00 09000000"),
        ]
        for got, want in cases:
            with self.subTest(want=want[:40]):
                self.assertEqual(got, h(want))

    def test_results_and_events(self):
        ann16 = "416e6e" + z(13)
        cases = [
            (fam.result_302(4, 241), "04000000 f1000000"),
            (fam.result_302(3, 241), "03000000"),
            (fam.result_240(6, 61), "06000000 3d000000"),
            (fam.result_252(4, 156), "04000000 9c000000"),
            (fam.result_252(5, 156), "05000000"),
            (fam.versus_result(0, "A", "B", "C"), "00 0141 0142 0143"),
            (fam.versus_result(1, "A"), "01"),
            (fam.item_notice(0, 48332, 3), "00 ccbc0000 03000000"),
            (fam.item_notice(3), "03"),
            (fam.ranking([{"name": "Bo", "value": 1}])[:21], BO + "01000000"),
            (fam.ranking([], extra=(1, 2, 3, 4))[-14:], "0100 02000000 03000000 04000000"),
            (fam.nation_ranking([{"name": "Bo", "value": 1}], nation=3), BO + "01000000" + (z(17) + z(4)) * 2),
            (fam.nation_ranking([{"name": "Bo", "value": 1}], nation=4), "01000000" + z(8)),
            (fam.nation_ranking([], nation=5), ""),
            (fam.state_258(1, 90, -2), "01 00 5a000000 fe"),
            (fam.state_258(2), "02 00"),
            # A first count of 6: its list is not sent, the next four bytes are the second count.
            (fam.arena_rank([], [{"name": "Ann", "value": 9}], count1=6), "06000000 01000000" + ann16 + "09000000"),
            (fam.arena_rank([{"name": "Ann", "value": 2}], []), "01000000" + ann16 + "02000000 00000000"),
            (fam.blackhole_list(1, [{"name": "Ann", "value": 4}]), "01000000 01 04000000" + name("Ann") + "00"),
            (fam.blackhole_list(1), "01000000 00"),
            (fam.blackhole_list(0), "00000000"),
            (fam.level_rank(0, [{"name": "Ann", "class": 2, "level": 99}]), "00 01" + ann16 + "02 6300"),
            (fam.level_rank(1, [{"name": "Ann", "class": 2, "money": 7}]), "01 01" + ann16 + "02 0700000000000000"),
            (fam.battle_state(1, 5, 9, -1, 1, 2, 3), "01 05 09000000 ff 01 02 03"),
            (fam.battle_state(0, 5), "00 05"),
            (fam.hall_of_fame([{"name": "Ann", "value": 3}]), "01000000" + ann16 + "0300"),
            (fam.hall_of_fame([], count=0), "00000000"),
            (fam.hall_of_fame([{"name": "Ann"}], count=51), "33000000"),
            (fam.timed_event(1, 1, 300, 2), "01 01 2c010000 02"),
            (fam.timed_event(2, 0), "02 00"),
            (fam.event_timer(0, 6), "00 06"),
            (fam.event_timer(1, 3, 0x12345678, 10), "01 03 78563412 0a"),
            (fam.event_timer(2, 4), "02 04"),
            # The server events of 107 by their name: the start and end two
            # bytes, the update seven.
            (fam.named("MSG_SERVER_EVENT", {"sub": 0, "kind": 7})[1], "00 07"),
            (fam.named(107, {"sub": 1, "kind": 2, "time": 70000, "count": 254})[1], "01 02 70110100 fe"),
            (fam.map_mark_groups([(1, 300, 4096)]), "0100 01 2c01 0010"),
            (fam.map_mark_pairs([(3, 4), (5, 6)]), "0200 0304 0506"),
        ]
        for got, want in cases:
            with self.subTest(want=want[:40]):
                self.assertEqual(got, h(want))

    def test_server_notice_shapes(self):
        """One sub-type of each field shape."""
        n = fam.server_notice
        cases = [
            (n(0, name="Bo"), "00000000" + BO),
            (n(1, item=45000, count=2), "01000000 c8af0000 02000000"),
            (n(2), "02000000"),
            (n(4, quest=7), "04000000 07000000"),
            (n(5, item=45000), "05000000 c8af0000"),
            (n(7, a=1, b=2), "07000000 01000000 02000000"),
            (n(10, item=1, values="05" + z(19)), "0a000000 01000000 000000 05" + z(19)),
            (n(11, items="01" + z(47), counts="02" + z(47)), "0b000000 01" + z(47) + "02" + z(47)),
            (n(13, n=5), "0d000000 05000000"),
            (n(15, item=1, values="07" * 23), "0f000000 01000000" + "07" * 23),
            (n(16, v=-1), "10000000 ffffffffffffffff"),
            (n(42, v=2 ** 40), "2a000000 0000000000010000"),
            (n(43, name="Bo", item=1, values=None), "2b000000 426f" + z(14) + "01000000" + z(23)),
            (n(46, item=300, count=2), "2e000000 2c01 0200"),
            (n(50, item=1, state=2), "32000000 01000000 02"),
            (n(57, name="Bo"), "39000000 426f" + z(14)),
            (n(64, items=z(24), counts=z(24)), "40000000" + z(48)),
            (n(66, kind=0, item=48000, count=500), "42000000 00 80bb0000 f4010000"),
            (n(66, kind=1), "42000000 01"),
            (n(69, state=1, guild="Oak", alliance="Ally", rate1=1, rate2=2, rate3=3, flag=1),
             "45000000 01000000" + name("Oak") + name("Ally") + "01 02 03 01"),
            (n(74, total=10, amount=3), "4a000000 0a00000000000000 0300000000000000"),
            (n(91, title="Shop"), "5b000000 53686f70" + z(37)),
            (n(118, a=1, c=2), "76000000 01 02000000"),
            (n(120, flag=1), "78000000 01"),
            (n(123, pairs=[(45000, 1)]), "7b000000 c8af0000 01000000 00000000"),
            (n(125), "7d000000"),
        ]
        for got, want in cases:
            with self.subTest(want=want[:16]):
                self.assertEqual(got, h(want))
        self.assertRaises(ValueError, n, 120, flag=1, item=2)
        self.assertRaises(ValueError, n, 123, pairs=[(1, 1)] * 101)

    def test_named_messages(self):
        cases = [
            ("MSG_PARTY_NOTICE", {"sub": 2, "name": "Bo"}, 25, "02 00000000" + BO),
            (205, {"lines": [{"sender": "Bo", "text": "hi"}]}, 205, "0100 0000 02 426f 02 6869"),
            ("MSG_ANS_SERVER_NOTICE", {"sub": 13, "n": 5}, 86, "0d000000 05000000"),
            ("MSG_ANS_DELETE_GUILD_BOARD_MSG", {"rows": []}, 182, "00"),
            ("MSG_ANS_CASTLE_INFO", {"code": 0, "pairs": [["Oak", "Bo"]]}, 379,
             "00" + z(17 * 3) + "01" + name("Oak") + BO),
        ]
        for key, values, msg_id, want in cases:
            with self.subTest(key=key):
                self.assertEqual(fam.named(key, values), (msg_id, h(want)))
        # The paired and kind timers by name and by id.
        self.assertEqual(fam.named("MSG_ANS_ITEM_EXCHANGE", {"sub": 1, "kind": 5, "time": 300, "count": 2}),
                         (229, h("01 05 2c010000 02")))
        self.assertEqual(fam.named(241, {"sub": 0, "kind": 2}), (241, h("00 02")))
        self.assertEqual(fam.message_name(241), "MSG_ITEM_RESULT_241")
        self.assertRaises(KeyError, fam.named, "MSG_NO_SUCH", {})
        self.assertRaises(KeyError, fam.named, 9999, {})
        self.assertEqual(fam.message_name(36), "MSG_P2P_TRADE")
        self.assertEqual(fam.named("MSG_MAP_MARK_PAIRS", {"marks": [[1, 2]]}), (522, h("0100 0102")))


class SocialRequestReadersTest(unittest.TestCase):
    def test_readers(self):
        cases = [
            (204, "00 03 686900", {"chat_type": 0, "text": "hi"}),
            (204, "01 03 426f00 03 796f00", {"chat_type": 1, "target": "Bo", "text": "yo"}),
            (204, "0c 03 426f00 01 00", {"chat_type": 12, "target": "Bo", "text": ""}),
            (204, "05 04 4f616b00 03 426f00 03 686900",
             {"chat_type": 5, "first_name": "Oak", "second_name": "Bo", "text": "hi"}),
            (449, "02 03 686900 01 01020304", {"chat_type": 2, "text": "hi", "links": "01020304"}),
            (24, z(4) + HERO + "0700" + z(4) + BO + "0000",
             {"reserved_a": 0, "own_name": "Hero", "level": 7, "reserved_b": 0, "name": "Bo", "reserved_c": 0}),
            (25, "01 96000000" + BO, {"answer": 1, "value": 150, "name": "Bo"}),
            (34, "00 01000000" + BO, {"answer": 0, "value": 1, "name": "Bo"}),
            (79, "01 00000000" + BO, {"answer": 1, "value": 0, "name": "Bo"}),
            (33, z(8) + HERO + BO, {"reserved_a": 0, "reserved_b": 0, "own_name": "Hero", "name": "Bo"}),
            (78, z(4) + HERO + z(4) + BO, {"reserved_a": 0, "own_name": "Hero", "reserved_b": 0, "name": "Bo"}),
            (175, "05 4865726f00 04 4f616b00 03 486900 0300 796f00",
             {"own_name": "Hero", "guild": "Oak", "title": "Hi", "text": "yo"}),
            (187, "05 4865726f00 04 4f616b00 03 486900 0300 796f00 07000000",
             {"own_name": "Hero", "guild": "Oak", "title": "Hi", "text": "yo", "message_id": 7}),
            (179, "05 4865726f00 04 4f616b00 07000000", {"own_name": "Hero", "guild": "Oak", "message_id": 7}),
            (181, "05 4865726f00 04 4f616b00 08000000", {"own_name": "Hero", "guild": "Oak", "message_id": 8}),
            (195, z(11) + HERO + name("Oak") + name("Elm") + "01 5a000000 00000000 00000000",
             {"reserved": z(11), "own_name": "Hero", "guild": "Oak", "target": "Elm", "option": 1, "minutes": 90,
              "reserved_b": 0, "reserved_c": 0}),
            (372, HERO + name("Oak"), {"own_name": "Hero", "guild": "Oak"}),
            (455, "01", {"kind": 1}),
            (403, HERO + "ffffffffffffff7f 03", {"name": "Hero", "cursor": 0x7FFFFFFFFFFFFFFF, "category": 3}),
            (482, "04 4865726f 02 426f 01 54 0200 6869",
             {"own_name": "Hero", "receiver": "Bo", "title": "T", "text": "hi"}),
            (484, HERO + "01", {"name": "Hero", "kind": 1}),
            (486, "05 4865726f00 09000000 01", {"own_name": "Hero", "message_id": 9, "tab": 1}),
            (486, "05 4865726f00 09000000", {"own_name": "Hero", "message_id": 9}),
            (488, "05 4865726f00 09000000 00", {"own_name": "Hero", "message_id": 9, "tab": 0}),
            (541, HERO + BO, {"own_name": "Hero", "name": "Bo"}),
            (543, HERO + BO, {"own_name": "Hero", "name": "Bo"}),
            (89, "53686f70" + z(37) + "ab" * 870, {"title": "Shop", "items": "ab" * 870}),
            (93, "96000000" + BO, {"owner_id": 150, "owner": "Bo"}),
            (99, "02 0500", {"row": 2, "count": 5}),
            (520, "00000000", {"value": 0}),
            (421, "53686f70" + z(37), {"title": "Shop"}),
            (83, name("Oak") + "02000000 4142", {"guild": "Oak", "size": 2, "file_md5": "b86fc6b051f63d73de262d4c34e3a0a9"}),
        ]
        covered = set()
        for msg_id, body, want in cases:
            with self.subTest(msg_id=msg_id, body=body[:30]):
                self.assertEqual(msg.read_request(msg_id, h(body)), want)
                covered.add(msg_id)
        # The layouts shared by many requests, each against its bytes.
        shared = {
            tuple(ids.REST): ("0102", {"body": "0102"}),
            (): ("", {}),
            tuple(ids.TWO_NAMES): (z(8) + HERO + BO, {"reserved": z(8), "own_name": "Hero", "name": "Bo"}),
            tuple(ids.GUILD_REQUEST): ("01000000" + HERO + z(17) + name("Oak"),
                                       {"value": 1, "name1": "Hero", "name2": "", "name3": "Oak"}),
            (("name", ids.NAME),): (BO, {"name": "Bo"}),
        }
        for msg_id, (_, layout) in ids.SOCIAL_REQUESTS.items():
            if msg_id in covered or layout is None or tuple(layout) not in shared:
                continue
            body, want = shared[tuple(layout)]
            with self.subTest(msg_id=msg_id):
                self.assertEqual(msg.read_request(msg_id, h(body)), want)
                covered.add(msg_id)
        self.assertEqual(covered, set(ids.SOCIAL_REQUESTS), "every request has a case")

    def test_bodies_that_do_not_fit(self):
        cases = [
            (24, z(45)),                          # 46 bytes in the table
            (204, "01 03 686900"),               # a whisper without its target
            (204, "00 03 686900 00"),            # a byte after the text
            (449, "00 03 686900 04" + "00" * 16),  # four links
            (449, "00 03 686900"),               # no link count
            (486, "05 4865726f00 09000000 0100"),
            (403, HERO + "ffffffffffffff7f"),    # no category
            (541, HERO + BO + "00"),
            (175, "05 4865726f00 04 4f616b00 03 486900 0300 796f"),  # the body's zero byte is missing
            (83, name("Oak") + "03000000 4142"),
        ]
        for msg_id, body in cases:
            with self.subTest(msg_id=msg_id, body=body[:30]):
                self.assertRaises(msg.ParseError, msg.read_request, msg_id, h(body))


if __name__ == "__main__":
    unittest.main()
