"""The crafting master's exchanges that name what the player receives, in
the running client under a private X display, against the scripted test
server in the sample zone at 1024 by 768, with one client start.

The master's "Other crafts" line opens its topics; "Exchanges" opens the
page of the three exchange windows (NPC actions 35, 80 and 112), each line
hiding the dialog and opening its window docked beside the bag copy.

- Rainbow-Dal exchange (action 35): the window's picture
  (img/inter/card/rare_change.tga) at W - 611; the rainbow piece stack
  picked from the bag copy and placed in the slot; the change button opens
  the count box, 5 and OK send 148 byte for byte (the piece's id and cell
  in entry 0, the count 5 at offset 128); the scripted answer 149 names the
  card received and its count, 263, in message box 0 (the line as the
  box's font draws the sample texts' line), and the slot empties.
- Pumpkin-mask exchange (action 80): its body (santa_change.tga) at
  W - 816; its cancel button closes it. Opened again, the three masks go
  into its three slots and the change button sends 57 byte for byte (three
  ids, three cells, a zero fourth entry) and closes the window.
- World-cup flag exchange (action 112): the flag placed in the slot, the
  change button sends 57 byte for byte (entry 0 only) and the window
  closes.
- Santa's marble exchange (action 61) and the rare jewel's making (action
  79) open from the same page and their cancel buttons close them."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crafting_npc_test as crafting  # noqa: E402
import inventory_window_test as inventory  # noqa: E402
import npc_dialog_test as dialog  # noqa: E402
import server_notice_test as notice  # noqa: E402

mouse = crafting.mouse
base = mouse.base
W, H = base.W, base.H

RAINBOW, RAINBOW_CELL, RAINBOW_COUNT = 49102, 10, 5  # tools/sampledata/sample_named_exchanges.h
RAINBOW_ICON = (0xE0, 0x40, 0x80)
MASK, MASK_CELLS = 49331, (11, 12, 13)
FLAG, FLAG_CELL = 48450, 14
FLAG_ICON = (0x20, 0x80, 0xF0)
PRIZE, PRIZE_COUNT = crafting.CARD, 263            # the card, named "Card"
MSG_RAINBOW_DAL, MSG_EXCHANGE = 148, 57

SCRIPT = copy.deepcopy(crafting.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    bag = character["inventory"]["main_bag"]
    bag.append({"def": RAINBOW, "cell": RAINBOW_CELL, "count": RAINBOW_COUNT})
    bag.extend({"def": MASK, "cell": cell} for cell in MASK_CELLS)
    bag.append({"def": FLAG, "cell": FLAG_CELL})
SCRIPT[0].setdefault("social", {}).update({
    "dal_answers": [{"code": 0, "value": PRIZE, "count": PRIZE_COUNT}],
    "exchange_answers": [{"code": 0, "value": PRIZE}, {"answer": 149, "code": 0, "value": PRIZE, "count": 1}]})

# The master's page, its "Other crafts" page and the exchanges page.
LINE_OTHER, OTHER_LINES, LINE_EXCHANGES = 4, 6, 1
EXCHANGE_LINES = 6
LINE_RAINBOW_DAL, LINE_PUMPKIN, LINE_WORLD_CUP, LINE_SANTA, LINE_RARE_JEWEL = 0, 1, 2, 3, 4

BODY_X = crafting.BODY_X
SLOT = crafting.SLOT
SLOT_CENTRE = ((SLOT[0] + SLOT[2]) // 2, (SLOT[1] + SLOT[3]) // 2)
PUMPKIN_X = W - 816
pumpkin_shown = crafting.body_at(PUMPKIN_X)
PUMPKIN_CANCEL = (PUMPKIN_X + 180 + 32, 99 + 10)
PUMPKIN_CHANGE = (PUMPKIN_X + 54 + 32, 99 + 10)
PUMPKIN_SLOTS = [(PUMPKIN_X + l, t, PUMPKIN_X + r, b)
                 for l, t, r, b in ((20, 16, 96, 92), (121, 16, 197, 92), (221, 16, 297, 92))]
MASK_ICON = (0xF0, 0x80, 0x20)
# The make-rare-jewel window (action 79) docks as the rare-jewel window does.
RARE_JEWEL_X = W - 696
rare_jewel_shown = crafting.body_at(RARE_JEWEL_X)
RARE_JEWEL_CANCEL = (RARE_JEWEL_X + 101 + 32, 79 + 10)


def icon_in(slot, colour):
    """A one-cell icon centred in the slot, another colour around it."""
    left = slot[0] + (slot[2] - slot[0] + 1 - 25) // 2
    top = slot[1] + (slot[3] - slot[1] + 1 - 25) // 2
    return lambda s: (s.is_colour(left + 2, top + 2, colour) and s.is_colour(left + 22, top + 22, colour)
                      and not s.is_colour(left - 3, top + 12, colour))


def icon_in_slot(colour):
    return icon_in(SLOT, colour)


def received_count_is(shot, count):
    """Message box 0 reads "'Card <count><263>'<494>" of the sample texts,
    as the box's font draws that line (wrapped where the box wraps it)."""
    line = "'Card %d%s'%s" % (count, base.sample_text(263), base.sample_text(494))
    return shot.shows_text(notice.TEXT_BAND, line)


