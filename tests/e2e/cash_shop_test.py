"""The cash shop in the running client, under a private X display, against
the scripted test server in the sample zone at 1024 by 768.

The minibar's cash button (its "$" picture at (945, 678)) opens the shop:
message 121 goes out with its empty body, the server answers 122 with the
character's balance (40,000 here) and the balance's text grows at
its right-aligned place (829, 265). Tab 0 of trade list 100 shows its first
24 icons at their fixed cells; the next-page arrow at (291, 604) shows the
25th item alone at column 0, row 0 (an Alt-click and a right click on the
first page opened nothing before it). A click on it opens its balloon (its
lines from x 53, the buy and close choices below them); the buy choice
sends unit command 8009 (item, count 1) byte for byte and the server logs
the purchase.

With account grade 2 (the login answer's account value) and a balance of
60,000, the same buy sends the verification request 520 (value 0) and no
purchase."""

import copy
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
W, H = base.W, base.H
PLAYER_ID = mouse.PLAYER_ID
CMD_BUY_CASH_ITEM = 8009
MSG_REQ_CASH_BALANCE = 121
MSG_REQ_SMS_VERIFY = 520

# tools/sampledata/sample_cash_shop.h
FIRST_ITEM = 40960
LAST_ITEM = FIRST_ITEM + 24
ICON = (0x30, 0xA0, 0xE0)
LAST_ICON = (0xE0, 0xA0, 0x30)
BODY = (0x18, 0x30, 0x20)
# tools/sampledata/sample_hud_windows.cpp: the minibar at (W - 164, H - 136),
# the cash button at (85, 46) in it, 22 by 22.
CASH_BUTTON = (W - 164 + 85 + 11, H - 136 + 46 + 11)
NEXT_PAGE = (291 + 10, 604 + 10)
# The balance's text ends at (W - 264 + 69, 265).
BALANCE = (W - 264 + 69 - 60, 262, W - 264 + 69 + 2, 282)

# The icon boxes (inclusive) of the catalogue's 3 columns and 8 rows; the
# 25-pixel icons are centred in them.
COLUMNS = [(22, 67), (186, 233), (351, 398)]
ROWS = [(94, 140), (156, 203), (220, 267), (283, 329), (345, 392), (409, 456), (471, 518), (535, 582)]


