"""The guild information key in the real client under a private X display,
after the first playable path has entered the sample zone: the sample
character belongs to no guild, so Alt+J shows message box 0 with text 194
at its fixed place over the zone and sends nothing; a click on its button
closes it. The run ends with exit code 0 and no error-log file."""

import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import first_path_test as first  # noqa: E402
import server_notice_test as notice  # noqa: E402

W = base.W
# The server notice road's demo: nothing else asks for message box 0.
SCRIPT = notice.SCRIPT
TEXT_194 = base.sample_text(194)  # the sample text table's text 194
MSG_GUILD_INFO = 74


class GuildInfoKeyTest(first.FirstPathTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_guild_info_key"
    test_log_in_choose_enter_and_walk = None

    def press_alt_j(self):
        # A key row fires within 100 ms of its press: Alt first, J held a
        # moment with it, then both let go.
        self.xdotool("keydown", "Alt_L")
        self.xdotool("keydown", "j")
        time.sleep(0.08)
        self.xdotool("keyup", "j")
        self.xdotool("keyup", "Alt_L")

    def test_alt_j_without_a_guild_shows_text_194(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.zone_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.assertFalse(notice.box_shown(self.screen("10_before")), "no box before the key")

        self.press_alt_j()
        shot = self.wait_screen("11_box_194", notice.box_shown)
        ink = shot.pixels(notice.TEXT_BAND, base.is_white)
        self.assertTrue(ink, "the box's text is drawn")
        left = sum(1 for x, _ in ink if x < W // 2)
        self.assertLess(abs(2 * left - len(ink)), len(ink) // 3, "the text is centred")
        self.assertEqual(shot.shows_text(notice.TEXT_BAND, TEXT_194), (True, ""))
        self.click_at(*notice.OK_CENTRE)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("12_closed", lambda s: not notice.box_shown(s))
        # A player without a guild asks the server nothing.
        self.assertFalse([p for p in self.packets() if p.get("id") == MSG_GUILD_INFO])
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
