"""The grade windows in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768, with
one client start.

The crafting master (11005) stands beside the player; its "Other crafts"
line, then "Grades", open the grade page (six lines, each a window's NPC
action: 41, 42, 54, 30, 12 and 77).

- Raising (action 41): the make-500 window's body at W - 696 with the
  dialog hidden; right clicks put the grade stone (49135, bag cell 0) into
  the main slot and the grade-400 blade (46040, bag cell 1) into input slot
  0; the change button sends 160 byte for byte (the two slots' ids, cells
  and sources, material 0, target grade 0: one step), and the server's
  answer 161 (code 0) shows its box.
- The fast button opens the grade chooser (its picture over the screen);
  a first Escape closes the chooser and leaves the window, a second closes
  the window.
- The other lines open their windows with the dialog hidden: lowering
  (42, W - 696), hero tears (54, W - 611), make-400 (30, W - 696), the card
  exchange (12, W - 696).
- The swimwear exchange (77, W - 816): right clicks add the three swimwear
  items of the bag (cells 2 to 4) to its slots, and Enter sends 57 byte for
  byte; the server's answer (code 0 naming an item) shows its box."""

import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crafting_npc_test as crafting  # noqa: E402
import inventory_window_test as inventory  # noqa: E402
import npc_dialog_test as dialog  # noqa: E402
import server_notice_test as notice  # noqa: E402

base = crafting.base
W, H = base.W, base.H

MAIN, GRADE_ITEM = 49135, 46040            # tools/sampledata/sample_grade_windows.h
MAIN_ICON, GRADE_ICON = (0xE0, 0x60, 0x20), (0x20, 0xA0, 0xE0)
CHOOSER = (0x50, 0x60, 0x30)
MAIN_CELL, GRADE_CELL = 0, 1
MSG_MAKE500 = 160
SWIMWEAR, SWIM_CELLS = [40238, 40240, 40546], [2, 3, 4]  # tools/sampledata/sample_grade_windows.h
SWIM_ICON = (0xF0, 0xE0, 0x40)
MSG_EVENT_EXCHANGE = 57
SWIM_X = W - 816
SWIM_SLOTS = [(SWIM_X + 20, 16, SWIM_X + 96, 92), (SWIM_X + 121, 16, SWIM_X + 197, 92),
              (SWIM_X + 221, 16, SWIM_X + 297, 92)]
SWIM_CANCEL = (SWIM_X + 180 + 32, 99 + 10)

SCRIPT = crafting.copy.deepcopy(crafting.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"money": 500000000,
                              "main_bag": [{"def": MAIN, "cell": MAIN_CELL}, {"def": GRADE_ITEM, "cell": GRADE_CELL}]
                              + [{"def": d, "cell": c} for d, c in zip(SWIMWEAR, SWIM_CELLS)]}
# The swimwear exchange's answer names the grade-500 blade (text 159 after
# its name).
SCRIPT[0].setdefault("social", {})["exchange_answers"] = [{"code": 0, "value": 46041}]

LINE_OTHER, OTHER_LINES, LINE_GRADES = 4, 6, 4
GRADE_LINES = 6
MAKE_X = W - 696
BAG_X, BAG_Y = crafting.BAG_X, crafting.BAG_Y
CHANGE, FAST, CANCEL = (MAKE_X + 101 + 32, 51 + 10), (MAKE_X + 101 + 32, 80 + 10), (MAKE_X + 101 + 32, 109 + 10)
MAIN_SLOT = (MAKE_X + 140, 21, MAKE_X + 166, 46)
INPUT_SLOT = (MAKE_X + 18, 21, MAKE_X + 95, 98)

# (window, page line, shown, its cancel or close button's centre)
OPENED = [
    ("47 lowering", 1, crafting.body_at(W - 696), CANCEL),
    ("57 hero tears", 2, crafting.body_at(W - 611), (W - 611 + 15 + 32, 121 + 10)),
    ("38 make-400", 3, crafting.body_at(W - 696), (W - 696 + 101 + 32, 79 + 10)),
    ("22 card exchange", 4, crafting.body_at(W - 696), (W - 696 + 104 + 32, 50 + 10)),
]


def colour_in(s, rect, colour):
    return len(s.pixels(rect, lambda c: all(abs(a - b) <= 6 for a, b in zip(c, colour)))) > 20


