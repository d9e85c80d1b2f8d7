"""Fishing in the running client, under a private X display, against the
scripted test server in the sample zone at 1024 by 768, in one client start.

The player wears the sample fishing rod (item class 11) in equipment slot 0
and the bait (class 12) in slot 1, knows the fishing skill 42937 and stands
on the pond's shore in valley_hunt1 (tools/sampledata/sample_fishing_gear.h:
the shore at height 20, inside the water box whose surface lies at 30, the
pond's bottom at -40).

- A left click on the pond sends the cast (3011) at the water point byte
  for byte; the server gives the player's unit the fishing command.
- The unit's cast (actions 23 and 31) ends by starting the gauge: its frame
  at ((W - 256) / 2, 0) with the pull bar whole, the wait for a bite.
- The server's bite (the phase byte 1, in the cast's command again and in
  status word 2) names no fish definition (this zone gives none; see
  fishing_gauge_road_test.py for one that does), so only the frame shows,
  and neither a right click on the world nor Space sends the gauge's
  report (8014).
- The server ends the fishing (the appear command, which the client turns
  into standing) and the gauge hides: the sky shows where it was."""

import copy
import math
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import first_path_test as first  # noqa: E402
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
chars = mouse.chars
W, H = base.W, base.H

ROD, BAIT, SKILL = 47301, 47302, 42937     # tools/sampledata/sample_fishing_gear.h
CMD_FISHING, CMD_FISHING_RESULT = 3011, 8014
CMD_WALK = 3006

# The pond (tools/sampledata/sample_props.h) and its shore east of it, where
# the player stands facing west over the water in the start camera.
POND = (2304.0, 5888.0)
SHORE_Y, WATER_Y = 20.0, 30.0
START = (2760.0, 5880.0)
BITE_TICKS, END_TICKS = 80, 250           # 100 ms server ticks: the end leaves a slow client time to play

SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"] = {"4": {"monsters": [], "npcs": [], "start": list(START),
                            "fishing_bite_ticks": BITE_TICKS, "fishing_end_ticks": END_TICKS}}
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"money": 1000, "worn": {"0": ROD, "1": BAIT}}
    character["skills"] = [{"id": SKILL, "level": 1}]

# The start camera of mouse_play_test, over the player on the shore: the
# player's unit raised to its camera height (16).
TARGET = (START[0], SHORE_Y + 16.0, START[1])
EYE = tuple(e - t + c for e, t, c in zip(mouse.EYE, mouse.TARGET, TARGET))

# The gauge (tools/sampledata/sample_fishing_gauge.h): the frame 256 by 32
# at ((W - 256) / 2, 0), the pull bar 252 by 8 at (2, 3) in it.
GAUGE_X = (W - 256) // 2
FRAME = (0x20, 0x40, 0x50)
BAR = (0xC0, 0x40, 0x20)
FRAME_PIXELS = [(GAUGE_X + 2, 30), (GAUGE_X + 128, 30), (GAUGE_X + 253, 30)]  # below the markers (rows 12-28)
BAR_PIXELS = [(GAUGE_X + 4, 5), (GAUGE_X + 128, 7), (GAUGE_X + 250, 9)]
OUTSIDE_PIXELS = [(GAUGE_X - 3, 16), (GAUGE_X + 256 + 2, 16), (GAUGE_X + 128, 34)]


def water_under(px, py):
    """Where the ray through the pixel meets the water surface (y = 30)."""
    x, y, z = mouse.camera_axes(EYE, TARGET)
    f = 1.0 / math.tan(mouse.FOV / 2)
    vx = (2.0 * px / W - 1.0) / (f / (W / H))
    vy = -(2.0 * py / H - 1.0) / f
    d = tuple(vx * a + vy * b + c for a, b, c in zip(x, y, z))
    t = (WATER_Y - EYE[1]) / d[1]
    return tuple(e + t * k for e, k in zip(EYE, d))


