"""The trade's notice boxes in the real client under a private X display,
after the first playable path has entered the sample zone: the test
server's control line sends the trade state (message 36) with sub-code 5,
the own mark cleared, which shows message box 0 with text 183 at its fixed
place over the zone; a click on its button closes it. Sub-code 3, the
trade cancelled, then shows the box with text 48, closed the same way. The
run ends with exit code 0 and no error-log file."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import first_path_test as first  # noqa: E402
import server_notice_test as notice  # noqa: E402

W, H = base.W, base.H
TRADE = "MSG_P2P_TRADE"
HEADER = notice.HEADER
# The server notice road's demo: nothing else asks for message box 0.
SCRIPT = notice.SCRIPT

# The boxes' text: the sample text table's texts 183 and 48.
CASES = [(5, base.sample_text(183)), (3, base.sample_text(48))]


class TradeNoticeTest(first.FirstPathTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_trade_notice"
    test_log_in_choose_enter_and_walk = None

    def test_the_mark_and_cancel_notices(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.zone_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.assertFalse(notice.box_shown(self.screen("10_before")), "no box before the trade state")

        line = self.control()
        for n, (sub, text) in enumerate(CASES):
            answer = line.send(TRADE, result=0, sub=sub)
            self.assertEqual((answer["id"], answer["size"]), (36, HEADER + 2), sub)
            shot = self.wait_screen("%d1_box_%d" % (n + 1, sub), notice.box_shown)
            ink = shot.pixels(notice.TEXT_BAND, base.is_white)
            self.assertTrue(ink, "the box's text is drawn")
            left = sum(1 for x, _ in ink if x < W // 2)
            self.assertLess(abs(2 * left - len(ink)), len(ink) // 3, "the text is centred")
            self.assertEqual(shot.shows_text(notice.TEXT_BAND, text), (True, ""), sub)
            self.click_at(*notice.OK_CENTRE)
            self.xdotool("mousemove", "--window", self.window, 5, 5)
            self.wait_screen("%d2_closed_%d" % (n + 1, sub), lambda s: not notice.box_shown(s))
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
