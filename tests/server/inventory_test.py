"""The game role's answers to the item requests: each request changes the
character's items and the next tick's update carries the change, its
player block (and appearance entry) written out here by hand from the
format tables: flags A 0x1000 the money (u64), A 0x2 the main bag's cell
record list (u8 count; per entry u8 cell + 1, u16 flags, then for a cell
u16 id, u16 anchor, i32 count under flag 0x2; for the hand, cell byte 0,
u16 id and the hand value's two bytes and its flag byte), B 0x20000000 the
second bag's list; a refusal changes nothing."""

import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from zone_test import HERO, Zone, h  # noqa: E402

SWORD, ARMOUR, GEM = 46001, 46002, 46003      # b1b3, b2b3, b3b3
POTION, PLAIN_SWORD, HEALING = 40950, 40951, 47701  # f69f, f79f, 55ba
SHOP_PASS = 47796
ITEMS = {"answered": True, "money": 123456,
         "main_bag": [{"def": GEM, "cell": 0}, {"def": SWORD, "cell": 10}, {"def": POTION, "cell": 4, "count": 20},
                      {"def": HEALING, "cell": 2, "count": 5}, {"def": SHOP_PASS, "cell": 3}],
         "second_bag": [{"def": GEM, "cell": 9}, {"def": POTION, "cell": 1, "count": 3}],
         "worn": {"3": ARMOUR}}
QUIET = {"4": {"monsters": [], "npcs": [], "wander_ticks": 0}}
TAKE_WORN, PICK, WEAR, PUT, PICK2, PUT2 = 5005, 5007, 5008, 5009, 5064, 5065
BUY, BUY_COUNT, SELL, SELL2, POTION_USE, USE = 7006, 8002, 8006, 8017, 5015, 8005
NO_CELL = 0xFFFFFFFF


def block(a, b, sections):
    """The player block of flags A and B: its length word, the three flag
    words and the sections' bytes."""
    body = struct.pack("<III", a, b, 0) + h(sections)
    return struct.pack("<H", 2 + len(body)) + body