def chooser_shown(s):
    return len(s.pixels((W // 2 - 150, H // 2 - 100, W // 2 + 150, H // 2 + 100),
                        lambda c: all(abs(a - b) <= 6 for a, b in zip(c, CHOOSER)))) > 5000


class GradeWindowsRoadTest(crafting.CraftingNpcTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_grade_windows_road"
    test_the_master_splits_cards_one_and_by_count = None

    def grade_line(self, index):
        """Opens the master's grade page and gives the point of its line."""
        point = self.master_line(LINE_GRADES, LINE_OTHER, OTHER_LINES)
        shot = self.click_until("grade_page", point, lambda s: dialog.page(s, 1, GRADE_LINES))
        return dialog.bands(shot, dialog.is_menu)[index][2]

    def raise_step(self):
        shown = crafting.body_at(MAKE_X)
        self.click_until("make500", self.grade_line(0), lambda s: shown(s) and not dialog.dialog_shown(s))
        self.right_click_until("main_placed", inventory.cell(BAG_X, BAG_Y, MAIN_CELL, 0),
                               lambda s: colour_in(s, MAIN_SLOT, MAIN_ICON))
        self.right_click_until("grade_placed", inventory.cell(BAG_X, BAG_Y, GRADE_CELL, 0),
                               lambda s: colour_in(s, INPUT_SLOT, GRADE_ICON))
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_MAKE500], [], "placing sends nothing")
        self.click_at(*CHANGE)
        self.park()
        request = self.wait_packet(MSG_MAKE500)
        self.assertEqual(request["body"], struct.pack("<8i", MAIN, MAIN_CELL, 0, GRADE_ITEM, GRADE_CELL, 0, 0, 0).hex())
        self.wait_screen("make500_answer", lambda s: notice.box_shown(s) and not colour_in(s, INPUT_SLOT, GRADE_ICON))
        self.click_until("answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        return shown

    def chooser_step(self, shown):
        self.right_click_until("main_again", inventory.cell(BAG_X, BAG_Y, MAIN_CELL, 0),
                               lambda s: colour_in(s, MAIN_SLOT, MAIN_ICON))
        self.right_click_until("grade_again", inventory.cell(BAG_X, BAG_Y, GRADE_CELL, 0),
                               lambda s: colour_in(s, INPUT_SLOT, GRADE_ICON))
        self.click_until("chooser", FAST, chooser_shown)
        self.key("Escape")
        shot = self.wait_screen("chooser_closed", lambda s: not chooser_shown(s))
        self.assertTrue(shown(shot), "the first Escape leaves the window")
        self.key("Escape")
        self.wait_screen("make500_closed", lambda s: not shown(s))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_MAKE500]), 1)

    def opening_step(self):
        for name, index, shown, cancel in OPENED:
            self.assertFalse(shown(self.screen("before " + name)), name)
            self.click_until(name, self.grade_line(index), lambda s: shown(s) and not dialog.dialog_shown(s))
            self.click_until(name + " closed", cancel, lambda s: not shown(s))

    def swim_step(self):
        """Action 77 opens the swimwear exchange; right clicks add the three
        swimwear items to its slots in turn, and Enter sends 57 byte for
        byte (the ids, cells and sources in slot order, a zero fourth)."""
        shown = crafting.body_at(SWIM_X)
        self.click_until("swim", self.grade_line(5), lambda s: shown(s) and not dialog.dialog_shown(s))
        for i, cell in enumerate(SWIM_CELLS):
            self.right_click_until("swim_%d" % i, inventory.cell(BAG_X, BAG_Y, cell, 0),
                                   lambda s, i=i: colour_in(s, SWIM_SLOTS[i], SWIM_ICON))
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_EVENT_EXCHANGE], [], "placing sends nothing")
        self.key("Return")
        request = self.wait_packet(MSG_EVENT_EXCHANGE)
        words = SWIMWEAR + [0] + SWIM_CELLS + [0] + [0] * 8
        self.assertEqual(request["body"], struct.pack("<16I", *words).hex())
        self.wait_screen("swim_answer", notice.box_shown)
        self.click_until("swim_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("swim_closed", SWIM_CANCEL, lambda s: not shown(s))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_EVENT_EXCHANGE]), 1)

    def test_the_master_raises_a_grade_and_opens_the_grade_windows(self):
        self.enter_zone()
        self.park()
        shown = self.raise_step()
        self.chooser_step(shown)
        self.swim_step()
        self.opening_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
