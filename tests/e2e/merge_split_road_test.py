"""The crafting master's merges by count and splits in the running client,
under a private X display, against the scripted test server in the sample
zone at 1024 by 768, in one client start.

The master (11005) stands beside the player. Its "Other crafts" line opens
the page of rarer work, whose "Rainbows and splits" line opens the page of
these windows' lines (tools/sampledata/sample_npc_dialog.cpp).

- Jup merge by count (action 110, value 1): the window docks its body at
  W - 676 beside the bag copy; the copy draws the Jup stack's icon with the
  stack's count in green at the cell's corner. Two clicks on the stack and
  two on the slots fill both Jup slots; the action button opens the count
  box over the window; 2 and Enter send nothing, OK sends 510 with count 2
  byte for byte (input 1 first, the material word 0), and the box closes.
- Dal split (action 43): the window docks its body at W - 611; the Dal
  stack placed in the input slot, the change button opens the count box;
  2 and OK send 173 byte for byte (the count at offset 28), and the
  scripted answer 133 with code 0 shows text 464 in message box 0.
- The rainbow merge (36) and by count (117), the Jup merge (110, value 0)
  and the magic-stone split (113) open their windows, the dialog hidden,
  which their cancel buttons close."""

import copy
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crafting_npc_test as craft  # noqa: E402

mouse, dialog, inventory, notice = craft.mouse, craft.dialog, craft.inventory, craft.notice
base = mouse.base
W, H = base.W, base.H

JUP, JUP_CELL, JUP_COUNT = 49500, 0, 6     # tools/sampledata/sample_merge_split_windows.h
JUP_ICON = (0x30, 0x70, 0xF0)
DAL, DAL_CELL, DAL_COUNT = 48030, 1, 5
DAL_ICON = (0xF0, 0x70, 0x30)
STONE, STONE_CELL = 49588, 2
RAINBOW, RAINBOW_CELL = 49102, 3
RAINBOW_STONE, RAINBOW_STONE_CELL = 48015, 4
MSG_MERGE_JUP, MSG_SPLIT_DAL = 510, 173

SCRIPT = copy.deepcopy(craft.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"money": 500000000,
                              "main_bag": [{"def": JUP, "cell": JUP_CELL, "count": JUP_COUNT},
                                           {"def": DAL, "cell": DAL_CELL, "count": DAL_COUNT},
                                           {"def": STONE, "cell": STONE_CELL, "count": 3},
                                           {"def": RAINBOW, "cell": RAINBOW_CELL},
                                           {"def": RAINBOW_STONE, "cell": RAINBOW_STONE_CELL}]}
SCRIPT[0].setdefault("social", {})["make_answers"] = {"173": {"answer": [133], "codes": [0]}}

# The master's first page, its "Other crafts" line, the rarer page and its
# first line, then this page's six lines.
LINE_OTHER, OTHER_LINES, LINE_SPLITS = 4, 6, 0
PAGE_LINES = 6
LINE_RAINBOW, LINE_RAINBOW_COUNT, LINE_DAL, LINE_JUP, LINE_JUP_COUNT, LINE_STONE = range(6)

MERGE_X = W - 676


def green(c):
    return c[1] >= 200 and c[0] <= 60 and c[2] <= 60


def jup_stack_drawn(s):
    """The bag copy's Jup cell: the icon, and its count in green at the
    cell's top-left corner."""
    x, y = craft.BAG_X + 13 + 26 * JUP_CELL, craft.BAG_Y + 13
    return s.is_colour(x + 20, y + 20, JUP_ICON, 12) and bool(s.pixels((x, y, x + 14, y + 12), green))


def jups_in_slots(s):
    return all(s.is_colour(x, y, JUP_ICON, 12) for x, y in craft.MERGE_SLOTS)


def dal_in_slot(s):
    left = craft.SLOT[0] + (craft.SLOT[2] - craft.SLOT[0] + 1 - 25) // 2
    top = craft.SLOT[1] + (craft.SLOT[3] - craft.SLOT[1] + 1 - 25) // 2
    return s.is_colour(left + 12, top + 12, DAL_ICON, 12) and s.is_colour(left - 2, top + 12, craft.BODY)


