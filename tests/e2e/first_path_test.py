"""The first playable path, end to end, in the real client under a private X
display, in the sample world (windowed, 1024 by 768), against the test
server playing the demo script (tests/server/demo_world.json), as a person
plays it with keys and clicks:

  1. the account, Tab and the password, then Enter;
  2. Enter on the first server;
  3. the second password into the input dialog, then Enter;
  4. a click on the first character at its projected place, then Enter;
  5. once the zone is loaded, a click on open ground some 280 units away,
     then a click on the monster beside the walk's end until it dies;
  6. the in-game menu by its key, back to the character list;
  7. the window closed.

At each step the server's log shows the request byte for byte, and a
picture of the window is checked at a few fixed pixels; no picture the
client asks for on the way is missing. The run ends with
exit code 0, no error-log file and the option file as it was written."""

import copy
import hashlib
import json
import math
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import char_select_test as chars  # noqa: E402  (the character view's camera and places)
import client_session as base  # noqa: E402
import mouse_play_test as play  # noqa: E402  (the zone camera's start pose and the ground under a pixel)
import second_password_test as second  # noqa: E402  (the input dialog's places)

font_lines = base.font_lines

W, H = base.W, base.H
with open(os.path.join(base.SOURCE, "tests", "server", "demo_world.json")) as _f:
    DEMO = json.load(_f)
# The roads drive the second player over the control line: the demo's timed
# invitation would open its box over whatever a slow run (under the
# sanitizers, on a loaded machine) has reached a minute in.
DEMO[0]["social"]["timeline"] = []
LOGIN = DEMO[0]
ACCOUNT = LOGIN["account"]
FIRST = ACCOUNT["characters"][0]
ZONE = LOGIN["zones"]["4"]
START = tuple(float(v) for v in ZONE["start"])

