"""The server notice (message 86) in the real client under a private X
display, after the first playable path has entered the sample zone: the
test server's control line sends one frame of every form of the notice,
then the shop-title notice (91), which opens message box 0 with text 1416
over the zone; a click on its button closes it. Notice 37 then opens the
in-game menu's choice dialog on the zone's page, whose entry sends the way
back to town (unit command 3002) when clicked. With the chat window hidden
by its key (T; the help key H, pressed after it, shows the help window once
both were handled), a game master's chat line (144) opens message box 0
with text 1325, and a click on its button closes it. The run ends with exit
code 0, no error-log file (a frame whose body missed one of its sub-type's
fields would log) and every request well formed.

One client start serves every case: the notices are handled in the order
they came, so the box shows only once every frame before it was handled.
The chat lines these frames give, and the kept values, are checked line by
line over a real connection to the same server in
tests/uimgr/server_notice_wire_test.cpp."""

import copy
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "server"))
import client_session as base  # noqa: E402
import first_path_test as first  # noqa: E402
import font_lines  # noqa: E402
from serverlib import zone as zone_lib  # noqa: E402

W, H = base.W, base.H
NOTICE = "MSG_ANS_SERVER_NOTICE"
HEADER = 4  # u16 body length, u16 message id

# The demo road's script: no timed invitation of the second player asks for
# message box 0 while the road runs.
SCRIPT = copy.deepcopy(first.FirstPathTest.SCRIPT)

# Sample items (tools/sampledata/main.cpp): 40001 "Item 1", 40002 "Item 2".
ITEM_1, ITEM_2 = 40001, 40002
# One frame per form of the notice table, with its body size (the u32
# sub-type and the sub-type's fields).
FORMS = [
    ("line", {"sub": 2}, 4),
    ("colour line", {"sub": 13, "n": 7}, 8),
    ("quoted", {"sub": 5, "item": ITEM_1}, 8),
    ("item", {"sub": 28, "item": ITEM_1}, 8),
    ("obtained", {"sub": 1, "item": ITEM_1, "count": 3}, 12),
    ("item list", {"sub": 123, "pairs": [[ITEM_1, 2], [ITEM_2, 1]]}, 4 + 2 * 8 + 4),
    ("event", {"sub": 124}, 4),
    ("ui request", {"sub": 7, "a": 11, "b": 12}, 12),
    ("stored value", {"sub": 69, "state": 2, "guild": "Oakshield", "alliance": "Brann", "rate1": 5,
                      "rate2": 6, "rate3": 7, "flag": 1}, 4 + 4 + 17 + 17 + 4),
    ("warehouse password 26", {"sub": 26}, 4),
    ("warehouse password 27", {"sub": 27}, 4),
]
SHOP_TITLE = {"sub": 91, "title": "Brann's wares"}

# Message box 0 (src/ui/message_menu.cpp): the sample box picture (300 by
# 160, tools/sampledata/sample_front_end.cpp) centred, its one button the
# sample yes picture (40 by 20) at (106, 123) in the box; the text's lines
# white, centred across the box above the button.
BOX_W, BOX_H = 300, 160
BOX_X, BOX_Y = (W - BOX_W) // 2, (H - BOX_H) // 2
BOX = (0x40, 0x20, 0x10)
OK_X, OK_Y = BOX_X + 106, BOX_Y + 123
OK = (0x20, 0x60, 0xE0)
OK_CENTRE = (OK_X + 20, OK_Y + 10)
BOX_FACE = [(BOX_X + 6, BOX_Y + 6), (BOX_X + BOX_W - 7, BOX_Y + 6), (BOX_X + 6, BOX_Y + BOX_H - 7),
            (BOX_X + BOX_W - 7, BOX_Y + BOX_H - 7)]
OK_FACE = (OK_X + 3, OK_Y + 3)
# The band of the text's one line: between the box's top and its button.
TEXT_BAND = (BOX_X + 10, BOX_Y + 30, BOX_X + BOX_W - 11, OK_Y - 4)
TEXT_1416 = base.sample_text(1416)  # the sample text table's text 1416


