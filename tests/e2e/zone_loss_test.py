"""A server that goes away in the zone, in the real client under a private
X display: the demo script's server closes the connection when the client
says it is ready in the sample zone (its first unit command, 1023). The
client leaves the zone for the login screen, which shows text 96 (the server
does not answer); Escape then ends the client with exit code 0, no error-log
file and the option file as it was written."""

import copy
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import first_path_test as path  # noqa: E402

# The login screen's message box (the sample front end's box picture).
NOTICE = (0x40, 0x20, 0x10)
BOX = (370, 310)
LINE = (372, 368, 652, 390)

SCRIPT = copy.deepcopy(path.DEMO)
SCRIPT[0]["faults"] = {str(path.MSG_UNIT_CMD): {"kind": "close"}}


class ZoneLossTest(path.FirstPathTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_zone_loss"
    test_log_in_choose_enter_and_walk = None

    def test_a_server_lost_in_the_zone_leads_back_to_the_login_screen(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.wait_event("zone_entered")
        self.wait_event("server_closed")
        shot = self.wait_screen("login_again", lambda s: base.is_login(s) and s.is_colour(*BOX, NOTICE))
        # The message box over the login screen with its one line, text 96
        # of the sample world's text table.
        self.assertTrue(shot.is_colour(BOX[0] + 280, BOX[1] + 145, NOTICE))
        self.assertEqual(shot.shows_text(LINE, base.sample_text(96)), (True, ""))
        self.key("Escape")
        self.key("Escape")
        self.assertEqual(self.wait_end(), 0)
        self.assert_clean_run()
        with open(os.path.join(self.world, path.OPTION_FILE), "rb") as f:
            self.assertEqual(f.read(), self.options, "the option file is as it was written")
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
