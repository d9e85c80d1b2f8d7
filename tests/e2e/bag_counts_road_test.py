"""Stack counts, the placement tint, the player's name tag and the shop's
count box in the running client, under a private X display, against the
scripted test server in the sample zone at 1024 by 768. The player carries
three stacks of one potion (15 in cell 0, 3 in cells 1 and 2), the
remote-shop pass and the one-by-three sword.

  1. The name tag "Hero" hangs just above the player's head (the sample
     bodies' standing tag height), inside the picture.
  2. I opens the inventory: the second and third cells show their own 3,
     pixel for pixel alike, and the first cell shows something else (15).
  3. A click on the sword takes it into the hand (5007); over the empty
     cells below, its footprint's lowest cell shows the blue tint blended
     at 0.4 over the cell's colour, not the opaque blue.
  4. A click on an empty cell puts it down (5009); I closes the window;
     Alt+T opens the remote shop; a right click on the potion good opens
     the count box centred on the screen: its framed picture, its number
     field, the whole Max button beside OK and cancel; a typed 7 stands
     inside the field."""

import copy
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inventory_window_test as inv  # noqa: E402  (the window's places and colours)

mouse = inv.mouse
base = inv.base
W, H = base.W, base.H
X, Y = inv.X, inv.Y
CMD_PICK, CMD_PUT = 5007, 5009