# The in-game menu's choice dialog that notice 37 opens: the sample dialog
# picture (320 by 200, tools/sampledata/sample_option_pages.cpp) centred,
# the zone's page (script 533 of the sample script table) in white, its one
# entry "Back to town" in yellow below it, which sends unit command 3002.
DIALOG_W, DIALOG_H = 320, 200
DIALOG_X, DIALOG_Y = (W - DIALOG_W) // 2, (H - DIALOG_H) // 2
DIALOG = (0x40, 0x28, 0x18)
DIALOG_FACE = [(DIALOG_X + 4, DIALOG_Y + 4), (DIALOG_X + DIALOG_W - 5, DIALOG_Y + 4),
               (DIALOG_X + 4, DIALOG_Y + DIALOG_H - 5), (DIALOG_X + DIALOG_W - 5, DIALOG_Y + DIALOG_H - 5)]
DIALOG_RECT = (DIALOG_X + 8, DIALOG_Y + 8, DIALOG_X + DIALOG_W - 9, DIALOG_Y + DIALOG_H - 9)
CMD_RETURN = 3002

# The help book (28): the sample window body (256 by 256,
# tools/sampledata/sample_game_windows.cpp) at the top left of its 470 by
# 536 slot, which is centred, beside and above the topic list and the page;
# and the page of topic 0, its first slice's colour
# (tools/sampledata/sample_help_pages.cpp) from (135, 58).
HELP_X, HELP_Y = (W - 470) // 2, (H - 536) // 2
HELP = (0x28, 0x38, 0x48)
HELP_FACE = [(HELP_X + 4, HELP_Y + 40), (HELP_X + 120, HELP_Y + 40), (HELP_X + 4, HELP_Y + 251),
             (HELP_X + 120, HELP_Y + 251)]
HELP_PAGE = (HELP_X + 200, HELP_Y + 100)
HELP_PAGE_COLOUR = (0x30, 0x50, 0x90)
# A game master's line to the player: message 144 with its target.
GM_LINE = {"lines": [{"sender": "Warden", "target": "Ann", "text": "Mind the gate", "gm": 1}]}
TEXT_1325 = base.sample_text(1325)  # the sample text table's text 1325


# The player's status box (tools/sampledata/sample_hud_pictures.h): the
# sample box picture (140 by 96) at (0, 0), the HP and MP bar pictures (128
# by 10) at (8, 35) and (8, 65), each filled to its value over its maximum,
# and over each bar its line ("HP 95/100") in white, in the UI's 9-point
# font, centred in a column 164 wide from x 8.
STATUS_BOX_W, STATUS_BOX_H = 140, 96
STATUS_BOX = (0x20, 0x28, 0x30)
STATUS_BAR_X, STATUS_HP_Y, STATUS_MP_Y, STATUS_BAR_W, STATUS_BAR_H = 8, 35, 65, 128, 10
STATUS_HP = (0xE0, 0x20, 0x20)
STATUS_MP = (0x20, 0x40, 0xE0)
STATUS_FONT = font_lines.dx_font(9, 400)


def dialog_shown(s):
    return all(s.is_colour(x, y, DIALOG) for x, y in DIALOG_FACE) and bool(s.pixels(DIALOG_RECT, base.is_yellow))


def box_shown(s):
    return all(s.is_colour(x, y, BOX) for x, y in BOX_FACE) and s.is_colour(*OK_FACE, OK)


def help_shown(s):
    return all(s.is_colour(x, y, HELP) for x, y in HELP_FACE) and s.is_colour(*HELP_PAGE, HELP_PAGE_COLOUR, 10)


