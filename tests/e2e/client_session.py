"""What every end-to-end road shares: the real client started in a fresh
sample world against the scripted test server, under a private X display;
pictures of its window read at fixed pixels; keys and clicks through
xdotool; the server's packet log; and the sample front end's places and
colours (tools/sampledata/sample_front_end.h).

A road is a ClientTestCase subclass with its SCRIPT and KEEP (the build
folder that keeps its pictures and logs when it fails); its file ends with
run_main(__file__)."""

import ctypes
import ctypes.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import control_line  # noqa: E402
import font_lines  # noqa: E402

SOURCE = os.environ.get("ORUN_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.environ.get("ORUN_BUILD_DIR", os.path.join(SOURCE, "build"))
CLIENT = os.path.join(BUILD, "orun-client")
SAMPLEDATA = os.path.join(BUILD, "orun-sampledata")

W, H = 1024, 768
# The sample world's login screen and server list.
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
# A pixel of the login button's face beside its label.
LOGIN_BUTTON_FACE = (X0 + 202 + 4, Y0 + 398 + 4)
# The labels drawn into the sample pictures (tools/sampledata/
# sample_front_end.h): the login picture's field names (14 pixels high),
# the login button's word (the 80 by 30 button's label): (rect, text, font).
ACCOUNT_LABEL = (X0 + 110, Y0 + 264, X0 + 225, Y0 + 299)
PASSWORD_LABEL = (X0 + 110, Y0 + 340, X0 + 225, Y0 + 371)
LOGIN_BUTTON_LABEL = (X0 + 202 + 2, Y0 + 398 + 2, X0 + 202 + 77, Y0 + 398 + 27)
LOGIN_LABELS = [("account", ACCOUNT_LABEL, "Account", font_lines.label_font(14)),
                ("password", PASSWORD_LABEL, "Password", font_lines.label_font(14)),
                ("login button", LOGIN_BUTTON_LABEL, "Login", font_lines.button_label_font("Login", 80, 30))]


def is_yellow(c):
    return c[0] > 200 and c[1] > 200 and c[2] < 100


def is_white(c):
    return min(c) > 200


_SAMPLE_TEXTS = None


def sample_text(text_id):
    """The sample world's text of an id, as tools/sampledata/texts.tsv holds
    it (escapes undone)."""
    global _SAMPLE_TEXTS
    if _SAMPLE_TEXTS is None:
        _SAMPLE_TEXTS = {}
        with open(os.path.join(SOURCE, "tools", "sampledata", "texts.tsv"), encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                number, text = line.split("\t", 1)
                _SAMPLE_TEXTS[int(number)] = (text.replace("\\\\", "\0").replace("\\s", " ").replace("\\t", "\t")
                                              .replace("\\n", "\n").replace("\0", "\\"))
    return _SAMPLE_TEXTS[text_id]


# The message boxes' font (font_lines.py): their lines are drawn in it.
MESSAGE_FONT = font_lines.dx_font(*font_lines.MESSAGE_FONT)


def counted(text):
    """A string as the wire's counted field: length byte, bytes, zero."""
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

    def has_label(self, rect, text, font, colour=(255, 255, 255)):
        """Whether the rectangle shows the text as the font draws it in the
        colour (shows_text): a wrong text, or none, answers False."""
        return self.shows_text(rect, text, font, colour)[0]

    def shows_text(self, rect, text, font=None, colour=(255, 255, 255)):
        """(True, "") when the rectangle shows the text (one line, or
        wrapped into several) as the client's font draws it, pixel for
        pixel (font_lines.read_text), else (False, what differed). The font
        is the message boxes' unless named."""
        return font_lines.read_text(self, rect, text, font or MESSAGE_FONT, colour)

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


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_close_request(window):
    """Sends WM_DELETE_WINDOW to a window on the current display."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("no X display")
    event = _XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.l[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def is_login(s):
    return s.is_colour(X0 + 50, Y0 + 300, LOGIN)


def is_list(s):
    return s.is_colour(LIST_X0 + 20, LIST_Y0 + 20, LIST)


class ClientTestCase(unittest.TestCase):
    """The client and the test server of one road, each test afresh."""

    SCRIPT = []
    KEEP = "e2e_road"
    SERVER_ARGS = ["--accept", "8", "--timeout", "120"]

    def prepare_world(self):
        """Called after the sample world is written, before the client starts."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="orun_%s_" % self.KEEP)
        self.world = os.path.join(self.tmp, "world")
        subprocess.run([SAMPLEDATA, self.world, "--windowed"], check=True, stdout=subprocess.DEVNULL)
        self.prepare_world()
        with open(os.path.join(self.tmp, "script.json"), "w") as f:
            json.dump(self.SCRIPT, f)
        self.log = os.path.join(self.tmp, "server.log")
        self.server = subprocess.Popen(
            [sys.executable, os.path.join(SOURCE, "tests", "server", "test_server.py"), "--script",
             os.path.join(self.tmp, "script.json"), "--log", self.log] + self.SERVER_ARGS,
            stdout=subprocess.PIPE, text=True, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        line = self.server.stdout.readline()
        self.assertTrue(line.startswith("PORT "), line)
        self.port, self.control_port = control_line.ports(line)
        self.control_lines = []
        env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", ORUN_NO_MESSAGE_BOX="1")
        # The client keeps its process-wide objects until it exits and frees
        # none of them on the way out; the unit tests check those for leaks.
        env["ASAN_OPTIONS"] = "detect_leaks=0" + (":" + env["ASAN_OPTIONS"] if env.get("ASAN_OPTIONS") else "")
        self.client_out = open(os.path.join(self.tmp, "client.out"), "w")
        self.client = subprocess.Popen([CLIENT, "-ip127.0.0.1", "-lp%d" % self.port], cwd=self.world, env=env,
                                       stdout=self.client_out, stderr=subprocess.STDOUT)
        self.window = None
        self.failed = True

    def control(self):
        """A control line to the server (control_line.py), closed at the end."""
        line = control_line.ControlLine(self.control_port)
        self.control_lines.append(line)
        return line

    def tearDown(self):
        for line in self.control_lines:
            line.close()
        for proc in (self.client, self.server):
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        self.server.stdout.close()
        self.client_out.close()
        if self.failed:
            keep = os.path.join(BUILD, self.KEEP)
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(self.tmp, keep, ignore=shutil.ignore_patterns("world"))
            print("kept the pictures and logs in", keep)
        shutil.rmtree(self.tmp, ignore_errors=True)

    # ---- the window ------------------------------------------------------------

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

    def open_window(self):
        """Finds the client's window, gives it the focus and parks the
        pointer in its corner."""
        self.window = self.find_window()
        # Without a window manager the focus may not move; the keys go to the
        # window under the pointer all the same.
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], capture_output=True, timeout=10)
        self.xdotool("mousemove", "--window", self.window, 5, 5)

    def screen(self, name):
        return Screen(self.window, self.tmp, name)

    def close_window(self):
        """Asks the window to close as a window manager's close button does:
        the protocol message WM_DELETE_WINDOW (xdotool's windowclose would
        destroy the window instead)."""
        send_close_request(int(self.window))

    def wait_screen(self, name, test, timeout=30):
        deadline = time.time() + timeout
        while True:
            shot = self.screen(name)
            if test(shot):
                return shot
            if time.time() > deadline:
                self.fail("the window never showed " + name)
            time.sleep(0.3)

    def key(self, name):
        # Held a moment, as a person presses it: the keyboard's callbacks
        # see a key that is down when its poll reads the press.
        self.xdotool("keydown", name)
        time.sleep(0.15)
        try:
            self.xdotool("keyup", name)
        except subprocess.CalledProcessError:
            # A key that ends the client takes its focused window along,
            # and the release then has no window to go to.
            if self.client.poll() is None:
                raise
        time.sleep(0.4)

    def type_text(self, text, delay=60):
        self.xdotool("type", "--delay", delay, text)
        time.sleep(0.3)

    def click_at(self, x, y, settle=0.3):
        self.xdotool("mousemove", "--window", self.window, x, y)
        time.sleep(settle)
        self.xdotool("click", 1)

    # ---- the server's log --------------------------------------------------------

    def log_lines(self):
        """The server's log as it stands, whole lines only: the server may
        be writing the last one while the road reads."""
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return [json.loads(line) for line in f if line.endswith("\n") and line.strip()]

    def packets(self):
        return [p for p in self.log_lines() if p.get("event") == "packet"]

    def ids(self):
        return [p["id"] for p in self.packets()]

    def events(self, name):
        """The server's log lines of one event kind, in order."""
        return [e for e in self.log_lines() if e.get("event") == name]

    def wait_event(self, name, test=lambda e: True, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = [e for e in self.events(name) if test(e)]
            if found:
                return found[0]
            time.sleep(0.2)
        self.fail("no %s event; the server saw %s" % (name, self.ids()))

    def wait_packet(self, msg_id, count=1, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = [p for p in self.packets() if p["id"] == msg_id]
            if len(found) >= count:
                return found[count - 1]
            time.sleep(0.1)
        self.fail("no request %d; the server saw %s" % (msg_id, self.ids()))

    # ---- scenarios ------------------------------------------------------------------

    def run_scenario(self, steps):
        """Runs a list of steps, each a dict with one of the keys:
          "control": a control-line command (dict) sent as it stands
          "key": a key name for xdotool
          "click": (x, y), or a function answering (x, y): a left click there
          "request": a message id the client must send; with "body" (bytes,
                     hex, or a function of the logged packet answering true)
                     the request is compared byte for byte; "count" waits for
                     the n-th such request, "timeout" in seconds
          "screenshot": a picture's name; "pixels" lists ((x, y), colour or
                     a function of the RGB triple answering true),
                     "tolerance" the colour's (default 6)
          "sleep": seconds
        Answers the results in order: control answers, the packets waited
        for, the pictures taken."""
        results = []
        line = None
        for step in steps:
            if "control" in step:
                line = line or self.control()
                command = dict(step["control"])
                results.append(line.command(command.pop("cmd"), **command))
            elif "key" in step:
                self.key(step["key"])
                results.append(None)
            elif "click" in step:
                point = step["click"]() if callable(step["click"]) else step["click"]
                self.click_at(*point)
                results.append(point)
            elif "request" in step:
                packet = self.wait_packet(step["request"], step.get("count", 1), step.get("timeout", 20))
                want = step.get("body")
                if callable(want):
                    self.assertTrue(want(packet), packet)
                elif want is not None:
                    want = bytes.fromhex(want) if isinstance(want, str) else bytes(want)
                    self.assertEqual(bytes.fromhex(packet.get("body", "")), want, packet)
                results.append(packet)
            elif "screenshot" in step:
                shot = self.screen(step["screenshot"])
                for (x, y), colour in step.get("pixels", []):
                    if callable(colour):
                        self.assertTrue(colour(shot.at(x, y)), (step["screenshot"], x, y, shot.at(x, y)))
                    else:
                        self.assertTrue(shot.is_colour(x, y, colour, step.get("tolerance", 6)),
                                        (step["screenshot"], x, y, shot.at(x, y), colour))
                results.append(shot)
            elif "sleep" in step:
                time.sleep(step["sleep"])
                results.append(None)
            else:
                raise ValueError("unknown scenario step %r" % (step,))
        return results

    # ---- shared steps --------------------------------------------------------------

    def log_in(self, account, password, click=False):
        """Types account and password on the login screen and sends them
        (a click on the login button, or Enter); waits for 457 and the
        server list."""
        self.wait_screen("login", is_login, timeout=60)
        self.type_text(account)
        self.key("Tab")
        self.type_text(password)
        if click:
            self.click_at(*LOGIN_BUTTON)
        else:
            self.key("Return")
        self.wait_packet(457)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("servers", is_list)

    def wait_end(self, timeout=15):
        """The client's exit code once it ends by itself."""
        try:
            return self.client.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.fail("the client did not end")

    def assert_clean_run(self):
        """No error log in the world folder, every packet well formed."""
        logs = [n for n in os.listdir(self.world) if n.upper().startswith("ORUN_ERR")]
        for n in logs:
            print(n, open(os.path.join(self.world, n), errors="replace").read())
        self.assertEqual(logs, [])
        bad = [p for p in self.packets() if not p["ok"] or not p.get("parsed", True)]
        self.assertEqual(bad, [])


def run_main(path):
    """Runs the road's tests under a display of their own (with-display.sh),
    after checking the tools and the built programs."""
    if "--inner" in sys.argv:
        sys.argv.remove("--inner")
        unittest.main(module="__main__")
        return
    for tool in ("xdotool", "import", "convert", "Xvfb"):
        if shutil.which(tool) is None:
            print("missing " + tool)
            sys.exit(1)
    if not (os.path.exists(CLIENT) and os.path.exists(SAMPLEDATA)):
        print("missing the client or the sample-data tool")
        sys.exit(1)
    script = os.path.join(SOURCE, "scripts", "with-display.sh")
    sys.exit(subprocess.call(["bash", script, sys.executable, os.path.abspath(path), "--inner"],
                             env=private_display_env()))


def private_display_env():
    """The environment for with-display.sh that gives the road an X server
    of its own even under an inherited display: roads run in parallel; and
    no compiled Python files written into the source tree."""
    return dict(os.environ, ORUN_PRIVATE_DISPLAY="1", PYTHONDONTWRITEBYTECODE="1")
