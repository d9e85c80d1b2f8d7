"""The crafting master's jewel and conversion lines in the running client,
under a private X display, against the scripted test server in the sample
zone at 1024 by 768, with one client start for every step.

The master's first page leads through "Other crafts" to "Jewels and
conversions", six lines whose windows dock at W - 696 beside the bag copy
(their sample body picture, 256 by 192):

- Set a jewel (action 6): a right click on the Dal jewel (48004, bag cell
  6) puts it in the main slot, one on the setting ring (49334, two by two
  cells at bag cell 8) in the input slot, each icon drawn there; placing
  sends nothing. The window's button sends 45 byte for byte (jewel, cell,
  source, item, cell, source, no material), and the scripted answer 46
  with code 0 and the values 7 and 8 shows text 63 and "[7 ---> 8]" in message
  box 0 and as a chat line in the success colour; the jewel and the ring
  stay in their slots.
- Convert with a crystal (action 84): right clicks put the crystal (48325,
  bag cell 7) in its slot and the ring, whose attack bonus is 300, in the
  item slot; the button sends 329 byte for byte, and the scripted answer
  330 with code 0 and the values 3 and 4 shows text 1130 and "[3 ---> 4]" in the
  box and a second chat line in the success colour; the crystal's slot
  empties, the ring stays.
- The make-rainbow (31), joker lucky marble (53), rare jewel (78) and grade
  (103) lines open their windows with the dialog hidden, and each window's
  cancel button closes it."""

import copy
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
W = base.W

JEWEL, JEWEL_CELL = 48004, 6               # tools/sampledata/sample_jewel_conversions.h
JEWEL_ICON = (0x40, 0xE0, 0xC0)
RING, RING_CELL = 49334, 8
RING_ICON = (0xE0, 0x80, 0x30)
RING_ATTACK = 300                          # the bonus that lets a crystal convert it
CRYSTAL, CRYSTAL_CELL = 48325, 7
CRYSTAL_ICON = (0x30, 0x50, 0xF0)
MSG_JEWEL2ITEM, MSG_CRYSTAL2ITEM = 45, 329

SCRIPT = copy.deepcopy(crafting.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"money": 500000000,
                              "main_bag": [{"def": JEWEL, "cell": JEWEL_CELL},
                                           {"def": RING, "cell": RING_CELL, "attack": RING_ATTACK},
                                           {"def": CRYSTAL, "cell": CRYSTAL_CELL}]}
SCRIPT[0].setdefault("social", {})["convert_answers"] = {"45": {"codes": [0], "before": [7], "after": [8]},
                                                         "329": {"codes": [0], "before": [3], "after": [4]}}

LINE_OTHER, OTHER_LINES = 4, 6             # the master's first page
LINE_JEWELS, JEWEL_LINES = 5, 6            # the other crafts' page
BODY_X = W - 696
BAG_X, BAG_Y = crafting.BAG_X, crafting.BAG_Y
GO_BUTTON = (BODY_X + 101 + 32, 51 + 10)
CANCEL = (BODY_X + 101 + 32, 79 + 10)
GRADE_CANCEL = (BODY_X + 102 + 32, 105 + 10)
MAIN_SLOT = (BODY_X + 140, 21, BODY_X + 166, 46)
INPUT_SLOT = (BODY_X + 18, 21, BODY_X + 95, 98)

window_shown = crafting.body_at(BODY_X)
# The chat window's lines (above its tabs) and the colour of a conversion's
# success line.
CHAT_LINES = (20, 455, 340, 550)
SUCCESS_LINE = (0xC6, 0x8C, 0xD3)
# Message box 0's lines: text 63 or 1130 and the two values, "[7 ---> 8]".
ANSWER_LINE = base.sample_text(63) + "[7 ---> 8]"
CRYSTAL_LINE = base.sample_text(1130) + "[3 ---> 4]"


