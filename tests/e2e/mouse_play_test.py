"""The player plays with the mouse in the real client, under a private X
display, against the scripted test server in the sample zone: a click on
open ground sends one move command (3006) to the ground point under the
pixel, computed here from the flat plateau and the camera's start pose; a
click on the monster beside the player sends its attack (9002) byte for
byte; a held button sends nothing before its release in this edition; and
with the keyboard-move option W held sends a move ahead of the player."""

import copy
import math
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zone_entry_test as zone  # noqa: E402

chars = zone.chars
base = zone.base
W, H = base.W, base.H
CMD_WALK = 3006
CMD_ATTACK = 9002

# The sample zone (tests/server/serverlib/zone.py): the player at the
# plateau's centre; a monster placed on a point beside it, so it stays there.
# The sample NPC 11003 is left out: the sample world has no definition of it
# yet, and the update that names it writes an error log.
START = (4096.0, 4096.0)
PLAYER_ID = 100
MONSTER_ID = 201
MONSTER = (3950.0, 4150.0)
SCRIPT = copy.deepcopy(chars.SCRIPT)
SCRIPT[0]["zones"] = {"4": {"monsters": [{"id": MONSTER_ID, "def": 11001, "hp": 150,
                                          "area": [MONSTER[0], MONSTER[1], MONSTER[0], MONSTER[1]]}],
                           "npcs": [], "player_status": 0x1}}

# The status effect the server gives the player (bit 0x1 of its first
# status word): the sample world's effect 42225 with a 32 by 32 icon of
# (0xC0, 0x20, 0xE0) (tools/sampledata/sample_inventory.h), in the status
# box's first icon place, (183, 1) in this edition.
STATUS_ICON = (183, 1)
STATUS_ICON_COLOUR = (0xC0, 0x20, 0xE0)

# The target information box of the sample world
# (tests/support/hud_picture_writer.cpp): a 200 by 56 ramp whose pixel
# (x, y) is (x, 4 y, 0x30), at the top centre of the screen. The UI loads
# it without keeping the file's size, so the picture is as wide as its
# texture (256) and the box starts at (W - 256) / 2.
TARGET_BOX_W, TARGET_BOX_H = 256, 56
TARGET_BOX_LEFT = (W - TARGET_BOX_W) // 2


def target_frame_colour(x, y):
    return (x, 4 * y, 0x30)


def target_box_shown(s):
    # Two points of the frame's lower rows, below any name.
    return all(s.is_colour(TARGET_BOX_LEFT + x, y, target_frame_colour(x, y), tolerance=40)
               for x, y in [(4, 50), (190, 50)])


# The play camera at zone start (src/app/zone_loop.cpp): an orbit of pitch
# 1.418 from the vertical, yaw 0.136 and distance 200 x the unit draw scale
# 0.5 around the player's unit raised to its camera height (32 x 0.5 for
# the class-3 body 10000); a 45-degree left-handed projection.
PITCH, YAW, DISTANCE = 1.418, 0.136, 100.0
TARGET = (START[0], 16.0, START[1])
EYE = (TARGET[0] + DISTANCE * math.sin(PITCH) * math.cos(-YAW),
       TARGET[1] + DISTANCE * math.cos(PITCH),
       TARGET[2] + DISTANCE * math.sin(PITCH) * math.sin(-YAW))
FOV = 0.7853982

# The sample navigation mesh (tools/sampledata/sample_nav.cpp): 128-unit
# cells, two triangles each, rows of z then columns of x, without the pond
# and the wall.
CELL, CELLS = 128.0, 64


def walkable(x, z):
    in_pond = (x - 2304.0) ** 2 + (z - 5888.0) ** 2 < 384.0 ** 2
    in_wall = 5632.0 <= x < 5760.0 and 1024.0 <= z < 2560.0
    return not in_pond and not in_wall


