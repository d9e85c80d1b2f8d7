"""The crafting master's market and guild lines in the running client,
under a private X display, against the scripted test server in the sample
zone at 1024 by 768, in one client start.

The crafting master (11005) stands beside the player. A click on it opens
its first page; its market line opens the market page, whose "My listings"
line opens the own-listings window (78), which asks for the player's
listings (396, the character's name in its 17-byte field). A click on the
gem in the main bag opens the register box; a price, a count, the register
button and yes send the register action (11017) with the gem's cell, the
count and the price; the server's 402 shows the new listing's row (the
gem's icon in the first row box), and that row's withdraw button with yes
sends the withdraw action (11018) with the listing's id. The gem again,
a price, a count and Enter register at once without the question.

Its market line opens the market window (79), which asks for the first
page of category 0 (403) and on from the page's last id; the five
cheapest listings show in price order with their sellers. Category 2 from
the category drop-down asks again and shows its three listings; the
descending price order turns them without asking. The first row's buy
button opens the buy box; 3, its buy button and yes send the buy action
(11019) byte for byte, and the server's 407 leaves two of five in the
row. The buy box again, 1 and Enter buy at once without the question,
and 407 leaves one of five.

Its guild line opens the guild page, whose founding line opens window 23
(the character has the level and the money); a typed name and the make
button send 63 byte for byte, and the server's code 0 closes the window
and shows the founding's box with the guild's name. Alt+J then asks for
the guild's information (74) and window 25 shows the founded guild.

The war command word with a guild's name opens window 53 with the name
and 10 minutes; two right clicks on plus show 30, and OK sends 195 byte
for byte and closes it."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402
import npc_dialog_test as npc  # noqa: E402
import guild_window_test as guild_window  # noqa: E402  (window 25's places)

base = mouse.base
W, H = base.W, base.H
PLAYER_ID = mouse.PLAYER_ID

MASTER = 11005                             # tools/sampledata/sample_npc_dialog.h
MASTER_AT = npc.GUIDE_AT
GEM = 46003                                # tools/sampledata/sample_inventory.h
GEM_ICON = (0x20, 0xC0, 0xE0)
CHARACTER = "Sage"                         # the character the road enters with
CMD_REGISTER, CMD_WITHDRAW, CMD_BUY = 11017, 11018, 11019
MSG_OWN_LIST, MSG_MARKET_PAGE = 396, 403


def name17(text):
    return text.encode() + bytes(17 - len(text))


SCRIPT = copy.deepcopy(mouse.SCRIPT)
for _c in SCRIPT[0]["account"]["characters"]:
    # Consigning asks for level 100 in this edition, founding a guild for
    # 2,000,000,000 in money.
    _c["level"] = 100
    _c["inventory"] = {"money": 2500000000, "main_bag": [{"def": GEM, "cell": 0, "count": 1}]}
# The guild's grade 5 (a war needs it) and no guild yet: founding needs a
# player without one.
SCRIPT[0]["zones"] = {"4": {"monsters": [], "player_status": 0x1,
                            "player_guild": {"name": "", "job": 0, "level": 5},
                            "npcs": [{"id": 301, "def": MASTER, "x": MASTER_AT[0], "z": MASTER_AT[1]}]}}
SCRIPT[0]["social"] = {
    "market_register": {"item": GEM, "category": 0},
    "market": [{"id": 100 + i, "category": 0, "price": 1000 + 10 * i, "item": [46001, 46002, GEM][i % 3],
                "count": 5, "seller": "Seller%d" % i} for i in range(25)]
    + [{"id": 300 + i, "category": 2, "price": 700 - 100 * i, "item": [GEM, 46001, 46002][i], "count": 5,
        "seller": "Brann"} for i in range(3)],
}

# Window 78 as the sample world draws it: a withdraw button (64 by 20,
# "Take back") at (396, 107) in the list's place, the main bag's first
# cell at (541, 13).
WITHDRAW = (0x70, 0x40, 0x30)
FIRST_CELL = (541 + 12, 13 + 12)
OWN_CLOSE = (500 + 8, 26 + 8)


def own_listings_shown(s):
    return s.is_colour(396 + 2, 107 + 2, WITHDRAW, 12)


# The register box (the sample's 560 by 140 picture) at (232, 314): its
# register button at (361, 100) in the box.
BOX = (232, 314)
BOX_COLOUR = (0x28, 0x38, 0x48)
REGISTER_BUTTON = (BOX[0] + 361 + 30, BOX[1] + 100 + 10)
COUNT_FIELD = (BOX[0] + 260, BOX[1] + 112)
# The question's box (the sample's 300 by 160 message box) over the
# register box, its yes button (40 by 20) at (47, 122) in it.
# register box, 140 above the screen's middle; the withdraw question in the
# middle.
MSG_BOX = ((W - 300) // 2, (H - 160) // 2)
QUESTION = (MSG_BOX[0], MSG_BOX[1] - 140)
QUESTION_COLOUR = (0x40, 0x20, 0x10)


def yes_of(box):
    return (box[0] + 47 + 20, box[1] + 122 + 10)


def question_shown(s, box=QUESTION):
    return all(s.is_colour(box[0] + x, box[1] + y, QUESTION_COLOUR) for x, y in [(4, 4), (295, 100)])


# The own list's first row: the listing's icon in its box, its withdraw
# button.
FIRST_ROW_ICON = (60, 91)
FIRST_WITHDRAW = (396 + 32, 107 + 10)


def register_box_shown(s):
    return all(s.is_colour(BOX[0] + x, BOX[1] + y, BOX_COLOUR) for x, y in [(4, 4), (555, 135), (100, 120)])


# Window 79 as the sample world draws it: the rows' icons in their boxes
# (the middle of row i at (60, 131 + 98 i)), each row's seller line below
# its price, its buy button (64 by 20) at (396, 149 + 98 i); the category
# and order drop-downs' buttons (20 by 20) and their opened lists, one
# entry every 17 pixels from y 87.
FIRST_PAGE = 0x7FFFFFFFFFFFFFFF
SWORD, ARMOUR = (0xE0, 0x60, 0x20), (0x40, 0xC0, 0x60)
CATEGORY_BUTTON, SORT_BUTTON = (229, 63), (412, 63)
ENTRY_Y0, ENTRY_H = 87, 17
# The lists' right edges.
CATEGORY_RIGHT, SORT_RIGHT = 216, 397
BUY = [(396 + 32, 149 + 98 * i + 10) for i in range(5)]


BOX_BUY_BUTTON = REGISTER_BUTTON


def count_rect(row):
    """The row's count and price line."""
    return (109, 150 + 98 * row, 360, 164 + 98 * row)


