"""The first playable path, end to end, in the real client under a private X
display, in the sample world (windowed, 1024 by 768), against the test
server playing the demo script (tests/server/demo_world.json), as a person
plays it with keys and clicks:

  1. the account, Tab and the password, then Enter;
  2. Enter on the first server;
  3. the second password into the input dialog, then Enter;
  4. a click on the first character at its projected place, then Enter;
  5. once the zone is loaded, two clicks on open ground;
  6. the window closed.

At each step the server's log shows the request byte for byte, and a
picture of the window is checked at a few fixed pixels; no picture the
client asks for on the way is missing. The run ends with
exit code 0, no error-log file and the option file as it was written."""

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

W, H = base.W, base.H
with open(os.path.join(base.SOURCE, "tests", "server", "demo_world.json")) as _f:
    DEMO = json.load(_f)
LOGIN = DEMO[0]
ACCOUNT = LOGIN["account"]
FIRST = ACCOUNT["characters"][0]
ZONE = LOGIN["zones"]["4"]

MSG_LOGIN_MD5, MSG_GAME_LOGIN, MSG_CHAR_LIST, MSG_SECOND_PW_CHECK = 457, 0, 5, 469
MSG_ENTER_ZONE, MSG_UNIT_CMD, MSG_OPTION_BYTES, MSG_CHAT_BAN_LIST = 12, 201, 351, 545
CMD_READY, CMD_WALK = 1023, 3006
NAME_FIELD = 17
OPTION_FILE = os.path.join("img", "inter", "option", "orun.opt")
# The zone camera's target over the first character's body (class 0, body
# 12000: 40 units, times the unit draw scale 0.5).
CAMERA_HEIGHT = 40 * 0.5
# Two points of open ground on the plateau, and pixels of the ground either
# side of the player's unit at the middle of the view (its body covers the
# middle).
GROUND_CLICKS = [play.GROUND_PIXEL, (640, 600)]
BESIDE_UNIT_PIXELS = [(W // 2 + dx, H // 2 + dy) for dx in (-300, -250, -200, 200, 250, 300)
                      for dy in range(60, 181, 20)]


# The labels of the server list and the second-password dialog
# (tools/sampledata/sample_front_end.cpp): the list's title, the dialog's
# prompt above its box, the OK button's word.
SERVER_LIST_TITLE = (base.LIST_X0, base.LIST_Y0 + 4, base.LIST_X0 + 337, base.LIST_Y0 + 26)
SECOND_PW_PROMPT = (second.DX, second.DY + 24, second.DX + 299, second.DY + 56)
SECOND_PW_OK_LABEL = (second.DX + 19 + 2, second.DY + 109 + 2, second.DX + 19 + 77, second.DY + 109 + 21)


def fixed(text, size):
    return text.encode().ljust(size, b"\0")


class FirstPathTest(base.ClientTestCase):
    SCRIPT = DEMO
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
        shot = self.wait_screen("1_login", base.is_login, timeout=60)
        self.assertTrue(shot.is_colour(20, 20, base.CLEAR), shot.at(20, 20))
        self.assertTrue(shot.is_colour(*base.LOGIN_BUTTON_FACE, base.BUTTON), shot.at(*base.LOGIN_BUTTON_FACE))
        for name, rect in (("account", base.ACCOUNT_LABEL), ("password", base.PASSWORD_LABEL),
                           ("login button", base.LOGIN_BUTTON_LABEL)):
            self.assertTrue(shot.has_label(rect), "the %s label is drawn" % name)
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
        self.assertTrue(shot.has_label(SERVER_LIST_TITLE), "the server list's title is drawn")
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
        self.assertTrue(shot.has_label(SECOND_PW_PROMPT), "the dialog's prompt is drawn")
        self.assertTrue(shot.has_label(SECOND_PW_OK_LABEL), "the OK button's label is drawn")
        self.xdotool("type", "--delay", 80, ACCOUNT["second_pw"])
        self.wait_screen("3_stars", lambda s: len(s.glyphs(second.BOX)) == len(ACCOUNT["second_pw"]), timeout=5)
        self.key("Return")
        check = self.wait_packet(MSG_SECOND_PW_CHECK)
        self.assertEqual(bytes.fromhex(check["body"]), fixed(ACCOUNT["name"], 16) + fixed(ACCOUNT["second_pw"], 8))
        self.wait_screen("3_accepted", lambda s: not is_dialog(s))

    def character_step(self):
        time.sleep(1.0)
        shot = self.screen("4_view")
        self.assertTrue(shot.is_colour(20, 100, chars.VIEW_CLEAR), shot.at(20, 100))
        self.assertFalse(shot.is_colour(20, 20, chars.PANEL), "no panel before a selection")
        # The middle of the first character's pick box.
        x, y = chars.project((chars.PLACES[0][0], chars.LIFTS[0] + 150.0, chars.PLACES[0][1]),
                             chars.BASE_EYE, chars.BASE_TARGET)
        self.assertTrue(0 <= x < W and 0 <= y < H, (x, y))
        self.click_at(x, y)
        shot = self.wait_screen("4_selected", lambda s: s.is_colour(20, 20, chars.PANEL), timeout=10)
        self.assertTrue(shot.is_colour(10 + 260, 10 + 150, chars.PANEL))
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.key("Return")
        enter = self.wait_packet(MSG_ENTER_ZONE, timeout=30)
        self.assertEqual(bytes.fromhex(enter["body"]), base.counted(FIRST["name"]))

    def zone_step(self):
        entered = self.wait_event("zone_entered")
        player = entered["units"][0]
        self.assertEqual(player, ZONE["player_id"])
        self.wait_event("zone_command", lambda e: e["code"] == CMD_READY, timeout=90)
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
        # The zone on screen: the sky above, the ground below, no front-end panel.
        shot = self.wait_screen("5_zone", lambda s: not s.is_colour(20, 20, chars.PANEL), timeout=30)
        self.assertFalse(shot.is_colour(W // 2, H - 100, chars.VIEW_CLEAR), shot.at(W // 2, H - 100))
        self.assert_no_missing_pictures()
        return entered

    def assert_no_missing_pictures(self):
        """Every picture the client asked for from the start to the zone is
        in the sample world: no reader's failure on the console."""
        self.client_out.flush()
        with open(os.path.join(self.tmp, "client.out"), errors="replace") as f:
            lines = [line.rstrip() for line in f if "INVALIDDATA" in line or "picture not loaded" in line]
        self.assertEqual(lines, [])

    def walk_step(self, entered):
        """Two clicks on open ground, each one 3006 of the player's unit to
        the point under the pixel; the view has moved with the unit once it
        has walked."""
        time.sleep(2.0)
        before = self.screen("6_before")
        player = entered["units"][0]
        for n, pixel in enumerate(GROUND_CLICKS, 1):
            self.click_at(*pixel)
            walk = self.wait_walk(n)
            fields = struct.unpack("<BIIIIIIfff", bytes.fromhex(walk["body"]))
            self.assertEqual(fields[0], 0)
            self.assertGreaterEqual(fields[1], entered["tick"])
            self.assertEqual(fields[2:4], (CMD_WALK, player))
            self.assertEqual(fields[4], play.triangle_at(fields[7], fields[9]))
            self.assertEqual(fields[5:7], (0, 0))
            if n == 1:
                # From the camera's start pose over the flat plateau.
                expected = play.ground_under(*pixel, CAMERA_HEIGHT)
                self.assertLess(math.dist(fields[7:], expected), 1.0, (fields[7:], expected))
            time.sleep(0.3)
        self.assertEqual(len(self.walks()), len(GROUND_CLICKS))
        self.wait_event("zone_command", lambda e: e["code"] == CMD_WALK)
        time.sleep(3.0)
        after = self.screen("6_after")
        # The camera follows the player's unit, which stays at the middle of
        # the view: the ground beside it moved as it walked.
        changed = [p for p in BESIDE_UNIT_PIXELS if before.at(*p) != after.at(*p)]
        self.assertNotEqual(changed, [], "the ground beside the unit changed as it walked")

    def walks(self):
        return [p for p in self.packets() if p["id"] == MSG_UNIT_CMD and p["fields"]["code"] == CMD_WALK]

    def wait_walk(self, count, timeout=15):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.walks()
            if len(found) >= count:
                return found[count - 1]
            time.sleep(0.1)
        self.fail("no walk %d; the server saw %s" % (count, self.ids()))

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
        self.walk_step(entered)
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
