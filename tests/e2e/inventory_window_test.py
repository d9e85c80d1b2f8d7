"""The inventory window in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768: the
entering update gives the player money, items in both bags and a worn
sword and breastplate; I opens the window at the top right (its common
frame with the main bag's cells at (528, 0), its class frame beside it and
the second bag's frame below it at (528, 497)) with the items' icons at
their cells and slots and the money's text; the pointer on an empty body
slot shows the tooltip box there, the pointer on the lowest cell of the
one-by-three sword shows its box at its top cell; the fashion button sends
unit command 7059 byte for byte; a click on the sword's lowest cell sends
unit command 5007 with the sword's anchor cell, while a Shift-click on a
gem (edition 0 links nothing) and a click on the last column's right-most
six pixels send nothing; I closes the window again. Then Alt+T, with the
remote-shop pass in the bag, opens the remote shop: its goods in their
fixed cells beside the main bag; a right click on a good buys it (7006),
on the potion stack it asks for a count (5 and Enter sell five, 8006),
on a plain sword it sells at once, and on a sword with option bytes it
asks first (text 370), selling on yes."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
W = base.W
PLAYER_ID = mouse.PLAYER_ID
CMD_SET_PICKUP_OPTIONS = 7059
CMD_PICK_FROM_BAG = 5007

SWORD, ARMOUR, GEM = 46001, 46002, 46003  # tools/sampledata/sample_inventory.h
SHOP_PASS, POTION, PLAIN_SWORD = 47796, 40950, 40951  # tools/sampledata/sample_shop.h
SCRIPT = copy.deepcopy(mouse.SCRIPT)
# Whichever character the road enters with.
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {
        "money": 123456,
        "main_bag": [{"def": GEM, "cell": 0}, {"def": GEM, "cell": 7},
                     {"def": SWORD, "cell": 10, "options": [0, 0, 0, 7, 3]},
                     {"def": SHOP_PASS, "cell": 3}, {"def": POTION, "cell": 4, "count": 20},
                     {"def": PLAIN_SWORD, "cell": 5}, {"def": PLAIN_SWORD, "cell": 6, "options": [0, 0, 0, 7, 3]}],
        "second_bag": [{"def": GEM, "cell": 9}],
        "worn": {"0": SWORD, "3": ARMOUR},
    }

# The sample pictures' colours (tools/sampledata/sample_inventory.h).
FRAME = (0x40, 0x30, 0x20)
CELL = (0x60, 0x50, 0x40)
CLASS_FRAME = (0x20, 0x38, 0x48)
SECOND_BAG = (0x48, 0x20, 0x40)
SECOND_CELL = (0x68, 0x30, 0x60)
SWORD_ICON = (0xE0, 0x60, 0x20)
ARMOUR_ICON = (0x40, 0xC0, 0x60)
GEM_ICON = (0x20, 0xC0, 0xE0)
TOOLTIP_FRAME = (0xA0, 0xA0, 0xB0)  # the tooltip frame pieces (tools/sampledata/main.cpp)

# The shop's goods cells are fixed on the screen (column c, row r from 0).
SHOP_SWORD_ICON = (0xC0, 0xC0, 0xC8)
POTION_ICON = (0xE0, 0x30, 0x30)
COUNT_BUTTON = (0x30, 0x70, 0xB0)    # the count box's buttons (tools/sampledata/main.cpp)
COUNT_BOX_AREA = (400, 300, 760, 520)
QUESTION_FRAME = (0x40, 0x20, 0x10)  # the yes/no box
YES_BUTTON = (0x20, 0x60, 0xE0)
QUESTION_FRAME_PIXEL = (400, 330)
YES_PIXEL = (412, 441)
CMD_BUY_ITEM = 7006
REMOTE_SHOP = 100                    # the NPC number the remote shop's requests carry
CMD_SELL_ITEM = 8006


def good_cell(entry):
    return (21 + 81 * (entry % 6) + 39, 96 + 81 * (entry // 6) + 39)


X, Y = W - 496, 0          # the window
X2 = X + 232               # the class frame
BAG_X, BAG_Y = W - 496, 497
FASHION_BUTTON = (X2 + 34 + 12, Y + 26 + 10)
# The class-3 player's page (kind 10000): slot 0 and slot 3's rectangles,
# and body slot 5's, which stays empty.
WEAPON_SLOT = (X2 + 24, Y + 109, X2 + 73, Y + 183)
ARMOUR_SLOT = (X2 + 23, Y + 191, X2 + 72, Y + 238)
EMPTY_BODY_SLOT = (X2 + 91, Y + 131, X2 + 115, Y + 153)
MONEY_TEXT = (X2 + 130, Y + 263, X2 + 214, Y + 276)
# The money's line: the UI's 9-point font, its digits in threes, white
# below a million (src/uimgr/hud/money_text.cpp).
MONEY_FONT = base.font_lines.dx_font(9, 400)


def money_line(amount):
    return "{:,}".format(amount)


def centre(rect):
    return ((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)


def cell(x, y, column, row, first_row=13):
    return (x + 13 + 26 * column + 12, y + first_row + 26 * row + 12)


def tooltip_frame_near(s, point):
    x, y = point
    return s.pixels((x - 150, max(0, y - 120), x + 150, y + 10), lambda c: all(
        abs(a - b) <= 6 for a, b in zip(c, TOOLTIP_FRAME)))


def shows_window(s):
    return (s.is_colour(X + 5, Y + 8, FRAME) and s.is_colour(X + 13 + 26 * 3 + 12, Y + 13 + 26 * 9 + 12, CELL)
            and s.is_colour(X2 + 100, Y + 300, CLASS_FRAME) and s.is_colour(BAG_X + 5, BAG_Y + 8, SECOND_BAG)
            and s.is_colour(BAG_X + 13 + 26 * 7 + 12, BAG_Y + 14 + 26 * 2 + 12, SECOND_CELL))


class InventoryWindowTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_inventory_window"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def command_body(self, command, code, a, b, c):
        """A unit command's body as the client must send it: the tick it
        carries (checked against the server's for a code's first command),
        the code, the player, three words and three zero floats."""
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        if command == self.commands(code)[0]:
            self.assert_tick(tick, code)
        return struct.pack("<BIIIIIIfff", 0, tick, code, PLAYER_ID, a, b, c, 0.0, 0.0, 0.0).hex()

    def right_click_at(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y)
        self.wait_frames()
        self.xdotool("click", 3)

    def test_i_opens_the_window_and_alt_t_the_remote_shop_that_buys_and_sells(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.assertFalse(self.screen("before").is_colour(X + 5, Y + 8, FRAME))
        self.key("i")
        shot = self.wait_screen("inventory_open", shows_window)
        # Between two cells the frame shows, not a cell.
        self.assertTrue(shot.is_colour(X + 13 + 25, Y + 20, FRAME))
        # The items: a gem at cell 0 and a sword down from cell 10 of the
        # main bag, a gem at cell 9 of the second bag, the worn sword and
        # breastplate in their slots; the money in white.
        self.assertTrue(shot.is_colour(*cell(X, Y, 0, 0), GEM_ICON))
        self.assertTrue(shot.is_colour(*cell(X, Y, 2, 1), SWORD_ICON))
        self.assertTrue(shot.is_colour(*cell(X, Y, 2, 3), SWORD_ICON))
        self.assertTrue(shot.is_colour(*cell(X, Y, 3, 1), CELL))
        self.assertTrue(shot.is_colour(*cell(BAG_X, BAG_Y, 1, 1, first_row=14), GEM_ICON))
        self.assertTrue(shot.is_colour(*centre(WEAPON_SLOT), SWORD_ICON))
        self.assertTrue(shot.is_colour(*centre(ARMOUR_SLOT), ARMOUR_ICON))
        self.assertTrue(shot.has_label(MONEY_TEXT, money_line(123456), MONEY_FONT), "the money's text")
        self.assertEqual(tooltip_frame_near(shot, centre(EMPTY_BODY_SLOT)), [])

        # The pointer on the empty body slot: the tooltip box hangs at its centre.
        self.xdotool("mousemove", "--window", self.window, *centre(EMPTY_BODY_SLOT))
        self.wait_screen("slot_tooltip", lambda s: len(tooltip_frame_near(s, centre(EMPTY_BODY_SLOT))) > 8)

        # The pointer on the sword's lowest cell (a sword with option bytes,
        # so the box has its option line): its box hangs at the centre
        # point of the sword's top cell as the grid draws it (the layout
        # table's cells from 13, 26 apart), not at the pointer.
        hovered = cell(X, Y, 2, 3)
        anchor = (X + 13 + 13 + 26 * 2, Y + 13 + 13 + 26 * 1)
        self.xdotool("mousemove", "--window", self.window, *hovered)
        shot = self.wait_screen("bag_item_tooltip", lambda s: len(tooltip_frame_near(s, hovered)) > 8)
        left = min(x for x, _ in tooltip_frame_near(shot, hovered))
        self.assertLessEqual(abs(left - anchor[0]), 1, (left, anchor))

        self.click_at(*FASHION_BUTTON)
        command = self.wait_command(CMD_SET_PICKUP_OPTIONS)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_SET_PICKUP_OPTIONS)
        # The option word with the fashion view's bit set at offset 13, the
        # inventory's 1 at 15, the two values unchanged at 17 and 19.
        expected = struct.pack("<BIIIHHHHIfff", 0, tick, CMD_SET_PICKUP_OPTIONS, PLAYER_ID, 0x40, 1, 0, 0, 0,
                               0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())

        # Clicks on the main bag. The client sends in the order it takes the
        # clicks, so once the sword's 5007 has come, the two clicks before it
        # are known to have sent nothing.
        self.xdotool("mousemove", "--window", self.window, *cell(X, Y, 0, 0))
        self.xdotool("keydown", "shift")
        # As a person holds it: the keyboard's poll reads the key before the
        # click comes, and it stays down until the client drew the click.
        self.wait_frames()
        try:
            self.xdotool("click", 1)
            self.wait_frames()
        finally:
            self.xdotool("keyup", "shift")
        self.click_at(X + 217, Y + 13 + 12)  # the gem of cell 7, past the clickable area
        self.click_at(*cell(X, Y, 2, 3))
        picked = self.wait_command(CMD_PICK_FROM_BAG)
        self.assertEqual(picked["body"][2 * 13:2 * 17], struct.pack("<I", 10).hex(), "the sword's anchor")
        self.assertEqual(len(self.commands(CMD_PICK_FROM_BAG)), 1, "the Shift-click and the edge sent nothing")
        # The same gem a few pixels to the left is picked.
        self.click_at(X + 210, Y + 13 + 12)
        picked = self.wait_command(CMD_PICK_FROM_BAG, count=2)
        self.assertEqual(picked["body"][2 * 13:2 * 17], struct.pack("<I", 7).hex())
        tick = struct.unpack_from("<I", bytes.fromhex(picked["body"]), 1)[0]
        self.assertEqual(picked["body"], struct.pack("<BIIIIIIfff", 0, tick, CMD_PICK_FROM_BAG, PLAYER_ID, 7, 0, 0,
                                                     0.0, 0.0, 0.0).hex())

        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.key("i")
        self.wait_screen("inventory_closed", lambda s: not s.is_colour(X + 5, Y + 8, FRAME)
                         and not s.is_colour(BAG_X + 5, BAG_Y + 8, SECOND_BAG))
        self.assertEqual(len(self.commands(CMD_SET_PICKUP_OPTIONS)), 1)

        # Alt+T with the remote-shop pass in the bag opens the remote shop:
        # its first page of goods in the fixed cells at the screen's left,
        # the main bag beside them.
        self.key("alt+t")
        self.wait_screen("shop_open", lambda s: s.is_colour(*good_cell(0), SHOP_SWORD_ICON)
                         and s.is_colour(*good_cell(1), POTION_ICON) and s.is_colour(*cell(X, Y, 4, 0), POTION_ICON))
        # A right click on a good buys one: 7006 with the item and the shop's
        # NPC (100, the remote shop).
        self.right_click_at(*good_cell(0))
        bought = self.wait_command(CMD_BUY_ITEM)
        self.assertEqual(bought["body"], self.command_body(bought, CMD_BUY_ITEM, PLAIN_SWORD, REMOTE_SHOP, 0))
        # A right click on the potion stack in the bag asks how many to sell.
        self.right_click_at(*cell(X, Y, 4, 0))
        self.wait_screen("sell_box", lambda s: len(s.pixels(COUNT_BOX_AREA, lambda c: c == COUNT_BUTTON)) > 100)
        self.xdotool("type", "5")
        self.key("Return")
        sold = self.wait_command(CMD_SELL_ITEM)
        self.assertEqual(sold["body"], self.command_body(sold, CMD_SELL_ITEM, 4, REMOTE_SHOP, 5))
        # The plain sword sells at once.
        self.right_click_at(*cell(X, Y, 5, 0))
        sold = self.wait_command(CMD_SELL_ITEM, count=2)
        self.assertEqual(sold["body"], self.command_body(sold, CMD_SELL_ITEM, 5, REMOTE_SHOP, 1))
        # The sword with option bytes asks first (text 370); yes sells it.
        self.right_click_at(*cell(X, Y, 6, 0))
        self.wait_screen("sale_question", lambda s: s.is_colour(*QUESTION_FRAME_PIXEL, QUESTION_FRAME)
                         and s.is_colour(*YES_PIXEL, YES_BUTTON))
        self.assertEqual(len(self.commands(CMD_SELL_ITEM)), 2, "nothing sold before the yes")
        self.click_at(*YES_PIXEL)
        sold = self.wait_command(CMD_SELL_ITEM, count=3)
        self.assertEqual(sold["body"], self.command_body(sold, CMD_SELL_ITEM, 6, REMOTE_SHOP, 1))
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
