"""The private shop in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768, with
one client start.

E opens the emoticon picker; its shop entry, dragged onto quick slot 3 and
used with key 3, opens the shop's title box. A typed title and Enter show
the window (the sample body, 520 by 580, at the top left, the bag copy and
the class page beside it). A click on the bag's sword picks it, a click on
row 0 opens the register box: a price, Tab, a count and Enter register it;
the gem goes into row 1 the same way. The start button sends 89 byte for
byte (the 41-byte title, ten 87-byte rows) and the server's 90 brings the
selling state: the end button in the start button's place, the two rows'
icons at their cells. The second player walks in (98: his name in the
visitor list) and buys (97: row 1's count); the end button sends 91 and
the server's 92 brings the set-up back.

The second player keeps a stall of his own (command 1015). With the
window closed, a click on him asks whether to enter; the yes sends 93
(his id and name) and the server's 94 shows his title and his two rows.
Row 1 opens the buy box: 2 and Enter send 99 (row 1, count 2), and the
server's 97 leaves the row 3 of its 5. The close button sends 95 and
closes the window. A second visit ends when the second player ends his
stall (92 with 0): the window closes without sending 95 and text 282 is the
chat pane's last line. The run leaves no error log."""

import copy
import hashlib
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hot_slot_bar_test as hot  # noqa: E402
import mouse_play_test as mouse  # noqa: E402
import social_scenario_test as social  # noqa: E402

base = mouse.base
W, H = base.W, base.H
MSG_OPEN, MSG_CLOSE = 89, 91
SWORD, GEM = 46001, 46003            # tools/sampledata/sample_inventory.h
SWORD_ICON, GEM_ICON = (0xE0, 0x60, 0x20), (0x20, 0xC0, 0xE0)
SWORD_CELL, GEM_CELL = 0, 2
TITLE = "Stall of wonders"
SECOND = {"name": "Brann", "id": 150, "level": 14, "def": 12000, "offset": [-146, -54]}
# His own stall, open from the zone's start.
STALL_TITLE = "Brann's corner"
STALL = {"title": STALL_TITLE, "rows": [{"item": SWORD, "count": 3, "price": 150},
                                         {"item": GEM, "count": 5, "price": 20}]}
MSG_ENTER, MSG_BUY, MSG_LEAVE = 93, 99, 95

SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"] = {"4": {"monsters": [], "player_status": 0x1}}
for character in SCRIPT[0]["account"]["characters"]:
    character["level"] = max(character.get("level", 1), 20)
    character["inventory"] = {"money": 1000000,
                              "main_bag": [{"def": SWORD, "cell": SWORD_CELL}, {"def": GEM, "cell": GEM_CELL}]}
SCRIPT[0]["social"] = {"second_player": dict(SECOND, stall=True, shop=STALL)}

