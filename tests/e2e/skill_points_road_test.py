"""Spending a free skill point in the running client, under a private X
display, against the scripted test server in the sample zone at 1024 by
768. The entering update gives the player 3 free skill points (its player
block's section 43) and the server sends two learned skills after it. K
opens the skill window at (184, 124): with free points the plus and minus
buttons of both rows show, and the free points read 3. A click on the
first row's plus reserves one (the points read 2) and Yes sends message
108 with that one pair, byte for byte, and closes the window. The run
writes no error log."""

import copy
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
MSG_REQ_SKILL_POINTS = 108

# tools/sampledata/sample_character_windows.h: skills that take points.
SKILLS = [42100, 42101]
SKILL_BODY = (0x28, 0x40, 0x38)
FREE_POINTS = 3

SCRIPT = copy.deepcopy(mouse.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["skills"] = [{"id": SKILLS[1], "level": 2}, {"id": SKILLS[0], "level": 4}]
    character["skill_points"] = FREE_POINTS

# The skill window, centred, and its controls (tools/sampledata: plus_ and
# minus_ 16 by 16 in the common button colour, yes 40 by 20): row k's plus
# at (120 + 152 k, 80), its minus 19 pixels right of it; Yes at (465, 482);
# the free points at (552, 461).
SKILL = (184, 124)
SKILL_BODY_PIXELS = [(SKILL[0] + 8, SKILL[1] + 260), (SKILL[0] + 640, SKILL[1] + 260)]
BUTTON = (0x30, 0x70, 0xB0)
PLUS = [(SKILL[0] + 120 + 152 * k, SKILL[1] + 80) for k in range(2)]
MINUS = [(x + 19, y) for x, y in PLUS]
YES = (SKILL[0] + 465 + 20, SKILL[1] + 482 + 10)
FREE_RECT = (SKILL[0] + 548, SKILL[1] + 458, SKILL[0] + 600, SKILL[1] + 476)


def window_open(s):
    return all(s.is_colour(*p, SKILL_BODY) for p in SKILL_BODY_PIXELS)


def button_shown(s, corner):
    """The button's picture: its corner pixel in the button colour."""
    return s.is_colour(corner[0] + 1, corner[1] + 1, BUTTON, 12)


class SkillPointsRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_skill_points_road"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def test_a_free_point_spent_in_the_skill_window_reaches_the_server(self):
        self.enter_zone()
        self.wait_event("skills_sent")
        self.park()
        self.key("k")
        shot = self.wait_screen("skill_window", lambda s: window_open(s) and button_shown(s, PLUS[0]))
        for corner in PLUS + MINUS:
            self.assertTrue(button_shown(shot, corner), (corner, shot.at(corner[0] + 1, corner[1] + 1)))
        before = shot.glyphs(FREE_RECT)
        self.assertEqual(len(before), 1, "one digit: %d free points" % FREE_POINTS)

        # The first row is the lower skill id (both need no level).
        self.click_at(PLUS[0][0] + 8, PLUS[0][1] + 8)
        self.park()
        shot = self.wait_screen("point_reserved", lambda s: len(s.glyphs(FREE_RECT)) == 1
                                and s.glyphs(FREE_RECT) != before)
        self.assertEqual(self.ids().count(MSG_REQ_SKILL_POINTS), 0, "a reservation sends nothing")

        self.click_at(*YES)
        self.park()
        packet = self.wait_packet(MSG_REQ_SKILL_POINTS)
        self.assertEqual(packet["body"], struct.pack("<III", 1, SKILLS[0], 1).hex())
        self.wait_screen("skill_window_closed", lambda s: not window_open(s))
        self.assertEqual(self.ids().count(MSG_REQ_SKILL_POINTS), 1)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
