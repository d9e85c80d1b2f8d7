"""The fishing gauge with a fish on the line in the running client, under a
private X display, against the scripted test server in the sample zone at
1024 by 768, in one client start.

The player casts from the pond's shore as in fishing_road_test.py. This
zone's bite names its fish: the bite's player block carries status word
2's fishing parameters (the phase byte 1 and the pull 60) and section 61
the sample fish 47303, whose item record gives the markers' step (2) and
the full pull (100).

- The gauge's pull bar shows the pull left: 60 of 100, the bar's left 151
  of its 252 pixels, the frame beyond.
- The two markers slide: marker A (8 by 8, yellow) moves along its row
  between two pictures.
- A right click on the world and then Space each send the gauge's report
  (unit command 8014) with the overlap the markers had, 100 or 0, byte for
  byte, and the server logs both values."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fishing_road_test as fishing  # noqa: E402

base = fishing.base
mouse = fishing.mouse
FISH, PULL, FULL_PULL = 47303, 60, 100      # tools/sampledata/sample_fishing_gear.h

SCRIPT = copy.deepcopy(fishing.SCRIPT)
SCRIPT[0]["zones"]["4"].update({"fishing_fish": FISH, "fishing_pull": PULL, "fishing_end_ticks": 0})

GAUGE_X = fishing.GAUGE_X
BAR_END = GAUGE_X + 2 + int(PULL / FULL_PULL * 252)
BAR_LEFT = [(GAUGE_X + 4, 6), (BAR_END - 4, 6)]
BAR_GONE = [(BAR_END + 4, 6), (GAUGE_X + 250, 6)]
MARKER_A = (0xF0, 0xF0, 0x20)
MARKER_ROW = 13                              # marker A's rows 12 to 19, above marker B's


def pull_shown(s):
    return (fishing.frame_shown(s) and all(s.is_colour(*p, fishing.BAR, 12) for p in BAR_LEFT)
            and all(s.is_colour(*p, fishing.FRAME, 12) for p in BAR_GONE))


def marker_a(s):
    """Marker A's left column on its row, None when it is not drawn."""
    for x in range(GAUGE_X, GAUGE_X + 256):
        if s.is_colour(x, MARKER_ROW, MARKER_A, 12):
            return x - GAUGE_X
    return None


class FishingGaugeRoadTest(fishing.FishingRoadTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_fishing_gauge_road"
    test_a_cast_on_the_pond_shows_the_gauge_until_the_fishing_ends = None

    def report(self, count):
        """The count-th 8014: its body byte for byte, with the overlap."""
        command = self.wait_command(fishing.CMD_FISHING_RESULT, count=count)
        fields = struct.unpack("<BIIIIIIfff", bytes.fromhex(command["body"]))
        self.assert_tick(fields[1], fishing.CMD_FISHING_RESULT)
        self.assertIn(fields[4], (0, 100), fields)
        self.assertEqual(command["body"], struct.pack("<BIIIIIIfff", 0, fields[1], fishing.CMD_FISHING_RESULT,
                                                      mouse.PLAYER_ID, fields[4], 0, 0, 0.0, 0.0, 0.0).hex())
        return fields[4]

    def test_a_fish_on_the_line_moves_the_gauge_and_a_press_reports_it(self):
        self.enter_zone()
        self.park()
        self.cast()
        self.wait_for_bite()
        self.wait_event("fishing_bite")
        shot = self.wait_screen("gauge_pull", lambda s: pull_shown(s) and marker_a(s) is not None)
        first_place = marker_a(shot)
        self.assertTrue(0 <= first_place <= 238 + 7, first_place)
        self.wait_screen("gauge_moved", lambda s: marker_a(s) not in (None, first_place))

        self.xdotool("mousemove", "--window", self.window, *fishing.WATER_PIXEL, "click", 3)
        self.park()
        values = [self.report(1)]
        self.key("space")
        values.append(self.report(2))
        logged = [e["value"] for e in self.wait_event_list("fishing_result", 2)]
        self.assertEqual(logged, values)
        self.assertEqual(len(self.commands(fishing.CMD_FISHING)), 1, "the right click cast nothing")
        self.assertTrue(pull_shown(self.screen("gauge_after_reports")), "the gauge stays while the fish pulls")
        self.assert_clean_run()
        self.failed = False

    def wait_event_list(self, name, count):
        return self.wait_for("%d %s events" % (count, name),
                             lambda: self.events(name) if len(self.events(name)) >= count else None,
                             saw=lambda: "%d of them" % len(self.events(name)))


if __name__ == "__main__":
    base.run_main(__file__)
