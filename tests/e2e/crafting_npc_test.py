"""The crafting master in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768, with
one client start for every step.

The master (11005) stands beside the player. A click on it opens its first
page (one text line, six menu lines); its "Cards" and "Smithing" lines
open the topic pages (six lines each), and each line of those hides the
dialog and opens its window docked beside the bag copy (528, 0) and the
class frame (760, 0).

- Card split (action 44): the body (img/inter/repair/repair.tga) at
  (413, 0); a click on the demo character's card stack (2 by 3 cells at bag
  cell 0) picks it and a click on the input slot places it centred; the
  change button sends 192 (the card's id, cell and source, count 1) byte
  for byte, and the scripted answer 133 with code 0 shows text 464 in
  message box 0. Split by count (action 129): the change button opens the
  number box; 3 and OK send 192 with count 3.
- Card trade (action 10): the window's card picture at (413, 0); a right
  click places the optioned blade, the change button sends 53 byte for
  byte, and the answer names the card ("Card" and text 159), the slot
  emptied.
- Card merge (action 11): a right click on the card fills both card slots;
  the merge button sends 55 byte for byte and the answer's box shows. By
  count (action 125): the merge button opens the count box over the
  window; 3 and OK send 55 with count 3.
- Magic-stone merge (action 105): a right click on the stone stack fills
  both stone slots; the merge button sends 494 byte for byte.
- Repair (action 22): the worn sword (used 96 of 100) carries the worn-out
  marker on the window's class page; picked from the page into the slot,
  the repair button sends 105 with its equipment slot and source 1 byte
  for byte, and the slot empties.
- The item, magic-stone and jewel merges (actions 7, 105, 28), the grade
  exchange (32), the card trade with its fee (107) and the card merge by
  count (125) open their windows, which their cancel buttons close.

The card trade's wait box (text 158) is not read here: the test server
answers at once and the answer's box takes its place."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inventory_window_test as inventory  # noqa: E402
import mouse_play_test as mouse  # noqa: E402
import npc_dialog_test as dialog  # noqa: E402
import server_notice_test as notice  # noqa: E402

base = mouse.base
W, H = base.W, base.H

MASTER = 11005                             # tools/sampledata/sample_npc_dialog.h
MASTER_AT = (3950.0, 4150.0)
CARD = 48016                               # tools/sampledata/sample_crafting.h
CARD_W, CARD_H = 50, 75
CARD_ICON = (0x20, 0xD0, 0x60)
CARD_CELL, CARD_COUNT = 0, 8
MSG_SPLIT_CARD = 192
SWORD, SWORD_USED = 46001, 96              # tools/sampledata/sample_inventory.h; of 100
MSG_REPAIR = 105
BLADE, BLADE_CELL, BLADE_OPTIONS = 46020, 3, [0, 0, 0, 7, 3]  # tools/sampledata/sample_crafting.h
BLADE_ICON = (0xB0, 0x40, 0xE0)
MSG_CARD_TRADE = 53
MSG_MERGE_CARD = 55
STONE, STONE_CELL, STONE_COUNT = 49586, 5, 4  # tools/sampledata/sample_crafting.h
STONE_ICON = (0xE0, 0xC0, 0x20)
MSG_MERGE_STONE = 494
MERGE_X = W - 676                          # the card merge window's body
MERGE_BUTTON = (MERGE_X + 83 + 20, 13 + 10)
MERGE_CANCEL = (MERGE_X + 84 + 32, 43 + 10)

SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"] = {"4": {"monsters": [], "player_status": 0x1,
                            "npcs": [{"id": 305, "def": MASTER, "x": MASTER_AT[0], "z": MASTER_AT[1]}]}}
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"money": 500000000,
                              "main_bag": [{"def": CARD, "cell": CARD_CELL, "count": CARD_COUNT},
                                           {"def": BLADE, "cell": BLADE_CELL, "options": BLADE_OPTIONS},
                                           {"def": STONE, "cell": STONE_CELL, "count": STONE_COUNT}],
                              "worn": {"0": SWORD}, "worn_durability": {"0": SWORD_USED}}
# The card split is answered in the make-result mailbox (133), code 0.
SCRIPT[0].setdefault("social", {}).update({"split_card_answer": 133, "split_card_codes": [0],
                                           "card_trade_answers": [{"code": 0, "value": CARD}]})

# The master's pages: the first page's lines, then the cards page's.
MASTER_LINES, CARDS_LINES = 6, 6
LINE_CARDS, LINE_SMITHING = 0, 1
SMITHING_LINES = 6
LINE_REPAIR = 0
LINE_SPLIT, LINE_SPLIT_BY_COUNT = 0, 1

# The docked item windows (the card split window and its kin): the body
# picture of the sample world (256 by 192) at W - 611, the bag copy and the
# class frame where the inventory window has them.
BODY_X, BODY_Y = W - 611, 0
BODY = (0x28, 0x38, 0x48)
BAG_X, BAG_Y = inventory.X, inventory.Y
CLASS_X = inventory.X2
CHANGE_BUTTON = (BODY_X + 15 + 32, BODY_Y + 93 + 10)
CANCEL_BUTTON = (BODY_X + 15 + 32, BODY_Y + 121 + 10)
BUTTON = (0x30, 0x70, 0xB0)
# The split window's input slot (18, 13 .. 96, 90 in the body).
SLOT = (BODY_X + 18, BODY_Y + 13, BODY_X + 96, BODY_Y + 90)
# The number box's OK and cancel buttons (the sample count-box buttons, at
# +131 and +157, +49 of the box picture centred on the screen: 186 by 74
# from (419, 347)).
COUNT_OK, COUNT_CANCEL = (561, 404), (587, 404)


def count_box_shown(s):
    return all(s.is_colour(x - 9, y - 5, inventory.COUNT_BUTTON) for x, y in (COUNT_OK, COUNT_CANCEL))


def split_window_shown(s):
    return (s.is_colour(BODY_X + 200, BODY_Y + 170, BODY) and s.is_colour(BAG_X + 5, BAG_Y + 300, inventory.FRAME)
            and s.is_colour(CLASS_X + 100, 300, inventory.CLASS_FRAME)
            and s.is_colour(CHANGE_BUTTON[0] - 20, CHANGE_BUTTON[1] - 6, BUTTON, 20))


def card_in_slot(s):
    """The card's icon centred in the input slot, the body around it."""
    left = SLOT[0] + (SLOT[2] - SLOT[0] + 1 - CARD_W) // 2
    top = SLOT[1] + (SLOT[3] - SLOT[1] + 1 - CARD_H) // 2
    return (s.is_colour(left, top, CARD_ICON) and s.is_colour(left + CARD_W - 1, top + CARD_H - 1, CARD_ICON)
            and s.is_colour(left - 1, top + 30, BODY) and s.is_colour(left + CARD_W, top + 30, BODY))


