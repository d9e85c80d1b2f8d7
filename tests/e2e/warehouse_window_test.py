"""The warehouse window in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768.

With the warehouse pass (49492) in the main bag, Alt+S opens the window at
once: the page picture at the screen's top-left with its cells from
(13, 71), the common frame with the main bag at (528, 0) and the class
frame beside it, tabs 1 to 6 (page 7 holds an item, so tabs 5 and 6 show;
7 to 9 do not), the stored gem at page 0's cell 2, and both amounts' texts;
Alt+S closes it again and, the warehouse being unprotected, nothing more
is sent.

With the warehouse ticket (47706) instead and a protected warehouse, Alt+S
first asks with text 1744; yes sends unit command 8005 (47706, -1) byte for
byte and the window opens with its password box. Digits and Enter send
2001 with the password from byte 25 and show the waiting box (text 764);
the server notice 86 with code 26, sent through the control line, closes
the waiting box (text 765 goes to the system chat; the unit tests check
the line), and Alt+S closes the
window with 1018, as a protected warehouse is left."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
W, H = base.W, base.H
PLAYER_ID = mouse.PLAYER_ID

PASS, TICKET = 49492, 47706                # tools/sampledata/sample_warehouse.h
SWORD, ARMOUR, GEM = 46001, 46002, 46003   # tools/sampledata/sample_inventory.h
CMD_USE_ITEM = 8005
CMD_PASSWORD = 2001
CMD_LEAVE = 1018
PROTECTED_AT = 1709647629                  # 5 March 2024, 14:07:09 UTC
PASSWORD = "4949"


def script(holding, protected):
    s = copy.deepcopy(mouse.SCRIPT)
    warehouse = {"money": 9000000000, "pages": {"0": [{"def": GEM, "cell": 2}], "7": [{"def": SWORD, "cell": 20}]}}
    if protected:
        warehouse["protected"] = PROTECTED_AT
    for character in s[0]["account"]["characters"]:
        character["inventory"] = {"money": 123456, "main_bag": [{"def": holding, "cell": 0}],
                                  "warehouse": warehouse}
    return s


POTION = 40950                             # tools/sampledata/sample_shop.h, stackable
BOUND_14000 = 47879                        # taken out only by kind 14000
CMD_MAIN_TO_PAGE, CMD_PAGE_TO_MAIN, CMD_STACK_TO_PAGE, CMD_PICK_PAGE = 7019, 7020, 8003, 7013


def clicks_script():
    """A kind-12000 character (class 0) with the pass, a potion stack and a
    sword; the warehouse holds item 47879 on page 0 and the gem on page 3,
    whose key (47883) the character lacks."""
    s = copy.deepcopy(mouse.SCRIPT)
    warehouse = {"money": 0, "pages": {"0": [{"def": BOUND_14000, "cell": 0}], "3": [{"def": GEM, "cell": 5}]}}
    for character in s[0]["account"]["characters"]:
        character["class"] = 0
        character["inventory"] = {"money": 0, "warehouse": warehouse,
                                  "main_bag": [{"def": PASS, "cell": 0}, {"def": POTION, "cell": 2, "count": 20},
                                               {"def": SWORD, "cell": 4}]}
    return s


SCRIPTS = {
    "test_the_pass_opens_the_warehouse_at_once": script(PASS, False),
    "test_the_ticket_asks_first_and_the_protected_warehouse_takes_its_password": script(TICKET, True),
    "test_a_right_click_asks_a_stacks_count_and_a_locked_page_only_gives": clicks_script(),
}

# The sample pictures' colours (tools/sampledata/sample_warehouse.h and
# sample_inventory.h).
PAGE = (0x28, 0x48, 0x30)
PAGE_CELL = (0x48, 0x70, 0x58)
TAB = (0x88, 0x60, 0x30)
FRAME = (0x40, 0x30, 0x20)
CELL = (0x60, 0x50, 0x40)
CLASS_FRAME = (0x20, 0x38, 0x48)
GEM_ICON = (0x20, 0xC0, 0xE0)
PASSWORD_BOX = (0x30, 0x30, 0x68)
MAX_BUTTON = (0x40, 0x60, 0x80)

X1 = W - 496     # the main bag's frame
X2 = W - 264     # the class frame: the equipment page and the player's money
PLAYER_MONEY = (X2 + 120, 263, X2 + 214, 276)
STORED_MONEY = (90, 549, 191, 562)
# The money lines: the UI's 9-point font, the digits in threes; white below
# a million, this red below ten thousand million (src/uimgr/hud/money_text.cpp).
MONEY_FONT = base.font_lines.dx_font(9, 400)
MONEY_BELOW_1E10 = (0xF6, 0x6C, 0x6C)
DATE_STRIP = (63, 586, 63 + 157, 608)
# Message box 0 (as in server_notice_test.py): the sample box picture
# (300 by 160) centred.
BOX_W, BOX_H = 300, 160
BOX_X, BOX_Y = (W - BOX_W) // 2, (H - BOX_H) // 2
BOX = (0x40, 0x20, 0x10)
YES = (0x20, 0x60, 0xE0)
BOX_FACE = [(BOX_X + 6, BOX_Y + 6), (BOX_X + BOX_W - 7, BOX_Y + 6), (BOX_X + 6, BOX_Y + BOX_H - 7),
            (BOX_X + BOX_W - 7, BOX_Y + BOX_H - 7)]


def main_cell(column, row):
    return (X1 + 13 + 26 * column + 12, 13 + 26 * row + 12)


def page_cell(column, row):
    return (13 + 26 * column + 12, 71 + 26 * row + 12)


def tab_face(k):
    """A point of tab k's face beside its label."""
    return (13 + 23 * k + 3, 45 + 3)


