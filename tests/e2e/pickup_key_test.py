"""The player picks up an item with the keyboard in the real client, under a
private X display, against the scripted test server in the sample zone:
the server drops a potion beside the player's start point and money out of
reach, and Space sends one unit command 6004 naming the potion, byte for
byte. Then the minibar at the bottom right: its inventory button opens and
closes the inventory; its PK toggle flips the option file's word at +52
and its tooltip from text 868 to 869, and takes no click while the
inventory is open; L opens the pick-up window with the stored options'
marks, and row 0's "off" box with OK sends 7059 byte for byte. Then the
meca driver's ammunition counter: the worn gun's 1005 shots in four digit
pictures at their places, and Alt with a click on the gun opens the count
box, where 25 and Enter send 7015 (the gun, 25) byte for byte. Last the
minibar's NPC button opens the NPC list, and a click on the guide's row
with yes walks toward the guide. The run writes no error log."""

import copy
import math
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402
import warehouse_window_test as warehouse  # noqa: E402

base = mouse.base
CMD_PICK_UP = 6004
CMD_WALK = mouse.CMD_WALK
PLAYER_ID = mouse.PLAYER_ID
START = mouse.START

# A potion within the pick-up reach of the player's start point (128 world
# units) and money well beyond it; ground items take server ids above the
# units' range.
POTION_ID, POTION = 200001, (START[0] + 40, START[1] - 16)
MONEY_ID, MONEY = 200002, (START[0] + 400, START[1])
SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"]["4"]["items"] = [
    {"id": POTION_ID, "def": 48003, "x": POTION[0], "z": POTION[1], "triangle": mouse.triangle_at(*POTION)},
    {"id": MONEY_ID, "def": 48000, "x": MONEY[0], "z": MONEY[1], "triangle": mouse.triangle_at(*MONEY),
     "value": 50},
]
# The automatic pick-up options as the entering update gives them: row 0
# (bit 0x1) on, both values 0.
for character in SCRIPT[0]["account"]["characters"]:
    character.setdefault("inventory", {})["pickup"] = [0x1, 0, 0]

# The player is a meca driver (class 3, kind 10000): the entering update
# gives it the sample gun in equipment slot 0 with 1005 shots, and money
# enough for them (tools/sampledata/sample_meca_gun.h: 100 shots for 1000).
CMD_BUY_SHOTS = 7015
MECA_GUN = 46050
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"].update({"money": 100000, "worn": {"0": MECA_GUN}, "worn_counts": {"0": 1005}})

CMD_SET_PICKUP_OPTIONS = 7059
# The sample pictures' colours (tools/sampledata/sample_hud_windows.h,
# sample_inventory.h).
MINIBAR = (860, 632)
MINIBAR_BODY = (0x30, 0x48, 0x58)
INV_BUTTON = (MINIBAR[0] + 10 + 11, MINIBAR[1] + 84 + 11)
INV_BUTTON_COLOUR = (0x20, 0x60, 0xA0)
MENU_BUTTON_COLOUR = (0x60, 0x30, 0x30)
INV_FRAME = (0x40, 0x30, 0x20)
INV_FRAME_PIXEL = (base.W - 496 + 5, 8)
PK_TOGGLE = (base.W - 25 + 17, 27 + 18)   # right of the inventory's close button, which lies over it
TOOLTIP_FRAME = (0xA0, 0xA0, 0xB0)
PICK_BODY = (0x28, 0x30, 0x38)
PICK_X, PICK_Y = 352, 270                   # the pick-up window, centred
PICK_BODY_PIXEL = (PICK_X + 40, PICK_Y + 100)
PICK_MARK = (0x20, 0xA0, 0xF0)
PICK_OK = (PICK_X + 67 + 20, PICK_Y + 329 + 10)

