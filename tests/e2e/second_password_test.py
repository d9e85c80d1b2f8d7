"""An account with a second password gets in, in the real client under a
private X display, in the sample world, against the scripted test server:
after the login and the server the character view opens with the input
dialog centred over it (fixed pixels of the sample picture); a click beside
it and Enter on its empty box change nothing and send nothing; digits typed
with xdotool are drawn as '*'; Enter sends 469 byte for byte and the dialog
closes on the server's answer 470; then Escape back out to the end of the
client with exit code 0."""

import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as login  # noqa: E402  (the road's start and the sample world's login values)

W, H = login.W, login.H
# The input dialog of the sample world (tools/sampledata/sample_front_end.h).
DIALOG_W, DIALOG_H = 300, 150
DX, DY = (W - DIALOG_W) // 2, (H - DIALOG_H) // 2
DIALOG = (0x60, 0x40, 0x80)
FIELD = (0x10, 0x10, 0x10)
# The password box's click rectangle on the dialog.
BOX = (DX + 99, DY + 67, DX + 258, DY + 87)
BESIDE = (DX - 120, DY + 60)

ACCOUNT_NAME, PASSWORD_TEXT, SECOND = "player", "secret", "2580"

SCRIPT = [{"op": "login",
           "servers": [{"name": "Osrin", "address": "127.0.0.1", "port": 0, "group": 0, "load": 10}],
           "account": {"name": ACCOUNT_NAME, "password": PASSWORD_TEXT, "second_pw": SECOND,
                       "characters": [{"name": "Hero", "slot": 0, "class": 1, "level": 12, "value_a": 4}]}}]


class SecondPasswordTest(login.ClientTestCase):
    SCRIPT = SCRIPT
    KEEP = "e2e_second_password"

    def test_second_password_over_the_character_view(self):
        self.open_window()
        self.wait_screen("login", lambda s: s.is_colour(login.X0 + 50, login.Y0 + 300, login.LOGIN))
        self.xdotool("type", "--delay", 60, ACCOUNT_NAME)
        self.wait_frames()
        self.key("Tab")
        self.xdotool("type", "--delay", 60, PASSWORD_TEXT)
        self.wait_frames()
        self.key("Return")
        self.wait_packet(457)
        self.wait_screen("servers", lambda s: s.is_colour(login.LIST_X0 + 20, login.LIST_Y0 + 20, login.LIST))
        self.key("Return")
        self.wait_packet(5)

        # The character view with the input dialog centred over it.
        def is_dialog(s):
            return s.is_colour(DX + 10, DY + 10, DIALOG)

        shot = self.wait_screen("dialog", is_dialog)
        self.assertTrue(shot.is_colour(DX + DIALOG_W - 3, DY + DIALOG_H - 3, DIALOG))
        self.assertFalse(shot.is_colour(DX - 3, DY + 10, DIALOG), shot.at(DX - 3, DY + 10))
        self.assertTrue(shot.is_colour(BOX[2] - 3, BOX[3] - 2, FIELD))
        self.assertEqual(shot.glyphs(BOX), [], "the box opens empty")
        before = self.ids()

        # A click beside it and Enter on its empty box: nothing changes.
        self.xdotool("mousemove", "--window", self.window, *BESIDE)
        self.wait_frames()
        self.xdotool("click", 1)
        self.wait_frames()
        self.key("Return")
        self.wait_frames(15)
        shot = self.screen("after_click")
        self.assertTrue(is_dialog(shot))
        self.assertEqual(shot.glyphs(BOX), [])
        self.assertEqual(self.ids(), before, "nothing was sent")
        self.assertIsNone(self.client.poll(), "the client goes on")

        # Digits typed go into the box as stars.
        self.xdotool("type", "--delay", 80, SECOND)

        def four_stars(s):
            stars = s.glyphs(BOX)
            return len(stars) == len(SECOND) and len(set(stars)) == 1

        self.wait_screen("stars", four_stars)

        # Enter checks: 469 with the account and the password in fixed fields.
        self.key("Return")
        check = self.wait_packet(469)
        body = bytes.fromhex(check["body"])
        self.assertEqual(body, ACCOUNT_NAME.encode().ljust(16, b"\0") + SECOND.encode().ljust(8, b"\0"))
        self.assertTrue(check["ok"])
        # The answer 470 closes the dialog.
        self.wait_screen("accepted", lambda s: not is_dialog(s))
        self.assertEqual([i for i in self.ids() if i == 12], [], "no character was started")

        self.key("Escape")
        self.wait_screen("servers_again", lambda s: s.is_colour(login.LIST_X0 + 20, login.LIST_Y0 + 20, login.LIST))
        self.key("Escape")
        self.wait_screen("login_again", lambda s: s.is_colour(login.X0 + 50, login.Y0 + 300, login.LOGIN))
        self.key("Escape")
        self.assertEqual(self.wait_end(), 0)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    login.run_main(__file__)
