"""The player logs in and picks a server in the real client, under a private
X display, in the sample world, against the scripted test server: the login
screen at fixed pixels of the window's picture (ImageMagick's import), the
account and password typed with xdotool ('*' shown, Tab moving the focus),
a real click on the login button sending 457 byte for byte, the two
servers listed, Enter on the chosen row sending 0 to that row's port with
the row's guild-mark versions, the character list, then Escape back through
server selection to the login screen and once more to the end of the
client with exit code 0."""

import hashlib
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from client_session import (ACCOUNT, BUTTON, BUTTON_HOVER, CLEAR, FIELD, LIST_X0, LIST_Y0,  # noqa: E402
                            LOGIN_BUTTON, LOGIN_BUTTON_FACE, LOGIN_TEXT, PASSWORD,
                            X0, Y0, W, H, ClientTestCase, counted, is_list,
                            is_login, is_white, is_yellow, run_main)

ACCOUNT_NAME, PASSWORD_TEXT = "player", "secret"
# Guild-mark versions of the two rows' folders (Osrin 1, Velmor 2).
VERSIONS = {1: (0x01020304, 0x0A0B0C0D), 2: (0x11223344, 0x55667788)}

SCRIPT = [{"op": "login",
           "servers": [{"name": "Osrin", "address": "127.0.0.1", "port": 0, "group": 0, "load": 10},
                       {"name": "Velmor", "address": "127.0.0.1", "port": 0, "group": 1, "load": 500}],
           "account": {"name": ACCOUNT_NAME, "password": PASSWORD_TEXT,
                       "characters": [{"name": "Hero", "slot": 0, "class": 1, "level": 12, "value_a": 4},
                                      {"name": "Sage", "slot": 1, "class": 2, "level": 30, "value_a": 4}]}}]


class LoginScreenTest(ClientTestCase):
    SCRIPT = SCRIPT
    KEEP = "e2e_login_screen"

    def prepare_world(self):
        for folder, (first, second) in VERSIONS.items():
            os.makedirs(os.path.join(self.world, "gmark", str(folder)), exist_ok=True)
            with open(os.path.join(self.world, "gmark", str(folder), "agmthids.b3a"), "wb") as f:
                f.write(struct.pack("<II", first, second))

    # ---- the road --------------------------------------------------------------

    def test_log_in_pick_a_server_and_leave(self):
        self.open_window()
        shot = self.wait_screen("login", is_login)
        self.assertTrue(shot.is_colour(20, 20, CLEAR), shot.at(20, 20))
        self.assertTrue(shot.is_colour(X0 + 20, Y0 + 10, LOGIN_TEXT), shot.at(X0 + 20, Y0 + 10))
        self.assertTrue(shot.is_colour(*LOGIN_BUTTON_FACE, BUTTON), shot.at(*LOGIN_BUTTON_FACE))
        self.assertTrue(shot.is_colour(ACCOUNT[2] - 4, ACCOUNT[3] - 2, FIELD))
        # No text in the fields yet (the focused one's blinking caret, a
        # flat line, may show).
        self.assertEqual(shot.glyphs(ACCOUNT), [])
        self.assertEqual(shot.glyphs(PASSWORD), [])
        # The client's version in green at the bottom right.
        green = shot.pixels((W - 120, H - 22, W - 1, H - 1), lambda c: c[1] > 200 and c[0] < 100 and c[2] < 100)
        self.assertNotEqual(green, [])

        # The account box has the focus; Tab gives it to the password box.
        self.xdotool("type", "--delay", 60, ACCOUNT_NAME)
        self.wait_frames()
        self.key("Tab")
        self.xdotool("type", "--delay", 60, PASSWORD_TEXT)
        self.wait_frames()
        shot = self.screen("typed")
        self.assertNotEqual(shot.bright_pixels(ACCOUNT), [])
        stars = shot.glyphs(PASSWORD)
        self.assertEqual(len(stars), len(PASSWORD_TEXT), "one glyph per typed character")
        self.assertEqual(len(set(stars)), 1, "every character of the password is drawn as the same '*'")
        self.assertNotEqual(len(set(shot.glyphs(ACCOUNT))), 1)

        # A real click on the login button: the hover frame, then 457.
        self.xdotool("mousemove", "--window", self.window, *LOGIN_BUTTON)
        self.wait_screen("hover", lambda s: s.is_colour(*LOGIN_BUTTON_FACE, BUTTON_HOVER))
        self.xdotool("click", 1)
        login = self.wait_packet(457)
        digest = hashlib.md5(PASSWORD_TEXT.encode()).hexdigest()
        self.assertEqual(bytes.fromhex(login["body"]), counted(ACCOUNT_NAME) + counted(digest))
        self.assertTrue(login["ok"])
        self.assertTrue(login["length_ok"])

        # Two servers: the first selected (yellow), the second white, no third.
        def row(i):
            top = LIST_Y0 + 163 + 20 * i
            return (LIST_X0 + 58, top, LIST_X0 + 200, top + 17)

        self.xdotool("mousemove", "--window", self.window, 5, 5)
        shot = self.wait_screen("servers", is_list)
        self.assertNotEqual(shot.pixels(row(0), is_yellow), [])
        self.assertEqual(shot.pixels(row(0), is_white), [])
        self.assertNotEqual(shot.pixels(row(1), is_white), [])
        self.assertEqual(shot.pixels(row(2), lambda c: is_white(c) or is_yellow(c)), [])

        # Down picks Velmor (guild-mark folder 2); Enter logs in there.
        self.key("Down")
        shot = self.screen("second_row")
        self.assertNotEqual(shot.pixels(row(1), is_yellow), [])
        self.assertNotEqual(shot.pixels(row(0), is_white), [])
        self.key("Return")
        game = self.wait_packet(0)
        body = bytes.fromhex(game["body"])
        self.assertEqual(body, counted(ACCOUNT_NAME) + counted(digest) + struct.pack("<II", *VERSIONS[2]))
        self.assertTrue(game["ok"])
        self.assertNotEqual(game["conn"], login["conn"], "the game login goes over a new connection")
        self.assertEqual(bytes.fromhex(self.wait_packet(5)["body"]), b"\0")

        # Character selection (no list picture), Escape back to servers and login.
        self.wait_screen("characters", lambda s: not is_list(s) and not is_login(s))
        self.key("Escape")
        self.wait_screen("servers_again", is_list)
        self.key("Escape")
        shot = self.wait_screen("login_again", is_login)
        # Empty again; the focused box's blinking caret, a flat line, may show.
        self.assertEqual(shot.glyphs(ACCOUNT), [], "a new login screen starts empty")
        self.key("Escape")
        self.assertEqual(self.wait_end(), 0)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    run_main(__file__)