MSG_LOGIN_MD5, MSG_GAME_LOGIN, MSG_CHAR_LIST, MSG_SECOND_PW_CHECK = 457, 0, 5, 469
MSG_ENTER_ZONE, MSG_UNIT_CMD, MSG_OPTION_BYTES, MSG_CHAT_BAN_LIST = 12, 201, 351, 545
MSG_GO_CHAR_SELECT = 15
CMD_READY, CMD_WALK, CMD_ATTACK = 1023, 3006, 9002
NAME_FIELD = 17
OPTION_FILE = os.path.join("img", "inter", "option", "orun.opt")
# The zone camera's target over the first character's body (class 0, body
# 12000: 40 units, times the unit draw scale 0.5).
CAMERA_HEIGHT = 40 * 0.5
# A point of open ground on the plateau, some 280 units ahead and to the
# left of the start, and pixels of the ground either side of the player's
# unit at the middle of the view (its body covers the middle).
GROUND_CLICK = (700, 330)
MIN_WALK = 200.0
BESIDE_UNIT_PIXELS = [(W // 2 + dx, H // 2 + dy) for dx in (-300, -250, -200, 200, 250, 300)
                      for dy in range(60, 181, 20)]
# Pixels of the ground below the horizon, clear of the unit, the chat and
# the minimap.
GROUND_PIXELS = [(700, 700), (850, 650), (950, 450), (380, 460), (150, 420)]
# The sample terrain's tile colours (tools/sampledata/sample_maps.cpp),
# each with the darker square of its check; the screen shows them lit.
TILE_COLOURS = [(0x3C, 0x8C, 0x32), (0x7A, 0x70, 0x66), (0xB0, 0x90, 0x60), (0x4A, 0x7A, 0x3A)]
TERRAIN = TILE_COLOURS + [tuple((c >> 1) + 0x20 for c in t) for t in TILE_COLOURS]
# Pixels of the sky above the horizon, clear of the trees, the name tags,
# the chat and the minimap, and the zone's sky colour at the start's hour
# (SAMPLE_SKY_COLOUR, tools/sampledata/sample_maps.h, under the day's white
# tint).
SKY_PIXELS = [(600, 40), (150, 80), (250, 150), (650, 130)]
SKY = (0x70, 0xA8, 0xE0)


def is_sky(c):
    return all(abs(a - b) <= 24 for a, b in zip(c, SKY))


# The sample bodies' texture "fe_red" (tools/sampledata/sample_characters.cpp).
def is_unit_red(c):
    return c[0] > 150 and c[1] < 90 and c[2] < 90


# The minimap (top right): the player's mark stays at the octagon's centre,
# the map and the other marks move under it, 16 world units a pixel (a
# 512-pixel picture of the 8192-unit zone). The guide's mark is green.
MINIMAP_X = W - 141
MINIMAP_AREA = (MINIMAP_X + 18, 39, MINIMAP_X + 124, 145)
UNITS_PER_PIXEL = 8192 / 512
NPC = (float(ZONE["npcs"][0]["x"]), float(ZONE["npcs"][0]["z"]))

# The monster kept on one point beside the walk's end (the demo's wander
# area narrowed to it), so the click on it can be aimed; from the start it
# stands clear of the ground click.
MONSTER = ZONE["monsters"][0]
MONSTER_AT_GOAL = (-150.0, 100.0)
# The floating damage digits (tools/sampledata/main.cpp): solid pictures,
# white, red, yellow and orange.
DIGITS = [(0xFF, 0xFF, 0xFF), (0xFF, 0x40, 0x40), (0xFF, 0xD0, 0x40), (0xFF, 0x80, 0x20)]

# The in-game menu (tools/sampledata/sample_option_pages.cpp), centred, its
# character-selection button and the prompt's yes button.
MENU = (0x50, 0x30, 0x70)
MENU_BUTTON = (0xC0, 0x90, 0x30)
MENU_W, MENU_H = 200, 230
MENU_LEFT, MENU_TOP = (W - MENU_W) // 2, (H - MENU_H) // 2
SERVER_BUTTON_FACE = (MENU_LEFT + 26 + 40, MENU_TOP + 77 + 7)
CHAR_SELECT_BUTTON = (MENU_LEFT + 26 + 40, MENU_TOP + 49 + 7)
YES_BUTTON = (370 + 47 + 10, 310 + 122 + 8)


def menu_shown(s):
    return s.is_colour(MENU_LEFT + 20, MENU_TOP + 3, MENU) and s.is_colour(*SERVER_BUTTON_FACE, MENU_BUTTON)


def is_terrain(c):
    """A tile colour lit: some brightness times one of the sample colours."""
    for t in TERRAIN:
        k = sum(a * b for a, b in zip(c, t)) / sum(b * b for b in t)
        if 0.4 <= k <= 1.6 and max(abs(a - k * b) for a, b in zip(c, t)) <= 20:
            return True
    return False


def find_block(shot, colours, rect, side=8):
    """The top-left corner of a solid side x side square of one of the
    colours inside rect, or None (the digits are solid pictures; text and
    edges are not)."""
    left, top, right, bottom = rect
    for y in range(top, bottom - side, 4):
        for x in range(left, right - side, 4):
            c = shot.at(x, y)
            for colour in colours:
                if all(abs(a - b) <= 12 for a, b in zip(c, colour)) and all(
                        all(abs(a - b) <= 12 for a, b in zip(shot.at(x + dx, y + dy), colour))
                        for dx in range(0, side, 2) for dy in range(0, side, 2)):
                    return x, y
    return None


def mark_centre(shot, test, rect=MINIMAP_AREA):
    pixels = shot.pixels(rect, test)
    if not pixels:
        return None
    return (sum(p[0] for p in pixels) / len(pixels), sum(p[1] for p in pixels) / len(pixels))


def is_npc_mark(c):
    return c[1] > 220 and c[0] < 60 and c[2] < 60


# The labels of the server list and the second-password dialog
# (tools/sampledata/sample_front_end.cpp): the list's title, the dialog's
# prompt above its box, the OK button's word.
SERVER_LIST_TITLE = (base.LIST_X0, base.LIST_Y0 + 4, base.LIST_X0 + 337, base.LIST_Y0 + 26)
SECOND_PW_PROMPT = (second.DX, second.DY + 24, second.DX + 299, second.DY + 56)
SECOND_PW_OK_LABEL = (second.DX + 19 + 2, second.DY + 109 + 2, second.DX + 19 + 77, second.DY + 109 + 21)


def fixed(text, size):
    return text.encode().ljust(size, b"\0")


def kept_monster_script(goal):
    """The demo with its first monster kept at a point beside goal, no timed
    acts of the second player, and the zone's answer to a blow carrying its value pair (the blow's damage and
    none besides), which the client floats as digits."""
    script = copy.deepcopy(DEMO)
    zone = script[0]["zones"]["4"]
    monster = zone["monsters"][0]
    x, z = goal[0] + MONSTER_AT_GOAL[0], goal[1] + MONSTER_AT_GOAL[1]
    monster["area"] = [int(x), int(z), int(x), int(z)]
    zone["attack_values"] = [ZONE.get("damage", 40), 0]
    return script


GOAL = play.ground_under(*GROUND_CLICK, CAMERA_HEIGHT)
GOAL = (GOAL[0], GOAL[2])


class FirstPathTest(base.ClientTestCase):
    SCRIPT = kept_monster_script(GOAL)
    KEEP = "e2e_first_path"

    def prepare_world(self):
        with open(os.path.join(self.world, OPTION_FILE), "rb") as f:
            self.options = f.read()

    def guild_mark_versions(self):
        """The versions the first server's mark folder holds (0, 0 without)."""
        path = os.path.join(self.world, "gmark", str(LOGIN["servers"][0]["group"] + 1), "agmthids.b3a")
        if not os.path.exists(path):
            return 0, 0
        with open(path, "rb") as f:
            return struct.unpack("<II", f.read(8))

    # ---- the steps --------------------------------------------------------------

    def log_in_step(self):
        self.open_window()
        shot = self.wait_screen("1_login", base.is_login)
        self.assertTrue(shot.is_colour(20, 20, base.CLEAR), shot.at(20, 20))
        self.assertTrue(shot.is_colour(*base.LOGIN_BUTTON_FACE, base.BUTTON), shot.at(*base.LOGIN_BUTTON_FACE))
        for name, rect, text, font in base.LOGIN_LABELS:
            self.assertTrue(shot.has_label(rect, text, font), "the %s label reads %r" % (name, text))
        self.type_text(ACCOUNT["name"])
        self.key("Tab")
        self.type_text(ACCOUNT["password"])
        shot = self.screen("1_typed")
        stars = shot.glyphs(base.PASSWORD)
        self.assertEqual(len(stars), len(ACCOUNT["password"]), "one '*' per character of the password")
        self.assertEqual(len(set(stars)), 1)
        self.key("Return")
        login = self.wait_packet(MSG_LOGIN_MD5)
        digest = hashlib.md5(ACCOUNT["password"].encode()).hexdigest()
        self.assertEqual(bytes.fromhex(login["body"]), base.counted(ACCOUNT["name"]) + base.counted(digest))
        return digest

    def server_step(self, digest):
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        shot = self.wait_screen("2_servers", base.is_list)
        self.assertTrue(shot.is_colour(base.LIST_X0 + 20, base.LIST_Y0 + 20, base.LIST))
        self.assertTrue(shot.has_label(SERVER_LIST_TITLE, "Choose a server", font_lines.label_font(16)),
                        "the server list's title reads 'Choose a server'")
        self.key("Return")
        game = self.wait_packet(MSG_GAME_LOGIN)
        self.assertEqual(bytes.fromhex(game["body"]),
                         base.counted(ACCOUNT["name"]) + base.counted(digest)
                         + struct.pack("<II", *self.guild_mark_versions()))
        self.assertEqual(bytes.fromhex(self.wait_packet(MSG_CHAR_LIST)["body"]), b"\0")

    def second_password_step(self):
        def is_dialog(s):
            return s.is_colour(second.DX + 10, second.DY + 10, second.DIALOG)

        shot = self.wait_screen("3_dialog", is_dialog)
        self.assertTrue(shot.has_label(SECOND_PW_PROMPT, "Enter your second password", font_lines.label_font(14)),
                        "the dialog's prompt")
        self.assertTrue(shot.has_label(SECOND_PW_OK_LABEL, "OK", font_lines.button_label_font("OK", 80, 24)),
                        "the OK button's label")
        self.xdotool("type", "--delay", 80, ACCOUNT["second_pw"])
        self.wait_screen("3_stars", lambda s: len(s.glyphs(second.BOX)) == len(ACCOUNT["second_pw"]))
        self.key("Return")
        check = self.wait_packet(MSG_SECOND_PW_CHECK)
        self.assertEqual(bytes.fromhex(check["body"]), fixed(ACCOUNT["name"], 16) + fixed(ACCOUNT["second_pw"], 8))
        self.wait_screen("3_accepted", lambda s: not is_dialog(s))

    def character_step(self):
        shot = self.wait_screen("4_view", lambda s: s.is_colour(20, 100, chars.VIEW_CLEAR))
        self.assertFalse(shot.is_colour(20, 20, chars.PANEL), "no panel before a selection")
        # The middle of the first character's pick box.
        x, y = chars.project((chars.PLACES[0][0], chars.LIFTS[0] + 150.0, chars.PLACES[0][1]),
                             chars.BASE_EYE, chars.BASE_TARGET)
        self.assertTrue(0 <= x < W and 0 <= y < H, (x, y))
        self.click_at(x, y)
        shot = self.wait_screen("4_selected", lambda s: s.is_colour(20, 20, chars.PANEL))
        self.assertTrue(shot.is_colour(10 + 260, 10 + 150, chars.PANEL))
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.key("Return")
        enter = self.wait_packet(MSG_ENTER_ZONE)
        self.assertEqual(bytes.fromhex(enter["body"]), base.counted(FIRST["name"]))

    def zone_step(self):
        entered = self.wait_event("zone_entered")
        player = entered["units"][0]
        self.assertEqual(player, ZONE["player_id"])
        self.wait_event("zone_command", lambda e: e["code"] == CMD_READY)
        ready = [p for p in self.packets() if p["id"] == MSG_UNIT_CMD and p["fields"]["code"] == CMD_READY]
        self.assertEqual(len(ready), 1)
        self.assertEqual(bytes.fromhex(ready[0]["body"]),
                         struct.pack("<BIIIIIIfff", 0, entered["tick"], CMD_READY, player, 0, 0, 0, 0.0, 0.0, 0.0))
        options = self.wait_packet(MSG_OPTION_BYTES)
        self.assertEqual(bytes.fromhex(options["body"]),
                         fixed(ACCOUNT["name"], NAME_FIELD) + bytes(self.options[o] for o in (80, 76, 116)))
        ban_list = self.wait_packet(MSG_CHAT_BAN_LIST)
        self.assertEqual(bytes.fromhex(ban_list["body"]), fixed(FIRST["name"], NAME_FIELD))
        order = self.ids()
        self.assertLess(order.index(MSG_UNIT_CMD), order.index(MSG_OPTION_BYTES))
        # The zone on screen: the sample terrain's lit colours below the
        # horizon, the sky above it, the player's unit at the middle, no
        # front-end panel. The zone fades in from black, 5 of 255 a frame:
        # the sky shows its own colour once the fade is over.
        shot = self.wait_screen("5_zone", lambda s: not s.is_colour(20, 20, chars.PANEL)
                                and all(is_terrain(s.at(*p)) for p in GROUND_PIXELS)
                                and all(is_sky(s.at(*p)) for p in SKY_PIXELS))
        self.assertFalse(is_terrain(chars.VIEW_CLEAR))
        # Above the horizon the zone's sky model, not the frame's clear
        # (fog) colour.
        for p in SKY_PIXELS:
            self.assertTrue(is_sky(shot.at(*p)), (p, shot.at(*p)))
        self.assert_no_missing_pictures()
        return entered

    def assert_no_missing_pictures(self):
        """Every picture the client asked for from the start to the zone is
        in the sample world: no reader's failure on the console."""
        self.client_out.flush()
        with open(os.path.join(self.tmp, "client.out"), errors="replace") as f:
            lines = [line.rstrip() for line in f if "INVALIDDATA" in line or "picture not loaded" in line]
        self.assertEqual(lines, [])

    def unit_pixels(self):
        """Pixels of the player's unit where the camera's start pose
        projects it (the camera follows the unit, so they stay its own):
        the figure's head above the projected point, its body at and below
        it, and each of its legs lower down (the gap between them is not
        the unit)."""
        eye, target = play.camera_pose(CAMERA_HEIGHT)
        x, y = chars.project((START[0], CAMERA_HEIGHT, START[1]), eye, target)
        offsets = [(-10, -60), (0, -60), (10, -60), (-20, 0), (0, 0), (20, 0), (0, 30), (-17, 60), (17, 60)]
        return [(x + dx, y + dy) for dx, dy in offsets]

    def wait_still(self, name, pixels, unlike=None):
        """The picture once the pixels stop changing between two pictures
        some frames apart; with unlike (a picture and its pixels), only a
        rest that differs from that picture at some of them: a loaded
        client may start a walk some frames late."""
        last = [self.screen(name)]

        def still():
            self.wait_frames(10)
            shot = self.screen(name)
            moved = unlike is None or any(shot.at(*p) != unlike[0].at(*p) for p in unlike[1])
            rest = moved and all(shot.at(*p) == last[0].at(*p) for p in pixels)
            last[0] = shot
            return shot if rest else None

        return self.wait_for("the view at rest" + (" changed" if unlike else "") + " for " + name, still, interval=0,
                             saw=lambda: last[0].last_reads())

    def walk_step(self, entered):
        """A click on open ground: one 3006 of the player's unit to the
        point under the pixel, some 280 units away. The unit is on screen
        before and after at its place under the following camera; the ground
        beside it moved, and the minimap's marks moved under the player's
        mark by the walk over 16 units a pixel."""
        player = entered["units"][0]
        watched = BESIDE_UNIT_PIXELS + [p for p in GROUND_PIXELS]
        before = self.wait_still("6_before", watched)
        for p in self.unit_pixels():
            self.assertTrue(is_unit_red(before.at(*p)), (p, before.at(*p)))
        npc_before = mark_centre(before, is_npc_mark)
        self.assertIsNotNone(npc_before, "the guide's mark on the minimap")

        self.click_at(*GROUND_CLICK)
        walk = self.wait_walk(1)
        fields = struct.unpack("<BIIIIIIfff", bytes.fromhex(walk["body"]))
        self.assertEqual(fields[0], 0)
        self.assertGreaterEqual(fields[1], entered["tick"])
        self.assertEqual(fields[2:4], (CMD_WALK, player))
        self.assertEqual(fields[4], play.triangle_at(fields[7], fields[9]))
        self.assertEqual(fields[5:7], (0, 0))
        # From the camera's start pose over the flat plateau.
        expected = play.ground_under(*GROUND_CLICK, CAMERA_HEIGHT)
        self.assertLess(math.dist(fields[7:], expected), 1.0, (fields[7:], expected))
        walked = (fields[7] - START[0], fields[9] - START[1])
        self.assertGreaterEqual(math.hypot(*walked), MIN_WALK)
        self.wait_event("zone_command", lambda e: e["code"] == CMD_WALK)

        # Once the unit has arrived the view rests again.
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        after = self.wait_still("6_after", watched, unlike=(before, BESIDE_UNIT_PIXELS))
        self.assertEqual(len(self.walks()), 1)
        for p in self.unit_pixels():
            self.assertTrue(is_unit_red(after.at(*p)), (p, after.at(*p)))
        changed = [p for p in BESIDE_UNIT_PIXELS if before.at(*p) != after.at(*p)]
        self.assertNotEqual(changed, [], "the ground beside the unit changed as it walked")
        # On the minimap x runs right and z up: the guide's mark moved
        # against the walk.
        npc_after = mark_centre(after, is_npc_mark)
        self.assertIsNotNone(npc_after, "the guide's mark on the minimap after the walk")
        moved = (npc_after[0] - npc_before[0], npc_after[1] - npc_before[1])
        want = (-walked[0] / UNITS_PER_PIXEL, walked[1] / UNITS_PER_PIXEL)
        self.assertLess(math.dist(moved, want), 3.0, (moved, want))
        return fields[7], fields[9]

    def attack_step(self, goal):
        """Clicks on the monster kept beside the walk's end, each one 9002
        on it, until the server's blows have taken all its HP: the damage
        digits show over the view, and the server says it died."""
        eye, target = play.camera_pose(CAMERA_HEIGHT)
        shift = (goal[0] - START[0], 0.0, goal[1] - START[1])
        eye = tuple(a + b for a, b in zip(eye, shift))
        target = tuple(a + b for a, b in zip(target, shift))
        monster = (goal[0] + MONSTER_AT_GOAL[0], 8.0, goal[1] + MONSTER_AT_GOAL[1])
        x, y = chars.project(monster, eye, target)
        self.assertTrue(0 <= x < W and 0 <= y < H, (x, y))
        # Clicks until the server's blows have taken the monster's HP: a
        # click again once the last one's blow came, or when none came for
        # some hundred frames (a missed click; the client may also repeat
        # the attack by itself), none once it is dead (a click there would
        # walk). Pictures of each new frame are read all the while for the
        # digits, which float for a second of the client's own time.
        digits_seen = False
        self.click_at(x, y)
        clicked, blows, pictured, pictures, first = self.frames(), 0, None, 0, self.frames()
        struck_at = time.monotonic()
        deadline = base.road_deadline()
        while time.monotonic() < deadline:
            events = self.events("zone_attack")
            struck = len(events) > blows
            if struck:
                struck_at = time.monotonic()
            blows = len(events)
            dead = events and events[-1]["hp"] == 0
            if not digits_seen and self.frames() != pictured:
                pictured = self.frames()
                pictures += 1
                shot = self.screen("7_attack")
                # The picture that shows them is kept as "7_attack".
                digits_seen = find_block(shot, DIGITS, (0, 0, W - 150, 540)) is not None
            if dead and digits_seen:
                break
            # Dead, and the last blow's digits over (a second of the
            # client's own time) with a frame drawn since: no digits to come.
            if dead and time.monotonic() > struck_at + 1.5 and pictured is not None and self.frames() > pictured:
                break
            if not dead and (struck or self.frames() - clicked > 100):
                self.click_at(x, y)
                clicked = self.frames()
            time.sleep(0.02)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        events = self.events("zone_attack")
        self.assertTrue(events, "the server struck no blow; it saw %s" % self.ids())
        self.assertEqual({e["target"] for e in events}, {MONSTER["id"]})
        attacks = [p for p in self.packets() if p["id"] == MSG_UNIT_CMD and p["fields"]["code"] == CMD_ATTACK]
        self.assertGreaterEqual(len(attacks), 1)
        tick = struct.unpack_from("<I", bytes.fromhex(attacks[0]["body"]), 1)[0]
        player = ZONE["player_id"]
        self.assertEqual(bytes.fromhex(attacks[0]["body"]),
                         struct.pack("<BIIIIIIfff", 0, tick, CMD_ATTACK, player, MONSTER["id"], 0xFFFFFFFF, 0,
                                     0.0, 0.0, 0.0))
        self.assertTrue(digits_seen, "the damage digits showed (%d pictures of the %d frames of %d blows)"
                        % (pictures, self.frames() - first, len(events)))
        hps = [e["hp"] for e in self.events("zone_attack")]
        self.assertEqual(hps[-1], 0, hps)

    def menu_step(self):
        """The in-game menu by its key; its character choice and yes lead
        back to the character list."""
        lists = len([p for p in self.packets() if p["id"] == MSG_CHAR_LIST])
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        # One press opens the menu: the zone has run its ticks since the
        # client said it was ready in it, so the play screen reads keys.
        self.key("x")
        self.wait_screen("8_menu", menu_shown)
        self.click_at(*CHAR_SELECT_BUTTON)
        self.wait_screen("8_prompt", lambda s: not s.is_colour(*CHAR_SELECT_BUTTON, MENU_BUTTON))
        self.click_at(*YES_BUTTON)
        leave = self.wait_packet(MSG_GO_CHAR_SELECT)
        self.assertEqual(leave["body"], "")
        self.wait_packet(MSG_CHAR_LIST, count=lists + 1)
        shot = self.wait_screen("9_view", lambda s: s.is_colour(20, 100, chars.VIEW_CLEAR) and not menu_shown(s))
        self.assertFalse(shot.is_colour(20, 20, chars.PANEL), "no panel before a selection")

    def walks(self):
        return [p for p in self.packets() if p["id"] == MSG_UNIT_CMD and p["fields"]["code"] == CMD_WALK]

    def wait_walk(self, count):
        return self.wait_for("walk %d" % count, lambda: self.walks()[count - 1] if len(self.walks()) >= count else None,
                             saw=lambda: "the requests %s" % self.ids()[-40:])

    def close_step(self):
        self.close_window()
        self.assertEqual(self.wait_end(), 0)
        self.assert_clean_run()
        with open(os.path.join(self.world, OPTION_FILE), "rb") as f:
            self.assertEqual(f.read(), self.options, "the option file is as it was written")

    def test_log_in_choose_enter_and_walk(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        entered = self.zone_step()
        goal = self.walk_step(entered)
        self.attack_step(goal)
        self.menu_step()
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