def shows_warehouse(s):
    return (s.is_colour(5, 100, PAGE) and s.is_colour(*page_cell(3, 3), PAGE_CELL)
            and s.is_colour(X1 + 5, 8, FRAME) and s.is_colour(X1 + 13 + 26 * 3 + 12, 13 + 26 * 9 + 12, CELL)
            and s.is_colour(X2 + 100, 300, CLASS_FRAME))


def yes_button(s):
    """The centre of the box's first button (the sample yes picture)."""
    found = s.pixels((BOX_X, BOX_Y, BOX_X + BOX_W // 2, BOX_Y + BOX_H - 1),
                     lambda c: all(abs(a - b) <= 6 for a, b in zip(c, YES)))
    if not found:
        return None
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)


# The stack count box centred on the screen (the sample box picture, 186 by
# 74, from (419, 347)): its Max button (24 by 16 at +105, +49) and the OK
# button beside it (+131, +49), each read near its corners, clear of the
# labels.
COUNT_BOX_MAX = [(525, 397), (525, 410), (546, 411)]
COUNT_BOX_OK = (551, 397)
OK_BUTTON = (0x30, 0x70, 0xB0)


def count_box_shown(s):
    return all(s.is_colour(x, y, MAX_BUTTON) for x, y in COUNT_BOX_MAX) and s.is_colour(*COUNT_BOX_OK, OK_BUTTON)


def box_shown(s):
    return all(s.is_colour(x, y, BOX) for x, y in BOX_FACE)