def row_icon(row):
    return (60, 131 + 98 * row)


def seller_rect(row):
    return (109, 165 + 98 * row, 260, 180 + 98 * row)


# The windows' lines: the UI's 10-point font, white.
LINE_FONT = base.font_lines.dx_font(10, 400)
SELLER_LABEL = base.sample_text(1272)  # "<text 1272>: <seller>"


def rows_show(s, colours):
    return all(s.is_colour(*row_icon(i), c, 12) for i, c in enumerate(colours))


def row_empty(s, row):
    return not any(s.is_colour(*row_icon(row), c, 12) for c in (SWORD, ARMOUR, GEM_ICON))


def list_open(s, right, entry):
    """An opened drop-down beside the entry: its white frame, and inside it
    the list's ground (a quarter of what lies under it)."""
    return base.is_white(s.at(right, entry[1])) and max(s.at(right - 3, entry[1])) < 60


# Window 23 (the sample's 250 by 152 picture) at (387, 308): the typed
# name's place and the make button.
MSG_MAKE_GUILD, MSG_GUILD_INFO = 63, 74
GUILD_NAME = "Oakshield"
MAKE_GUILD = (387, 308)
MAKE_GUILD_COLOUR = (0x28, 0x48, 0x30)
NAME_RECT = (MAKE_GUILD[0] + 40, MAKE_GUILD[1] + 40, MAKE_GUILD[0] + 210, MAKE_GUILD[1] + 62)
MAKE_BUTTON = (MAKE_GUILD[0] + 71, MAKE_GUILD[1] + 122)


