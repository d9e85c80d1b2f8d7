"""Units seen and hit in the real client, under a private X display,
against the scripted test server in the sample zone: the sample walker
(definition 11004, "Walker") that the server walks across the view draws
its name tag above it, moving step by step along its path, and standing
at its end; its body is drawn moving and, standing, animated, the walker and the
player's unit each in its texture's colour; a hit the
server answers with two values (a value pair on the monster's record)
floats two numbers over the monster. Pictures are read at the projected
points of the camera's start pose (mouse_play_test.py)."""

import copy
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as play  # noqa: E402

chars = play.chars
base = play.base
zone = play.zone
W, H = base.W, base.H

# The walker: as tests/server/serverlib/zone.py's SAMPLE_WALKER, but walking
# leg by leg on the control line: the road asks for each leg once a picture
# shows the body at the end of the one before, so a client that draws a
# frame a second (under a sanitizer, on a loaded machine) sees every point
# of the path as an unloaded one does. A 20-unit leg takes the client some
# two seconds (the definition's speed).
WALKER_ID = 401
PATH = [(3900.0, 4000.0), (3900.0, 4020.0), (3900.0, 4040.0), (3900.0, 4060.0), (3900.0, 4080.0)]
# Once the last leg is in the server's log and a picture shows the name tag
# at the path's end, the walker stands: the pictures go on for some frames
# more (some seconds of an unloaded client), at least a few of them. The
# walk is sampled: a picture each quarter second, each of a new frame.
STANDING_FRAMES, STANDING_PICTURES, PICTURE_SECONDS = 90, 3, 0.25
WALKER = {"id": WALKER_ID, "def": 11004, "hp": 120, "path": [list(p) for p in PATH], "start": "step"}
# The checks of the one recorded walk.
WALK_CHECKS = ("test_the_walkers_name_tag_walks_its_path_and_stands_at_its_end",
               "test_the_walkers_body_moves_along_its_path", "test_the_bodies_show_their_textures",
               "test_the_standing_walkers_animation_moves_its_body")
# The monster beside the player, and the two values of a hit on it.
MONSTER = play.MONSTER
VALUES = [7, 5]
SCRIPT = copy.deepcopy(chars.SCRIPT)
# The monster outlives many blows: each blow's numbers are a new chance for
# a client that draws a frame now and then to show them.
SCRIPT[0]["zones"] = {"4": {"monsters": [{"id": play.MONSTER_ID, "def": 11001, "hp": 2000,
                                          "area": [MONSTER[0], MONSTER[1], MONSTER[0], MONSTER[1]]}],
                           "npcs": [], "walkers": [WALKER], "attack_values": VALUES}}