# The worn sword on the class page: its icon (25 by 75) centred in the
# weapon box, the worn-out marker (tools/sampledata/sample_crafting.h) at the
# box's top left, as used 96 of 100 asks.
SWORD_W, SWORD_H = 25, 75
SWORD_PAGE = (inventory.WEAPON_SLOT[0] + 12, inventory.WEAPON_SLOT[1] + 1)
WORN_OUT = (0x10, 0xE0, 0xF0)
WORN_OUT_MARK = (inventory.WEAPON_SLOT[0] + 5, inventory.WEAPON_SLOT[1] + 5)


def sword_in_slot(s):
    left = SLOT[0] + (SLOT[2] - SLOT[0] + 1 - SWORD_W) // 2
    top = SLOT[1] + (SLOT[3] - SLOT[1] + 1 - SWORD_H) // 2
    # The sample icon has a darker one-pixel frame.
    return (s.is_colour(left + 1, top + 1, inventory.SWORD_ICON)
            and s.is_colour(left + SWORD_W - 2, top + SWORD_H - 2, inventory.SWORD_ICON)
            and not s.is_colour(left, top + 30, BODY) and not s.is_colour(left + SWORD_W - 1, top + 30, BODY)
            and s.is_colour(left - 1, top + 30, BODY) and s.is_colour(left + SWORD_W, top + 30, BODY))


# The other windows of the master's lines, each docked left of the bag copy
# with its body (the sample body pictures, 256 by 192, all of BODY's
# colour) at W - its table's distance; the card trade window's body is its
# own card picture (112 by 150, tools/sampledata/sample_card_windows.cpp)
# at W - 611.
CARD_PICTURE = (0x30, 0x28, 0x3C)


def body_at(x):
    return lambda s: all(s.is_colour(x + dx, 186, BODY) for dx in (4, 100, 200))


def card_picture_shown(s):
    return all(s.is_colour(BODY_X + dx, 140, CARD_PICTURE) for dx in (8, 100))


