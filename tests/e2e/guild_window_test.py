"""The guild information window and the guild board in the running client,
under a private X display, against the scripted test server in the sample
zone at 1024 by 768.

The player's unit enters as the master of "Knights" (guild level 5). Alt+J
sends 74 and opens window 25 centred on the screen: the guild's name, the
master's name and the member count against the level's limit ("3/40") at
their fixed places, the two board rows in green. The write button opens the
board writer centred on the screen; a typed title and body go out as 175
byte for byte, and 176's list shows the new message as the third row. A
click on the new row's title sends 179 and opens the reader with its body
and date; Rewrite and OK send 187 with the message's id. The run ends with
no error-log file."""

import copy
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
W, H = base.W, base.H

MSG_GUILD_INFO, MSG_REGISTER, MSG_READ, MSG_EDIT = 74, 175, 179, 187
# The road enters with the character list's second character.
NAME, GUILD = "Sage", "Knights"

SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"]["4"]["player_guild"] = {"name": GUILD, "job": 1, "level": 5}
SCRIPT[0].setdefault("social", {})["guild"] = {
    "name": GUILD, "a": 1, "b": 5, "c": 0, "d": 1, "e": 2, "f": 3, "g": 0, "h": 4, "i": 0,
    "members": [{"rank": 0, "value": 12, "name": NAME, "value2": 1, "value3": 4},
                {"rank": 1, "value": 10, "name": "Ann", "value2": 3, "value3": 4},
                {"rank": 2, "value": 8, "name": "Bob", "value2": 6, "value3": 32767}],
    "board": [{"id": 7, "writer": "Ann", "date": [2026, 12, 1, 10, 20, 30], "title": "Welcome", "text": "Hi"},
              {"id": 8, "writer": "Bob", "date": [2026, 12, 2, 9, 5, 0], "title": "Rules", "text": "Be kind"}]}

# Window 25: 500 by 570 centred, its body picture at the window's corner
# (tools/sampledata/sample_guild_windows.h); the pop-ups' 512-square
# pictures centred on the screen.
GX, GY = (W - 500) // 2, (H - 570) // 2
PX, PY = (W - 512) // 2, (H - 512) // 2
GUILD_BODY = (0x20, 0x38, 0x28)
WRITER_BODY = (0x30, 0x28, 0x38)
READER_BODY = (0x38, 0x30, 0x20)
ROW_H = 12


# The window's lines: the UI's 10-point font, white, the cell's top at
# their place.
GUILD_FONT = base.font_lines.dx_font(10, 400)


def text_rect(x, y, width=60):
    return (GX + x, GY + y, GX + x + width, GY + y + ROW_H)


def line_rect(x, y, width=90):
    """A line's cell at its place in the window, with its descenders."""
    return (GX + x - 1, GY + y, GX + x + width, GY + y + GUILD_FONT.height)


def is_green(c):
    return c[1] > 200 and c[0] < 80 and c[2] < 80


def shows_guild(s):
    return s.is_colour(GX + 40, GY + 40, GUILD_BODY) and s.is_colour(GX + 200, GY + 300, GUILD_BODY)


def board_row(s, k):
    return bool(s.pixels((GX + 19, GY + 454 + 20 * k, GX + 120, GY + 454 + 20 * k + ROW_H), is_green))


def counted16(text):
    data = text.encode() + b"\0"
    return struct.pack("<H", len(data)) + data


class GuildWindowTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_guild_window"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def alt_j(self):
        self.xdotool("keydown", "alt")
        try:
            self.key("j")
        finally:
            self.xdotool("keyup", "alt")

    def body_of(self, packet):
        return bytes.fromhex(packet["body"])

    def test_alt_j_shows_the_guild_and_a_board_post_is_sent(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.assertFalse(shows_guild(self.screen("before")))
        self.alt_j()
        self.assertEqual(self.body_of(self.wait_packet(MSG_GUILD_INFO)), b"")
        shot = self.wait_screen("guild_open", lambda s: shows_guild(s) and board_row(s, 1))
        self.assertTrue(shot.has_label(line_rect(68, 63), GUILD, GUILD_FONT), "the guild's name")
        self.assertTrue(shot.has_label(line_rect(81, 156), NAME, GUILD_FONT), "the master's name")
        self.assertTrue(shot.has_label(line_rect(324, 121, 40), "3/40", GUILD_FONT), "the count against the limit")
        self.assertFalse(board_row(shot, 2), "two board rows")

        # The writer: the title first, a click into the body, then OK.
        self.click_at(GX + 509 + 12, GY + 150 + 8)
        self.wait_screen("writer_open", lambda s: s.is_colour(PX + 60, PY + 150, WRITER_BODY))
        self.type_text("News")
        self.click_at(PX + 120, PY + 120)
        self.type_text("Siege at dawn")
        self.click_at(PX + 229 + 20, PY + 284 + 10)
        sent = self.body_of(self.wait_packet(MSG_REGISTER))
        self.assertEqual(sent, base.counted(NAME) + base.counted(GUILD) + base.counted("News")
                         + counted16("Siege at dawn"))
        shot = self.wait_screen("posted", lambda s: shows_guild(s) and board_row(s, 2))

        # The new message (the first row) in the reader, then Rewrite and OK.
        self.click_at(GX + 234 + 2, GY + 454 + 4)
        read = self.body_of(self.wait_packet(MSG_READ))
        self.assertEqual(read[:len(base.counted(NAME) + base.counted(GUILD))],
                         base.counted(NAME) + base.counted(GUILD))
        message_id = struct.unpack("<I", read[-4:])[0]
        shot = self.wait_screen("reader_open", lambda s: s.is_colour(PX + 60, PY + 150, READER_BODY) and bool(
            s.bright_pixels((PX + 47, PY + 77, PX + 200, PY + 77 + ROW_H))))
        self.assertTrue(shot.bright_pixels((PX + 284, PY + 51, PX + 420, PY + 51 + ROW_H)), "the date")
        self.click_at(PX + 143 + 20, PY + 291 + 10)
        self.wait_screen("rewriting", lambda s: s.is_colour(PX + 60, PY + 150, WRITER_BODY))
        self.click_at(PX + 229 + 20, PY + 284 + 10)
        edit = self.body_of(self.wait_packet(MSG_EDIT))
        self.assertEqual(edit, base.counted(NAME) + base.counted(GUILD) + base.counted("News")
                         + counted16("Siege at dawn") + struct.pack("<I", message_id))
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