# A pixel whose ray meets the water near the pond's middle, far from its
# shore: the pond's bottom lies there.
WATER_PIXEL = (W // 2, 280)


def frame_shown(s):
    return all(s.is_colour(*p, FRAME, 12) for p in FRAME_PIXELS)


def waiting_shown(s):
    """The frame with the pull bar whole: the wait for a bite."""
    return frame_shown(s) and all(s.is_colour(*p, BAR, 12) for p in BAR_PIXELS)


def frame_alone_shown(s):
    """The frame without the bar: a bite whose fish has no definition."""
    return frame_shown(s) and all(s.is_colour(*p, FRAME, 12) for p in BAR_PIXELS)


def gauge_gone(s):
    return all(first.is_sky(s.at(*p)) for p in FRAME_PIXELS + BAR_PIXELS)


class FishingRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_fishing_road"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def cast(self):
        """A left click on the pond sends 3011 at the water point; a click
        the loaded client missed is given again (never after a cast)."""
        expected = water_under(*WATER_PIXEL)
        self.assertLess(math.dist((expected[0], expected[2]), POND), 250.0, expected)
        shot = self.screen("before_cast")
        self.assertTrue(all(first.is_sky(shot.at(*p)) for p in FRAME_PIXELS + BAR_PIXELS), "no gauge yet")
        for attempt in range(3):
            self.click_at(*WATER_PIXEL)
            self.park()
            try:
                self.wait_command(CMD_FISHING, frames=100)
                break
            except AssertionError:
                continue
        command = self.wait_command(CMD_FISHING)
        fields = struct.unpack("<BIIIIIIfff", bytes.fromhex(command["body"]))
        self.assert_tick(fields[1], CMD_FISHING)
        x, y, z = fields[7:]
        self.assertEqual(command["body"], struct.pack("<BIIIIIIfff", 0, fields[1], CMD_FISHING, mouse.PLAYER_ID,
                                                      0, 0, 0, x, WATER_Y, z).hex())
        self.assertLess(math.dist((x, z), (expected[0], expected[2])), 30.0, ((x, z), expected))
        self.assertEqual(self.commands(CMD_WALK), [], "the click on the water is no walk")
        self.assertEqual(len(self.commands(CMD_FISHING)), 1)
        self.wait_event("fishing_cast")

    def wait_for_bite(self):
        """The cast's animation ends by starting the gauge: the frame at its
        place with the pull bar whole, and the world round it."""
        shot = self.wait_screen("gauge_waiting", waiting_shown)
        self.assertEqual(self.events("fishing_bite"), [], "the bar shows while no fish bites")
        for p in OUTSIDE_PIXELS:
            self.assertFalse(shot.is_colour(*p, FRAME, 12), (p, shot.at(*p)))

    def bite_without_fish(self):
        """After the bite only the frame shows (no fish definition), and
        neither the right button nor Space sends the gauge's report."""
        self.wait_event("fishing_bite")
        self.wait_screen("gauge_bite", frame_alone_shown)
        self.xdotool("mousemove", "--window", self.window, *WATER_PIXEL)
        self.wait_frames()
        self.xdotool("click", 3)
        self.park()
        self.key("space")
        self.wait_frames(6)
        self.assertEqual(self.events("fishing_end"), [], "the fishing went on while the gauge was played")
        self.assertTrue(frame_alone_shown(self.screen("gauge_after_press")))
        self.assertEqual(self.commands(CMD_FISHING_RESULT), [])
        self.assertEqual(self.events("fishing_result"), [])
        self.assertEqual(len(self.commands(CMD_FISHING)), 1, "the right click cast nothing")

    def fishing_ends(self):
        """The server's end of the fishing hides the gauge."""
        self.wait_event("fishing_end")
        self.wait_screen("gauge_gone", gauge_gone)
        self.assertEqual(self.commands(CMD_FISHING_RESULT), [])

    def test_a_cast_on_the_pond_shows_the_gauge_until_the_fishing_ends(self):
        self.enter_zone()
        self.park()
        self.cast()
        self.wait_for_bite()
        self.bite_without_fish()
        self.fishing_ends()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