SCRIPT = copy.deepcopy(mouse.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {
        "answered": True,
        "money": 123456,
        "main_bag": [{"def": inv.POTION, "cell": 0, "count": 15}, {"def": inv.POTION, "cell": 1, "count": 3},
                     {"def": inv.POTION, "cell": 2, "count": 3}, {"def": inv.SHOP_PASS, "cell": 3},
                     {"def": inv.SWORD, "cell": 5}],
    }

# The tint over a free cell: the sample's blue picture (0xFF0000FF,
# tools/sampledata/sample_inventory.cpp) at 0.4 over the cell's colour.
BLUE = (0x00, 0x00, 0xFF)
TINTED_CELL = tuple(round(0.4 * b + 0.6 * c) for b, c in zip(BLUE, inv.CELL))

# The player's name tag: its line's top at the tag point, half the sample
# body's standing tag height (68, tools/sampledata/sample_characters.h:
# read at the draw scale 0.5, doubled at it again) over the player's feet;
# the name in white.
TAG_HEIGHT = 68 * 0.5
# The figure's head top at the draw scale (SAMPLE_CHAR_HEIGHT x 0.5).
HEAD_TOP = 60.0 * 0.5

# The count box (tools/sampledata/sample_shop.h): the 186 by 74 picture
# centred on the screen, its dark field, the Max, OK and cancel buttons
# (24 by 16 each at +105, +131 and +157, +49).
BOX_W, BOX_H = 186, 74
BOX_X, BOX_Y = (W - BOX_W) // 2, (H - BOX_H) // 2
BOX_COLOUR = (0x34, 0x48, 0x5C)
FIELD_COLOUR = (0x10, 0x18, 0x20)
FIELD = (BOX_X + 16, BOX_Y + 19, BOX_X + 126, BOX_Y + 40)
MAX_BUTTON = (0x40, 0x60, 0x80)  # tools/sampledata/sample_warehouse.cpp
OK_BUTTON = (0x30, 0x70, 0xB0)   # the mark_ok and mark_cancel pictures


def cell_pixels(s, column, row=0):
    left, top = X + 13 + 26 * column, Y + 13 + 26 * row
    return [s.at(x, y) for y in range(top, top + 25) for x in range(left, left + 25)]


def counts_shown(s):
    """The window with the potions' icons, and a count over each."""
    return inv.shows_window(s) and all(s.is_colour(*inv.cell(X, Y, c, 0), inv.POTION_ICON) for c in range(3))


def near(c, colour, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(c, colour))


def box_shown(s):
    return (s.is_colour(BOX_X + 8, BOX_Y + 8, BOX_COLOUR) and s.is_colour(FIELD[0] + 4, FIELD[1] + 4, FIELD_COLOUR)
            and s.is_colour(BOX_X + 105 + 1, BOX_Y + 49 + 1, MAX_BUTTON))


def bar_rows(s, rect, min_run=3):
    """The rows of the rectangle holding a run of at least min_run bright
    pixels side by side (a glyph's stroke, wider than the caret)."""
    left, top, right, bottom = rect
    rows = []
    for y in range(top, bottom + 1):
        run = best = 0
        for x in range(left, right + 1):
            run = run + 1 if s.bright(x, y) else 0
            best = max(best, run)
        if best >= min_run:
            rows.append(y)
    return rows


class BagCountsRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_bag_counts_road"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def right_click_at(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y)
        self.wait_frames()
        self.xdotool("click", 3)

    def test_counts_tint_tag_and_the_shops_count_box(self):
        self.enter_zone()
        self.park()

        # 1. The name tag over the player's head.
        tag_x, tag_y = mouse.pixel_of((mouse.START[0], TAG_HEIGHT, mouse.START[1]))
        _, head_y = mouse.pixel_of((mouse.START[0], HEAD_TOP, mouse.START[1]))
        self.assertTrue(0 <= tag_y < head_y < H, (tag_y, head_y))
        band = (tag_x - 40, max(0, tag_y - 30), tag_x + 40, head_y)
        shot = self.wait_screen("1_tag", lambda s: len(s.pixels(band, base.is_white)) >= 8)
        rows = sorted({y for _, y in shot.pixels(band, base.is_white)})
        self.assertGreaterEqual(rows[0], tag_y - 2, "the name's line starts at the tag point")
        self.assertLess(rows[-1], head_y, "the line ends above the head")

        # 2. The counts.
        self.key("i")
        shot = self.wait_screen("2_counts", counts_shown)
        self.assertTrue(cell_pixels(shot, 2) == cell_pixels(shot, 1), "both stacks of 3 show the same count")
        self.assertTrue(cell_pixels(shot, 0) != cell_pixels(shot, 1), "the stack of 15 shows its own")
        icon_only = [c for c in cell_pixels(shot, 1) if not near(c, inv.POTION_ICON)]
        self.assertGreater(len(icon_only), 8, "a count is drawn over the icon")

        # 3. The sword into the hand, the pointer at the lower right of the
        # free cell (0, 4): its footprint is column 0, rows 4 to 6; the held
        # icon hangs from the pointer, so the cells' left parts show.
        self.click_at(*inv.cell(X, Y, 5, 0))
        self.wait_command(CMD_PICK)
        pointer = (X + 13 + 22, Y + 13 + 26 * 4 + 22)
        self.xdotool("mousemove", "--window", self.window, *pointer)
        lowest = (X + 13 + 5, Y + 13 + 26 * 6 + 12)
        shot = self.wait_screen("3_tint", lambda s: near(s.at(*lowest), TINTED_CELL))
        self.assertFalse(near(shot.at(*lowest), BLUE), "not the opaque blue")
        self.assertTrue(near(shot.at(X + 13 + 5, Y + 13 + 26 * 4 + 12), TINTED_CELL), "the footprint's top cell")
        self.assertTrue(shot.is_colour(*inv.cell(X, Y, 2, 6), inv.CELL), "a cell beside the footprint untinted")

        # 4. The sword down; the shop; its count box for the potion good.
        self.click_at(*pointer)
        self.wait_command(CMD_PUT)
        self.park()
        self.wait_screen("4_put", lambda s: s.is_colour(*inv.cell(X, Y, 0, 5), inv.SWORD_ICON)
                         and not near(s.at(*lowest), TINTED_CELL))
        self.key("i")
        self.wait_screen("4_closed", lambda s: not s.is_colour(X + 5, Y + 8, inv.FRAME))
        self.key("alt+t")
        self.wait_screen("4_shop", lambda s: s.is_colour(*inv.good_cell(1), inv.POTION_ICON))
        self.right_click_at(*inv.good_cell(1))
        self.park()
        shot = self.wait_screen("4_count_box", box_shown)
        # The frame: the picture's darker border round its colour.
        self.assertFalse(shot.is_colour(BOX_X, BOX_Y + 30, BOX_COLOUR), "the border")
        self.assertTrue(shot.is_colour(BOX_X + 2, BOX_Y + 30, BOX_COLOUR))
        self.assertFalse(shot.is_colour(BOX_X - 1, BOX_Y + 30, BOX_COLOUR), "nothing of the box left of it")
        # The whole Max button, its right edge beside OK's left edge.
        for x, y in [(BOX_X + 106, BOX_Y + 50), (BOX_X + 127, BOX_Y + 50), (BOX_X + 127, BOX_Y + 63)]:
            self.assertTrue(shot.is_colour(x, y, MAX_BUTTON), (x, y, shot.at(x, y)))
        for x in (BOX_X + 132, BOX_X + 158):
            self.assertTrue(shot.is_colour(x, BOX_Y + 50, OK_BUTTON), (x, shot.at(x, BOX_Y + 50)))
        self.assertEqual(bar_rows(shot, FIELD), [], "the field is empty")
        self.xdotool("type", "7")
        shot = self.wait_screen("4_typed", lambda s: bar_rows(s, FIELD) != [])
        outside = (FIELD[2] + 1, FIELD[1], BOX_X + BOX_W - 3, FIELD[3])
        self.assertEqual(bar_rows(shot, outside), [], "the digit is inside the field, not beside it")
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