class NamedExchangeRoadTest(crafting.CraftingNpcTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_named_exchange_road"
    test_the_master_splits_cards_one_and_by_count = None

    def exchange_line(self, line):
        """The point of a line of the exchanges page."""
        point = self.master_line(LINE_EXCHANGES, LINE_OTHER, OTHER_LINES)
        shot = self.click_until("exchanges_page", point, lambda s: dialog.page(s, 1, EXCHANGE_LINES))
        return dialog.bands(shot, dialog.is_menu)[line][2]

    def place(self, cell, colour):
        self.click_at(*inventory.cell(crafting.BAG_X, crafting.BAG_Y, cell % 8, cell // 8))
        self.click_until("placed", SLOT_CENTRE, icon_in_slot(colour))

    def rainbow_dal_step(self):
        line = self.exchange_line(LINE_RAINBOW_DAL)
        self.click_until("rainbow_dal", line, lambda s: crafting.card_picture_shown(s) and not dialog.dialog_shown(s))
        self.place(RAINBOW_CELL, RAINBOW_ICON)
        self.click_until("count_box", crafting.CHANGE_BUTTON, crafting.count_box_shown)
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_RAINBOW_DAL], [], "the box first")
        self.type_text("5")
        self.click_at(*crafting.COUNT_OK)
        self.park()
        request = self.wait_packet(MSG_RAINBOW_DAL)
        words = [0] * 41
        words[1], words[11], words[32] = RAINBOW, RAINBOW_CELL, RAINBOW_COUNT
        self.assertEqual(request["body"], struct.pack("<41I", *words).hex())
        shot = self.wait_screen("rainbow_dal_answer", lambda s: notice.box_shown(s) and not crafting.count_box_shown(s))
        self.assertEqual(received_count_is(shot, PRIZE_COUNT), (True, ""), "the card and its count 263 in the box")
        self.assertFalse(icon_in_slot(RAINBOW_ICON)(shot), "the answer empties the slot")
        self.click_until("rainbow_dal_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("rainbow_dal_closed", crafting.CANCEL_BUTTON, lambda s: not crafting.card_picture_shown(s))

    def pumpkin_step(self):
        line = self.exchange_line(LINE_PUMPKIN)
        self.click_until("pumpkin", line, lambda s: pumpkin_shown(s) and not dialog.dialog_shown(s))
        self.click_until("pumpkin_closed", PUMPKIN_CANCEL, lambda s: not pumpkin_shown(s))
        # Opened again: the three masks into the three slots; the change
        # button sends 57 byte for byte and closes the window.
        line = self.exchange_line(LINE_PUMPKIN)
        self.click_until("pumpkin_again", line, lambda s: pumpkin_shown(s) and not dialog.dialog_shown(s))
        for cell, slot in zip(MASK_CELLS, PUMPKIN_SLOTS):
            self.click_at(*inventory.cell(crafting.BAG_X, crafting.BAG_Y, cell % 8, cell // 8))
            self.click_until("mask_placed", ((slot[0] + slot[2]) // 2, (slot[1] + slot[3]) // 2),
                             icon_in(slot, MASK_ICON))
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_EXCHANGE], [], "placing sends nothing")
        self.click_at(*PUMPKIN_CHANGE)
        self.park()
        request = self.wait_packet(MSG_EXCHANGE)
        self.assertEqual(request["body"], struct.pack("<16I", MASK, MASK, MASK, 0, *MASK_CELLS, *([0] * 9)).hex())
        self.wait_screen("pumpkin_sent", lambda s: not pumpkin_shown(s))

    def world_cup_step(self):
        line = self.exchange_line(LINE_WORLD_CUP)
        self.click_until("world_cup", line, lambda s: crafting.card_picture_shown(s) and not dialog.dialog_shown(s))
        self.place(FLAG_CELL, FLAG_ICON)
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_EXCHANGE]), 1, "placing sends nothing")
        self.click_at(*crafting.CHANGE_BUTTON)
        self.park()
        request = self.wait_packet(MSG_EXCHANGE, count=2)
        self.assertEqual(request["body"], struct.pack("<16I", FLAG, 0, 0, 0, FLAG_CELL, *([0] * 11)).hex())
        self.wait_screen("world_cup_closed", lambda s: not crafting.card_picture_shown(s))
        self.wait_frames(15)
        self.assertFalse(notice.box_shown(self.screen("no_answer_box")), "a closed window shows no answer")

    def other_lines_step(self):
        """Santa's marbles (action 61, window 58: the pumpkin window's
        picture and buttons) and the rare jewel's making (action 79, window
        66) open from their lines with the dialog hidden; their cancel
        buttons close them."""
        for name, page_line, shown, cancel in (("santa", LINE_SANTA, pumpkin_shown, PUMPKIN_CANCEL),
                                               ("rare_jewel", LINE_RARE_JEWEL, rare_jewel_shown, RARE_JEWEL_CANCEL)):
            self.assertFalse(shown(self.screen("before_" + name)), name)
            line = self.exchange_line(page_line)
            self.click_until(name, line, lambda s, shown=shown: shown(s) and not dialog.dialog_shown(s))
            self.click_until(name + "_closed", cancel, lambda s, shown=shown: not shown(s))

    def test_the_master_exchanges_rainbow_pieces_masks_and_flags(self):
        self.enter_zone()
        self.park()
        self.rainbow_dal_step()
        self.pumpkin_step()
        self.world_cup_step()
        self.other_lines_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
