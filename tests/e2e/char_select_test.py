"""The player picks a character in the real client, under a private X
display, in the sample world, against the scripted test server: after the
login and the server, a real click on the projected place of the second
character selects it, its panel is drawn at (10, 10), and Enter starts the
game with it (the front end hands the character over and the client asks
to enter its zone)."""

import math
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import second_password_test as second  # noqa: E402  (the input dialog's places)

W, H = base.W, base.H
SECOND = "1234"
# The login road's account with a second password: the view asks for it first.
# Two class-3 characters: the sample world loads that class's body at
# start-up, which gives it a pick box.
CHARACTERS = [{"name": "Hero", "slot": 0, "class": 3, "level": 12, "value_a": 4},
              {"name": "Sage", "slot": 1, "class": 3, "level": 30, "value_a": 4}]
ACCOUNT_NAME, PASSWORD_TEXT = "player", "secret"
SCRIPT = [{"op": "login",
           "servers": [{"name": "Osrin", "address": "127.0.0.1", "port": 0, "group": 0, "load": 10},
                       {"name": "Velmor", "address": "127.0.0.1", "port": 0, "group": 1, "load": 500}],
           "account": {"name": ACCOUNT_NAME, "password": PASSWORD_TEXT, "second_pw": SECOND,
                       "characters": CHARACTERS}}]
# tools/sampledata/sample_front_end.h
PANEL = (0x60, 0x30, 0x18)
CLASS_PANEL = (0x18, 0x48, 0x60)
VIEW_CLEAR = (32, 32, 88)
CREATE_BUTTON = (65 + 45, H - 43 + 15)
# The character view's base camera and the page places.
BASE_EYE = (8349.13, 137.4, 3643.3)
BASE_TARGET = (7655.3, 1133.19, 16250.5)
PLACES = [(8205.2, 3996.1), (8284.9, 4046.9), (8373.4, 4056.6), (8454.0, 4006.8)]
LIFTS = [85.6, 77.1, 75.4, 83.7]


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(dot(a, a))
    return tuple(x / n for x in a)


def project(point, eye, target):
    """A left-handed look-at and a 45-degree perspective, as the client sets them."""
    z = norm(sub(target, eye))
    x = norm(cross((0.0, 1.0, 0.0), z))
    y = cross(z, x)
    rel = sub(point, eye)
    cx, cy, cz = dot(rel, x), dot(rel, y), dot(rel, z)
    f = 1.0 / math.tan(0.7854 / 2)
    sx = f / (W / H) * cx / cz
    sy = f * cy / cz
    return int((sx + 1) * 0.5 * W), int((1 - sy) * 0.5 * H)


class CharSelectTest(base.ClientTestCase):
    SCRIPT = SCRIPT
    KEEP = "e2e_char_select"

    def enter_character_view(self):
        self.open_window()
        self.log_in(ACCOUNT_NAME, PASSWORD_TEXT, click=True)
        self.key("Return")
        self.wait_packet(5)
        # The second password's input dialog over the view: typed and sent.
        self.wait_screen("dialog", lambda s: s.is_colour(second.DX + 10, second.DY + 10, second.DIALOG))
        self.xdotool("type", "--delay", 80, SECOND)
        self.wait_frames()
        self.key("Return")
        self.wait_packet(469)
        self.wait_screen("accepted", lambda s: not s.is_colour(second.DX + 10, second.DY + 10, second.DIALOG))

    def test_click_selects_the_character_and_enter_starts_the_game(self):
        self.enter_character_view()
        self.wait_screen("characters", lambda s: not s.is_colour(base.LIST_X0 + 20, base.LIST_Y0 + 20, base.LIST))
        shot = self.wait_screen("view", lambda s: s.is_colour(20, 100, VIEW_CLEAR))
        self.assertFalse(shot.is_colour(20, 20, PANEL), "no panel before a selection")
        # The sky is the view's clear colour; below the horizon the terrain.
        self.assertTrue(shot.is_colour(20, 100, VIEW_CLEAR), shot.at(20, 100))
        self.assertFalse(shot.is_colour(300, 650, VIEW_CLEAR), shot.at(300, 650))
        # The creation screen with its class panel, and Escape back.
        self.xdotool("mousemove", "--window", self.window, *CREATE_BUTTON)
        self.wait_frames()
        self.xdotool("click", 1)
        self.wait_screen("creation", lambda s: s.is_colour(24 + 10, 12 + 10, CLASS_PANEL))
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.key("Escape")
        self.wait_screen("view_again", lambda s: not s.is_colour(24 + 10, 12 + 10, CLASS_PANEL))
        self.wait_frames()
        # The middle of the second character's pick box (flat ground near 0).
        x, y = project((PLACES[1][0], LIFTS[1] + 150.0, PLACES[1][1]), BASE_EYE, BASE_TARGET)
        self.assertTrue(0 <= x < W and 0 <= y < H, (x, y))
        self.xdotool("mousemove", "--window", self.window, x, y)
        self.wait_frames()
        self.xdotool("click", 1)
        shot = self.wait_screen("selected", lambda s: s.is_colour(20, 20, PANEL))
        self.assertTrue(shot.is_colour(10 + 260, 10 + 150, PANEL))
        self.assertFalse(shot.is_colour(9, 9, PANEL))
        self.key("Return")
        self.wait_packet(12)
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
