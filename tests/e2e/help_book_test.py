"""The help book and the tutorial in the real client under a private X
display, after the first playable path has entered the sample zone: H opens
the help window centred on the screen on its first topic, whose first slice
(one colour in the sample world, SampleHelpSliceColour) fills the page; a
click on the fourth topic's button shows that topic's first slice in the
same place; eight presses of the page arrow scroll that topic's page of two
slices to its row 112 and further presses stop at 457, the second slice
whole. Then the minibar's tutorial button opens the index with one
yellow button per chapter; the shops chapter shows its first page (one
colour, SampleTutorialPageColour) and the next-page arrow leafs 1 -> 2 -> 3
-> 4 -> 1. The run ends with exit code 0 and no error-log file."""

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


# The tutorial: both windows 456 x 430 centred; the minibar's button 64 wide
# centred at the top; the page picture 16, 55 in and the next arrow 420, 58.
TUT_X, TUT_Y = (W - 456) // 2, (H - 430) // 2
TUTORIAL_BUTTON = ((W - 64) // 2 + 32, 12)
TUT_PAGE_BAND = (TUT_X + 40, TUT_Y + 130, TUT_X + 400, TUT_Y + 250)
NEXT_ARROW = (TUT_X + 420 + 8, TUT_Y + 58 + 8)
SHOPS_CHAPTER = 4


def tutorial_page_colour(chapter, topic, page):
    """tools/sampledata/sample_tutorial.cpp's SampleTutorialPageColour."""
    return (0x20 + 0x18 * chapter, 0x30 + 0x28 * topic, 0x40 + 0x30 * page)


def shows_page(chapter, topic, page):
    colour = tutorial_page_colour(chapter, topic, page)

    def test(shot):
        left, top, right, bottom = TUT_PAGE_BAND
        area = (right - left + 1) * (bottom - top + 1)
        hits = shot.pixels(TUT_PAGE_BAND, lambda c: all(abs(a - b) <= 6 for a, b in zip(c, colour)))
        return len(hits) * 10 >= area * 9

    return test


def is_yellow(c):
    return c[0] > 180 and c[1] > 180 and c[2] < 90


# Record 1796's two lines, then its nine chapter buttons one line (14 rows
# of the sample font) apart: their ink starts 249 + 14 n and spans 10 rows.
CHAPTER_INK_TOP, CHAPTER_STEP = TUT_Y + 80, 14
RECORD_1796 = "The tutorial.\nChoose a chapter."  # tools/sampledata/sample_tutorial.cpp
PAGE_FONT = base.font_lines.dx_font(9, 400)  # the pages' 9-point font
CHAPTER_COUNT = 9


def chapter_band(n):
    top = CHAPTER_INK_TOP + CHAPTER_STEP * n
    return (TUT_X + 14, top, TUT_X + 120, top + 9)


def shows_chapters(shot):
    """Yellow ink in each chapter's row and none in the row after them."""
    inked = [bool(shot.pixels(chapter_band(n), is_yellow)) for n in range(CHAPTER_COUNT + 1)]
    return inked == [True] * CHAPTER_COUNT + [False]


# The page's down arrow (the sample sc_down, 16 by 16) 439, 499 in; a press
# scrolls the page 14 rows, and a page of two 457-row slices ends at 457.
PAGE_DOWN_ARROW = (HELP_X + 439 + 8, HELP_Y + 499 + 8)
SLICE_ROWS, PAGE_STEP = 457, 14
# A sample slice's label lies in its rows 200 to 240.
SLICE_LABEL_ROWS = (195, 245)


def shows_page_from(topic, top):
    """The page drawn from page row top: each screen row of the page shows
    the slice holding that page row (the label rows left out)."""
    rows = list(range(0, SLICE_ROWS, 9))
    if top % SLICE_ROWS:
        boundary = SLICE_ROWS - top % SLICE_ROWS  # the second slice's first screen row
        rows += [boundary - 2, boundary + 1]

    def test(shot):
        for row in rows:
            slice_index, slice_row = divmod(top + row, SLICE_ROWS)
            if SLICE_LABEL_ROWS[0] <= slice_row <= SLICE_LABEL_ROWS[1] or slice_row in (0, SLICE_ROWS - 1):
                continue
            colour = slice_colour(topic, slice_index)
            if not all(shot.is_colour(x, PAGE_Y + row, colour) for x in (PAGE_X + 20, PAGE_X + 280)):
                return False
        return True

    return test


class HelpBookTest(first.FirstPathTest):
    SCRIPT = notice.SCRIPT
    KEEP = "e2e_help_book"
    test_log_in_choose_enter_and_walk = None

    def page_arrow_step(self, topic):
        """Eight presses of the page arrow scroll the two-slice page to row
        112: the first slice from its row 112, the second below it; 32 more
        stop at 457 with the second slice whole, and one more keeps it."""
        for _ in range(8):
            self.click_at(*PAGE_DOWN_ARROW)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("14_help_page_at_112", shows_page_from(topic, 8 * PAGE_STEP))
        for _ in range(33):
            self.click_at(*PAGE_DOWN_ARROW)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("15_help_page_at_457", shows_page_from(topic, SLICE_ROWS))

    def test_h_opens_help_and_a_topic_shows_its_first_slice(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.zone_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.assertFalse(shows_slice(0)(self.screen("10_before")), "no help page before the key")

        self.key("h")
        self.wait_screen("11_help_topic_0", shows_slice(0))
        topic = 3
        self.click_at(TOPIC_BUTTON_X + 10, PAGE_Y + TOPIC_ROW_STEP * topic + 10)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("12_help_topic_3", shows_slice(topic))
        self.page_arrow_step(topic)
        self.key("h")
        self.wait_screen("13_help_closed", lambda s: not shows_slice(topic)(s))

        self.click_at(*TUTORIAL_BUTTON)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        shot = self.wait_screen("20_tutorial_index", shows_chapters)
        self.assertTrue(shot.has_label((TUT_X + 14, TUT_Y + 50, TUT_X + 200, TUT_Y + 76), RECORD_1796, PAGE_FONT),
                        "record 1796's text")
        left, top, _, bottom = chapter_band(SHOPS_CHAPTER)
        self.click_at(left + 8, (top + bottom) // 2)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("21_shops_page_1", shows_page(SHOPS_CHAPTER, 0, 0))
        self.assertFalse(shows_chapters(self.screen("21_index_gone")), "the index closed")
        for n, page in enumerate([1, 2, 3, 0]):
            self.click_at(*NEXT_ARROW)
            self.xdotool("mousemove", "--window", self.window, 5, 5)
            self.wait_screen("22_shops_page_%d_%d" % (n, page + 1), shows_page(SHOPS_CHAPTER, 0, page))
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