# (window, topic line, topic lines, page line, shown, its cancel button's centre)
OPENED_WINDOWS = [
    ("17 item merge", LINE_SMITHING, SMITHING_LINES, 1, body_at(W - 726), (W - 726 + 125 + 32, 99 + 10)),
    ("88 magic-stone merge", LINE_SMITHING, SMITHING_LINES, 3, body_at(W - 676), (W - 676 + 84 + 32, 43 + 10)),
    ("37 jewel merge", LINE_SMITHING, SMITHING_LINES, 4, body_at(W - 726), (W - 726 + 126 + 32, 99 + 10)),
    ("40 grade exchange", LINE_SMITHING, SMITHING_LINES, 5, body_at(W - 611), (W - 611 + 15 + 32, 121 + 10)),
    ("20 card trade", LINE_CARDS, CARDS_LINES, 2, card_picture_shown, (W - 611 + 15 + 32, 121 + 10)),
    ("20 card trade with its fee", LINE_CARDS, CARDS_LINES, 3, card_picture_shown, (W - 611 + 15 + 32, 121 + 10)),
    ("21 card merge", LINE_CARDS, CARDS_LINES, 4, body_at(W - 676), (W - 676 + 84 + 32, 43 + 10)),
    ("21 card merge by count", LINE_CARDS, CARDS_LINES, 5, body_at(W - 676), (W - 676 + 84 + 32, 43 + 10)),
]


def blade_in_slot(s):
    left = SLOT[0] + (SLOT[2] - SLOT[0] + 1 - SWORD_W) // 2
    top = SLOT[1] + (SLOT[3] - SLOT[1] + 1 - SWORD_H) // 2
    return (s.is_colour(left, top, BLADE_ICON) and s.is_colour(left + SWORD_W - 1, top + SWORD_H - 1, BLADE_ICON)
            and not s.is_colour(left - 1, top + 30, BLADE_ICON) and not s.is_colour(left + SWORD_W, top + 30, BLADE_ICON))


# The card merge window's two card slots (17, 30 .. 42, 55 and 50, 29 ..
# 76, 55 in its body): the card's icon over each.
MERGE_SLOTS = [(MERGE_X + 29, 42), (MERGE_X + 63, 42)]


# The magic-stone merge window's two stone slots (its card merge layout).
STONE_SLOTS = MERGE_SLOTS


def cards_in_merge_slots(s):
    return all(s.is_colour(x, y, CARD_ICON) for x, y in MERGE_SLOTS)


def box_text_is(shot, number):
    """Message box 0 shows the sample text of the id, as the box's font
    draws it."""
    return shot.shows_text(notice.TEXT_BAND, base.sample_text(number))[0]


class CraftingNpcTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_crafting_npc"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def right_click_until(self, name, point, test, tries=3):
        for attempt in range(tries):
            self.xdotool("mousemove", "--window", self.window, *point)
            self.wait_frames()
            self.xdotool("click", 3)
            self.park()
            try:
                self.wait_screen(name, test, frames=None if attempt == tries - 1 else 100)
                return
            except AssertionError:
                if attempt == tries - 1:
                    raise

    def master_line(self, page_line, topic=LINE_CARDS, lines=CARDS_LINES):
        """Opens the master's page, one of its topic pages, and gives the
        point of the topic page's line."""
        x, y = mouse.pixel_of((MASTER_AT[0], 8.0, MASTER_AT[1]))
        self.assertTrue(0 <= x < W and 0 <= y < H, (x, y))
        shot = self.click_until("master_page", (x, y), lambda s: dialog.page(s, 1, MASTER_LINES))
        line = dialog.bands(shot, dialog.is_menu)[topic][2]
        shot = self.click_until("topic_page", line, lambda s: dialog.page(s, 1, lines))
        return dialog.bands(shot, dialog.is_menu)[page_line][2]

    def place_card(self):
        """Picks the card from the bag copy and places it in the slot."""
        self.click_at(*inventory.cell(BAG_X, BAG_Y, 0, 1))
        self.click_until("card_placed", ((SLOT[0] + SLOT[2]) // 2, (SLOT[1] + SLOT[3]) // 2), card_in_slot)

    def split_body(self, count):
        words = [0, 0, 0, CARD, CARD_CELL, 0, 0, count, 0, 0]
        return struct.pack("<10I", *words).hex()

    def card_merge_step(self):
        """Action 11 opens the card merge window; a right click on the card
        fills both card slots, and the merge button sends 55 byte for byte
        (both slots' card, cell and source, count 1); the answer's box
        shows."""
        line = self.master_line(4, LINE_CARDS, CARDS_LINES)
        merge_shown = body_at(MERGE_X)
        self.click_until("card_merge", line, lambda s: merge_shown(s) and not dialog.dialog_shown(s))
        self.right_click_until("cards_placed", inventory.cell(BAG_X, BAG_Y, 0, 1), cards_in_merge_slots)
        self.click_at(*MERGE_BUTTON)
        self.park()
        request = self.wait_packet(MSG_MERGE_CARD)
        self.assertEqual(request["body"], struct.pack("<9I", CARD, CARD, CARD_CELL, CARD_CELL, 0, 0, 1, 0, 0).hex())
        self.wait_screen("merge_answer", notice.box_shown)
        self.click_until("merge_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("merge_closed", MERGE_CANCEL, lambda s: not merge_shown(s))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_MERGE_CARD]), 1)

    def stone_merge_step(self):
        """Action 105 opens the magic-stone merge window; a right click on
        the stone stack fills both stone slots, and the merge button sends
        494 byte for byte (the stone and its cell twice, count 1)."""
        line = self.master_line(3, LINE_SMITHING, SMITHING_LINES)
        stone_shown = body_at(MERGE_X)
        self.click_until("stone_merge", line, lambda s: stone_shown(s) and not dialog.dialog_shown(s))
        self.right_click_until("stones_placed", inventory.cell(BAG_X, BAG_Y, STONE_CELL, 0),
                               lambda s: all(s.is_colour(x, y, STONE_ICON) for x, y in STONE_SLOTS))
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_MERGE_STONE], [], "placing sends nothing")
        self.click_at(*MERGE_BUTTON)
        self.park()
        request = self.wait_packet(MSG_MERGE_STONE)
        self.assertEqual(request["body"], struct.pack("<9I", STONE, STONE, STONE_CELL, STONE_CELL, 0, 0, 1, 0, 0).hex())
        self.click_until("stone_merge_closed", MERGE_CANCEL, lambda s: not stone_shown(s) and not notice.box_shown(s))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_MERGE_STONE]), 1)

    def count_merge_step(self):
        """Action 125 opens the card merge window in its count mode: the
        merge button opens the count box over the window; 3 and OK send 55
        with count 3 byte for byte."""
        line = self.master_line(5, LINE_CARDS, CARDS_LINES)
        merge_shown = body_at(MERGE_X)
        self.click_until("count_merge", line, lambda s: merge_shown(s) and not dialog.dialog_shown(s))
        self.right_click_until("count_cards_placed", inventory.cell(BAG_X, BAG_Y, 0, 1), cards_in_merge_slots)
        sent = len([p for p in self.packets() if p["id"] == MSG_MERGE_CARD])
        self.click_until("merge_count_box", MERGE_BUTTON, count_box_shown)
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_MERGE_CARD]), sent, "the box first")
        self.type_text("3")
        self.click_at(*COUNT_OK)
        self.park()
        request = self.wait_packet(MSG_MERGE_CARD, count=sent + 1)
        self.assertEqual(request["body"], struct.pack("<9I", CARD, CARD, CARD_CELL, CARD_CELL, 0, 0, 3, 0, 0).hex())
        self.wait_screen("count_merge_answer", lambda s: notice.box_shown(s) and not count_box_shown(s))
        self.click_until("count_merge_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("count_merge_closed", MERGE_CANCEL, lambda s: not merge_shown(s))

    def repair_step(self):
        """Action 22 opens the repair window; the worn sword's marker on its
        page, the sword picked from the page into the slot, the repair
        button's 105 and the emptied slot."""
        line = self.master_line(LINE_REPAIR, LINE_SMITHING, SMITHING_LINES)
        shot = self.click_until("repair_window", line, lambda s: split_window_shown(s) and not dialog.dialog_shown(s))
        self.assertTrue(shot.is_colour(*WORN_OUT_MARK, WORN_OUT), "the worn-out marker on the sword")
        self.assertTrue(shot.is_colour(SWORD_PAGE[0] + 12, SWORD_PAGE[1] + 40, inventory.SWORD_ICON))
        self.assertFalse(sword_in_slot(shot))
        self.click_at(*inventory.centre(inventory.WEAPON_SLOT))
        self.click_until("sword_placed", ((SLOT[0] + SLOT[2]) // 2, (SLOT[1] + SLOT[3]) // 2), sword_in_slot)
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_REPAIR], [], "placing sends nothing")
        self.click_at(*CHANGE_BUTTON)
        self.park()
        request = self.wait_packet(MSG_REPAIR)
        # The second triple: the sword, its equipment slot 0, source 1.
        self.assertEqual(request["body"], struct.pack("<10I", 0, 0, 0, SWORD, 0, 1, 0, 0, 0, 0).hex())
        self.wait_screen("repair_sent", lambda s: not sword_in_slot(s) and split_window_shown(s))
        self.click_until("repair_closed", CANCEL_BUTTON, lambda s: not split_window_shown(s))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_REPAIR]), 1)

    def opening_step(self):
        """Each line opens its window with the dialog hidden, and the
        window's cancel button closes it."""
        for name, topic, lines, page_line, shown, cancel in OPENED_WINDOWS:
            self.assertFalse(shown(self.screen("before " + name)), name)
            line = self.master_line(page_line, topic, lines)
            self.click_until(name, line, lambda s: shown(s) and not dialog.dialog_shown(s))
            self.click_until(name + " closed", cancel, lambda s: not shown(s))

    def card_trade_step(self):
        """Action 10 opens the card trade window; a right click places the
        optioned blade in its slot, the change button sends 53 byte for
        byte, and the server's answer names the card: "Card" before text
        159, the slot emptied."""
        line = self.master_line(2, LINE_CARDS, CARDS_LINES)
        self.click_until("card_trade", line, lambda s: card_picture_shown(s) and not dialog.dialog_shown(s))
        self.right_click_until("blade_placed", inventory.cell(BAG_X, BAG_Y, BLADE_CELL, 1), blade_in_slot)
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_CARD_TRADE], [], "placing sends nothing")
        self.click_at(*CHANGE_BUTTON)
        self.park()
        request = self.wait_packet(MSG_CARD_TRADE)
        # 41 words: the mode (0), then the ten records' ids, cells, sources
        # and extras; the blade is record 0.
        words = [0] * 41
        words[1], words[11] = BLADE, BLADE_CELL
        self.assertEqual(request["body"], struct.pack("<41I", *words).hex())
        shot = self.wait_screen("trade_answer", lambda s: notice.box_shown(s) and not blade_in_slot(s))
        self.assertEqual(shot.shows_text(notice.TEXT_BAND, "Card" + base.sample_text(159)), (True, ""),
                         "the card's name and text 159")
        self.click_until("trade_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("trade_closed", CANCEL_BUTTON, lambda s: not card_picture_shown(s))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_CARD_TRADE]), 1)

    def test_the_master_splits_cards_one_and_by_count(self):
        self.enter_zone()
        self.park()
        self.assertFalse(split_window_shown(self.screen("before")))

        # Action 44: the window, the dialog hidden.
        line = self.master_line(LINE_SPLIT)
        shot = self.click_until("split_window", line, lambda s: split_window_shown(s) and not dialog.dialog_shown(s))
        self.assertTrue(shot.is_colour(BAG_X + 13 + 12 + 26, BAG_Y + 13 + 12 + 26, CARD_ICON), "the card in the bag")
        self.assertFalse(card_in_slot(shot))
        self.place_card()
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_SPLIT_CARD], [], "placing sends nothing")

        # The change button: 192 byte for byte, then the answer's text 464.
        self.click_at(*CHANGE_BUTTON)
        self.park()
        request = self.wait_packet(MSG_SPLIT_CARD)
        self.assertEqual(request["body"], self.split_body(1))
        shot = self.wait_screen("split_answer", notice.box_shown)
        self.assertTrue(box_text_is(shot, 464), "text 464 in the box")
        self.click_until("answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("split_closed", CANCEL_BUTTON, lambda s: not split_window_shown(s))

        # Action 129: the change button asks for the count; 3 and OK.
        line = self.master_line(LINE_SPLIT_BY_COUNT)
        self.click_until("split_by_count", line, lambda s: split_window_shown(s) and not dialog.dialog_shown(s))
        self.place_card()
        self.click_until("count_box", CHANGE_BUTTON, count_box_shown)
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_SPLIT_CARD]), 1, "the box first")
        self.type_text("3")
        self.click_at(*COUNT_OK)
        self.park()
        request = self.wait_packet(MSG_SPLIT_CARD, count=2)
        self.assertEqual(request["body"], self.split_body(3))
        shot = self.wait_screen("split_count_answer", notice.box_shown)
        self.assertTrue(box_text_is(shot, 464), "text 464 in the box")
        self.click_until("count_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("split_closed_again", CANCEL_BUTTON, lambda s: not split_window_shown(s))
        self.card_trade_step()
        self.card_merge_step()
        self.count_merge_step()
        self.stone_merge_step()
        self.repair_step()
        self.opening_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
