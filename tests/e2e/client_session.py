"""What every end-to-end road shares: the real client started in a fresh
sample world against the scripted test server, under a private X display;
pictures of its window read at fixed pixels; keys and clicks through
xdotool; the server's packet log; and the sample front end's places and
colours (tools/sampledata/sample_front_end.h).

A road is a ClientTestCase subclass with its SCRIPT and KEEP (the build
folder that keeps its pictures and logs when it fails); its file ends with
run_main(__file__).

A road waits on what the client does, never on the wall clock: a server
log line, a request, a picture, or frames the client drew (counted by the
display). Every wait of a test (one client session) shares one bound,
ORUN_E2E_BOUND seconds (540 by default; ctest's time-out of the road is
600 seconds for each of its tests); a wait that reaches it fails saying
what it waited for, what it saw last and the server's last lines."""

import collections
import ctypes
import ctypes.util
import faulthandler
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import control_line  # noqa: E402
import font_lines  # noqa: E402

SOURCE = os.environ.get("ORUN_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.environ.get("ORUN_BUILD_DIR", os.path.join(SOURCE, "build"))
CLIENT = os.path.join(BUILD, "orun-client")
SAMPLEDATA = os.path.join(BUILD, "orun-sampledata")

# One bound for every wait of a road, from this one place: a wait ends as
# soon as what it waits for happens (a server log line, a request, a
# picture), and fails only once the road's time is up. It is generous, so a
# loaded machine, where a frame drawn in software can take seconds, does not
# reach it; ctest's time-out of the road (600 s) lies beyond it, so that a
# road that fails still says what it saw last.
BOUND = float(os.environ.get("ORUN_E2E_BOUND", "540"))
_ROAD_START = time.monotonic()


def road_deadline():
    """The monotonic time at which the bound of the running test runs out."""
    return _ROAD_START + BOUND


def restart_road_bound():
    """Each test of a road gets the whole bound: under the sanitizers on a
    loaded machine a road of three client sessions takes longer than one
    bound, and a test that started late would fail at once."""
    global _ROAD_START
    _ROAD_START = time.monotonic()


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
    """One picture of the client's window as RGB rows, kept as a PNG file of
    its name in the folder. The pixels read are remembered, the last of
    them told when a wait on the picture fails."""

    def __init__(self, window, folder, name):
        self.name = name
        self.data, self.width, height = display().picture(int(window))
        self.reads = collections.deque(maxlen=12)
        write_png(os.path.join(folder, name + ".png"), self.data, self.width, height)

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        c = tuple(self.data[i:i + 3])
        self.reads.append(((x, y), c))
        return c

    def last_reads(self):
        """The last pixels read, as text: what a wait on the picture saw."""
        seen = {}
        for p, c in self.reads:
            seen[p] = c
        return "%s: %s" % (self.name, ", ".join("%s=%s" % (p, c) for p, c in seen.items()) or "no pixel read")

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


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("pad", ctypes.c_long * 32)]


_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class _Display:
    """The road's own connection to its X display: pictures of a window
    read straight from the server (no helper process a picture, which a
    loaded machine makes slow), and the frames the client draws into it,
    counted by the server's damage reports."""

    def __init__(self):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_WindowAttributes)]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XSetErrorHandler.argtypes = [_X_ERROR_HANDLER]
        self.x11 = x11
        self.errors = 0

        def on_error(_display, _event):
            # A window gone with its client: the call answers nothing.
            self.errors += 1
            return 0

        self.on_error = _X_ERROR_HANDLER(on_error)
        x11.XSetErrorHandler(self.on_error)
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no X display")
        self.damage_event = None
        self.damaged = {}
        path = ctypes.util.find_library("Xdamage")
        if path:
            xd = ctypes.CDLL(path)
            xd.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
            xd.XDamageCreate.restype = ctypes.c_ulong
            xd.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
            base, error = ctypes.c_int(), ctypes.c_int()
            if xd.XDamageQueryExtension(self.display, ctypes.byref(base), ctypes.byref(error)):
                self.xdamage, self.damage_event = xd, base.value

    def picture(self, window):
        """The window's pixels as RGB bytes, its width and height."""
        attributes = _WindowAttributes()
        errors = self.errors
        self.x11.XGetWindowAttributes(self.display, window, ctypes.byref(attributes))
        self.x11.XSync(self.display, 0)
        if self.errors != errors:
            raise RuntimeError("the window %d is gone" % window)
        width, height = attributes.width, attributes.height
        image = self.x11.XGetImage(self.display, window, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            raise RuntimeError("no picture of the window %d" % window)
        try:
            im = image.contents
            if im.bits_per_pixel != 32:
                raise RuntimeError("a %d-bit window" % im.bits_per_pixel)
            raw = ctypes.string_at(im.data, im.bytes_per_line * height)
            stride = im.bytes_per_line
            masks = (im.red_mask, im.green_mask, im.blue_mask)
        finally:
            self.x11.XDestroyImage(image)
        if stride != 4 * width:
            raw = b"".join(raw[y * stride:y * stride + 4 * width] for y in range(height))
        rgb = bytearray(3 * width * height)
        for channel, mask in enumerate(masks):
            rgb[channel::3] = raw[{0xFF0000: 2, 0xFF00: 1, 0xFF: 0}[mask]::4]
        return bytes(rgb), width, height

    def watch(self, window):
        """Starts counting the frames drawn into the window. A window of
        the next client may get the id of the last one's: it is watched
        afresh."""
        if self.damage_event is None:
            return
        self.frames(window)
        # Raw rectangles: a report for every picture put, queued until read.
        self.damaged[window] = [self.xdamage.XDamageCreate(self.display, window, 0), 0]
        self.x11.XSync(self.display, 0)

    def frames(self, window):
        """The frames drawn into a watched window so far (None without the
        damage reports): each report is one picture put into the window."""
        if window not in self.damaged:
            return None
        event = (ctypes.c_long * 24)()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, event)
            if ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0] == self.damage_event:
                drawable = ctypes.cast(event, ctypes.POINTER(ctypes.c_ulong))[4]
                if drawable in self.damaged:
                    self.damaged[drawable][1] += 1
        return self.damaged[window][1]