class WarehouseWindowTest(mouse.MousePlayTest):
    KEEP = "e2e_warehouse_window"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def setUp(self):
        self.SCRIPT = SCRIPTS[self._testMethodName]
        super().setUp()

    def alt_s(self):
        self.xdotool("keydown", "alt")
        try:
            self.key("s")
        finally:
            self.xdotool("keyup", "alt")

    def test_the_pass_opens_the_warehouse_at_once(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 500, 700)
        self.assertFalse(shows_warehouse(self.screen("before")))
        self.alt_s()
        shot = self.wait_screen("warehouse_open", shows_warehouse)
        # Tabs 1 to 6 show (pages 4 and 5 come with the item on page 7),
        # 7 to 9 do not.
        for k in range(9):
            self.assertEqual(not shot.is_colour(*tab_face(k), PAGE), k < 6, (k, shot.at(*tab_face(k))))
        self.assertTrue(shot.is_colour(*tab_face(1), TAB), "an unchecked tab's first frame")
        self.assertTrue(shot.is_colour(*page_cell(2, 0), GEM_ICON), "the stored gem at cell 2")
        self.assertTrue(shot.is_colour(*page_cell(4, 2), PAGE_CELL), "page 7's sword is not on page 0")
        self.assertTrue(shot.has_label(PLAYER_MONEY, "123,456", MONEY_FONT), "the player's money")
        self.assertTrue(shot.has_label(STORED_MONEY, "9,000,000,000", MONEY_FONT, MONEY_BELOW_1E10), "the stored money")
        self.assertFalse(box_shown(shot), "no box: the pass opens at once")
        self.alt_s()
        self.wait_screen("warehouse_closed", lambda s: not shows_warehouse(s))
        self.assertEqual(self.commands(CMD_USE_ITEM), [], "the pass is not used up")
        self.assertEqual(self.commands(CMD_LEAVE), [], "an unprotected warehouse is left silently")
        self.assert_clean_run()
        self.failed = False

    def test_the_ticket_asks_first_and_the_protected_warehouse_takes_its_password(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 500, 700)
        self.alt_s()
        shot = self.wait_screen("question", lambda s: box_shown(s) and yes_button(s) is not None)
        self.assertFalse(shows_warehouse(shot), "nothing opens before yes")
        self.click_at(*yes_button(shot))
        command = self.wait_command(CMD_USE_ITEM)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_USE_ITEM)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_USE_ITEM, PLAYER_ID, TICKET, 0xFFFFFFFF, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        shot = self.wait_screen("password_box", lambda s: shows_warehouse(s) and bool(
            s.pixels((W // 2 - 150, H // 2 - 80, W // 2 + 150, H // 2 + 80),
                     lambda c: all(abs(a - b) <= 6 for a, b in zip(c, PASSWORD_BOX)))))
        # The protection date in yellow, centred in its strip under the page.
        date = shot.pixels(DATE_STRIP, base.is_yellow)
        self.assertTrue(date, "the protection date")
        middle = (min(x for x, _ in date) + max(x for x, _ in date)) // 2
        self.assertLessEqual(abs(middle - (63 + 158 // 2)), 3, middle)

        self.type_text(PASSWORD)
        self.key("Return")
        command = self.wait_command(CMD_PASSWORD)
        body = bytes.fromhex(command["body"])
        tick = struct.unpack_from("<I", body, 1)[0]
        # The password and its NUL from byte 25, where the floats stand.
        expected = struct.pack("<BIIIIII", 0, tick, CMD_PASSWORD, PLAYER_ID, 0, 0, 0)
        expected += (PASSWORD.encode() + b"\0").ljust(12, b"\0")
        self.assertEqual(body, expected)
        self.wait_screen("waiting_box", box_shown)

        line = self.control()
        line.send("MSG_ANS_SERVER_NOTICE", sub=26)
        self.wait_screen("verdict", lambda s: not box_shown(s) and shows_warehouse(s))
        self.alt_s()
        self.wait_screen("warehouse_closed", lambda s: not shows_warehouse(s))
        leave = self.wait_command(CMD_LEAVE)
        tick = struct.unpack_from("<I", bytes.fromhex(leave["body"]), 1)[0]
        self.assertEqual(leave["body"], struct.pack("<BIIIIIIfff", 0, tick, CMD_LEAVE, PLAYER_ID, 0, 0, 0, 0.0, 0.0,
                                                    0.0).hex())
        self.assert_clean_run()
        self.failed = False

    def test_a_right_click_asks_a_stacks_count_and_a_locked_page_only_gives(self):
        self.enter_zone()
        # The sample world's quest and NPC tables loaded at start-up without
        # a complaint (no error log; checked again at the end).
        self.assertTrue(os.path.exists(os.path.join(self.world, "res", "quest.RES")))
        self.assertTrue(os.path.exists(os.path.join(self.world, "res", "npcinfo.RES")))
        logs = [n for n in os.listdir(self.world) if n.upper().startswith("ORUN_ERR")]
        self.assertEqual(logs, [], [open(os.path.join(self.world, n), errors="replace").read() for n in logs])
        self.xdotool("mousemove", "--window", self.window, 500, 700)
        self.alt_s()
        self.wait_screen("warehouse_open", shows_warehouse)
        before = len(self.commands_all())

        # A right click on the potion stack asks its count and sends nothing.
        self.xdotool("mousemove", "--window", self.window, *main_cell(2, 0))
        self.wait_frames()
        self.xdotool("click", 3)
        shot = self.wait_screen("count_box", count_box_shown)
        self.assertEqual(len(self.commands_all()), before, "the count box sends nothing")
        self.key("Escape")
        self.wait_screen("count_box_closed", lambda s: not count_box_shown(s) and shows_warehouse(s))

        # Item 47879 is not for kind 12000: text 553 in a message box, and
        # nothing is sent.
        self.click_at(*page_cell(0, 0))
        shot = self.wait_screen("kind_bound", lambda s: box_shown(s) and yes_button(s) is not None)
        self.assertEqual(shot.shows_text((BOX_X + 20, BOX_Y + 60, BOX_X + BOX_W - 20, BOX_Y + 90), base.sample_text(553)),
                         (True, ""), "text 553")
        self.click_at(*yes_button(shot))
        self.wait_screen("kind_bound_closed", lambda s: not box_shown(s) and shows_warehouse(s))
        self.assertEqual(self.commands(CMD_PICK_PAGE), [])

        # Page 4 (index 3) without its key: the sword's quick move into it is
        # held back, the gem's quick move out of it goes.
        self.click_at(*tab_face(3))
        self.wait_screen("page_3", lambda s: s.is_colour(*page_cell(5, 0), GEM_ICON))
        self.xdotool("mousemove", "--window", self.window, *main_cell(4, 0))
        self.wait_frames()
        self.xdotool("click", 3)
        self.xdotool("mousemove", "--window", self.window, *page_cell(5, 0))
        self.wait_frames()
        self.xdotool("click", 3)
        command = self.wait_command(CMD_PAGE_TO_MAIN)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_PAGE_TO_MAIN)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_PAGE_TO_MAIN, PLAYER_ID, 5, 3, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.assertEqual(self.commands(CMD_MAIN_TO_PAGE), [], "nothing is stored into a locked page")
        self.assertEqual(self.commands(CMD_STACK_TO_PAGE), [])
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