# The NPC list (window 84), centred over its 780 x 430 place, on the sample
# body picture; the minibar's NPC button (22 x 22 at +65, -7).
NPC_BUTTON = (MINIBAR[0] + 65 + 11, MINIBAR[1] - 7 + 11)
NPC_LIST = ((base.W - 780) // 2, (base.H - 430) // 2)
NPC_ROW_TOPS = [64, 108, 152, 197, 241, 285, 329, 372]
WINDOW_BODY = (0x28, 0x38, 0x48)
NPC_LIST_BODY_PIXEL = (NPC_LIST[0] + 5, NPC_LIST[1] + 50)
NPC_NAME_GREEN = (0x4C, 0xFF, 0x3E)
NPC_TEXT_BLUE = (0x3E, 0xB0, 0xFF)
# The guide stands on cell (32, 36) of the sample's NPC table.
GUIDE_CELL_CENTRE = (32 * 128 + 64, 36 * 128 + 64)


def is_near(colour, tolerance=40):
    return lambda c: all(abs(a - b) <= tolerance for a, b in zip(c, colour))


# The counter of gun A: the gun button at (0, 100), the digit pictures at
# (80, 105) for the ones, then 16 pixels to the left a place; each digit's
# background tells it (tools/sampledata/sample_hud_windows.h).
GUN_BUTTON = (4, 103)
DIGIT_PLACES = [(80 - 16 * place + 1, 106) for place in range(5)]


def digit_colour(digit):
    return (0x10 + 0x14 * digit, 0x08, 0x30)


def shown_digits(s):
    """The digits at the five places, ones first, None where none is drawn."""
    found = []
    for x, y in DIGIT_PLACES:
        found.append(next((d for d in range(10) if s.is_colour(x, y, digit_colour(d), tolerance=3)), None))
    return found


def pick_box(row, off):
    """The centre of a row's "on" (0) or "off" (1) box."""
    tops = [48, 83, 102, 121, 181, 221, 200, 241, 263, 283, 304]
    return (PICK_X + (279 if off else 220) + 7, PICK_Y + tops[row] + 7)


def option_word(path):
    with open(path, "rb") as f:
        f.seek(52)
        return struct.unpack("<i", f.read(4))[0]


def tooltip_rect(s):
    """The inside of the tooltip box at the top right, or None without one."""
    frame = s.pixels((base.W - 200, 0, base.W - 1, 60),
                     lambda c: all(abs(a - b) <= 6 for a, b in zip(c, TOOLTIP_FRAME)))
    if len(frame) < 20:
        return None
    left, right = min(x for x, _ in frame), max(x for x, _ in frame)
    top, bottom = min(y for _, y in frame), max(y for _, y in frame)
    return (left + 3, top + 3, right - 3, bottom - 3)


# The tooltips' line: the UI's 10-point bold font, white.
TOOLTIP_FONT = base.font_lines.dx_font(10, 700)


def tooltip_reads(s, text):
    rect = tooltip_rect(s)
    return rect is not None and s.has_label(rect, text, TOOLTIP_FONT)


class PickupKeyTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_pickup_key"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def wait_until(self, test, what):
        self.wait_for(what, test)

    def test_space_beside_a_dropped_item_picks_it_up(self):
        self.enter_zone()
        self.assertEqual(self.wait_event("zone_items")["items"], [POTION_ID, MONEY_ID])
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        # A key row fires only within 100 ms of the press: down, a short
        # hold, up.
        self.xdotool("keydown", "space")
        time.sleep(0.15)
        self.xdotool("keyup", "space")
        command = self.wait_command(CMD_PICK_UP)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_PICK_UP)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_PICK_UP, PLAYER_ID, POTION_ID, 0, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_frames(30)
        self.assertEqual(len(self.commands(CMD_PICK_UP)), 1)
        # The minibar at the bottom right: its body and two of its buttons.
        shot = self.screen("minibar")
        self.assertTrue(shot.is_colour(MINIBAR[0] + 5, MINIBAR[1] + 8, MINIBAR_BODY))
        self.assertTrue(shot.is_colour(INV_BUTTON[0] - 8, INV_BUTTON[1] - 8, INV_BUTTON_COLOUR))
        self.assertTrue(shot.is_colour(MINIBAR[0] + 52 + 2, MINIBAR[1] + 104 + 2, MENU_BUTTON_COLOUR))
        # Its inventory button opens the inventory and closes it again.
        self.click_at(*INV_BUTTON)
        self.wait_screen("inventory_open", lambda s: s.is_colour(*INV_FRAME_PIXEL, INV_FRAME))
        self.click_at(*INV_BUTTON)
        self.wait_screen("inventory_closed", lambda s: not s.is_colour(*INV_FRAME_PIXEL, INV_FRAME))

        # The PK toggle flips the option file's word at +52 and its tooltip
        # from text 868 to 869 (of the sample world's text table).
        options = os.path.join(self.world, "img", "inter", "option", "orun.opt")
        self.assertEqual(option_word(options), 0)
        self.xdotool("mousemove", "--window", self.window, *PK_TOGGLE)
        self.wait_screen("pk_tooltip_off", lambda s: tooltip_reads(s, base.sample_text(868)))
        self.click_at(*PK_TOGGLE)
        self.wait_until(lambda: option_word(options) == 1, "the option file's word at +52")
        self.wait_screen("pk_tooltip_on", lambda s: tooltip_reads(s, base.sample_text(869)))
        # With the inventory open the toggle takes no click.
        self.click_at(*INV_BUTTON)
        self.wait_screen("inventory_open_again", lambda s: s.is_colour(*INV_FRAME_PIXEL, INV_FRAME))
        self.click_at(*PK_TOGGLE)
        self.click_at(*INV_BUTTON)
        self.wait_screen("inventory_closed_again", lambda s: not s.is_colour(*INV_FRAME_PIXEL, INV_FRAME))
        self.assertEqual(option_word(options), 1)

        # L opens the pick-up window with the stored options' marks: row 0
        # (on, as the entering update gave it) in its "on" box, row 2 in its
        # "off" box. A click on row 0's "off" box and OK send 7059.
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.key("l")
        shot = self.wait_screen("pick_up_window", lambda s: s.is_colour(*PICK_BODY_PIXEL, PICK_BODY))
        self.assertTrue(shot.is_colour(*pick_box(0, 0), PICK_MARK))
        self.assertFalse(shot.is_colour(*pick_box(0, 1), PICK_MARK))
        self.assertTrue(shot.is_colour(*pick_box(2, 1), PICK_MARK))
        self.assertFalse(shot.is_colour(*pick_box(2, 0), PICK_MARK))
        self.click_at(*pick_box(0, 1))
        self.wait_screen("row_0_off", lambda s: s.is_colour(*pick_box(0, 1), PICK_MARK))
        self.click_at(*PICK_OK)
        command = self.wait_command(CMD_SET_PICKUP_OPTIONS)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_SET_PICKUP_OPTIONS)
        # The word without row 0's bit at 13, 0 (this window) at 15, the two
        # values at 17 and 19.
        expected = struct.pack("<BIIIHHHHIfff", 0, tick, CMD_SET_PICKUP_OPTIONS, PLAYER_ID, 0, 0, 0, 0, 0,
                               0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_screen("pick_up_closed", lambda s: not s.is_colour(*PICK_BODY_PIXEL, PICK_BODY))

        # The ammunition counter: 1005 as 5, 0, 0, 1 from the ones up, the
        # ten-thousands place empty.
        shot = self.wait_screen("ammunition_counter", lambda s: shown_digits(s) == [5, 0, 0, 1, None])
        self.assertTrue(shot.is_colour(*GUN_BUTTON, (0x80, 0x60, 0x20)))
        # Alt and a click open the count box; 25 and Enter buy 25 shots.
        before = self.screen("before_count_box")
        self.xdotool("mousemove", "--window", self.window, *GUN_BUTTON)
        centre = (base.W // 2, base.H // 2)
        # Alt stays held until the box shows: a loaded client reads the click
        # some frames late, with the keys of that moment; a click it took
        # before it saw Alt opens nothing and is made again.
        self.xdotool("keydown", "alt")
        try:
            for attempt in range(3):
                self.wait_frames()
                self.xdotool("click", 1)
                try:
                    self.wait_screen("count_box", lambda s: s.at(*centre) != before.at(*centre), frames=100)
                    break
                except AssertionError:
                    if attempt == 2:
                        raise
        finally:
            self.xdotool("keyup", "alt")
        self.type_text("25")
        self.key("Return")
        command = self.wait_command(CMD_BUY_SHOTS)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_BUY_SHOTS)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_BUY_SHOTS, PLAYER_ID, MECA_GUN, 25, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.assertEqual(len(self.commands(CMD_BUY_SHOTS)), 1)
        self.npc_list_steps()
        self.assert_clean_run()
        self.failed = False

    def npc_list_steps(self):
        """The minibar's NPC button opens the NPC list with the sample
        world's two NPCs, first texts in blue and the loaded one's name in
        green; a click on
        the guide's row (an NPC of this zone) asks whether to walk there,
        and yes closes the list and walks: the first move command heads for
        the guide's cell centre."""
        self.click_at(*NPC_BUTTON)
        shot = self.wait_screen("npc_list", lambda s: s.is_colour(*NPC_LIST_BODY_PIXEL, WINDOW_BODY))
        # The guide stands in the zone, so its definition is loaded and its
        # name shows; the merchant's is not, and its name column stays empty.
        for slot, named in ((0, True), (1, False)):
            top = NPC_LIST[1] + NPC_ROW_TOPS[slot]
            names = shot.pixels((NPC_LIST[0] + 16, top, NPC_LIST[0] + 239, top + 41), is_near(NPC_NAME_GREEN))
            texts = shot.pixels((NPC_LIST[0] + 242, top, NPC_LIST[0] + 482, top + 41), is_near(NPC_TEXT_BLUE))
            self.assertEqual(len(names) > 8, named, "the name of row %d" % slot)
            self.assertGreater(len(texts), 8, "the first text of row %d" % slot)
        self.assertEqual(shot.pixels((NPC_LIST[0] + 242, NPC_LIST[1] + NPC_ROW_TOPS[2], NPC_LIST[0] + 482,
                                      NPC_LIST[1] + NPC_ROW_TOPS[2] + 41), is_near(NPC_TEXT_BLUE)), [],
                         "only two NPCs")
        walks = len(self.commands(CMD_WALK))
        self.click_at(NPC_LIST[0] + 100, NPC_LIST[1] + NPC_ROW_TOPS[0] + 20)
        shot = self.wait_screen("walk_question", lambda s: warehouse.box_shown(s) and warehouse.yes_button(s))
        self.assertEqual(len(self.commands(CMD_WALK)), walks, "nothing moves before yes")
        self.click_at(*warehouse.yes_button(shot))
        body = bytes.fromhex(self.wait_command(CMD_WALK, count=walks + 1)["body"])
        fields = struct.unpack("<BIIIIIIfff", body)
        self.assertEqual(fields[2:4], (CMD_WALK, PLAYER_ID))
        step = (fields[7], fields[9])
        self.assertLess(math.dist(step, GUIDE_CELL_CENTRE), math.dist(mouse.START, GUIDE_CELL_CENTRE),
                        (step, GUIDE_CELL_CENTRE))
        self.wait_screen("npc_list_closed", lambda s: not s.is_colour(*NPC_LIST_BODY_PIXEL, WINDOW_BODY))


if __name__ == "__main__":
    base.run_main(__file__)