# The founding's box: its text line, its one button (40 by 20 at (106,
# 123) in the box).
BOX_TEXT_RECT = (MSG_BOX[0] + 20, MSG_BOX[1] + 64, MSG_BOX[0] + 280, MSG_BOX[1] + 84)
OK_BUTTON = (0x20, 0x60, 0xE0)
OK_PIXEL = (MSG_BOX[0] + 106 + 2, MSG_BOX[1] + 123 + 2)
OK_CENTRE = (MSG_BOX[0] + 106 + 20, MSG_BOX[1] + 123 + 10)


def make_guild_shown(s):
    return all(s.is_colour(MAKE_GUILD[0] + x, MAKE_GUILD[1] + y, MAKE_GUILD_COLOUR) for x, y in [(5, 142), (243, 7)])


# Window 53 (the sample's 330 by 346 picture) at (347, 211), the target's
# name and the minutes below it, the minutes' plus button and OK.
MSG_GUILD_WAR = 195
WAR_TARGET = "Ironhold"
WAR = (347, 211)
WAR_COLOUR = (0x28, 0x38, 0x48)
WAR_NAME_RECT = (425, 460, 520, 480)
WAR_MINUTES_RECT = (425, 484, 520, 502)
WAR_PLUS = (538, 491)
WAR_OK = (572, 528)


def war_shown(s):
    return all(s.is_colour(WAR[0] + x, WAR[1] + y, WAR_COLOUR) for x, y in [(5, 185), (250, 30), (320, 340)])


