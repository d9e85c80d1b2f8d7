"""A new character's name typed through the Hangul input method reaches the
server in the code page: in the real client, under a private X display with
IBus on a session bus of its own (scripts/with-ibus-hangul.sh), the player
logs in, opens the creation screen from the character view, clicks the
name box and types g k s r m f, which composes "한글"; Return commits it and
the creation request 7 carries the name as C7 D1 B1 DB, byte for byte in
the test server's log. A name holding a word of the sample world's chat
list ("MrStupid", typed in Latin letters) is refused instead: the box with
the quoted word and text 1415 shows, and no creation request goes out."""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import second_password_test as second  # noqa: E402  (the input dialog's places)

ACCOUNT_NAME, PASSWORD_TEXT, SECOND = "player", "secret", "1234"
# The view asks an account's second password before anything else.
SCRIPT = [{"op": "login",
           "servers": [{"name": "Osrin", "address": "127.0.0.1", "port": 0, "group": 0, "load": 10}],
           "account": {"name": ACCOUNT_NAME, "password": PASSWORD_TEXT, "second_pw": SECOND,
                       "characters": [{"name": "Hero", "slot": 0, "class": 1, "level": 12, "value_a": 4}]}}]
# The sample front end: the view's create button, the creation screen's class
# panel at (24, 12), its name box and its make button.
CREATE_BUTTON = (65 + 45, base.H - 43 + 15)
CLASS_PANEL = (0x18, 0x48, 0x60)
NAME_BOX = (24 + 79 + 30, 12 + 57)
MAKE_BUTTON = (24 + 32 + 20, 12 + 399 + 10)
HANGUL_NAME = "한글".encode("cp949")
# A name holding a word of the sample world's chat list (sl1_kr): the
# creation screen refuses it with the word quoted before text 1415.
FILTERED_NAME = "MrStupid"
FILTERED_WORD = "stupid"
FILTERED_TEXT = "'%s' cannot be part of a name." % FILTERED_WORD
# The second password dialog, centred over the character view.
DIALOG = (0x60, 0x40, 0x80)
DIALOG_AT = ((base.W - 300) // 2 + 10, (base.H - 150) // 2 + 10)
# The front end's message box: its face and its text line.
MSG_BOX = (370, 310)
MSG_FACE = (0x40, 0x20, 0x10)
MSG_LINE = (380, 360, 650, 395)


class CreationNameTest(base.ClientTestCase):
    SCRIPT = SCRIPT
    KEEP = "e2e_creation_name"

    def test_hangul_name_reaches_the_server_in_the_code_page(self):
        self.assertEqual(HANGUL_NAME, bytes.fromhex("C7D1B1DB"))
        self.open_window()
        self.log_in(ACCOUNT_NAME, PASSWORD_TEXT)
        self.key("Return")
        self.wait_packet(5)
        self.wait_screen("dialog", lambda s: s.is_colour(second.DX + 10, second.DY + 10, second.DIALOG))
        self.xdotool("type", "--delay", 80, SECOND)
        self.wait_frames()
        self.key("Return")
        self.wait_packet(469)
        self.wait_screen("characters", lambda s: not base.is_list(s) and not base.is_login(s)
                         and not s.is_colour(second.DX + 10, second.DY + 10, second.DIALOG))
        self.wait_frames(10)

        self.click_at(*CREATE_BUTTON)
        self.wait_screen("creation", lambda s: s.is_colour(24 + 10, 12 + 10, CLASS_PANEL))
        self.click_at(*NAME_BOX)
        self.wait_frames()
        # The input context of the focused window starts on the engine's
        # default; Hangul is chosen again for it.
        subprocess.run(["ibus", "engine", "hangul"], check=True, capture_output=True, timeout=10)
        self.wait_frames()
        for k in "gksrmf":
            self.xdotool("key", "--clearmodifiers", k)
            self.wait_frames()
        self.wait_frames(10)
        # Return commits the composing syllable; the make button sends.
        self.xdotool("key", "--clearmodifiers", "Return")
        self.wait_frames(20)
        if 7 not in self.ids():
            self.click_at(*MAKE_BUTTON)
        make = self.wait_packet(7)
        body = bytes.fromhex(make["body"])
        self.assertEqual(body[:6], bytes([5]) + HANGUL_NAME + b"\0", body.hex())
        self.assertEqual(len([i for i in self.ids() if i == 7]), 1, "one creation request")
        self.assertTrue(make["ok"])
        self.failed = False

    def test_a_name_holding_a_chat_word_is_refused_and_nothing_is_sent(self):
        self.open_window()
        self.log_in(ACCOUNT_NAME, PASSWORD_TEXT)
        self.key("Return")
        self.wait_packet(5)
        self.wait_screen("dialog", lambda s: s.is_colour(*DIALOG_AT, DIALOG))
        self.type_text(SECOND)
        self.key("Return")
        self.wait_packet(469)
        self.wait_screen("characters", lambda s: not base.is_list(s) and not base.is_login(s)
                         and not s.is_colour(*DIALOG_AT, DIALOG))
        self.click_at(*CREATE_BUTTON)
        self.wait_screen("creation", lambda s: s.is_colour(24 + 10, 12 + 10, CLASS_PANEL))
        self.click_at(*NAME_BOX)
        # Latin letters as typed: the plain keyboard engine, not Hangul.
        subprocess.run(["ibus", "engine", "xkb:us::eng"], check=True, capture_output=True, timeout=10)
        self.type_text(FILTERED_NAME)
        name_rect = (NAME_BOX[0] - 30, NAME_BOX[1] - 10, NAME_BOX[0] + 130, NAME_BOX[1] + 10)
        self.wait_screen("typed", lambda s: len(s.glyphs(name_rect)) >= len(FILTERED_NAME) - 1)
        self.click_at(*MAKE_BUTTON)
        shot = self.wait_screen("refused", lambda s: s.is_colour(*MSG_BOX, MSG_FACE))
        self.assertTrue(shot.is_colour(MSG_BOX[0] + 280, MSG_BOX[1] + 145, MSG_FACE))
        self.assertEqual(shot.shows_text(MSG_LINE, FILTERED_TEXT), (True, ""))
        # The client drew the box after its check: a creation request would
        # have gone out before it. The server saw none.
        self.assertNotIn(7, self.ids())
        self.failed = False


if __name__ == "__main__":
    if "--inner" in sys.argv:
        sys.argv.remove("--inner")
        import unittest
        unittest.main(module="__main__")
    else:
        ibus = os.path.join(base.SOURCE, "scripts", "with-ibus-hangul.sh")
        display = os.path.join(base.SOURCE, "scripts", "with-display.sh")
        sys.exit(subprocess.call(["bash", display, "bash", ibus, sys.executable, os.path.abspath(__file__),
                                  "--inner"], env=base.private_display_env()))
