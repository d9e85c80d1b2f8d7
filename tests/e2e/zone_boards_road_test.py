"""The zone's status panel and the event score board in the running
client, under a private X display, against the scripted test server, at
1024 by 768, in zone 30 (the sample world's copy of the valley).

- Every world update's player block carries zone 30's block with the
  points 7, 77 and 777: the points panel right of the screen's middle
  shows them on its three lines (yellow, green, green, right-aligned 144
  pixels from the right edge at y 51, 65 and 79, texts 1046 to 1048), each
  line's digits as many glyphs of one shape as the value has digits, and
  the stored points (text 1034, white) below them.
- The entering update's named record turns the event board on with its
  title "Harvest Cup" and label 1: the board's picture at (424, 0) (the
  sample world's info_gwar), the title in red centred in 220 pixels from
  x 510 at y 16, the label's text 591 at (512, 38); message 213 then gives
  the scores 14 and 9 (centred in 44 pixels from x 611 and 685 at y 62).
  The board covers the screen's middle at the top, so the zone counts as
  drawn once the sky shows left of it.
Texts the sample world does not name read "TEXT n". The run writes no
error log."""

import copy
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import first_path_test as first  # noqa: E402
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
W = base.W
ZONE_30 = 30
POINTS = (7, 77, 777)
MSG_EVENT_SCORE = 213

SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"] = {str(ZONE_30): {
    "map": "deathcombat", "start": [4096, 4096], "monsters": [], "npcs": [],
    "zone_block": {"values": list(POINTS), "marked": [0, 0, 0]},
    "event_board": {"title": "Harvest Cup", "label": 1}}}
for character in SCRIPT[0]["account"]["characters"]:
    character["value_a"] = ZONE_30

BOARD = (0x20, 0x30, 0x40)                  # SAMPLE_EVENT_BOARD_COLOUR, 256 by 128
BOARD_PIXELS = [(424 + 3, 3), (424 + 252, 124), (424 + 40, 100)]
RIGHT = W - 144                             # the panel lines' right end


# Text over its box (black at alpha 0.6 over the sky: (45, 67, 90)) or
# over the board: a pixel whose colour leans toward the text's by a third
# or more, so the thin strokes of the small font count.
def is_yellow(c):
    return c[0] > c[2] + 20 and c[1] > c[2] + 20


def is_green(c):
    return c[1] > c[2] + 20 and c[1] > c[0] + 40


def is_white(c):
    return min(c) > 120


def is_red(c):
    return c[0] > c[1] + 40 and c[0] > c[2] + 40


def runs(shot, rect, test):
    """The runs of columns holding pixels that pass the test, each as the
    set of its pixels relative to the run's first column."""
    left, top, right, bottom = rect
    out, current = [], None
    for x in range(left, right + 1):
        ys = [y for y in range(top, bottom + 1) if test(shot.at(x, y))]
        if ys:
            if current is None:
                current = (x, set())
            current[1].update((x - current[0], y - top) for y in ys)
        elif current is not None:
            out.append(frozenset(current[1]))
            current = None
    if current is not None:
        out.append(frozenset(current[1]))
    return out


def line_rect(y):
    return (RIGHT - 260, y, RIGHT + 2, y + 14)


def panel_glyphs(shot):
    return [runs(shot, line_rect(y), test) for y, test in ((51, is_yellow), (65, is_green), (79, is_green))]


def value_glyphs(glyphs, digits):
    """The value's glyphs of a line "<label>: <value>": the last `digits`
    runs, after the colon's (a run of a few pixels); None when the line
    does not end so. The label's letters may touch each other, so only its
    end is read."""
    if len(glyphs) < digits + 2 or len(glyphs[-digits - 1]) > 6 or any(len(g) <= 6 for g in glyphs[-digits:]):
        return None
    return glyphs[-digits:]


def panel_shows_points(shot):
    """The three lines end in the values' digits: 7, 77 and 777, each value
    one shape repeated (the green lines' 7s alike)."""
    values = [value_glyphs(g, len(str(v))) for g, v in zip(panel_glyphs(shot), POINTS)]
    if any(v is None or len(set(v)) != 1 for v in values):
        return False
    return values[1][0] == values[2][0]


def red_extent(shot, rect):
    xs = [x for x, _ in shot.pixels(rect, is_red)]
    return (min(xs), max(xs)) if xs else None


def board_shown(shot):
    return all(shot.is_colour(*p, BOARD, 10) for p in BOARD_PIXELS)


TITLE_RECT = (510, 14, 730, 30)
LABEL_RECT = (512, 36, 640, 52)
SCORE_A_RECT = (611, 60, 655, 76)
SCORE_B_RECT = (685, 60, 729, 76)


class ZoneBoardsRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_zone_boards_road"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def enter_zone(self):
        """As the mouse road enters, with the sky looked for left of the
        board."""
        mouse.chars.CharSelectTest.test_click_selects_the_character_and_enter_starts_the_game(self)
        self.failed = True
        self.entered = self.wait_event("zone_entered")
        self.wait_event("zone_command", lambda e: e["code"] == mouse.zone.CMD_READY)
        self.wait_screen("zone_lit", lambda s: first.is_sky(s.at(300, 40)))

    def test_the_points_panel_and_the_score_board_show_what_the_server_sent(self):
        self.enter_zone()
        self.assertEqual(self.entered["zone"], ZONE_30)
        self.park()
        shot = self.wait_screen("points_panel", panel_shows_points)
        self.assertIsNotNone(value_glyphs(runs(shot, line_rect(93), is_white), 1), "the stored points line")
        # Nothing of the panel left of its lines' boxes.
        self.assertTrue(first.is_sky(shot.at(RIGHT - 160, 58)), shot.at(RIGHT - 160, 58))

        # The board: its picture, the title centred in its 220 pixels from
        # x 510 and the label from x 512, both the named record's.
        def titled(s):
            extent = red_extent(s, TITLE_RECT)
            return board_shown(s) and extent is not None and extent[1] - extent[0] > 40 \
                and abs((extent[0] + extent[1]) / 2 - (510 + 110)) <= 3
        shot = self.wait_screen("event_board", titled)
        label = red_extent(shot, LABEL_RECT)
        self.assertIsNotNone(label)
        self.assertLessEqual(abs(label[0] - 512), 2, label)
        self.assertGreater(label[1] - label[0], 30, label)
        self.assertEqual(len(runs(shot, SCORE_A_RECT, is_red)), 1, "score 0 before message 213")

        # Message 213: the two scores and the seconds left.
        self.control().send_raw(MSG_EVENT_SCORE, struct.pack("<3I", 14, 9, 3725))
        shot = self.wait_screen("event_scores", lambda s: len(runs(s, SCORE_A_RECT, is_red)) == 2)
        a = runs(shot, SCORE_A_RECT, is_red)
        b = runs(shot, SCORE_B_RECT, is_red)
        self.assertEqual(len(b), 1)
        self.assertNotEqual(a[0], a[1], "14: two digits of their own")
        self.assertTrue(panel_shows_points(shot), "the panel stays")
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