# tools/sampledata/sample_private_shop.h: the body at the panel origin.
BODY = (0x30, 0x48, 0x28)
BODY_PIXEL = (260, 300)
# The start and end buttons (64 by 20) at (423, 53).
START_PIXEL = (423 + 4, 53 + 3)
START_COLOUR, END_COLOUR = (0x30, 0x80, 0x40), (0x80, 0x30, 0x30)
# The title, drawn from (74, 55).
TITLE_BAND = (70, 50, 300, 72)
# The title and buy boxes (tools/sampledata/sample_private_shop.cpp) and
# the register box (the market's picture, tools/sampledata/
# sample_consignment.h), centred.
BOX_PIXEL, BOX_COLOUR = ((W - 240) // 2 + 8, (H - 130) // 2 + 100), (0x28, 0x30, 0x40)
REGISTER_PIXEL, REGISTER_COLOUR = ((W - 560) // 2 + 8, (H - 140) // 2 + 8), (0x28, 0x38, 0x48)
# The second close button (menu_x at (496, 27)).
CLOSE_BUTTON = (496 + 8, 27 + 8)
# The row icon cells, 78 by 78, at (17, 86) and (17, 174).
ROW_CELLS = [(17, 86), (17, 174)]
# The bag copy's cells (the trade windows' place beside the class page).
BAG_X, BAG_Y = W - 496, 0
# The visitor list's rows, between the chat list's and its own scroll bars.
VISITORS = (358, 440, 486, 575)
# The rows' count and price lines (row text anchors x 102, fourth line).
COUNT_LINES = [(102, 144, 420, 160), (102, 232, 420, 248)]
# The title and the visitors' names: the UI's 8-point texture font, white.
SHOP_FONT = base.font_lines.texture_font(8)


# The chat pane's last line while the pane is full.
LAST_CHAT_LINE = (20, 530, 340, 547)


def yellowish(c):
    """A pixel of a system line (yellow, F8 E8 5F, with its smoothed edges)."""
    return c[0] > 120 and c[1] > 110 and c[0] - c[2] > 50


def system_glyphs(s, rect):
    """The runs of columns holding system-line pixels, each as the set of its
    pixels relative to the run's first column."""
    left, top, right, bottom = rect
    runs, current = [], None
    for x in range(left, right + 2):
        ys = [y for y in range(top, bottom + 1) if x <= right and yellowish(s.at(x, y))]
        if ys:
            current = current or (x, set())
            current[1].update((x - current[0], y) for y in ys)
        elif current is not None:
            runs.append(frozenset(current[1]))
            current = None
    return runs


def last_line_is(s, number):
    """The chat pane's last line is the sample text of the id: its glyphs
    fit it (the system lines' smoothed edges join more letters than white
    text's do, so a third of them may be joined)."""
    text = base.sample_text(number)
    glyphs = system_glyphs(s, LAST_CHAT_LINE)
    letters = len(text.replace(" ", ""))
    return letters - letters // 3 <= len(glyphs) <= letters


def bag_cell(cell):
    return BAG_X + 13 + 26 * (cell % 8) + 12, BAG_Y + 13 + 26 * (cell // 8) + 12


def row_point(row):
    x, y = ROW_CELLS[row]
    return x + 39, y + 39


def window_shown(s):
    return s.is_colour(*BODY_PIXEL, BODY, 8)


def row_holds(s, row, colour):
    x, y = ROW_CELLS[row]
    return bool(s.pixels((x, y, x + 77, y + 77), lambda c: all(abs(c[i] - colour[i]) <= 8 for i in range(3))))


def box_shown(s):
    """One of the shop's boxes (the sample's 240 by 130 pictures, centred)."""
    return s.is_colour(*BOX_PIXEL, BOX_COLOUR, 8)


def register_box_shown(s):
    return s.is_colour(*REGISTER_PIXEL, REGISTER_COLOUR, 6)


def shows_question(s):
    """Message box 0 with the yes/no layout's (blue) yes at its place."""
    r, g, b = s.at(*social.YES2_PIXEL)
    return s.is_colour(*social.BOX_BODY_PIXEL, social.BOX_BODY, 8) and b > r + 60 and b > g + 40


def pshop_row(item, anchor, count, price):
    """An 87-byte row as the window sends a plain item from the main bag."""
    return struct.pack("<iiBiiiBiiiq", item, anchor, 0, 0, 0, 0, 0, 0, 0, count, price) + bytes(45)


class PrivateShopRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_private_shop_road"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    drag_to_slot = hot.HotSlotBarTest.drag_to_slot

    def open_title_box_step(self):
        """E, the shop entry onto quick slot 3, key 3: the title box; the
        title and Enter: the window in the set-up."""
        self.park()
        self.key("e")
        self.wait_screen("picker_open", lambda s: s.is_colour(*hot.emoticon_point(7), hot.emoticon_colour(8), 8))
        self.drag_to_slot(hot.emoticon_point(7), 3)
        self.park()
        self.wait_screen("shop_in_slot_3", lambda s: s.is_colour(*hot.slot_point(3), hot.emoticon_colour(8), 8))
        self.key("e")
        self.key_until("title_box", "3", box_shown)
        self.type_text(TITLE)
        self.key("Return")
        self.wait_screen("setup", lambda s: window_shown(s) and s.is_colour(*START_PIXEL, START_COLOUR, 10))

    def key_until(self, name, key, test, tries=3):
        """Presses the key until the screen passes the test: again once the
        client drew a hundred frames without it."""
        for attempt in range(tries):
            self.key(key)
            try:
                self.wait_screen(name, test, frames=None if attempt == tries - 1 else 100)
                return
            except AssertionError:
                if attempt == tries - 1:
                    raise

    def register(self, cell, row, price, count, colour):
        """Picks the bag's item and opens the register box on the row
        (again when a click was missed), then types price and count."""
        for attempt in range(3):
            self.click_at(*bag_cell(cell))
            self.click_at(*row_point(row))
            self.park()
            try:
                self.wait_screen("register_box", register_box_shown, frames=None if attempt == 2 else 100)
                break
            except AssertionError:
                if attempt == 2:
                    raise
        self.type_text(str(price))
        self.key("Tab")
        self.type_text(str(count))
        self.key("Return")
        self.wait_screen("row_%d" % row, lambda s: row_holds(s, row, colour))

    def open_shop_step(self):
        self.register(SWORD_CELL, 0, 1500, 1, SWORD_ICON)
        self.register(GEM_CELL, 1, 70, 1, GEM_ICON)
        self.click_at(*START_PIXEL)
        self.park()
        request = self.wait_packet(MSG_OPEN)
        # The log keeps a long body as its digest and its fields.
        title = TITLE.encode().ljust(41, b"\0")
        rows = pshop_row(SWORD, SWORD_CELL, 1, 1500) + pshop_row(GEM, GEM_CELL, 1, 70) + bytes(87 * 8)
        self.assertEqual(request["fields"]["title"], TITLE)
        items = bytes.fromhex(request["fields"]["items"])
        for i in range(10):
            self.assertEqual(items[87 * i:87 * (i + 1)].hex(), rows[87 * i:87 * (i + 1)].hex(), "row %d" % i)
        self.assertEqual(request["body_md5"], hashlib.md5(title + rows).hexdigest(), "the body byte for byte")
        # The server's 90: selling, the end button in the start's place, the
        # rows as the answer gives them.
        shot = self.wait_screen("selling", lambda s: s.is_colour(*START_PIXEL, END_COLOUR, 10)
                                and row_holds(s, 0, SWORD_ICON) and row_holds(s, 1, GEM_ICON))
        self.assertTrue(shot.has_label(TITLE_BAND, TITLE, SHOP_FONT), "the title")

    def visitor_step(self):
        """The second player walks in (98) and buys the gem (97)."""
        before = self.screen("before_visit")
        self.assertEqual(before.bright_pixels(VISITORS), [], "nobody in the shop yet")
        line = self.control()
        self.assertEqual(line.act("pshop_visit"), [98])
        # His name.
        self.wait_screen("visitor", lambda s: s.has_label(VISITORS, SECOND["name"], SHOP_FONT))
        # 97 leaves row 1 with 0 of its 1: its count line changes, row 0's
        # stays.
        self.assertEqual(line.act("pshop_buy", row=1, count=1), [97])
        self.wait_screen("bought", lambda s: s.glyphs(COUNT_LINES[1]) != before.glyphs(COUNT_LINES[1]))
        shot = self.screen("bought_rows")
        self.assertEqual(shot.glyphs(COUNT_LINES[0]), before.glyphs(COUNT_LINES[0]))
        self.assertTrue(row_holds(shot, 1, GEM_ICON), "the row keeps its item")

    def end_shop_step(self):
        self.click_at(*START_PIXEL)
        self.park()
        self.wait_packet(MSG_CLOSE)
        self.wait_screen("ended", lambda s: s.is_colour(*START_PIXEL, START_COLOUR, 10))

    def visit_step(self):
        """A click on the second player at his stall asks; the yes sends 93
        and the server's 94 shows his title and rows."""
        x, y = mouse.pixel_of((mouse.START[0] + SECOND["offset"][0], 8.0, mouse.START[1] + SECOND["offset"][1]))
        self.click_until("visit_question", (x, y), shows_question)
        self.click_at(*social.YES2_CENTRE)
        self.park()
        request = self.wait_packet(MSG_ENTER)
        self.assertEqual(bytes.fromhex(request["body"]),
                         struct.pack("<I", SECOND["id"]) + SECOND["name"].encode().ljust(17, b"\0"))
        shot = self.wait_screen("visiting", lambda s: window_shown(s) and row_holds(s, 0, SWORD_ICON)
                                and row_holds(s, 1, GEM_ICON))
        # His title in the title's place, not the player's own.
        self.assertTrue(shot.has_label(TITLE_BAND, STALL_TITLE, SHOP_FONT), "the stall's title")
        return shot

    def buy_step(self, visiting):
        """Row 1 opens the buy box; 2 and Enter send 99 (row 1, count 2);
        the server's 97 leaves the row 3 of its 5."""
        self.click_until("buy_box", row_point(1), box_shown)
        self.type_text("2")
        self.key("Return")
        request = self.wait_packet(MSG_BUY)
        self.assertEqual(bytes.fromhex(request["body"]), struct.pack("<BH", 1, 2))
        shot = self.wait_screen("stock", lambda s: s.glyphs(COUNT_LINES[1]) != visiting.glyphs(COUNT_LINES[1]))
        self.assertEqual(shot.glyphs(COUNT_LINES[0]), visiting.glyphs(COUNT_LINES[0]), "row 0 keeps its count")
        self.assertTrue(row_holds(shot, 1, GEM_ICON))

    def leave_step(self):
        self.screen("before_leave")
        self.click_at(*CLOSE_BUTTON)
        self.park()
        request = self.wait_packet(MSG_LEAVE)
        self.assertEqual(request["body"], "")
        self.wait_screen("left", lambda s: not window_shown(s))

    def owner_ends_step(self):
        """A second visit, then the second player ends his stall (92 with
        0): the window closes without a leave (95) and text 282 is the chat
        pane's last line."""
        self.visit_step()
        self.assertFalse(last_line_is(self.screen("before_end"), 282))
        self.assertEqual(self.control().act("pshop_end"), [92])
        shot = self.wait_screen("owner_ended", lambda s: not window_shown(s) and last_line_is(s, 282))
        self.assertFalse(window_shown(shot))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_LEAVE]), 1, "no leave is sent")

    def test_the_player_opens_a_shop_and_sells(self):
        self.enter_zone()
        self.open_title_box_step()
        self.open_shop_step()
        self.visitor_step()
        self.end_shop_step()
        self.click_until("setup_closed", CLOSE_BUTTON, lambda s: not window_shown(s))
        visiting = self.visit_step()
        self.buy_step(visiting)
        self.leave_step()
        self.owner_ends_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