def centre(rect):
    return ((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)


def success_line_pixels(s):
    return len(s.pixels(CHAT_LINES, lambda c: all(abs(a - b) <= 30 for a, b in zip(c, SUCCESS_LINE))))


def jewel_in_main_slot(s):
    return s.is_colour(*centre(MAIN_SLOT), JEWEL_ICON)


def ring_in_input_slot(s):
    return s.is_colour(*centre(INPUT_SLOT), RING_ICON)


def crystal_in_main_slot(s):
    return s.is_colour(*centre(MAIN_SLOT), CRYSTAL_ICON)


# (window, line on the jewel page, its cancel button's centre)
OPENED_WINDOWS = [
    ("39 make rainbow", 1, CANCEL),
    ("56 joker lucky marble", 2, CANCEL),
    ("65 rare jewel", 3, CANCEL),
    ("85 grade to item", 5, GRADE_CANCEL),
]


class JewelWindowsRoadTest(crafting.CraftingNpcTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_jewel_conversion_road"
    test_the_master_splits_cards_one_and_by_count = None

    def jewel_line(self, page_line):
        """The master's page, "Other crafts", then the jewel page: the
        point of the jewel page's line."""
        line = self.master_line(LINE_JEWELS, LINE_OTHER, OTHER_LINES)
        shot = self.click_until("jewel_page", line, lambda s: dialog.page(s, 1, JEWEL_LINES))
        return dialog.bands(shot, dialog.is_menu)[page_line][2]

    def set_jewel_step(self):
        line = self.jewel_line(0)
        shot = self.click_until("jewel_window", line, lambda s: window_shown(s) and not dialog.dialog_shown(s))
        self.assertFalse(jewel_in_main_slot(shot) or ring_in_input_slot(shot))
        self.right_click_until("jewel_placed", inventory.cell(BAG_X, BAG_Y, JEWEL_CELL, 0), jewel_in_main_slot)
        self.right_click_until("ring_placed", inventory.cell(BAG_X, BAG_Y, RING_CELL % 8, RING_CELL // 8),
                               ring_in_input_slot)
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_JEWEL2ITEM], [], "placing sends nothing")
        self.assertEqual(success_line_pixels(self.screen("before_go")), 0)
        self.click_at(*GO_BUTTON)
        self.park()
        request = self.wait_packet(MSG_JEWEL2ITEM)
        self.assertEqual(request["body"], struct.pack("<7I", JEWEL, JEWEL_CELL, 0, RING, RING_CELL, 0, 0).hex())
        shot = self.wait_screen("jewel_answer", notice.box_shown)
        self.assertEqual(shot.shows_text(notice.TEXT_BAND, ANSWER_LINE), (True, ""), "text 63 and the two values")
        # The chat window prints the client's system lines at the next world
        # tick, which on a loaded machine can come frames after the box.
        shot = self.wait_screen("jewel_success_line", lambda s: notice.box_shown(s) and success_line_pixels(s) > 20)
        self.assertTrue(jewel_in_main_slot(shot) and ring_in_input_slot(shot), "the jewel and the ring stay")
        self.click_until("jewel_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("jewel_closed", CANCEL, lambda s: not window_shown(s))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_JEWEL2ITEM]), 1)

    def crystal_step(self):
        line = self.jewel_line(4)
        shot = self.click_until("crystal_window", line, lambda s: window_shown(s) and not dialog.dialog_shown(s))
        self.assertFalse(crystal_in_main_slot(shot) or ring_in_input_slot(shot), "the jewel window's slots are gone")
        self.right_click_until("crystal_placed", inventory.cell(BAG_X, BAG_Y, CRYSTAL_CELL, 0), crystal_in_main_slot)
        self.right_click_until("ring_placed_again", inventory.cell(BAG_X, BAG_Y, RING_CELL % 8, RING_CELL // 8),
                               ring_in_input_slot)
        before = success_line_pixels(self.screen("before_crystal"))
        self.click_at(*GO_BUTTON)
        self.park()
        request = self.wait_packet(MSG_CRYSTAL2ITEM)
        self.assertEqual(request["body"], struct.pack("<7I", CRYSTAL, CRYSTAL_CELL, 0, RING, RING_CELL, 0, 0).hex())
        shot = self.wait_screen("crystal_answer", notice.box_shown)
        self.assertEqual(shot.shows_text(notice.TEXT_BAND, CRYSTAL_LINE), (True, ""), "text 1130 and the two values")
        shot = self.wait_screen("crystal_success_line",
                                lambda s: notice.box_shown(s) and success_line_pixels(s) > before + 20)
        self.assertTrue(ring_in_input_slot(shot) and not crystal_in_main_slot(shot), "the crystal is used, the ring stays")
        self.click_until("crystal_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("crystal_closed", CANCEL, lambda s: not window_shown(s))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_CRYSTAL2ITEM]), 1)

    def opening_step(self):
        for name, page_line, cancel in OPENED_WINDOWS:
            self.assertFalse(window_shown(self.screen("before " + name)), name)
            line = self.jewel_line(page_line)
            self.click_until(name, line, lambda s: window_shown(s) and not dialog.dialog_shown(s))
            self.click_until(name + " closed", cancel, lambda s: not window_shown(s))

    def test_the_master_sets_a_jewel_converts_with_a_crystal_and_opens_the_other_windows(self):
        self.enter_zone()
        self.park()
        self.set_jewel_step()
        self.crystal_step()
        self.opening_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
