"""A bad server in the real client under a private X display, on the first
path's road: the server closes at the character list, and the client says
so (text 96) and goes back to the login screen; the server answers the game
login with garbage, and the player's Escape still leads back to the login
screen. Each run ends with exit code 0, no error-log file and the option
file as it was written."""

import copy
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import first_path_test as path  # noqa: E402
from zone_loss_test import BOX, LINE, NOTICE  # noqa: E402

# The message box's OK button.
OK_BUTTON = (488, 437)


def with_fault(request, fault):
    script = copy.deepcopy(path.DEMO)
    script[0]["faults"] = {str(request): fault}
    return script


class BadServerTest(path.FirstPathTest):
    KEEP = "e2e_bad_server"
    test_log_in_choose_enter_and_walk = None

    def leave(self):
        self.key("Escape")
        self.assertEqual(self.wait_end(), 0)
        self.assert_clean_run()
        with open(os.path.join(self.world, path.OPTION_FILE), "rb") as f:
            self.assertEqual(f.read(), self.options, "the option file is as it was written")
        self.failed = False


class CloseAtTheListTest(BadServerTest):
    SCRIPT = with_fault(path.MSG_CHAR_LIST, {"kind": "close"})

    def test_a_close_at_the_character_list_says_so_and_goes_back_to_login(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.wait_event("server_closed")
        shot = self.wait_screen("no_answer", lambda s: s.is_colour(*BOX, NOTICE), timeout=20)
        self.assertEqual(len(shot.glyphs(LINE)), len("TEXT96"), shot.glyphs(LINE))
        self.assertFalse(base.is_login(shot), "the box shows over server selection")
        self.click_at(*OK_BUTTON)
        shot = self.wait_screen("login_again", lambda s: base.is_login(s) and not s.is_colour(*BOX, NOTICE))
        self.assertEqual(shot.glyphs(base.ACCOUNT), [], "a new login screen starts empty")
        self.leave()


class GarbageAtTheGameLoginTest(BadServerTest):
    SCRIPT = with_fault(path.MSG_GAME_LOGIN, {"kind": "garbage", "seed": 3, "size": 2048})

    def assert_clean_run(self):
        """The garbage's frames are the server's faults: the error logs hold
        the dispatcher's lines for them and nothing else."""
        for name in os.listdir(self.world):
            if name.upper().startswith("ORUN_ERR"):
                with open(os.path.join(self.world, name), errors="replace") as f:
                    for line in f.read().splitlines():
                        self.assertTrue(line.startswith("DispatchServerPacket "), line)
                os.remove(os.path.join(self.world, name))
        base.ClientTestCase.assert_clean_run(self)

    def test_garbage_at_the_game_login_still_answers_escape(self):
        self.log_in_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("servers", base.is_list)
        self.key("Return")
        self.wait_packet(path.MSG_GAME_LOGIN)
        time.sleep(1.0)
        self.assertIsNone(self.client.poll(), "the client goes on")
        self.screen("after_garbage")
        # Escape closes what is open, then leaves server selection for login.
        for _ in range(3):
            shot = self.screen("escape")
            if base.is_login(shot):
                break
            self.key("Escape")
        self.wait_screen("login_again", base.is_login)
        self.leave()


if __name__ == "__main__":
    base.run_main(__file__)