class ClerkRoadTest(mouse.MousePlayTest):
    KEEP = "e2e_clerk_road"
    SCRIPT = SCRIPT
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def click_line(self, point):
        self.click_at(*point)
        self.park()

    def open_page(self, line, name):
        """Clicks the master (again under load), then its first page's
        line; answers the sub-page's picture."""
        x, y = mouse.pixel_of((MASTER_AT[0], 8.0, MASTER_AT[1]))
        for _ in range(5):
            self.click_at(x, y)
            self.park()
            try:
                shot = self.wait_screen("master_" + name, lambda s: npc.page(s, 1, 6), frames=300)
                break
            except AssertionError:
                continue
        else:
            self.fail("the master's page never opened")
        self.click_line(npc.bands(shot, npc.is_menu)[line][2])
        return self.wait_screen(name + "_page", lambda s: npc.page(s, 1, 3))

    def own_listings_step(self):
        shot = self.open_page(2, "market")
        self.click_line(npc.bands(shot, npc.is_menu)[0][2])
        request = self.wait_packet(MSG_OWN_LIST)
        self.assertEqual(bytes.fromhex(request["body"]), name17(CHARACTER))
        shot = self.wait_screen("own_listings", lambda s: own_listings_shown(s) and not npc.dialog_shown(s))
        self.click_at(*FIRST_CELL)
        self.park()
        self.wait_screen("register_box", register_box_shown)
        # The price takes the keys first; a click on the count's field
        # moves them there.
        self.type_text("2500")
        self.click_at(*COUNT_FIELD)
        self.type_text("1")
        self.click_at(*REGISTER_BUTTON)
        self.park()
        self.wait_screen("register_question", question_shown)
        self.click_at(*yes_of(QUESTION))
        self.park()
        command = self.wait_command(CMD_REGISTER)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assertGreaterEqual(tick, self.entered["tick"])
        # The gem's cell (column 0, row 0, the main bag), the count, and the
        # price as a 64-bit value in the places of x and y.
        expected = struct.pack("<BIIIIIIqf", 0, tick, CMD_REGISTER, PLAYER_ID, 0, 1, 0, 2500, 0.0)
        self.assertEqual(command["body"], expected.hex())
        registered = self.wait_event("market_registered")
        self.assertEqual((registered["price"], registered["count"], registered["cell"]), (2500, 1, [0, 0, 0]))
        # The server's 402 lists the new listing: the gem in the first row.
        self.wait_screen("registered", lambda s: s.is_colour(*FIRST_ROW_ICON, GEM_ICON)
                         and not register_box_shown(s))
        self.assertEqual(len(self.commands(CMD_REGISTER)), 1)

        # Its withdraw button asks; yes takes the listing back.
        self.click_at(*FIRST_WITHDRAW)
        self.park()
        self.wait_screen("withdraw_question", lambda s: question_shown(s, MSG_BOX))
        self.click_at(*yes_of(MSG_BOX))
        self.park()
        command = self.wait_command(CMD_WITHDRAW)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assertGreaterEqual(tick, self.entered["tick"])
        # The item, its available count and the listing's id.
        expected = struct.pack("<BIIIIIIqf", 0, tick, CMD_WITHDRAW, PLAYER_ID, GEM, 1, 0, registered["id"], 0.0)
        self.assertEqual(command["body"], expected.hex())
        withdrawn = self.wait_event("market_withdrawn")
        self.assertTrue(withdrawn["found"], withdrawn)
        self.wait_screen("withdrawn", lambda s: not s.is_colour(*FIRST_ROW_ICON, GEM_ICON)
                         and own_listings_shown(s) and not question_shown(s, MSG_BOX))
        self.register_by_enter_step()

    def register_by_enter_step(self):
        """The gem again: a price, a count and Enter register at once, with
        no question; the new row's withdraw and yes take it back again, so
        the market's pages stay the script's."""
        self.click_at(*FIRST_CELL)
        self.park()
        self.wait_screen("enter_register_box", register_box_shown)
        self.type_text("3000")
        self.click_at(*COUNT_FIELD)
        self.type_text("1")
        self.key("Return")
        command = self.wait_command(CMD_REGISTER, 2)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assertGreaterEqual(tick, self.entered["tick"])
        expected = struct.pack("<BIIIIIIqf", 0, tick, CMD_REGISTER, PLAYER_ID, 0, 1, 0, 3000, 0.0)
        self.assertEqual(command["body"], expected.hex())
        registered = self.wait_event("market_registered", lambda e: e["price"] == 3000)
        self.wait_screen("enter_registered", lambda s: s.is_colour(*FIRST_ROW_ICON, GEM_ICON)
                         and not register_box_shown(s) and not question_shown(s))
        self.click_at(*FIRST_WITHDRAW)
        self.park()
        self.wait_screen("withdraw_question_2", lambda s: question_shown(s, MSG_BOX))
        self.click_at(*yes_of(MSG_BOX))
        self.park()
        self.wait_event("market_withdrawn", lambda e: e["id"] == registered["id"])
        self.wait_screen("withdrawn_2", lambda s: not s.is_colour(*FIRST_ROW_ICON, GEM_ICON)
                         and own_listings_shown(s) and not question_shown(s, MSG_BOX))

    def market_step(self):
        self.click_at(*OWN_CLOSE)
        self.park()
        self.wait_screen("own_closed", lambda s: not own_listings_shown(s))
        shot = self.open_page(2, "market_again")
        self.click_line(npc.bands(shot, npc.is_menu)[1][2])
        first = self.wait_packet(MSG_MARKET_PAGE)
        self.assertEqual(bytes.fromhex(first["body"]), name17(CHARACTER) + struct.pack("<qB", FIRST_PAGE, 0))
        # The server pages 20 listings at a time; the window asks on from
        # the last id until a short page.
        more = self.wait_packet(MSG_MARKET_PAGE, 2)
        self.assertEqual(bytes.fromhex(more["body"]), name17(CHARACTER) + struct.pack("<qB", 105, 0))
        # Price order: the five cheapest of category 0, each with its seller.
        shot = self.wait_screen("market", lambda s: rows_show(s, [SWORD, ARMOUR, GEM_ICON, SWORD, ARMOUR]))
        for row in range(5):
            seller = "%s: Seller%d" % (SELLER_LABEL, row)
            self.assertTrue(shot.has_label(seller_rect(row), seller, LINE_FONT), "row %d reads %r" % (row, seller))
        self.assertEqual(len(self.packets_of(MSG_MARKET_PAGE)), 2)

        # Category 2 from its drop-down: the page asked again, three rows.
        self.pick(CATEGORY_BUTTON, CATEGORY_RIGHT, (CATEGORY_BUTTON[0] - 180, ENTRY_Y0 + 2 * ENTRY_H), "category")
        reload = self.wait_packet(MSG_MARKET_PAGE, 3)
        self.assertEqual(bytes.fromhex(reload["body"]), name17(CHARACTER) + struct.pack("<qB", FIRST_PAGE, 2))
        self.wait_screen("category_2", lambda s: rows_show(s, [ARMOUR, SWORD, GEM_ICON]) and row_empty(s, 3))
        # The descending price order turns the rows, asking nothing.
        self.pick(SORT_BUTTON, SORT_RIGHT, (SORT_BUTTON[0] - 70, ENTRY_Y0 + ENTRY_H), "order")
        shot = self.wait_screen("descending", lambda s: rows_show(s, [GEM_ICON, SWORD, ARMOUR]))
        self.assertEqual(len(self.packets_of(MSG_MARKET_PAGE)), 3)
        before = shot.bright_pixels(count_rect(0))

        # The first row's buy button opens the buy box; 3 and its buy
        # button ask first, and yes buys.
        self.click_at(*BUY[0])
        self.park()
        self.wait_screen("buy_box", register_box_shown)
        self.type_text("3")
        self.click_at(*BOX_BUY_BUTTON)
        self.park()
        self.wait_screen("buy_question", lambda s: question_shown(s, MSG_BOX))
        self.click_at(*yes_of(MSG_BOX))
        self.park()
        command = self.wait_command(CMD_BUY)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assertGreaterEqual(tick, self.entered["tick"])
        # The item and the count, the unit price in two halves, the
        # listing's id.
        expected = struct.pack("<BIIIIIIqf", 0, tick, CMD_BUY, PLAYER_ID, GEM | 3 << 16, 700, 0, 300, 0.0)
        self.assertEqual(command["body"], expected.hex())
        bought = self.wait_event("market_bought")
        self.assertEqual((bought["code"], bought["remaining"]), (0, 2), bought)
        # The server's 407 leaves two of five in the row.
        self.wait_screen("bought", lambda s: not register_box_shown(s) and not question_shown(s, MSG_BOX)
                         and rows_show(s, [GEM_ICON, SWORD, ARMOUR]) and s.bright_pixels(count_rect(0)) != before)
        self.assertEqual(len(self.commands(CMD_BUY)), 1)
        self.buy_by_enter_step(before)

    def buy_by_enter_step(self, full):
        """The first row's buy button again; 1 typed and Enter buy at once,
        with no question, and 407 leaves one of five."""
        shot = self.screen("before_enter_buy")
        two_left = shot.bright_pixels(count_rect(0))
        self.click_at(*BUY[0])
        self.park()
        self.wait_screen("enter_buy_box", register_box_shown)
        self.type_text("1")
        self.key("Return")
        command = self.wait_command(CMD_BUY, 2)
        self.assertFalse(question_shown(self.screen("enter_bought_at_once"), MSG_BOX))
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assertGreaterEqual(tick, self.entered["tick"])
        expected = struct.pack("<BIIIIIIqf", 0, tick, CMD_BUY, PLAYER_ID, GEM | 1 << 16, 700, 0, 300, 0.0)
        self.assertEqual(command["body"], expected.hex())
        bought = self.wait_event("market_bought", lambda e: e["count"] == 1)
        self.assertEqual((bought["code"], bought["remaining"]), (0, 1), bought)
        self.assertEqual(len(self.events("market_bought")), 2)
        self.wait_screen("enter_bought", lambda s: not register_box_shown(s) and not question_shown(s, MSG_BOX)
                         and rows_show(s, [GEM_ICON, SWORD, ARMOUR])
                         and s.bright_pixels(count_rect(0)) not in (full, two_left))
        self.assertEqual(len(self.commands(CMD_BUY)), 2)

    def packets_of(self, msg_id):
        return [p for p in self.packets() if p["id"] == msg_id]

    def pick(self, button, right, entry, name):
        """Opens a drop-down by its button (again under load) and clicks an
        entry."""
        for _ in range(5):
            self.click_at(*button)
            self.park()
            try:
                self.wait_screen(name + "_open", lambda s: list_open(s, right, entry), frames=300)
                break
            except AssertionError:
                continue
        else:
            self.fail("the %s list never opened" % name)
        self.click_at(*entry)
        self.park()

    def founding_step(self):
        self.click_at(*OWN_CLOSE)
        self.park()
        self.wait_screen("market_closed", lambda s: not rows_show(s, [GEM_ICON]))
        shot = self.open_page(3, "guild")
        self.click_line(npc.bands(shot, npc.is_menu)[0][2])
        self.wait_screen("make_guild", lambda s: make_guild_shown(s) and not npc.dialog_shown(s))
        self.type_text(GUILD_NAME)
        # Under load the typed name can show a frame or two late.
        # The name with or without the blinking caret after it.
        self.wait_screen("make_guild_typed", lambda s: s.has_label(NAME_RECT, GUILD_NAME, LINE_FONT))
        self.click_at(*MAKE_BUTTON)
        self.park()
        # The choice (0), the founder's name, an empty name and the guild's.
        request = self.wait_packet(MSG_MAKE_GUILD)
        self.assertEqual(bytes.fromhex(request["body"]),
                         struct.pack("<I", 0) + name17(CHARACTER) + bytes(17) + name17(GUILD_NAME))
        # The server's code 0 names the guild: the window closes and the box
        # of the founding's text shows the name before it.
        founded = "'%s'%s" % (GUILD_NAME, base.sample_text(173))
        shot = self.wait_screen("founded", lambda s: not make_guild_shown(s) and question_shown(s, MSG_BOX)
                                and s.has_label(BOX_TEXT_RECT, founded, base.MESSAGE_FONT))
        self.assertTrue(shot.is_colour(*OK_PIXEL, OK_BUTTON), shot.at(*OK_PIXEL))
        self.assertEqual(len(self.packets_of(MSG_MAKE_GUILD)), 1)
        self.click_at(*OK_CENTRE)
        self.park()
        self.wait_screen("founded_closed", lambda s: not question_shown(s, MSG_BOX))

    def founded_guild_step(self):
        """The founder's guild information: Alt+J asks for it (74, empty)
        and window 25 shows the founded guild's name from the server's 75."""
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        for _ in range(5):
            self.xdotool("keydown", "alt")
            try:
                self.key("j")
            finally:
                self.xdotool("keyup", "alt")
            try:
                self.wait_packet(MSG_GUILD_INFO, frames=100)
                break
            except AssertionError:
                continue
        self.assertEqual(bytes.fromhex(self.wait_packet(MSG_GUILD_INFO)["body"]), b"")
        shot = self.wait_screen("guild_info", guild_window.shows_guild)
        self.assertTrue(shot.has_label(guild_window.line_rect(68, 63), GUILD_NAME, guild_window.GUILD_FONT),
                        "the guild's name")
        self.key("Escape")
        self.wait_screen("guild_info_closed", lambda s: not guild_window.shows_guild(s))

    def war_step(self):
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.key("Return")
        self.type_text("/war " + WAR_TARGET)
        self.key("Return")
        self.park()
        shot = self.wait_screen("war_window", war_shown)
        self.assertTrue(shot.has_label(WAR_NAME_RECT, WAR_TARGET, LINE_FONT), "the target's name")
        self.assertTrue(shot.has_label(WAR_MINUTES_RECT, "10", LINE_FONT), "10 minutes")
        # Two right clicks on plus (ten each): 30 minutes.
        for _ in range(2):
            self.xdotool("mousemove", "--window", self.window, *WAR_PLUS)
            self.wait_frames()
            self.xdotool("click", 3)
        self.park()
        shot = self.wait_screen("war_30", lambda s: s.has_label(WAR_MINUTES_RECT, "30", LINE_FONT))
        self.click_at(*WAR_OK)
        self.park()
        request = self.wait_packet(MSG_GUILD_WAR)
        # The founder, the unit's guild name (none until the server names
        # it), the target, the first option row and the minutes.
        self.assertEqual(bytes.fromhex(request["body"]), bytes(11) + name17(CHARACTER) + bytes(17) + name17(WAR_TARGET)
                         + struct.pack("<BIII", 0, 30, 0, 0))
        self.wait_screen("war_closed", lambda s: not war_shown(s))

    def test_the_market_and_guild_lines(self):
        self.enter_zone()
        self.park()
        self.own_listings_step()
        self.market_step()
        self.founding_step()
        self.founded_guild_step()
        self.war_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