# The walker's name tag stands 60 units over the ground (its definition's
# tag height 120 at the unit draw scale 0.5); the text's top row is the
# projected point, its colour a pale yellow (0xFFFFFF80).
TAG_HEIGHT = 60.0
# The body: a figure 25 units high at the draw scale (its head's top), its
# body at 12; standing, its animation lifts it a step every frame.
BODY_HEIGHT = 12.0
BODY_TOP = 25.0
# The numbers float from 24 units over the unit (48 at the draw scale), the
# first 40 pixels over the second, each a 24-pixel-high picture of the
# white digit set (a monster's), rising 5 pixels a step.
NUMBER_HEIGHT = 24.0
NUMBER_LIFT = 40
NUMBER_ROWS = 24
# The numbers' life (30 ticks of the client's clock), and some.
NUMBER_SECONDS = 1.5
# The bodies' textures (tools/sampledata sample_unit_model.h and
# sample_characters.h): the walker's green and the player's red, drawn
# unlit; the player's figure covers the middle of the followed view: its
# body there and above, its two legs below (the gap between them is not the
# unit).
WALKER_COLOUR = (0x30, 0xC0, 0x30)
PLAYER_COLOUR = (0xE0, 0x30, 0x30)
PLAYER_PIXELS = [(W // 2 + dx, H // 2 + dy)
                 for dx, dy in ((-20, -40), (0, -40), (20, -40), (-20, 0), (0, 0), (20, 0), (0, -20), (-17, 40), (17, 40))]


def is_colour(c, colour):
    return all(abs(a - b) <= 24 for a, b in zip(c, colour))


def tag_point(x, z):
    return play.pixel_of((x, TAG_HEIGHT, z))


def body_top_column(shot):
    """The pixels across the standing walker's top edge."""
    x, top = play.pixel_of((PATH[-1][0], BODY_TOP, PATH[-1][1]))
    return [shot.at(x, y) for y in range(top - 12, top + 13)]


def is_tag_text(c):
    return c[0] > 220 and c[1] > 220 and 90 < c[2] < 170


def is_number(c):
    return min(c) > 235


def tag_centre(shot, y):
    """The middle column of the tag text in the rows from y, or None."""
    xs = [x for x, _ in shot.pixels((0, y - 3, W - 1, y + 12), is_tag_text)]
    # The text is some 40 pixels wide: a row of it, not a stray pixel.
    if len(xs) < 10:
        return None
    return (min(xs) + max(xs)) / 2.0


def runs(values):
    """The runs of consecutive values as (first, last)."""
    out = []
    for v in values:
        if out and v == out[-1][1] + 1:
            out[-1][1] = v
        else:
            out.append([v, v])
    return [tuple(r) for r in out]


class UnitSeenTest(play.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_unit_seen"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    # One client session records the walk; each of the four checks reads
    # the same pictures (the class keeps them, and their files for a failed
    # check).
    walk = None
    walk_dir = None

    @classmethod
    def tearDownClass(cls):
        if cls.walk_dir is not None:
            shutil.rmtree(cls.walk_dir, ignore_errors=True)
        super().tearDownClass()

    def setUp(self):
        self.replayed = self._testMethodName in WALK_CHECKS and type(self).walk is not None
        if self.replayed:
            self.failed = True
            return
        super().setUp()

    def tearDown(self):
        if not self.replayed:
            super().tearDown()
            return
        if self.failed and type(self).walk_dir is not None:
            keep = os.path.join(base.BUILD, self.KEEP)
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(type(self).walk_dir, keep)
            print("kept the pictures and logs of the walk in", keep)

    def walk_pictures(self):
        """The recorded walk: pictures from before the first leg to well
        after the last one, each (seconds since the walk's start, picture,
        whether the walker stands by then), and the legs the server logged."""
        cls = type(self)
        if cls.walk is None:
            cls.walk = self.record_walk()
        if isinstance(cls.walk, str):
            self.fail("the walk was not recorded: " + cls.walk)
        return cls.walk

    def record_walk(self):
        try:
            self.enter_zone()
            # The first picture sees the walker at its first point: the walk
            # starts after it.
            shots = [(0.0, self.screen("walk_00"), False)]
            reference = shots[0][1]
            started = time.time()
            taken = time.monotonic()

            def picture(why):
                """A picture of a new frame, a quarter second at least after the last."""
                nonlocal taken
                self.assertLess(time.monotonic(), base.road_deadline(),
                                why + "; the server's last lines:\n" + self.server_tail())
                self.wait_frames(1)
                time.sleep(max(0.0, taken + PICTURE_SECONDS - time.monotonic()))
                taken = time.monotonic()
                return self.screen("walk_%02d" % len(shots))

            line = self.control()
            for x, z in PATH[1:]:
                line.command("walker_leg")
                body = play.pixel_of((x, BODY_HEIGHT, z))
                while True:
                    shot = picture("the walker's body was never drawn at %s" % (body,))
                    shots.append((time.time() - started, shot, False))
                    if self.body_changed(shot, reference, body):
                        break
            # Where the tag stands at the path's end; the tag's rows lie
            # between the projected rows of the path's ends.
            end_x = tag_point(*PATH[-1])[0]
            rows = {tag_point(*p)[1] for p in PATH}
            at_end = lambda shot: any(c is not None and abs(c - end_x) < 12 for c in (tag_centre(shot, y)
                                                                                         for y in rows))
            last_leg_seen, arrived, standing_shots = False, None, 0
            # The standing body's top edge moves with its animation; pictures
            # taken in step with it see one pose, so standing pictures go on
            # (within the bound) until two of them differ there.
            columns, animated = set(), False
            while (arrived is None or self.frames() < arrived + STANDING_FRAMES or standing_shots < STANDING_PICTURES
                   or (not animated and self.frames() < arrived + STANDING_FRAMES + 600)):
                shot = picture("the walker never stood at its path's end")
                stands = arrived is not None
                standing_shots += stands
                if stands:
                    columns.add(tuple(body_top_column(shot)))
                    animated = len(columns) > 1
                shots.append((time.time() - started, shot, stands))
                if not last_leg_seen:
                    last_leg_seen = len(self.events("zone_walker_leg")) >= len(PATH) - 1
                elif arrived is None and at_end(shot):
                    arrived = self.frames()
            legs = self.events("zone_walker_leg")
            self.assertEqual([(e["x"], e["z"]) for e in legs], PATH[1:])
            logs = [n for n in os.listdir(self.world) if n.upper().startswith("ORUN_ERR")]
            bad = [p for p in self.packets() if not p["ok"] or not p.get("parsed", True)]
            type(self).walk_dir = tempfile.mkdtemp(prefix="orun_e2e_walk_")
            shutil.copytree(self.tmp, type(self).walk_dir, ignore=shutil.ignore_patterns("world"),
                            dirs_exist_ok=True)
            return {"shots": shots, "legs": legs, "error_logs": logs, "bad_packets": bad}
        except Exception as err:  # noqa: BLE001 - every later check names this failure
            type(self).walk = "%s: %s" % (type(err).__name__, err)
            raise

    def assert_clean_walk(self, walk):
        """No error log in the world folder, every packet well formed, in
        the session that recorded the walk."""
        self.assertEqual(walk["error_logs"], [])
        self.assertEqual(walk["bad_packets"], [])

    def test_the_walkers_name_tag_walks_its_path_and_stands_at_its_end(self):
        walk = self.walk_pictures()
        shots = walk["shots"]
        points = [tag_point(*p) for p in PATH]
        self.assertTrue(all(0 <= x < W and 0 <= y < H for x, y in points), points)
        centres = []
        for t, shot, _ in shots:
            # The text's rows follow the path's projection, a few pixels
            # apart from end to end.
            found = [c for c in (tag_centre(shot, y) for y in {p[1] for p in points}) if c is not None]
            self.assertTrue(found, "a name tag over the walker at %.1f s" % t)
            centres.append(found[0])
        first, last = points[0][0], points[-1][0]
        self.assertLess(abs(centres[0] - first), 12, (centres[0], first))
        self.assertLess(abs(centres[-1] - last), 12, (centres[-1], last))
        # Step by step along the path: never back, and seen between its ends.
        for a, b in zip(centres, centres[1:]):
            self.assertGreaterEqual(b, a - 3, centres)
        between = {round(c / 30) for c in centres if first + 20 < c < last - 20}
        self.assertGreaterEqual(len(between), 3, centres)
        # Standing at the end: the last pictures all show it there.
        standing = [c for (_, _, stands), c in zip(shots, centres) if stands]
        self.assertGreaterEqual(len(standing), 2)
        self.assertTrue(all(abs(c - last) < 12 for c in standing), standing)
        self.assert_clean_walk(walk)
        self.failed = False

    def body_changed(self, shot, reference, point):
        grid = [(dx, dy) for dx in (-3, 0, 3) for dy in (-6, 0, 6)]
        return any(shot.at(point[0] + dx, point[1] + dy) != reference.at(point[0] + dx, point[1] + dy)
                   for dx, dy in grid)

    def test_the_walkers_body_moves_along_its_path(self):
        shots = self.walk_pictures()["shots"]
        points = [play.pixel_of((x, BODY_HEIGHT, z)) for x, z in PATH]
        reference = shots[0][1]
        # The first picture that shows the body at each later point of the
        # path, in the path's order.
        firsts = []
        for point in points[1:]:
            seen = [i for i, (_, shot, _) in enumerate(shots) if self.body_changed(shot, reference, point)]
            self.assertTrue(seen, "the body drawn at %s" % (point,))
            firsts.append(seen[0])
        self.assertEqual(firsts, sorted(firsts))
        self.failed = False

    def test_the_bodies_show_their_textures(self):
        shots = self.walk_pictures()["shots"]
        body = play.pixel_of((PATH[-1][0], BODY_HEIGHT, PATH[-1][1]))
        standing = [shot for _, shot, stands in shots if stands]
        self.assertGreaterEqual(len(standing), 2)
        for shot in standing:
            self.assertTrue(is_colour(shot.at(*body), WALKER_COLOUR), ("the walker's green", shot.at(*body)))
        for _, shot, _ in shots:
            seen = [shot.at(*p) for p in PLAYER_PIXELS]
            self.assertTrue(all(is_colour(c, PLAYER_COLOUR) for c in seen), ("the player's red", seen))
        self.failed = False

    def test_the_standing_walkers_animation_moves_its_body(self):
        shots = self.walk_pictures()["shots"]
        standing = [shot for _, shot, stands in shots if stands]
        self.assertGreaterEqual(len(standing), 2)
        # The body is there, and its top edge moves between pictures.
        self.assertTrue(self.body_changed(standing[0], shots[0][1], play.pixel_of((PATH[-1][0], BODY_HEIGHT,
                                                                                    PATH[-1][1]))))
        self.assertGreater(len({tuple(body_top_column(shot)) for shot in standing}), 1)
        self.failed = False

    def test_a_hit_with_two_values_floats_two_numbers_over_the_monster(self):
        self.enter_zone()
        x, y = play.pixel_of((MONSTER[0], NUMBER_HEIGHT, MONSTER[1]))
        columns = range(x - 2, x + 3)
        area = lambda shot: [(cx, cy) for cx, cy in shot.pixels((x - 2, 0, x + 2, y + NUMBER_ROWS), is_number)]
        before = self.screen("hit_before")
        self.assertEqual(area(before), [], "nothing white over the monster before the hit")
        click = play.pixel_of((MONSTER[0], 8.0, MONSTER[1]))
        self.click_at(*click)
        self.wait_event("zone_attack")
        # The numbers float for a second of the client's own time, which a
        # loaded client draws in a frame or two, or none: a picture of each
        # new frame looks for them, and each blow's numbers are a new
        # chance. While the monster lives it is clicked again once the last
        # blow's numbers are over (NUMBER_SECONDS after the server struck
        # it), or when no blow came for some hundred frames.
        pairs = []
        taken, pictured, clicked = 0, None, self.frames()
        blows, struck = len(self.events("zone_attack")), time.monotonic()
        while time.monotonic() < base.road_deadline() and not pairs:
            events = self.events("zone_attack")
            if len(events) > blows:
                blows, struck = len(events), time.monotonic()
            over = struck is not None and time.monotonic() > struck + NUMBER_SECONDS
            if events[-1]["hp"] > 0 and (over or self.frames() - clicked > 100):
                self.click_at(*click)
                clicked, struck = self.frames(), None
            if self.frames() == pictured:
                time.sleep(0.02)
                continue
            pictured = self.frames()
            # Each picture under its own name, kept for a failed run.
            shot = self.screen("hit_%02d" % taken)
            taken += 1
            for cx in columns:
                rows = [cy for cy in range(0, y + NUMBER_ROWS + 1) if is_number(shot.at(cx, cy))]
                found = runs(rows)
                # Two pictures of about 24 rows, the first 40 rows over the
                # second, both at or over the projected points.
                if (len(found) == 2 and all(20 <= b - a + 1 <= 26 for a, b in found)
                        and abs((found[1][0] - found[0][0]) - NUMBER_LIFT) <= 2 and found[1][0] <= y + 1):
                    pairs.append((cx, found))
        self.assertTrue(pairs, "two numbers over the monster after the hit")
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
