"""The help book in the real client under a private X display, after the
first playable path has entered the sample zone: H opens the help window
centred on the screen on its first topic, whose first slice (one colour in
the sample world, SampleHelpSliceColour) fills the page; a click on the
fourth topic's button shows that topic's first slice in the same place. The
run ends with exit code 0 and no error-log file."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import first_path_test as first  # noqa: E402
import server_notice_test as notice  # noqa: E402

W, H = base.W, base.H
# The help window's layout row: 470 x 536 centred; its page 135, 58 in.
HELP_W, HELP_H = 470, 536
HELP_X, HELP_Y = (W - HELP_W) // 2, (H - HELP_H) // 2
PAGE_X, PAGE_Y = HELP_X + 135, HELP_Y + 58
# Rows 20 to 150 of a sample slice hold no label.
PAGE_BAND = (PAGE_X + 20, PAGE_Y + 20, PAGE_X + 280, PAGE_Y + 150)
TOPIC_BUTTON_X, TOPIC_ROW_STEP = HELP_X + 13, 23


def slice_colour(topic, slice_index):
    """tools/sampledata/sample_help_pages.cpp's SampleHelpSliceColour."""
    return (0x30 + 7 * topic, 0x50 + 40 * slice_index, 0x90 - 3 * topic)


def shows_slice(topic):
    colour = slice_colour(topic, 0)

    def test(shot):
        left, top, right, bottom = PAGE_BAND
        area = (right - left + 1) * (bottom - top + 1)
        hits = shot.pixels(PAGE_BAND, lambda c: all(abs(a - b) <= 6 for a, b in zip(c, colour)))
        return len(hits) * 10 >= area * 9

    return test


class HelpBookTest(first.FirstPathTest):
    SCRIPT = notice.SCRIPT
    KEEP = "e2e_help_book"
    test_log_in_choose_enter_and_walk = None

    def test_h_opens_help_and_a_topic_shows_its_first_slice(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.zone_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.assertFalse(shows_slice(0)(self.screen("10_before")), "no help page before the key")

        self.key("h")
        self.wait_screen("11_help_topic_0", shows_slice(0), timeout=30)
        topic = 3
        self.click_at(TOPIC_BUTTON_X + 10, PAGE_Y + TOPIC_ROW_STEP * topic + 10)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("12_help_topic_3", shows_slice(topic), timeout=30)
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
