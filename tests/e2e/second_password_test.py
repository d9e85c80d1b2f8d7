"""An account with a second password gets in, in the real client under a
private X display, in the sample world, against the scripted test server:
after the login and the server the character view opens with the input
dialog centred over it (fixed pixels of the sample picture); a click beside
it and Enter on its empty box change nothing and send nothing; digits typed
with xdotool are drawn as '*'; Enter sends 469 byte for byte and the dialog
closes on the server's answer 470; then Escape back out to the end of the
client with exit code 0."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import login_screen_test as login  # noqa: E402  (its Screen and the sample world's login values)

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


class SecondPasswordTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="orun_second_pw_e2e_")
        self.world = os.path.join(self.tmp, "world")
        subprocess.run([login.SAMPLEDATA, self.world, "--windowed"], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(self.tmp, "script.json"), "w") as f:
            json.dump(SCRIPT, f)
        self.log = os.path.join(self.tmp, "server.log")
        self.server = subprocess.Popen(
            [sys.executable, os.path.join(login.SOURCE, "tests", "server", "test_server.py"), "--script",
             os.path.join(self.tmp, "script.json"), "--log", self.log, "--accept", "8", "--timeout", "120"],
            stdout=subprocess.PIPE, text=True)
        line = self.server.stdout.readline()
        self.assertTrue(line.startswith("PORT "), line)
        self.port = int(line.split()[1])
        env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", ORUN_NO_MESSAGE_BOX="1")
        env["ASAN_OPTIONS"] = "detect_leaks=0" + (":" + env["ASAN_OPTIONS"] if env.get("ASAN_OPTIONS") else "")
        self.client_out = open(os.path.join(self.tmp, "client.out"), "w")
        self.client = subprocess.Popen([login.CLIENT, "-ip127.0.0.1", "-lp%d" % self.port], cwd=self.world, env=env,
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
            keep = os.path.join(login.BUILD, "e2e_second_password")
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(self.tmp, keep, ignore=shutil.ignore_patterns("world"))
            print("kept the pictures and logs in", keep)
        shutil.rmtree(self.tmp, ignore_errors=True)

    # The login test's helpers, on this test's window and logs.
    xdotool = login.LoginScreenTest.xdotool
    find_window = login.LoginScreenTest.find_window
    screen = login.LoginScreenTest.screen
    wait_screen = login.LoginScreenTest.wait_screen
    packets = login.LoginScreenTest.packets
    wait_packet = login.LoginScreenTest.wait_packet
    key = login.LoginScreenTest.key

    def ids(self):
        return [p["id"] for p in self.packets()]

    def test_second_password_over_the_character_view(self):
        self.window = self.find_window()
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], capture_output=True, timeout=10)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("login", lambda s: s.is_colour(login.X0 + 50, login.Y0 + 300, login.LOGIN), timeout=60)
        self.xdotool("type", "--delay", 60, ACCOUNT_NAME)
        time.sleep(0.3)
        self.key("Tab")
        self.xdotool("type", "--delay", 60, PASSWORD_TEXT)
        time.sleep(0.3)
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
        self.assertTrue(shot.is_colour(DX - 3, DY + 10, login.CLEAR), shot.at(DX - 3, DY + 10))
        self.assertTrue(shot.is_colour(BOX[2] - 3, BOX[3] - 2, FIELD))
        self.assertEqual(shot.glyphs(BOX), [], "the box opens empty")
        before = self.ids()

        # A click beside it and Enter on its empty box: nothing changes.
        self.xdotool("mousemove", "--window", self.window, *BESIDE)
        time.sleep(0.2)
        self.xdotool("click", 1)
        time.sleep(0.3)
        self.key("Return")
        time.sleep(0.5)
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

        self.wait_screen("stars", four_stars, timeout=5)

        # Enter checks: 469 with the account and the password in fixed fields.
        self.key("Return")
        check = self.wait_packet(469)
        body = bytes.fromhex(check["body"])
        self.assertEqual(body, ACCOUNT_NAME.encode().ljust(16, b"\0") + SECOND.encode().ljust(8, b"\0"))
        self.assertTrue(check["ok"])
        # The answer 470 closes the dialog.
        self.wait_screen("accepted", lambda s: not is_dialog(s) and s.is_colour(DX + 10, DY + 10, login.CLEAR))
        self.assertEqual([i for i in self.ids() if i == 12], [], "no character was started")

        self.key("Escape")
        self.wait_screen("servers_again", lambda s: s.is_colour(login.LIST_X0 + 20, login.LIST_Y0 + 20, login.LIST))
        self.key("Escape")
        self.wait_screen("login_again", lambda s: s.is_colour(login.X0 + 50, login.Y0 + 300, login.LOGIN))
        self.key("Escape")
        try:
            code = self.client.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.fail("the client did not end")
        self.assertEqual(code, 0)
        logs = [n for n in os.listdir(self.world) if n.upper().startswith("ORUN_ERR")]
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
    if not (os.path.exists(login.CLIENT) and os.path.exists(login.SAMPLEDATA)):
        print("missing the client or the sample-data tool")
        sys.exit(1)
    script = os.path.join(login.SOURCE, "scripts", "with-display.sh")
    sys.exit(subprocess.call(["bash", script, sys.executable, os.path.abspath(__file__), "--inner"]))


if __name__ == "__main__":
    main()
