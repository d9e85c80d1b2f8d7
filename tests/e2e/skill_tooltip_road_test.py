"""A skill's MP cost in its tooltip in the running client, under a private
X display, against the scripted test server in the sample zone at 1024 by
768.

The server sends the character's three learned sample skills
(tools/sampledata/sample_character_windows.h: each with an MP base and a
step per learned level). K opens the skill window; the pointer on a
skill's icon shows its tooltip box there: the skill's name in the name
colour and, below it, its MP line in white (text 369 and the step). Each
skill's line is as wide as its own step's digits, so the three lines are
checked against each other."""

import copy
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import character_windows_test as sheets  # noqa: E402  (the skill window's places)
import inventory_window_test as inv  # noqa: E402  (the tooltip frame)
import mouse_play_test as mouse  # noqa: E402
import npc_dialog_test as npc  # noqa: E402  (the bands of a colour)

base = mouse.base
SCRIPT = copy.deepcopy(sheets.SCRIPT)


def is_name(c):
    """The tooltip's name colour (0x83E2F0)."""
    return 0x60 <= c[0] <= 0xA8 and c[1] > 0xC0 and c[2] > 0xC8


def tooltip_rect(s, point):
    """The box inside the tooltip frame that hangs above the icon under the
    point (the icon's corner 16 pixels up and left of it)."""
    x, y = point
    frame = s.pixels((x - 60, y - 100, x + 200, y - 12), lambda c: all(
        abs(a - b) <= 6 for a, b in zip(c, inv.TOOLTIP_FRAME)))
    if len(frame) <= 8:
        return None
    xs, ys = [x for x, _ in frame], [y for _, y in frame]
    return (min(xs) + 2, min(ys) + 2, max(xs) - 2, max(ys) - 2)


def lines(s, point):
    """The name's bands and the white bands inside the tooltip, or None."""
    rect = tooltip_rect(s, point)
    if rect is None or rect[2] <= rect[0] or rect[3] <= rect[1]:
        return None
    return npc.bands(s, is_name, rect), npc.bands(s, base.is_white, rect)


class SkillTooltipRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_skill_tooltip"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def test_the_skill_tooltip_shows_the_mp_line(self):
        self.enter_zone()
        self.wait_event("skills_sent")
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.key("k")
        skills_open = lambda s: all(s.is_colour(*p, sheets.SKILL_BODY) for p in sheets.SKILL_BODY_PIXELS)
        self.wait_screen("skill_window", skills_open)
        widths = []
        for k in range(len(sheets.SKILLS)):
            point = sheets.icon_point(k)
            self.xdotool("mousemove", "--window", self.window, *point)

            def shown(s):
                found = lines(s, point)
                return found is not None and len(found[0]) == 1 and len(found[1]) == 1

            shot = self.wait_screen("tooltip_%d" % k, shown)
            (name,), (mp,) = lines(shot, point)
            self.assertLess(name[1], mp[0], "the MP line below the name")
            rect = tooltip_rect(shot, point)
            white = shot.pixels((rect[0], mp[0], rect[2], mp[1]), base.is_white)
            widths.append(max(x for x, _ in white) - min(x for x, _ in white))
            self.xdotool("mousemove", "--window", self.window, 5, 5)
            self.wait_screen("no_tooltip_%d" % k, lambda s: tooltip_rect(s, point) is None)
        # The steps 2, 3 and 5 have one digit each: the lines are alike.
        self.assertLessEqual(max(widths) - min(widths), 8, widths)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