# (window, page line, shown, its cancel button's centre)
OPENED = [
    ("44 rainbow merge", LINE_RAINBOW, craft.body_at(MERGE_X), craft.MERGE_CANCEL),
    ("44 rainbow merge by count", LINE_RAINBOW_COUNT, craft.body_at(MERGE_X), craft.MERGE_CANCEL),
    ("90 Jup merge", LINE_JUP, craft.body_at(MERGE_X), craft.MERGE_CANCEL),
    ("92 magic-stone split", LINE_STONE, craft.split_window_shown, craft.CANCEL_BUTTON),
]


class MergeSplitRoadTest(craft.CraftingNpcTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_merge_split_road"
    test_the_master_splits_cards_one_and_by_count = None

    def page_line(self, line):
        """Opens the master's page, the rarer page and this page; gives the
        point of this page's line."""
        point = self.master_line(LINE_SPLITS, LINE_OTHER, OTHER_LINES)
        shot = self.click_until("merge_page", point, lambda s: dialog.page(s, 1, PAGE_LINES))
        return dialog.bands(shot, dialog.is_menu)[line][2]

    def jup_count_step(self):
        line = self.page_line(LINE_JUP_COUNT)
        shown = craft.body_at(MERGE_X)
        shot = self.click_until("jup_merge", line, lambda s: shown(s) and not dialog.dialog_shown(s))
        self.assertTrue(jup_stack_drawn(shot), "the bag copy's stack and its count")
        self.click_at(*inventory.cell(craft.BAG_X, craft.BAG_Y, JUP_CELL, 0))
        self.click_at(*craft.MERGE_SLOTS[0])
        self.click_at(*inventory.cell(craft.BAG_X, craft.BAG_Y, JUP_CELL, 0))
        self.click_until("jups_placed", craft.MERGE_SLOTS[1], jups_in_slots)
        self.click_until("jup_count_box", craft.MERGE_BUTTON, craft.count_box_shown)
        self.type_text("2")
        self.key("Return")
        self.assertTrue(craft.count_box_shown(self.screen("enter_does_nothing")), "Enter leaves the box open")
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_MERGE_JUP], [], "Enter sends nothing")
        self.click_at(*craft.COUNT_OK)
        self.park()
        request = self.wait_packet(MSG_MERGE_JUP)
        self.assertEqual(request["body"],
                         struct.pack("<9I", JUP, JUP, JUP_CELL, JUP_CELL, 0, 0, 2, 0, 0).hex())
        self.wait_screen("jup_box_closed", lambda s: not craft.count_box_shown(s))
        self.click_until("jup_closed", craft.MERGE_CANCEL, lambda s: not shown(s))

    def dal_split_step(self):
        line = self.page_line(LINE_DAL)
        self.click_until("dal_split", line, lambda s: craft.split_window_shown(s) and not dialog.dialog_shown(s))
        self.click_at(*inventory.cell(craft.BAG_X, craft.BAG_Y, DAL_CELL, 0))
        self.click_until("dal_placed", ((craft.SLOT[0] + craft.SLOT[2]) // 2, (craft.SLOT[1] + craft.SLOT[3]) // 2),
                         dal_in_slot)
        self.click_until("dal_count_box", craft.CHANGE_BUTTON, craft.count_box_shown)
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_SPLIT_DAL], [], "the box first")
        self.type_text("2")
        self.click_at(*craft.COUNT_OK)
        self.park()
        request = self.wait_packet(MSG_SPLIT_DAL)
        self.assertEqual(request["body"], struct.pack("<10I", 0, 0, 0, DAL, DAL_CELL, 0, 0, 2, 0, 0).hex())
        shot = self.wait_screen("dal_answer", notice.box_shown)
        self.assertTrue(craft.box_text_is(shot, 464), "text 464 in the box")
        self.click_until("dal_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("dal_closed", craft.CANCEL_BUTTON, lambda s: not craft.split_window_shown(s))

    def openings_step(self):
        for name, page_line, shown, cancel in OPENED:
            line = self.page_line(page_line)
            self.click_until(name, line, lambda s, shown=shown: shown(s) and not dialog.dialog_shown(s))
            self.click_until(name + " closed", cancel, lambda s, shown=shown: not shown(s))

    def test_the_master_merges_by_count_and_splits(self):
        self.enter_zone()
        self.park()
        self.jup_count_step()
        self.dal_split_step()
        self.openings_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
