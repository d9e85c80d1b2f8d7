"""The player action menu in the real client, under a private X display,
against the scripted test server in the sample zone: the second player
stands beside the player; Alt + right click on him opens the balloon of
eight choices above the point; the whisper choice leaves his name in the
chat line on the whisper channel, so a typed word goes out as a whisper
to him (204) byte for byte; the duel choice sends the duel request (78)
byte for byte, a second one within ten seconds sends nothing and one
after them sends the request again."""

import copy
import os
import sys
import struct
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
chars = mouse.chars
W, H = base.W, base.H
MSG_CHAT, MSG_DUEL = 204, 78
CHAT_WHISPER = 1
SECOND = {"name": "Brann", "id": 150, "level": 14, "def": 12000, "offset": [-146, -54]}
SCRIPT = copy.deepcopy(mouse.SCRIPT)
# He refuses duels: no match starts, so the duel entry stays the request.
SCRIPT[0]["social"] = {"second_player": dict(SECOND), "answers": {"78": "refuse"}}
AWAY = (5, 600)
# The balloon's choices: yellow text (red under the mouse, which stays at
# the balloon's lower left corner, off every line).
CHOICES = 8
WHISPER, DUEL = 6, 2


def fixed(text, size):
    return text.encode().ljust(size, b"\0")


def counted(text):
    return bytes([len(text) + 1]) + text.encode() + b"\0"


def is_choice_text(rgb):
    r, g, b = rgb
    return r >= 200 and g >= 200 and b <= 90


class PlayerMenuTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_player_menu"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def choice_lines(self, shot, x, y):
        """The centres of the text lines of the balloon above (x, y): rows
        of choice-coloured pixels in the columns right of x, grouped where
        they touch."""
        rect = (x + 2, max(0, y - 260), min(W - 1, x + 160), min(H - 1, y + 4))
        rows = sorted({py for _, py in shot.pixels(rect, is_choice_text)})
        lines = []
        for py in rows:
            if lines and py - lines[-1][-1] <= 2:
                lines[-1].append(py)
            else:
                lines.append([py])
        centres = []
        for line in lines:
            cy = (line[0] + line[-1]) // 2
            xs = [px for px, py in shot.pixels((rect[0], cy, rect[2], cy), is_choice_text)]
            centres.append((min(xs) + 6 if xs else x + 10, cy))
        return centres

    def open_menu(self, x, y, name):
        self.xdotool("mousemove", "--window", self.window, x, y)
        self.wait_frames()
        self.xdotool("keydown", "alt")
        try:
            self.wait_frames()
            self.xdotool("click", 3)
            self.wait_frames()
        finally:
            self.xdotool("keyup", "alt")
        found = {}

        def eight(shot):
            found["lines"] = self.choice_lines(shot, x, y)
            return len(found["lines"]) == CHOICES
        self.wait_screen(name, eight)
        return found["lines"]

    def test_alt_right_click_opens_the_menu_whose_whisper_and_duel_choices_act(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, *AWAY)
        x, y = mouse.pixel_of((mouse.START[0] + SECOND["offset"][0], 8.0, mouse.START[1] + SECOND["offset"][1]))
        self.assertTrue(0 <= x < W and 0 <= y < H, (x, y))
        lines = self.open_menu(x, y, "menu_open")
        # The balloon stands above the point: its last line ends over it.
        self.assertLess(lines[-1][1], y)
        self.assertLess(lines[0][1], lines[-1][1])

        self.click_at(*lines[WHISPER])
        self.type_text("hi")
        self.key("Return")
        said = self.wait_packet(MSG_CHAT)
        self.assertEqual(bytes.fromhex(said["body"]), bytes([CHAT_WHISPER]) + counted(SECOND["name"]) + counted("hi"))
        # The choice checked the chat window's whisper tab, whose channel (2)
        # the option file keeps at +48.
        path = os.path.join(self.world, "img", "inter", "option", "orun.opt")
        def channel():
            data = open(path, "rb").read() if os.path.exists(path) else b""
            return struct.unpack_from("<i", data, 48)[0] if len(data) >= 52 else None

        self.wait_for("the whisper tab checked and saved (channel 2 at +48)", lambda: channel() == 2,
                      saw=lambda: "channel %s" % channel())

        lines = self.open_menu(x, y, "menu_again")
        self.click_at(*lines[DUEL])
        duel = bytes.fromhex(self.wait_packet(MSG_DUEL)["body"])
        first_sent = time.time()
        owns = [fixed(c["name"], 17) for c in chars.CHARACTERS]
        self.assertEqual(len(duel), 42)
        self.assertIn(duel[4:21], owns)
        self.assertEqual(duel, b"\0" * 4 + duel[4:21] + b"\0" * 4 + fixed(SECOND["name"], 17))
        # A second duel choice within ten seconds sends nothing: a whisper
        # typed after it (the line starts with the partner's name again)
        # reaches the server with no second request before it. The client's
        # ten seconds run from its send, before the server saw it: a choice
        # made 9 s after that is inside them on any machine.
        lines = self.open_menu(x, y, "menu_third")
        self.assertLess(time.time() - first_sent, 9.0, "the second choice must come inside the ten seconds")
        self.click_at(*lines[DUEL])
        self.xdotool("mousemove", "--window", self.window, *AWAY)
        self.key("Return")
        self.type_text("again")
        self.key("Return")
        again = self.wait_packet(MSG_CHAT, count=2)
        self.assertEqual(bytes.fromhex(again["body"]), bytes([CHAT_WHISPER]) + counted(SECOND["name"]) + counted("again"))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_DUEL]), 1, "no request inside ten seconds")
        # Once the ten seconds are over the same choice sends the request
        # again: the held one was the gate's doing, not a missed click.
        time.sleep(max(0.0, first_sent + 10.5 - time.time()))
        lines = self.open_menu(x, y, "menu_fourth")
        self.click_at(*lines[DUEL])
        self.assertEqual(bytes.fromhex(self.wait_packet(MSG_DUEL, count=2)["body"]), duel)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