class ItemAnswersTest(unittest.TestCase):
    def zone(self, items=ITEMS, zones=QUIET):
        zone = Zone(zones, character=dict(HERO, inventory=items))
        zone.enter()
        return zone

    def answer(self, zone, *commands):
        for code, p1, p2, p3 in commands:
            zone.command(code=code, param1=p1, param2=p2, param3=p3)
            self.assertEqual(zone.log[-1]["answer"], "taken", zone.log[-1])
        return zone.ticks(1)[0]

    def test_each_answer_against_its_bytes(self):
        cases = [
            # The sword of cell 10 into the hand: cell 10 emptied, the hand
            # holds it with the value 1.
            ("pick", [(PICK, 10, 0, 0)], block(0x2, 0, "02 0b 0000 00 0200 b1b3 01 00 00")),
            # Then into cell 13 (a free column): placed, the hand empty; the
            # update after both carries cell 10 empty too.
            ("pick and put", [(PICK, 10, 0, 0), (PUT, 13, 0, 0)],
             block(0x2, 0, "03 0b 0000 0e 0200 b1b3 0d00 01000000 00 0000")),
            # Onto the gem of cell 0 (the sword's area covers it alone): a swap.
            ("swap", [(PICK, 10, 0, 0), (PUT, 0, 0, 0)],
             block(0x2, 0, "03 01 0200 b1b3 0000 01000000 0b 0000 00 0200 b3b3 01 00 00")),
            # The second bag's gem to its cell 20.
            ("second bag", [(PICK2, 9, 0, 0), (PUT2, 20, 0, 0)],
             block(0x2, 0x20000000, "01 00 0000" "02 0a 0000 15 0200 b3b3 1400 01000000")),
            # A plain sword from NPC 100 at 10: the money 123446, the sword
            # (1 by 2) at cell 1, the first area free.
            ("buy one", [(BUY, PLAIN_SWORD, 100, 0)],
             block(0x1002, 0, "36e2010000000000" "01 02 0200 f79f 0100 01000000")),
            ("buy three", [(BUY_COUNT, POTION, 100, 3)],
             block(0x1002, 0, "22e2010000000000" "01 02 0200 f69f 0100 03000000")),
            # Five potions of cell 4 sold at 5: 123481, 15 left.
            ("sell five", [(SELL, 4, 100, 5)],
             block(0x1002, 0, "59e2010000000000" "01 05 0200 f69f 0400 0f000000")),
            # The second bag's three potions sold whole: its cell 1 emptied.
            ("sell all of the second bag's", [(SELL2, 1, 100, 3)],
             block(0x1000, 0x20000000, "4fe2010000000000" "01 02 0000")),
            # A healing potion drunk (the first stack), and one used from its cell.
            ("potion", [(POTION_USE, HEALING, 0, 0)], block(0x2, 0, "01 03 0200 55ba 0200 04000000")),
            ("use", [(USE, POTION, 4, 0)], block(0x2, 0, "01 05 0200 f69f 0400 13000000")),
            ("use without a cell", [(USE, POTION, NO_CELL, 0)], block(0x2, 0, "01 05 0200 f69f 0400 13000000")),
        ]
        for name, commands, expected in cases:
            with self.subTest(name):
                _, got, records = self.answer(self.zone(), *commands)
                self.assertEqual(got.hex(), expected.hex())
                self.assertEqual(records, [])

    def test_a_character_whose_items_are_not_answered_keeps_them(self):
        items = dict(ITEMS)
        del items["answered"]
        zone = self.zone(items)
        requests = [(PICK, 10, 0, 0), (BUY, PLAIN_SWORD, 100, 0), (SELL, 4, 100, 5), (POTION_USE, HEALING, 0, 0)]
        for code, p1, p2, p3 in requests:
            zone.command(code=code, param1=p1, param2=p2, param3=p3)
            self.assertEqual((zone.log[-1]["code"], zone.log[-1]["answer"]), (code, "unanswered"))
        _, got, records = zone.ticks(1)[0]
        self.assertEqual(got, struct.pack("<H", 2), "an empty player block")
        self.assertEqual(records, [])

    def test_a_use_of_an_item_that_does_not_stack_keeps_it(self):
        zone = self.zone()
        _, got, _ = self.answer(zone, (USE, SHOP_PASS, NO_CELL, 0))
        self.assertEqual(got, struct.pack("<H", 2), "an empty player block")
        self.assertIn("stays", zone.log[-1]["reason"])

    def test_wearing_and_taking_off_send_the_worn_slots(self):
        zone = self.zone()
        # The sword into the hand, then worn in slot 0 (its definition's).
        _, got, records = self.answer(zone, (PICK, 10, 0, 0), (WEAR, 0, 0, 0))
        self.assertEqual(got.hex(), block(0x2, 0, "02 0b 0000 00 0000").hex())
        self.assertEqual(len(records), 1)
        self.assertEqual(records[0]["id"], 100, "the player's record, named by the appearance entry")
        self.assertEqual(records[0]["flags"], 0x20000000, "the u32 server id alone")
        self.assertEqual(records[0]["body"], [0] * 11)
        self.assertEqual(records[0]["equip"], [SWORD, 0, 0, ARMOUR] + [0] * 19)
        # The breastplate taken off into the hand: slot 3 empty.
        _, got, records = self.answer(zone, (TAKE_WORN, 3, 0, 0))
        self.assertEqual(got.hex(), block(0x2, 0, "01 00 0200 b2b3 01 00 00").hex())
        self.assertEqual(records[0]["equip"], [SWORD] + [0] * 22)

    def test_the_entry_bytes_of_the_appearance(self):
        zone = self.zone()
        zone.command(code=PICK, param1=10)
        zone.command(code=WEAR, param1=0)
        body = zone.conn.zone.tick()
        # The last 70 bytes: record 0, eleven empty body slots, then the
        # sword in slot 0 and the breastplate in slot 3 of the 23.
        self.assertEqual(body[-70:].hex(), h("0000" + "0000" * 11 + "b1b3 0000 0000 b2b3" + "0000" * 19).hex())

    def test_refusals_change_nothing(self):
        poor = dict(ITEMS, money=9)
        cases = [
            ("a pick with the hand full", ITEMS, [(PICK, 10, 0, 0), (PICK, 0, 0, 0)]),
            ("a pick of an empty cell", ITEMS, [(PICK, 11, 0, 0)]),
            ("a pick of a non-anchor cell", ITEMS, [(PICK, 18, 0, 0)]),
            ("a put with an empty hand", ITEMS, [(PUT, 30, 0, 0)]),
            # The breastplate (2 by 2) at cell 1 would cover the healing
            # potion of cell 2 and the sword of cell 10.
            ("an area over two items", ITEMS, [(TAKE_WORN, 3, 0, 0), (PUT, 1, 0, 0)]),
            ("the sword past the bag's last row", ITEMS, [(PICK, 10, 0, 0), (PUT, 16 * 8, 0, 0)]),
            ("the sword past the last cell", ITEMS, [(PICK, 10, 0, 0), (PUT, 144, 0, 0)]),
            ("a good the NPC does not sell", ITEMS, [(BUY, SWORD, 100, 0)]),
            ("another NPC", ITEMS, [(BUY, PLAIN_SWORD, 101, 0)]),
            ("money short", poor, [(BUY, PLAIN_SWORD, 100, 0)]),
            ("money short for the count", dict(ITEMS, money=29), [(BUY_COUNT, POTION, 100, 3)]),
            ("a sale of more than the stack", ITEMS, [(SELL, 4, 100, 21)]),
            ("a sale of an empty cell", ITEMS, [(SELL, 5, 100, 1)]),
            ("a wear with an empty hand", ITEMS, [(WEAR, 0, 0, 0)]),
            ("a gem is not worn", ITEMS, [(PICK, 0, 0, 0), (WEAR, 0, 0, 0)]),
            ("an empty slot taken off", ITEMS, [(TAKE_WORN, 0, 0, 0)]),
            ("a potion not carried", ITEMS, [(POTION_USE, 47702, 0, 0)]),
            ("a use of the wrong cell", ITEMS, [(USE, POTION, 0, 0)]),
        ]
        for name, items, commands in cases:
            with self.subTest(name):
                zone = self.zone(items)
                *taken, refused = commands
                if taken:
                    self.answer(zone, *taken)
                zone.command(code=refused[0], param1=refused[1], param2=refused[2], param3=refused[3])
                self.assertEqual(zone.log[-1]["answer"], "refused")
                _, got, records = zone.ticks(1)[0]
                self.assertEqual(got, struct.pack("<H", 2), "an empty player block")
                self.assertEqual(records, [])

    def test_an_items_attack_bonus_reaches_the_client_and_is_kept(self):
        from serverlib import bags, zone as zone_mod
        from serverlib.inventory import Bag
        flags = bags.REC_COUNT | bags.REC_ATTACK_WORD
        self.assertEqual(zone_mod._bag_records([{"def": SWORD, "cell": 8, "attack": 300}]),
                         struct.pack("<BBHHHiH", 1, 9, flags, SWORD, 8, 1, 300))
        self.assertEqual(zone_mod._bag_records([{"def": SWORD, "cell": 8}]),
                         struct.pack("<BBHHHi", 1, 9, bags.REC_COUNT, SWORD, 8, 1), "no bonus, no word")
        bag = Bag(18, [{"def": SWORD, "cell": 8, "attack": 300}], lambda def_id: {})
        bag.put(13, bag.take(8))
        self.assertEqual(bag.records()[-1], {"cell": 13, "defId": SWORD, "anchor": 13, "flags": flags, "count": 1,
                                             "attack": 300})
        self.assertEqual(bag.export(), [{"def": SWORD, "cell": 13, "count": 1, "attack": 300}])

    def test_the_items_are_kept_for_the_next_zone_entry(self):
        zone = self.zone()
        self.answer(zone, (PICK, 10, 0, 0), (PUT, 13, 0, 0), (SELL, 4, 100, 5), (PICK, 0, 0, 0))
        zone.enter()    # leaves the zone and enters it again; the gem still held goes back
        inv = zone.conn.zone.character.inventory
        self.assertEqual(inv["money"], 123481)
        self.assertEqual(sorted((i["cell"], i["def"], i["count"]) for i in inv["main_bag"]),
                         [(0, GEM, 1), (2, HEALING, 5), (3, SHOP_PASS, 1), (4, POTION, 15), (13, SWORD, 1)])
        self.assertEqual(inv["worn"], {"3": ARMOUR})


if __name__ == "__main__":
    unittest.main()
