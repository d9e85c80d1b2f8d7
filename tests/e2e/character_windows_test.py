"""The character's two sheets in the running client, under a private X
display, against the scripted test server in the sample zone at 1024 by
768. The entering update gives the player 7 free stat points and the
server sends three learned skills after it. C opens the attribute window
at (136, 0); a right click on stat 1's plus places all 7 points, a click on
setting 1's plus raises it to 1, and OK sends unit action 8001 (7 at offset
13) and then 5055 (1 at offset 13), byte for byte, and closes the window.
K opens the skill window at (184, 124) with the skills' icons in display
order; the second skill's icon dragged onto slot 3 of the quick-slot bar
sends message 208 with its id in entry 3. The run writes no error log."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
PLAYER_ID = mouse.PLAYER_ID
CMD_ADD_STAT_POINTS = 8001
CMD_SET_STAT_EXTRAS = 5055
MSG_HOT_SLOT = 208

# tools/sampledata/sample_character_windows.h
SKILLS = [42100, 42101, 42102]
SKILL_ICONS = [(0xE0, 0x40, 0x60), (0x40, 0xE0, 0x60), (0x60, 0x40, 0xE0)]
ATTR_BODY = (0x3A, 0x2C, 0x50)
SKILL_BODY = (0x28, 0x40, 0x38)

SCRIPT = copy.deepcopy(mouse.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["stats"] = [10, 11, 12, 13, 14]
    character["stat_points"] = 7
    # Given out of order: the window sorts them.
    character["skills"] = [{"id": SKILLS[2], "level": 1}, {"id": SKILLS[0], "level": 3},
                           {"id": SKILLS[1], "level": 2}]

# The attribute window at (136, 0): its body's left margin, stat 1's plus,
# setting 1's plus and OK (tools/sampledata: plus_ 16 by 16, yes 40 by 20).
ATTR = (136, 0)
ATTR_BODY_PIXELS = [(ATTR[0] + 6, 330), (ATTR[0] + 330, 500), (ATTR[0] + 6, 680)]
STAT1_PLUS = (ATTR[0] + 136 + 8, ATTR[1] + 246 + 8)
SETTING1_PLUS = (ATTR[0] + 285 + 8, ATTR[1] + 599 + 8)
ATTR_OK = (ATTR[0] + 58 + 20, ATTR[1] + 656 + 10)

# The skill window, centred: its body left of the icons, the icons of the
# first row at (20, 63), (172, 63), (324, 63).
SKILL = (184, 124)
SKILL_BODY_PIXELS = [(SKILL[0] + 8, SKILL[1] + 260), (SKILL[0] + 640, SKILL[1] + 260)]
ICON_X = [20, 172, 324]


def icon_point(k, d=16):
    return SKILL[0] + ICON_X[k] + d, SKILL[1] + 63 + d


# Slot 3 of the quick-slot bar at (350, 678) (hot_slot_bar_test.py).
BAR_SLOT3 = (350 + 100 + 10, 678 + 44 + 10)


def unit_cmd(tick, code, params):
    """A unit command's 37 bytes: the five words of the parameters packed
    from offset 13, the rest 0."""
    body = struct.pack("<BIII", 0, tick, code, PLAYER_ID) + params
    return body + bytes(37 - len(body))


class CharacterWindowsTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_character_windows"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def right_click_at(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y)
        self.wait_frames()
        self.xdotool("click", 3)

    def command_body(self, code):
        command = self.wait_command(code)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, code)
        return tick, command["body"]

    def test_the_sheets_send_the_stat_points_settings_and_a_skill_on_the_bar(self):
        self.enter_zone()
        self.wait_event("skills_sent")
        self.xdotool("mousemove", "--window", self.window, 5, 5)

        # C: the attribute window.
        self.key("c")
        attr_open = lambda s: all(s.is_colour(*p, ATTR_BODY) for p in ATTR_BODY_PIXELS)
        self.wait_screen("attribute_window", attr_open)
        self.right_click_at(*STAT1_PLUS)
        self.click_at(*SETTING1_PLUS)
        self.click_at(*ATTR_OK)
        tick, body = self.command_body(CMD_ADD_STAT_POINTS)
        self.assertEqual(body, unit_cmd(tick, CMD_ADD_STAT_POINTS, struct.pack("<5H", 7, 0, 0, 0, 0)).hex())
        tick, body = self.command_body(CMD_SET_STAT_EXTRAS)
        self.assertEqual(body, unit_cmd(tick, CMD_SET_STAT_EXTRAS, struct.pack("<2H", 1, 0)).hex())
        codes = [c["fields"]["code"] for c in self.commands_all()]
        self.assertLess(codes.index(CMD_ADD_STAT_POINTS), codes.index(CMD_SET_STAT_EXTRAS))
        self.wait_screen("attribute_window_closed", lambda s: not attr_open(s))
        self.assertEqual(len(self.commands(CMD_ADD_STAT_POINTS)), 1)

        # K: the skill window with the icons sorted by id.
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.key("k")
        skills_open = lambda s: all(s.is_colour(*p, SKILL_BODY) for p in SKILL_BODY_PIXELS)
        shot = self.wait_screen("skill_window", skills_open)
        for k, colour in enumerate(SKILL_ICONS):
            self.assertTrue(shot.is_colour(*icon_point(k), colour), (k, shot.at(*icon_point(k))))

        # The second skill's icon pressed, carried and let go on slot 3.
        self.xdotool("mousemove", "--window", self.window, *icon_point(1))
        self.wait_frames()
        self.xdotool("mousedown", 1)
        self.wait_frames()
        self.xdotool("mousemove", "--window", self.window, BAR_SLOT3[0], BAR_SLOT3[1] - 20)
        self.wait_frames()
        self.xdotool("mousemove", "--window", self.window, *BAR_SLOT3)
        self.wait_frames()
        self.xdotool("mouseup", 1)
        packet = self.wait_packet(MSG_HOT_SLOT)
        block = bytes.fromhex(packet["body"])
        self.assertEqual(len(block), 220)
        expected = bytearray(220)
        struct.pack_into("<i", expected, 3 * 5, SKILLS[1])
        self.assertEqual(block, bytes(expected))
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