class ServerNoticeTest(first.FirstPathTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_server_notice"
    test_log_in_choose_enter_and_walk = None

    def status_box_step(self):
        """The player's status box at (0, 0): its background, the HP and
        MP bars filled to the test server's values over their maximums
        (neither full), and their lines naming both numbers."""
        zone = zone_lib.zone_config(self.SCRIPT[0].get("zones"), 4)
        bars = [("HP", STATUS_HP_Y, STATUS_HP, zone["player_hp"], zone["player_max_hp"]),
                ("MP", STATUS_MP_Y, STATUS_MP, zone["player_mp"], zone["player_max_mp"])]
        ends = []
        for name, top, colour, value, maximum in bars:
            self.assertLess(value, maximum, "the sample player's %s is not full" % name)
            ends.append((STATUS_BAR_X + STATUS_BAR_W * value // maximum - 1, top + STATUS_BAR_H // 2, colour))
        # The box's lower corners (a window strip covers its top rows).
        corners = [(2, STATUS_BOX_H - 2), (STATUS_BOX_W - 2, STATUS_BOX_H - 2)]
        shot = self.wait_screen("6_status_box", lambda s: all(s.is_colour(x, y, STATUS_BOX) for x, y in corners)
                                and all(s.is_colour(end, row, colour) for end, row, colour in ends))
        for (name, top, _, value, maximum), (end, row, colour) in zip(bars, ends):
            self.assertTrue(shot.is_colour(STATUS_BAR_X, row, colour), (name, shot.at(STATUS_BAR_X, row)))
            # The bar ends at its fraction, right of the line's text.
            self.assertTrue(shot.is_colour(end + 1, row, STATUS_BOX), (name, shot.at(end + 1, row)))
            line = "%s %d/%d" % (name, value, maximum)
            self.assertEqual(shot.shows_text((0, top - 1, STATUS_BOX_W - 1, top + 13), line, STATUS_FONT), (True, ""),
                             line)

    def test_every_form_and_the_shop_title_box(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.zone_step()
        self.status_box_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        before = self.screen("10_before")
        self.assertFalse(box_shown(before), "no box before the notices")

        line = self.control()
        for name, fields, size in FORMS:
            answer = line.send(NOTICE, **fields)
            self.assertEqual((answer["id"], answer["size"]), (86, HEADER + size), name)
        self.assertEqual(line.send(NOTICE, **SHOP_TITLE)["size"], HEADER + 4 + 41)
        sent = [e for e in self.events("sent") if e["by"] == "control"]
        self.assertEqual([e["id"] for e in sent], [86] * (len(FORMS) + 1))

        shot = self.wait_screen("11_box", box_shown)
        # Text 1416 on one line, centred: its ink inside the band, about as
        # much left of the middle as right of it.
        ink = shot.pixels(TEXT_BAND, base.is_white)
        self.assertGreaterEqual(len(ink), 8 * len(TEXT_1416.replace(" ", "")), "the text is drawn")
        left = sum(1 for x, _ in ink if x < W // 2)
        self.assertLess(abs(2 * left - len(ink)), len(ink) // 3, "the text is centred")
        rows = sorted({y for _, y in ink})
        self.assertLess(rows[-1] - rows[0], 30, "one line of text")
        self.assertEqual(shot.shows_text(TEXT_BAND, TEXT_1416), (True, ""))

        self.click_at(*OK_CENTRE)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("12_closed", lambda s: not box_shown(s))

        # Notice 37: the in-game menu's choice dialog with the zone's page.
        self.assertEqual(line.send(NOTICE, sub=37)["size"], HEADER + 4)
        shot = self.wait_screen("13_choice", dialog_shown)
        page = shot.pixels(DIALOG_RECT, base.is_white)
        entry = shot.pixels(DIALOG_RECT, base.is_yellow)
        self.assertTrue(page, "the page's text")
        # The entry's one line lies below the page's text.
        self.assertGreater(min(y for _, y in entry), max(y for _, y in page))
        xs, ys = [x for x, _ in entry], [y for _, y in entry]
        self.click_at((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
        back = self.wait_event("zone_command", lambda e: e["code"] == CMD_RETURN)
        self.assertEqual(back["answer"], "unanswered")
        sent = [p for p in self.packets() if p["id"] == first.MSG_UNIT_CMD and p["fields"]["code"] == CMD_RETURN]
        self.assertEqual(len(sent), 1)
        self.wait_screen("14_choice_closed", lambda s: not dialog_shown(s))

        # The chat window hidden by its key; the help key after it shows the
        # help window only once both keys were handled, in their order.
        self.assertFalse(help_shown(self.screen("15_no_help")), "no help window before its key")
        self.key("t")
        self.key("h")
        self.wait_screen("16_help", help_shown)
        self.key("h")
        self.wait_screen("17_help_closed", lambda s: not help_shown(s))

        # A game master's line while the chat window is hidden: box 0 with
        # text 1325 on one line.
        self.assertEqual(line.send(144, **GM_LINE)["id"], 144)
        shot = self.wait_screen("18_gm_box", box_shown)
        self.assertEqual(shot.shows_text(TEXT_BAND, TEXT_1325), (True, ""))
        ink = shot.pixels(TEXT_BAND, base.is_white)
        rows = sorted({y for _, y in ink})
        self.assertLess(rows[-1] - rows[0], 30, "one line of text")
        self.click_at(*OK_CENTRE)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("19_gm_box_closed", lambda s: not box_shown(s))
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