def triangle_at(x, z):
    c, r = int(x // CELL), int(z // CELL)
    kept = 0
    for rr in range(CELLS):
        for cc in range(CELLS):
            if (rr, cc) == (r, c):
                u, w = x / CELL - c, z / CELL - r
                return 2 * kept + (0 if u <= w else 1)
            if walkable((cc + 0.5) * CELL, (rr + 0.5) * CELL):
                kept += 1
    return -1


def camera_pose(target_height=TARGET[1]):
    """The start pose's eye and target over a body of that camera height
    (the unit draw scale applied)."""
    target = (START[0], target_height, START[1])
    return tuple(e - t + target[i] for i, (e, t) in enumerate(zip(EYE, TARGET))), target


def camera_axes(eye=EYE, target=TARGET):
    z = chars.norm(chars.sub(target, eye))
    x = chars.norm(chars.cross((0.0, 1.0, 0.0), z))
    y = chars.cross(z, x)
    return x, y, z


def ground_under(px, py, target_height=TARGET[1]):
    """Where the ray through the pixel meets the flat ground (y = 0)."""
    eye, target = camera_pose(target_height)
    x, y, z = camera_axes(eye, target)
    f = 1.0 / math.tan(FOV / 2)
    vx = (2.0 * px / W - 1.0) / (f / (W / H))
    vy = -(2.0 * py / H - 1.0) / f
    d = tuple(vx * a + vy * b + c for a, b, c in zip(x, y, z))
    t = -eye[1] / d[1]
    return tuple(e + t * k for e, k in zip(eye, d))


def pixel_of(point):
    return chars.project(point, EYE, TARGET)


GROUND_PIXEL = (380, 640)
# The loading screen's background, which the zone's sky replaces.
LOADING_COLOUR = (32, 48, 80)
# Well left of the player, wherever its short walk took it.
HOLD_PIXEL = (100, 520)


class MousePlayTest(zone.ZoneEntryTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_mouse_play"
    test_the_entering_update_makes_the_players_unit = None

    def park(self):
        """The pointer in the bottom-left corner, away from every window."""
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)

    def click_until(self, name, point, test, tries=3):
        """Clicks the point until the screen passes the test: a click the
        client drew some hundred frames past without an answer (the server's
        among them) is given again, the last one waited for to the road's
        bound."""
        for attempt in range(tries):
            self.click_at(*point)
            self.park()
            try:
                return self.wait_screen(name, test, frames=None if attempt == tries - 1 else 300)
            except AssertionError:
                if attempt == tries - 1:
                    raise

    def prepare_world(self):
        # The keyboard-move option (+72 of the option record) for the W road.
        if self._testMethodName.endswith("keyboard_move"):
            path = os.path.join(self.world, "img", "inter", "option", "orun.opt")
            with open(path, "r+b") as f:
                f.seek(72)
                f.write(struct.pack("<i", 1))

    def enter_zone(self):
        chars.CharSelectTest.test_click_selects_the_character_and_enter_starts_the_game(self)
        self.failed = True
        self.entered = self.wait_event("zone_entered")
        self.wait_event("zone_command", lambda e: e["code"] == zone.CMD_READY)
        self.ready_seen = time.time()
        # The loading screen can stay a few seconds past the ready while the
        # first frame's shaders compile (no shader cache in CI): wait until
        # the sky is drawn, then a few frames of the world with its units.
        self.wait_screen("zone_drawn", lambda s: not s.is_colour(W // 2, 40, LOADING_COLOUR))
        # The zone fades in from black, 5 of 255 a frame: the sky shows its
        # own colour once the fade is over.
        import first_path_test as first  # here: the first path imports this road at its start
        self.wait_screen("zone_lit", lambda s: first.is_sky(s.at(W // 2, 40)))
        self.wait_frames(30)

    def commands(self, code):
        return [p for p in self.packets() if p["id"] == zone.MSG_REQ_UNIT_CMD and p["fields"]["code"] == code]

    def wait_command(self, code, count=1, timeout=None, frames=None):
        def found():
            commands = self.commands(code)
            return commands[count - 1] if len(commands) >= count else None

        return self.wait_for("unit command %d (number %d)" % (code, count), found, timeout, frames=frames,
                             saw=lambda: "the unit commands %s" % [p["fields"]["code"] for p in self.commands_all()])

    def commands_all(self):
        return [p for p in self.packets() if p["id"] == zone.MSG_REQ_UNIT_CMD]

    def assert_tick(self, tick, code):
        """The client stamps the last tick it heard of: a tick of this zone
        (from the entering update on) that the server had sent whole when
        the command came. How far it lags the server's own tick depends on
        the machine's load, so that is not checked."""
        command = self.wait_event("zone_command", lambda e: e["code"] == code)
        self.assertGreaterEqual(tick, self.entered["tick"], "a tick from before the zone")
        self.assertIsNotNone(command["sent"], command)
        self.assertLessEqual(tick, command["sent"], ("a tick the server had not sent", command))
        self.assertLessEqual(command["sent"], command["tick"], command)

    def test_a_ground_click_walks_and_a_hold_waits_for_its_release(self):
        self.enter_zone()
        self.click_at(*GROUND_PIXEL)
        command = self.wait_command(CMD_WALK)
        self.assertTrue(command["ok"], command)
        body = bytes.fromhex(command["body"])
        self.assertEqual(len(body), 37)
        fields = struct.unpack("<BIIIIIIfff", body)
        expected = ground_under(*GROUND_PIXEL)
        self.assertEqual(fields[0], 0)
        self.assert_tick(fields[1], CMD_WALK)
        self.assertEqual(fields[2:4], (CMD_WALK, PLAYER_ID))
        self.assertEqual(fields[4], triangle_at(fields[7], fields[9]))
        self.assertEqual(fields[4], triangle_at(expected[0], expected[2]))
        self.assertEqual(fields[5:7], (0, 0))
        self.assertLess(math.dist((fields[7], fields[8], fields[9]), expected), 1.0, (fields[7:], expected))
        self.assertEqual(len(self.commands(CMD_WALK)), 1)

        # Edition 0 has no hold-to-move: a 700 ms hold sends nothing until
        # its release, which is a click. The hold is the client's own
        # time, and held over frames drawn while it lasts.
        self.wait_frames(30)
        walks = len(self.commands(CMD_WALK))
        self.xdotool("mousemove", "--window", self.window, *HOLD_PIXEL)
        self.wait_frames()
        self.xdotool("mousedown", 1)
        time.sleep(0.7)
        self.wait_frames()
        self.assertEqual(len(self.commands(CMD_WALK)), walks, "no move while the button is held")
        self.xdotool("mouseup", 1)
        self.wait_command(CMD_WALK, walks + 1)
        self.wait_frames(15)
        self.assertEqual(len(self.commands(CMD_WALK)), walks + 1)
        self.assert_clean_run()
        self.failed = False

    def test_a_click_on_the_monster_attacks_it(self):
        self.enter_zone()
        # The server's status effect shows its icon beside the status box
        # (the icon blinks near its end, so the pictures are read until it
        # shows). The window strip along the top covers the icon's upper
        # rows and its time label the lower right: a point of its lower left.
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        icon = (STATUS_ICON[0] + 4, STATUS_ICON[1] + 25)
        self.wait_screen("6_status_icon", lambda s: s.is_colour(*icon, STATUS_ICON_COLOUR, tolerance=24))
        x, y = pixel_of((MONSTER[0], 8.0, MONSTER[1]))
        self.assertTrue(0 <= x < W and 0 <= y < H, (x, y))
        self.click_at(x, y)
        command = self.wait_command(CMD_ATTACK)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_ATTACK)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_ATTACK, PLAYER_ID, MONSTER_ID, 0xFFFFFFFF, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.assertEqual(self.commands(CMD_WALK), [])
        # The monster the player acts on gets the target box at the top
        # centre, its frame at x = (W - TARGET_BOX_W) / 2; left of it the world
        # shows.
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        shot = self.wait_screen("7_target_box", target_box_shown)
        self.assertFalse(shot.is_colour(TARGET_BOX_LEFT - 2, 50, target_frame_colour(0, 50), tolerance=4),
                         shot.at(TARGET_BOX_LEFT - 2, 50))
        self.assert_clean_run()
        self.failed = False

    def test_w_held_walks_ahead_with_keyboard_move(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        # Held as long as before, and over frames the client drew.
        self.xdotool("keydown", "w")
        time.sleep(0.3)
        self.wait_frames()
        self.xdotool("keyup", "w")
        command = self.wait_command(CMD_WALK)
        fields = struct.unpack("<BIIIIIIfff", bytes.fromhex(command["body"]))
        self.assertEqual(fields[2:4], (CMD_WALK, PLAYER_ID))
        x, y, z = fields[7:]
        # Ahead is the camera's forward direction on the ground, within the
        # probe's reach; the probe sends y 0 and the triangle of its point.
        forward = chars.norm((TARGET[0] - EYE[0], 0.0, TARGET[2] - EYE[2]))
        step = (x - START[0], 0.0, z - START[1])
        ahead = step[0] * forward[0] + step[2] * forward[2]
        self.assertGreater(ahead, 4.0, (x, z))
        self.assertLess(math.hypot(step[0], step[2]), 501.0)
        self.assertEqual(y, 0.0)
        self.assertEqual(fields[4], triangle_at(x, z))
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
