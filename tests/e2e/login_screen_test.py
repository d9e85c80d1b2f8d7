"""The player logs in and picks a server in the real client, under a private
X display, in the sample world, against the scripted test server: the login
screen at fixed pixels of the window's picture (ImageMagick's import), the
account and password typed with xdotool ('*' shown, Tab moving the focus),
a real click on the login button sending 457 byte for byte, the two
servers listed, Enter on the chosen row sending 0 to that row's port with
the row's guild-mark versions, the character list, then Escape back through
server selection to the login screen and once more to the end of the
client with exit code 0."""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import hashlib

SOURCE = os.environ.get("ORUN_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.environ.get("ORUN_BUILD_DIR", os.path.join(SOURCE, "build"))
CLIENT = os.path.join(BUILD, "orun-client")
SAMPLEDATA = os.path.join(BUILD, "orun-sampledata")

W, H = 1024, 768
# The sample world's pictures (tools/sampledata/sample_front_end.h).
LOGIN_W, LOGIN_H = 640, 512
X0, Y0 = (W - LOGIN_W) // 2, (H - LOGIN_H) // 2
CLEAR = (34, 47, 69)
LOGIN = (0x30, 0x60, 0xA0)
FIELD = (0x10, 0x10, 0x10)
LOGIN_TEXT = (0xE0, 0xC0, 0x20)
BUTTON = (0x20, 0xA0, 0x40)
BUTTON_HOVER = (0x30, 0xF0, 0x60)
LIST = (0x40, 0x50, 0x60)
LIST_X0, LIST_Y0 = (W - 338) // 2, (H - 592) // 2
# The two fields' text rectangles and the login button.
ACCOUNT = (X0 + 234, Y0 + 268, X0 + 442, Y0 + 295)
PASSWORD = (X0 + 234, Y0 + 344, X0 + 445, Y0 + 367)
LOGIN_BUTTON = (X0 + 202 + 40, Y0 + 398 + 15)

ACCOUNT_NAME, PASSWORD_TEXT = "player", "secret"
# Guild-mark versions of the two rows' folders (Osrin 1, Velmor 2).
VERSIONS = {1: (0x01020304, 0x0A0B0C0D), 2: (0x11223344, 0x55667788)}

SCRIPT = [{"op": "login",
           "servers": [{"name": "Osrin", "address": "127.0.0.1", "port": 0, "group": 0, "load": 10},
                       {"name": "Velmor", "address": "127.0.0.1", "port": 0, "group": 1, "load": 500}],
           "account": {"name": ACCOUNT_NAME, "password": PASSWORD_TEXT,
                       "characters": [{"name": "Hero", "slot": 0, "class": 1, "level": 12, "value_a": 4},
                                      {"name": "Sage", "slot": 1, "class": 2, "level": 30, "value_a": 4}]}}]


def is_yellow(c):
    return c[0] > 200 and c[1] > 200 and c[2] < 100


def is_white(c):
    return min(c) > 200


def counted(text):
    data = text.encode() + b"\0"
    return bytes([len(data)]) + data


class Screen:
    """One picture of the client's window as RGB rows."""

    def __init__(self, window, folder, name):
        png = os.path.join(folder, name + ".png")
        subprocess.run(["import", "-window", window, png], check=True, capture_output=True)
        raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        self.data = raw
        self.width = len(raw) // (3 * H)

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def is_colour(self, x, y, colour, tolerance=6):
        return all(abs(a - b) <= tolerance for a, b in zip(self.at(x, y), colour))

    def bright(self, x, y):
        return min(self.at(x, y)) > 160

    def bright_pixels(self, rect):
        left, top, right, bottom = rect
        return [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1) if self.bright(x, y)]

    def pixels(self, rect, test):
        left, top, right, bottom = rect
        return [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1) if test(self.at(x, y))]

    def glyphs(self, rect):
        """The runs of columns holding bright pixels, each as the set of its
        pixels relative to the run's first column."""
        left, top, right, bottom = rect
        columns = [[y for y in range(top, bottom + 1) if self.bright(x, y)] for x in range(left, right + 1)]
        runs, current = [], None
        for i, ys in enumerate(columns):
            if ys and current is None:
                current = (i, set())
            if ys:
                current[1].update((i - current[0], y) for y in ys)
            elif current is not None:
                runs.append(frozenset(current[1]))
                current = None
        if current is not None:
            runs.append(frozenset(current[1]))
        # The blinking caret is a flat line; a glyph is taller.
        return [run for run in runs if len({y for _, y in run}) > 2]


class LoginScreenTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="orun_login_e2e_")
        self.world = os.path.join(self.tmp, "world")
        subprocess.run([SAMPLEDATA, self.world, "--windowed"], check=True, stdout=subprocess.DEVNULL)
        for folder, (first, second) in VERSIONS.items():
            os.makedirs(os.path.join(self.world, "gmark", str(folder)), exist_ok=True)
            with open(os.path.join(self.world, "gmark", str(folder), "agmthids.b3a"), "wb") as f:
                f.write(struct.pack("<II", first, second))
        with open(os.path.join(self.tmp, "script.json"), "w") as f:
            json.dump(SCRIPT, f)
        self.log = os.path.join(self.tmp, "server.log")
        self.server = subprocess.Popen(
            [sys.executable, os.path.join(SOURCE, "tests", "server", "test_server.py"), "--script",
             os.path.join(self.tmp, "script.json"), "--log", self.log, "--accept", "8", "--timeout", "120"],
            stdout=subprocess.PIPE, text=True)
        line = self.server.stdout.readline()
        self.assertTrue(line.startswith("PORT "), line)
        self.port = int(line.split()[1])
        env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", ORUN_NO_MESSAGE_BOX="1")
        # The client keeps its process-wide objects until it exits and frees
        # none of them on the way out; the unit tests check those for leaks.
        env["ASAN_OPTIONS"] = "detect_leaks=0" + (":" + env["ASAN_OPTIONS"] if env.get("ASAN_OPTIONS") else "")
        self.client_out = open(os.path.join(self.tmp, "client.out"), "w")
        self.client = subprocess.Popen([CLIENT, "-ip127.0.0.1", "-lp%d" % self.port], cwd=self.world, env=env,
                                       stdout=self.client_out, stderr=subprocess.STDOUT)
        self.window = None
        self.failed = True

    def tearDown(self):
        for proc in (self.client, self.server):
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        self.server.stdout.close()
        self.client_out.close()
        if self.failed:
            keep = os.path.join(BUILD, "e2e_login_screen")
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(self.tmp, keep, ignore=shutil.ignore_patterns("world"))
            print("kept the pictures and logs in", keep)
        shutil.rmtree(self.tmp, ignore_errors=True)

    # ---- helpers --------------------------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], check=True, capture_output=True)

    def find_window(self):
        deadline = time.time() + 60
        while time.time() < deadline:
            out = subprocess.run(["xdotool", "search", "--pid", str(self.client.pid)], capture_output=True, text=True)
            ids = out.stdout.split()
            if ids:
                return ids[0]
            self.assertIsNone(self.client.poll(), "the client ended")
            time.sleep(0.2)
        self.fail("no window")

    def screen(self, name):
        return Screen(self.window, self.tmp, name)

    def wait_screen(self, name, test, timeout=30):
        deadline = time.time() + timeout
        while True:
            shot = self.screen(name)
            if test(shot):
                return shot
            if time.time() > deadline:
                self.fail("the window never showed " + name)
            time.sleep(0.3)

    def packets(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        return [p for p in lines if p.get("event") == "packet"]

    def wait_packet(self, msg_id, count=1, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = [p for p in self.packets() if p["id"] == msg_id]
            if len(found) >= count:
                return found[count - 1]
            time.sleep(0.1)
        self.fail("no request %d; the server saw %s" % (msg_id, [p["id"] for p in self.packets()]))

    def key(self, name):
        # Held a moment, as a person presses it: the keyboard's callbacks
        # see a key that is down when its poll reads the press.
        self.xdotool("keydown", name)
        time.sleep(0.15)
        self.xdotool("keyup", name)
        time.sleep(0.4)

    # ---- the road --------------------------------------------------------------

    def test_log_in_pick_a_server_and_leave(self):
        self.window = self.find_window()
        # Without a window manager the focus may not move; the keys go to the
        # window under the pointer all the same.
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], capture_output=True, timeout=10)
        self.xdotool("mousemove", "--window", self.window, 5, 5)

        def is_login(s):
            return s.is_colour(X0 + 50, Y0 + 300, LOGIN)

        shot = self.wait_screen("login", is_login, timeout=60)
        self.assertTrue(shot.is_colour(20, 20, CLEAR), shot.at(20, 20))
        self.assertTrue(shot.is_colour(X0 + 20, Y0 + 10, LOGIN_TEXT), shot.at(X0 + 20, Y0 + 10))
        self.assertTrue(shot.is_colour(*LOGIN_BUTTON, BUTTON), shot.at(*LOGIN_BUTTON))
        self.assertTrue(shot.is_colour(ACCOUNT[2] - 4, ACCOUNT[3] - 2, FIELD))
        self.assertEqual(shot.bright_pixels(ACCOUNT), [])
        self.assertEqual(shot.bright_pixels(PASSWORD), [])
        # The client's version in green at the bottom right.
        green = shot.pixels((W - 120, H - 22, W - 1, H - 1), lambda c: c[1] > 200 and c[0] < 100 and c[2] < 100)
        self.assertNotEqual(green, [])

        # The account box has the focus; Tab gives it to the password box.
        self.xdotool("type", "--delay", 60, ACCOUNT_NAME)
        time.sleep(0.3)
        self.key("Tab")
        self.xdotool("type", "--delay", 60, PASSWORD_TEXT)
        time.sleep(0.5)
        shot = self.screen("typed")
        self.assertNotEqual(shot.bright_pixels(ACCOUNT), [])
        stars = shot.glyphs(PASSWORD)
        self.assertEqual(len(stars), len(PASSWORD_TEXT), "one glyph per typed character")
        self.assertEqual(len(set(stars)), 1, "every character of the password is drawn as the same '*'")
        self.assertNotEqual(len(set(shot.glyphs(ACCOUNT))), 1)

        # A real click on the login button: the hover frame, then 457.
        self.xdotool("mousemove", "--window", self.window, *LOGIN_BUTTON)
        self.wait_screen("hover", lambda s: s.is_colour(*LOGIN_BUTTON, BUTTON_HOVER), timeout=5)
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

        def is_list(s):
            return s.is_colour(LIST_X0 + 20, LIST_Y0 + 20, LIST)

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
        self.assertEqual(shot.bright_pixels(ACCOUNT), [], "a new login screen starts empty")
        self.key("Escape")
        try:
            code = self.client.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.fail("the client did not end")
        self.assertEqual(code, 0)
        logs = [n for n in os.listdir(self.world) if n.upper().startswith("ORUN_ERR")]
        for n in logs:
            print(n, open(os.path.join(self.world, n), errors="replace").read())
        self.assertEqual(logs, [])
        bad = [p for p in self.packets() if not p["ok"] or not p.get("parsed", True)]
        self.assertEqual(bad, [])
        self.failed = False


def main():
    if "--inner" in sys.argv:
        sys.argv.remove("--inner")
        unittest.main()
        return
    for tool in ("xdotool", "import", "convert", "Xvfb"):
        if shutil.which(tool) is None:
            print("missing " + tool)
            sys.exit(1)
    if not (os.path.exists(CLIENT) and os.path.exists(SAMPLEDATA)):
        print("missing the client or the sample-data tool")
        sys.exit(1)
    script = os.path.join(SOURCE, "scripts", "with-display.sh")
    sys.exit(subprocess.call(["bash", script, sys.executable, os.path.abspath(__file__), "--inner"]))


if __name__ == "__main__":
    main()