_DISPLAY = None


def display():
    """The road's X connection (_Display), opened on first use."""
    global _DISPLAY
    if _DISPLAY is None:
        _DISPLAY = _Display()
    return _DISPLAY


def write_png(path, rgb, width, height):
    """RGB rows as a PNG file (zlib's fastest level: pictures are taken
    often and only read when a road fails)."""
    def chunk(kind, data):
        body = kind + data
        return len(data).to_bytes(4, "big") + body + zlib.crc32(body).to_bytes(4, "big")

    row = 3 * width
    rows = b"".join(b"\0" + rgb[y * row:(y + 1) * row] for y in range(height))
    header = width.to_bytes(4, "big") + height.to_bytes(4, "big") + bytes([8, 2, 0, 0, 0])
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 1))
                + chunk(b"IEND", b""))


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
    # The server lets a silent client go only once the road's bound is up.
    SERVER_ARGS = ["--accept", "8", "--timeout", "%d" % BOUND]

    def prepare_world(self):
        """Called after the sample world is written, before the client starts."""

    def setUp(self):
        restart_road_bound()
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
        line = control_line.ControlLine(self.control_port, road_deadline())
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
        def window():
            out = subprocess.run(["xdotool", "search", "--pid", str(self.client.pid)], capture_output=True, text=True)
            self.assertIsNone(self.client.poll(), "the client ended")
            ids = out.stdout.split()
            return ids[0] if ids else None

        found = self.wait_for("the client's window", window, interval=0.2)
        display().watch(int(found))
        return found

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

    def wait_screen(self, name, test, timeout=None, frames=None):
        """The first picture the test accepts (kept as name); fails at the
        road's bound (or, for a caller that tries again, after timeout
        seconds or once the client drew that many frames) telling the
        pixels the test read last."""
        last, seen = [], [None]

        def shown():
            # A new picture only once the client drew a new frame: a slow
            # client is not kept from drawing by pictures of the same one.
            drawn = self.frames()
            if last and drawn == seen[0]:
                return None
            seen[0] = drawn
            last[:] = [self.screen(name)]
            return last[0] if test(last[0]) else None

        return self.wait_for("the window showing " + name, shown, timeout, interval=0.1, frames=frames,
                             saw=lambda: last[0].last_reads() if last else "no picture")

    def frames(self):
        """The frames the client has drawn into its window so far; where
        the display does not tell, ten a second of the wall clock."""
        counted = display().frames(int(self.window)) if self.window else None
        return int(time.monotonic() * 10) if counted is None else counted

    def wait_frames(self, count=2):
        """Until the client has drawn count more frames: it has read the
        input sent before the call (the first may have read its events
        before it; the second reads them after) and drawn the outcome. Also
        ends once the client has ended."""
        start = self.frames()
        # A client that ended (a key may end it) draws no more.
        self.wait_for("%d frames drawn" % count,
                      lambda: self.frames() >= start + count or self.client.poll() is not None, interval=0.01,
                      saw=lambda: "%d frames" % (self.frames() - start))

    def wait_for(self, what, poll, timeout=None, interval=0.1, saw=None, frames=None):
        """What poll answers once it answers something true, polled every
        interval seconds; at the road's bound (or after timeout seconds, or
        once the client drew that many frames: the window of a caller that
        tries again) the test fails telling what it waited for, what it saw
        last (saw: a function answering text) and the server's last log
        lines."""
        deadline = road_deadline() if timeout is None else min(road_deadline(), time.monotonic() + timeout)
        start = time.monotonic()
        first_frame = self.frames() if frames is not None else None
        while True:
            found = poll()
            if found:
                return found
            if time.monotonic() > deadline:
                break
            if first_frame is not None and self.frames() >= first_frame + frames:
                found = poll()
                if found:
                    return found
                break
            time.sleep(interval)
        self.fail("no %s after %.0f s (the road's bound is %.0f s); last seen: %s; the server's last lines:\n%s"
                  % (what, time.monotonic() - start, BOUND, saw() if saw else "nothing", self.server_tail()))

    def server_tail(self, count=12):
        """The server log's last lines, one a line, shortened; the updates
        of every tick left out."""
        lines = []
        for e in [e for e in self.log_lines() if e.get("event") != "world_update"][-count:]:
            e = {k: v for k, v in e.items() if k not in ("body", "hex")}
            text = json.dumps(e, separators=(",", ":"))
            lines.append("  " + (text if len(text) <= 200 else text[:197] + "..."))
        return "\n".join(lines) or "  (none)"

    def key(self, name):
        # Held a moment, as a person presses it: the keyboard's callbacks
        # see a key that is down when its poll reads the press, and the
        # client has drawn its answer before the next step.
        self.xdotool("keydown", name)
        self.hold_briefly()
        try:
            self.xdotool("keyup", name)
        except subprocess.CalledProcessError:
            # A key that ends the client takes its focused window along,
            # and the release then has no window to go to.
            if self.client.poll() is None:
                raise
            return
        if self.client.poll() is None:
            self.wait_frames()

    def hold_briefly(self):
        """After a key's press: until the client drew two frames (a poll saw
        the key down), but a third of a second at most, as the display
        repeats a key held for 660 ms; a tap between two polls counts all
        the same."""
        start, end = self.frames(), time.monotonic() + 0.3
        while self.frames() < start + 2 and time.monotonic() < end and self.client.poll() is None:
            time.sleep(0.01)

    def type_text(self, text, delay=60):
        self.xdotool("type", "--delay", delay, text)
        self.wait_frames()

    def click_at(self, x, y):
        """A left click at the pixel, once the client has seen the pointer
        there (its hover drawn)."""
        self.xdotool("mousemove", "--window", self.window, x, y)
        self.wait_frames()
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

    def wait_event(self, name, test=lambda e: True, timeout=None, frames=None):
        """The first server log line of the event kind the test accepts."""
        def found():
            matching = [e for e in self.events(name) if test(e)]
            return matching[0] if matching else None

        return self.wait_for("%s event" % name, found, timeout, frames=frames,
                             saw=lambda: "the requests %s" % self.ids()[-40:])

    def wait_packet(self, msg_id, count=1, timeout=None, frames=None):
        """The count-th request msg_id the server logged."""
        def found():
            matching = [p for p in self.packets() if p["id"] == msg_id]
            return matching[count - 1] if len(matching) >= count else None

        return self.wait_for("request %d (number %d)" % (msg_id, count), found, timeout, frames=frames,
                             saw=lambda: "the requests %s" % self.ids()[-40:])

    # ---- scenarios ------------------------------------------------------------------

    def run_scenario(self, steps):
        """Runs a list of steps, each a dict with one of the keys:
          "control": a control-line command (dict) sent as it stands
          "key": a key name for xdotool
          "click": (x, y), or a function answering (x, y): a left click there
          "request": a message id the client must send; with "body" (bytes,
                     hex, or a function of the logged packet answering true)
                     the request is compared byte for byte; "count" waits for
                     the n-th such request
          "screenshot": a picture's name; "pixels" lists ((x, y), colour or
                     a function of the RGB triple answering true),
                     "tolerance" the colour's (default 6)
          "frames": a count of frames the client draws before the next step
        Answers the results in order: control answers, the packets waited
        for, the pictures taken."""
        results = []
        line = None
        for step in steps:
            if "control" in step:
                line = line or self.control()
                command = dict(step["control"])
                if command["cmd"] == "wait":
                    command.setdefault("timeout", line.left())
                results.append(line.command(command.pop("cmd"), **command))
            elif "key" in step:
                self.key(step["key"])
                results.append(None)
            elif "click" in step:
                point = step["click"]() if callable(step["click"]) else step["click"]
                self.click_at(*point)
                results.append(point)
            elif "request" in step:
                packet = self.wait_packet(step["request"], step.get("count", 1))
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
            elif "frames" in step:
                self.wait_frames(step["frames"])
                results.append(None)
            else:
                raise ValueError("unknown scenario step %r" % (step,))
        return results

    # ---- shared steps --------------------------------------------------------------

    def log_in(self, account, password, click=False):
        """Types account and password on the login screen and sends them
        (a click on the login button, or Enter); waits for 457 and the
        server list."""
        self.wait_screen("login", is_login)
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

    def wait_end(self):
        """The client's exit code once it ends by itself."""
        try:
            return self.client.wait(timeout=max(0.0, road_deadline() - time.monotonic()))
        except subprocess.TimeoutExpired:
            self.fail("the client did not end by the road's bound; the server's last lines:\n" + self.server_tail())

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
        # kill -USR1 shows where a road that seems stuck is waiting.
        faulthandler.register(signal.SIGUSR1)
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
