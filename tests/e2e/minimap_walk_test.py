"""A big-map click walks the player in the real client, under a private X
display, against the scripted test server in the sample zone: the minimap's
"+" button opens the big map over the screen centre, and a click on it with
Alt held (this edition gives no order without Alt) sends one move command
(3006) to the centre of the clicked tile, snapped to the mesh. Without Alt
the same click sends nothing."""

import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as play  # noqa: E402

zone = play.zone
base = play.base
W, H = base.W, base.H
CMD_WALK = play.CMD_WALK
PLAYER_ID = play.PLAYER_ID

# The minimap at the top right (x = W - 141, y = 0) with its "+" button at
# (+112, +126), 16 x 16 pixels in the sample world.
PLUS = (W - 141 + 112 + 8, 126 + 8)
# The sample zone's map picture (tools/sampledata/sample_minimap.h) is 512
# pixels square over 64 tiles of 128 units: 8 pixels a tile. The big map
# is centred, raised by 64 pixels.
SIDE, TILES, TILE = 512, 64, 128
BIG_X, BIG_Y = (W - SIDE) // 2, (H - SIDE) // 2 - 64


def click_pixel(tile_x, tile_z):
    """The middle pixel of a tile on the big map (rows run from the far
    edge down to z = 0)."""
    px = BIG_X + tile_x * SIDE // TILES + SIDE // TILES // 2
    py = BIG_Y + SIDE - 1 - (tile_z * SIDE // TILES + SIDE // TILES // 2)
    return px, py


def world_of(px, py):
    """The big map's click formula: the centre of the tile under the pixel."""
    return ((px - BIG_X) * TILES // SIDE * TILE + TILE // 2,
            (BIG_Y + SIDE - 1 - py) * TILES // SIDE * TILE + TILE // 2)


# A tile of open ground a few tiles from the player at the plateau's centre
# (4096, 4096): the straight way there crosses neither the pond nor the wall,
# so the walk's first waypoint is its goal.
TARGET_TILE = (36, 34)


class MinimapWalkTest(play.MousePlayTest):
    KEEP = "e2e_minimap_walk"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def open_big_map(self):
        corners = [(BIG_X + 12, BIG_Y + 12), (BIG_X + SIDE - 12, BIG_Y + 12), (BIG_X + 12, BIG_Y + SIDE - 12),
                   (BIG_X + SIDE - 12, BIG_Y + SIDE - 12)]
        before = self.screen("before_big_map")
        self.click_at(*PLUS)
        # The big map covers the view's middle: its corners change.
        self.wait_screen("big_map", lambda s: sum(s.at(*p) != before.at(*p) for p in corners) >= 3)
        # A few frames with the big map shown.
        self.wait_frames(30)

    def alt_click_at(self, x, y):
        """A click with Alt held until the walk it orders is sent: a loaded
        client reads the click some frames late, with the keys of that
        moment. Answers the walk command."""
        self.xdotool("mousemove", "--window", self.window, x, y)
        self.wait_frames()
        # A click the loaded client took before it saw Alt orders nothing:
        # the same Alt click again, at most three times.
        for attempt in range(3):
            self.xdotool("keydown", "alt")
            try:
                self.wait_frames()
                self.xdotool("click", 1)
                try:
                    return self.wait_command(CMD_WALK, frames=100)
                except AssertionError:
                    pass
            finally:
                self.xdotool("keyup", "alt")
        return self.wait_command(CMD_WALK)

    def test_an_alt_click_on_the_big_map_walks_to_the_clicked_tile(self):
        self.enter_zone()
        self.open_big_map()
        px, py = click_pixel(*TARGET_TILE)
        self.assertEqual(world_of(px, py), (TARGET_TILE[0] * TILE + 64, TARGET_TILE[1] * TILE + 64))

        # Without Alt: no order.
        self.click_at(px, py)
        self.wait_frames(30)
        self.assertEqual(self.commands(CMD_WALK), [])

        command = self.alt_click_at(px, py)
        self.assertTrue(command["ok"], command)
        body = bytes.fromhex(command["body"])
        self.assertEqual(len(body), 37)
        fields = struct.unpack("<BIIIIIIfff", body)
        self.assert_tick(fields[1], CMD_WALK)
        x, y, z = fields[7:]
        # The tile's centre lies on the diagonal of its two triangles: the
        # mesh gives it to either; the point is the centre itself, exact to
        # the float's rounding (the walk sends the goal unchanged).
        wx, wz = world_of(px, py)
        self.assertLess(abs(x - wx) + abs(z - wz), 0.01, (x, z, wx, wz))
        triangle = play.triangle_at(wx, wz)
        self.assertIn(fields[4], (triangle, triangle - 1 if triangle % 2 else triangle + 1))
        expected = struct.pack("<BIIIIIIfff", 0, fields[1], CMD_WALK, PLAYER_ID, fields[4], 0, 0, x, 0.0, z)
        self.assertEqual(body, expected)
        # Byte for byte but the point: the point's own bytes are the floats
        # of the centre.
        self.assertEqual(body[25:], struct.pack("<fff", float(wx), 0.0, float(wz)))
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