def icon_centre(k):
    (left, right), (top, bottom) = COLUMNS[k % 3], ROWS[k // 3]
    return (left + (right - left + 1 - 25) // 2 + 12, top + (bottom - top + 1 - 25) // 2 + 12)


def script(grade, balance):
    s = copy.deepcopy(mouse.SCRIPT)
    s[0]["account_value"] = grade
    # Whichever character the road enters with.
    s[0]["social"] = {"cash_balances": {c["name"]: balance for c in s[0]["account"]["characters"]}}
    return s


SCRIPTS = {
    "test_the_cash_button_opens_the_shop_and_a_buy_sends_its_command": script(3, 40000),
    "test_grade_two_with_sixty_thousand_verifies_instead_of_buying": script(2, 60000),
}


def shows_first_page(s):
    return all(s.is_colour(*icon_centre(k), ICON) for k in range(24))


def shows_second_page(s):
    return s.is_colour(*icon_centre(0), LAST_ICON) and all(s.is_colour(*icon_centre(k), BODY) for k in range(1, 24))


def balance_width(s):
    """The width of the balance's white text at its place (0 for none)."""
    xs = [x for x, _ in s.pixels(BALANCE, base.is_white)]
    return max(xs) - min(xs) + 1 if xs else 0


def is_text(c):
    """The balloon's white lines and its yellow choices."""
    return c[0] > 200 and c[1] > 200


def text_bands(s, rect):
    """The rows of text in a rectangle, as (top, bottom, left) bands."""
    left, top, right, bottom = rect
    bands, start, first_x = [], None, None
    for y in range(top, bottom + 1):
        xs = [x for x in range(left, right + 1) if is_text(s.at(x, y))]
        if xs and start is None:
            start, first_x = y, min(xs)
        elif xs:
            first_x = min(first_x, min(xs))
        elif start is not None:
            bands.append((start, y - 1, first_x))
            start = None
    if start is not None:
        bands.append((start, bottom, first_x))
    return bands


# The balloon opens at the clicked cell's centre (44, 117) and is kept on
# the screen, so it hangs from the top margin; its lines start at its left
# + 9. The sample item's balloon: the name, the pack count and the price
# in white, then the two choices in yellow. Below it, from y 130, the
# catalogue's own price line.
BALLOON_AREA = (50, 0, 200, 128)
BALLOON_TEXT_LEFT = 44 + 9


def balloon_bands(s):
    bands = text_bands(s, BALLOON_AREA)
    return bands if len(bands) == 5 else None


class CashShopTest(mouse.MousePlayTest):
    KEEP = "e2e_cash_shop"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def setUp(self):
        self.SCRIPT = SCRIPTS[self._testMethodName]
        super().setUp()

    def open_second_page_balloon(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 500, 700)
        self.assertFalse(shows_first_page(self.screen("before")))
        self.click_at(*CASH_BUTTON)
        request = self.wait_packet(MSG_REQ_CASH_BALANCE)
        self.assertEqual(request["body"], "", "121 has an empty body")
        self.wait_event("cash_balance")
        shot = self.wait_screen("shop_open", lambda s: shows_first_page(s) and balance_width(s) >= 25)
        self.assertTrue(shot.is_colour(*icon_centre(24 - 1), ICON), "the 24th icon ends the first page")
        # Alt held, then the right button, on the first item: no balloon.
        # The page arrow's click comes after both, so the page it shows
        # would show a balloon they had opened (a shown balloon would also
        # take that click, and the page would not turn).
        self.xdotool("keydown", "alt")
        try:
            self.click_at(*icon_centre(0))
        finally:
            self.xdotool("keyup", "alt")
        self.xdotool("mousemove", "--window", self.window, *icon_centre(0))
        self.xdotool("click", 3)
        self.click_at(*NEXT_PAGE)
        shot = self.wait_screen("second_page", shows_second_page)
        self.assertIsNone(balloon_bands(shot), "an Alt-click or a right click opens no balloon")
        self.assertEqual(text_bands(shot, BALLOON_AREA), [], "no balloon at all")
        self.click_at(*icon_centre(0))
        shot = self.wait_screen("balloon", lambda s: balloon_bands(s) is not None)
        bands = balloon_bands(shot)
        for top, bottom, left in bands[:3]:
            self.assertLessEqual(abs(left - BALLOON_TEXT_LEFT), 2, bands)
        return bands

    def buy_choice(self, bands):
        top, bottom, left = bands[3]
        return (left + 6, (top + bottom) // 2)

    def test_the_cash_button_opens_the_shop_and_a_buy_sends_its_command(self):
        bands = self.open_second_page_balloon()
        self.click_at(*self.buy_choice(bands))
        command = self.wait_command(CMD_BUY_CASH_ITEM)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assertGreaterEqual(tick, self.entered["tick"], "a tick from this zone")
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_BUY_CASH_ITEM, PLAYER_ID, LAST_ITEM, 1, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        purchase = self.wait_event("cash_purchase")
        self.assertEqual((purchase["item"], purchase["count"]), (LAST_ITEM, 1))
        self.wait_screen("balloon_closed", lambda s: balloon_bands(s) is None and shows_second_page(s))
        self.assertEqual(len(self.commands(CMD_BUY_CASH_ITEM)), 1)
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_REQ_SMS_VERIFY], [])
        self.assert_clean_run()
        self.failed = False

    def test_grade_two_with_sixty_thousand_verifies_instead_of_buying(self):
        bands = self.open_second_page_balloon()
        self.click_at(*self.buy_choice(bands))
        request = self.wait_packet(MSG_REQ_SMS_VERIFY)
        self.assertEqual(request["body"], "00000000")
        self.wait_event("sms_verify")
        self.assertEqual(self.commands(CMD_BUY_CASH_ITEM), [], "no purchase")
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
