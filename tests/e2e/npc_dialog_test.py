"""Talking to NPCs in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768.

The valley guide (11003) stands beside the player. A click on it opens
the NPC dialog on its page (tools/sampledata/sample_npc_dialog.cpp): the
sample dialog picture (1024 by 256) centred, its two text lines in white
from (14, top + 47) and its three menu lines in yellow below them, the
first at top + 36 + 3 h (h the line pitch, which the two text lines show);
the quest line opens the herb quest's start page, whose accept line sends
unit command 7026 (quest 5, step 0) byte for byte and closes the dialog.
The dialog closes by its close button (596, 27); its shop line opens the
guide's shop with its goods in their fixed cells. Beside the guide the
skill master's line opens the skill shop with the nine skills the
character lacks (eight rows, the thumb), which its down arrow and thumb
scroll and whose learn button sends unit command 7007 byte for byte; the
stable keeper's line opens the riding-animal shop, whose buy button sends
5016 byte for byte.

A right click on the teleport scroll (47792) in the main bag opens the
portal dialog's teleport list: the sample portal picture (512 by 256)
centred, 13 of its 68 destination rows in yellow, both scroll buttons and
the thumb at the top of its track (331, 69). A right click on a row opens
the coordinate box over it; two typed cells and Enter send unit command
8011 (the row's zone, the scroll's cell, the cells' centres) byte for byte
and close the dialog. A row's click sends unit command 8010 (the row's
zone, the scroll's cell, the row's warp point) byte for byte and closes
the dialog. The warp scroll (48014) opens the warp list the same way, and
its row warps at once with unit command 8008, byte for byte. The boss
compass (48363) asks first; its yes opens the boss dialog on the valley's
boss, whose row sends unit command 8028 byte for byte.

The guide's run then shows the quest windows: Q opens the journal on the
server's quest records, its give-up sends 7028 byte for byte, the tracker's
title opens the journal, and the minibar opens the list of quests to take.
The herbalist's errand (its NPC where the fixed NPC table puts it, west of
the start): a click on the journal's NPC area asks to walk there, and yes
walks the player toward the herbalist (the server's move commands come
nearer). With five quests in progress the tracker shows five titles, and
the journal's list scrolls by its down arrow to check the fifth."""

import copy
import math
import os
import struct
import sys
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inventory_window_test as inv  # noqa: E402
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
W, H = base.W, base.H
PLAYER_ID = mouse.PLAYER_ID

GUIDE = 11003                              # tools/sampledata/sample_npc_dialog.h
GUIDE_AT = (3950.0, 4150.0)               # where the mouse road's monster stands
HERB_QUEST = 5                             # tools/sampledata/sample_quests.h
# The herbalist's errand, whose NPC (18419) stands where the fixed NPC
# table puts it, west of the start and inside the valley.
ERRAND_QUEST, HERBALIST = 7, 18419
HERBALIST_AT = (2789.998, 4758.5054)
# Five quests in progress: the herbs, the errand, two more of the guide's
# and the table's last.
FIVE_QUESTS = (HERB_QUEST, ERRAND_QUEST, ERRAND_QUEST + 1, ERRAND_QUEST + 2, 999)
CMD_QUEST_ACCEPT = 7026

SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"] = {"4": {"monsters": [], "player_status": 0x1,
                            "npcs": [{"id": 301, "def": GUIDE, "x": GUIDE_AT[0], "z": GUIDE_AT[1]}]}}

# The skill master (18002) and the stable keeper (18006) beside the guide
# (tools/sampledata/sample_list_shops.h); a character of kind 12000 that
# knows three of the master's twelve skills and carries money for them.
SKILL_MASTER, STABLE_KEEPER = 18002, 18006
SKILL_MASTER_AT, STABLE_KEEPER_AT = (3880.0, 4060.0), (3866.0, 4130.0)
SHOP_SKILLS = [42200 + i for i in range(12)]
KNOWN_SKILLS = [SHOP_SKILLS[0], SHOP_SKILLS[3], SHOP_SKILLS[6]]
ANIMALS = [19600 + i for i in range(8)]
CMD_LEARN_SKILL, CMD_BUY_ANIMAL = 7007, 5016
SCRIPT[0]["zones"]["4"]["npcs"] += [{"id": 303, "def": SKILL_MASTER, "x": SKILL_MASTER_AT[0], "z": SKILL_MASTER_AT[1]},
                                    {"id": 304, "def": STABLE_KEEPER, "x": STABLE_KEEPER_AT[0],
                                     "z": STABLE_KEEPER_AT[1]},
                                    {"id": 305, "def": HERBALIST, "x": HERBALIST_AT[0], "z": HERBALIST_AT[1]}]
for _character in SCRIPT[0]["account"]["characters"]:
    _character["class"] = 0
    _character["skills"] = [{"id": k} for k in KNOWN_SKILLS]
    _character["inventory"] = {"money": 50000}

# The quest journal (window 27): the sample body (400 by 600) centred, the
# selected quest's title in yellow on the first list line, and the give-up
# button (64 by 20) at (283, 559) of the body.
J_LEFT, J_TOP = (W - 400) // 2, (H - 600) // 2
JOURNAL = (0x28, 0x38, 0x48)
JOURNAL_TITLE_RECT = (J_LEFT + 22, J_TOP + 70, J_LEFT + 360, J_TOP + 100)
GIVE_UP_BUTTON = (J_LEFT + 283 + 32, J_TOP + 559 + 10)
# The details' NPC area (18, 338 to 390, 393 of the body): a click offers
# the walk to the quest's NPC.
JOURNAL_NPC_AREA = (J_LEFT + 200, J_TOP + 365)
# The three list lines (one-line titles from y 73, 112 and 151 of the
# body), the list's down arrow (16 by 16 at 370, 171) and the third line's
# button (350 by 38 at 14, 150).
JOURNAL_ROW_RECTS = [(J_LEFT + 22, J_TOP + y - 2, J_LEFT + 360, J_TOP + y + 14) for y in (73, 112, 151)]
LIST_DOWN_ARROW = (J_LEFT + 370 + 8, J_TOP + 171 + 8)
THIRD_ROW_BUTTON = (J_LEFT + 14 + 300, J_TOP + 150 + 19)
CMD_QUEST_GIVE_UP = 7028
MSG_UNIT_STATES = 209  # the player's quest records, 40 bytes each
QUEST_RECORD_BYTES = 40


def quest_records(*quest_ids):
    """The body of the server's quest-record list for the player."""
    body = struct.pack("<IH", PLAYER_ID, len(quest_ids))
    for quest in quest_ids:
        record = bytearray(QUEST_RECORD_BYTES)
        struct.pack_into("<H", record, 1, quest)
        body += bytes(record)
    return body


def journal_shown(s):
    return all(s.is_colour(x, y, JOURNAL) for x, y in [(J_LEFT + 5, J_TOP + 300), (J_LEFT + 395, J_TOP + 590)])


def journal_title_shown(s):
    return len(s.pixels(JOURNAL_TITLE_RECT, base.is_yellow)) > 10


# The quest tracker at the right edge: without party members and the HUD
# notice its lines end at x W - 192 + 27 and start at y 111 - 66; a title
# is gold (0xD1AF0F).
TRACKER_RIGHT, TRACKER_TOP = W - 192 + 27, 111 - 66
TRACKER_TITLE_RECT = (TRACKER_RIGHT - 250, TRACKER_TOP, TRACKER_RIGHT, TRACKER_TOP + 14)
# The tracker's column: its 215-pixel area below the header.
TRACKER_COLUMN = (TRACKER_RIGHT - 250, TRACKER_TOP, TRACKER_RIGHT, TRACKER_TOP + 215)


def is_gold(c):
    return c[0] > 0xA0 and 0x80 < c[1] < 0xC8 and c[2] < 0x40


def tracker_title(s):
    """A pixel of the tracker's first title, or None."""
    found = s.pixels(TRACKER_TITLE_RECT, is_gold)
    return found[len(found) // 2] if len(found) > 10 else None


# The list of quests to take (window 72), opened by the minibar's button
# (the sample questsome_b, 20 by 16, at +43, +17 of the minibar): its body
# (460 by 340) centred; the herb quest, the only repeatable one, on the
# first row: its title in blue (0x05B7FA) centred in the column from x + 14,
# 197 wide, from row top + 16.
MINIBAR = (860, 632)
RUNNABLE_BUTTON = (MINIBAR[0] + 43 + 10, MINIBAR[1] + 17 + 8)
R_LEFT, R_TOP = (W - 460) // 2, (H - 340) // 2
RUNNABLE_TITLE_RECT = (R_LEFT + 14, R_TOP + 50 + 16, R_LEFT + 14 + 196, R_TOP + 50 + 16 + 13)
RUNNABLE_SECOND_ROW = (R_LEFT + 14, R_TOP + 94 + 16, R_LEFT + 14 + 196, R_TOP + 94 + 16 + 13)


def is_title_blue(c):
    return c[0] < 0x40 and c[1] > 0x90 and c[2] > 0xD0


def runnable_shown(s):
    return all(s.is_colour(x, y, JOURNAL) for x, y in [(R_LEFT + 5, R_TOP + 330), (R_LEFT + 450, R_TOP + 330)])


TELEPORT_SCROLL = 47792
CMD_TELEPORT = 8010
# The warp scroll lies in the main bag's second cell; its rows warp at once.
WARP_SCROLL, WARP_SCROLL_CELL = 48014, 1
CMD_WARP = 8008
# The boss compass in the third cell: its use lists the zone's bosses (the
# valley's boss, tools/sampledata/sample_npc_dialog.h) in the boss dialog.
BOSS_COMPASS, BOSS_COMPASS_CELL, VALLEY_BOSS = 48363, 2, 11002
CMD_BOSS_WARP = 8028


def scroll_script():
    s = copy.deepcopy(mouse.SCRIPT)
    for character in s[0]["account"]["characters"]:
        character["inventory"] = {"money": 0, "main_bag": [{"def": TELEPORT_SCROLL, "cell": 0},
                                                           {"def": WARP_SCROLL, "cell": WARP_SCROLL_CELL},
                                                           {"def": BOSS_COMPASS, "cell": BOSS_COMPASS_CELL}]}
    return s


SCRIPTS = {
    "test_the_guide_gives_its_quest_and_opens_its_shop": SCRIPT,
    "test_the_teleport_scroll_lists_the_destinations_and_its_rows_send_8011_and_8010": scroll_script(),
}

# The inventory window's frame at the screen's top right (as the inventory
# road reads it) and the main bag's first cell.
INV_X, INV_Y = W - 496, 0
INV_FRAME = (0x40, 0x30, 0x20)
FIRST_CELL = (INV_X + 13 + 12, INV_Y + 13 + 12)
CELL_PITCH = 26

# The portal dialog: the sample picture centred, its scroll buttons (the
# sample sc_up and sc_down, 16 by 16) and the thumb (sc_bar, 16 by 16).
PORTAL_W, PORTAL_H = 512, 256
P_LEFT, P_TOP = (W - PORTAL_W) // 2, (H - PORTAL_H) // 2
PORTAL = (0x18, 0x28, 0x30)
SCROLL_BUTTON = (0x90, 0x90, 0x90)
THUMB = (0xC0, 0xC0, 0xC0)
# The rows, left of the inventory window.
ROWS_RECT = (P_LEFT + 17, P_TOP + 31, INV_X - 1, P_TOP + PORTAL_H - 1)


# The coordinate box (the sample picture, 256 by 128) centred.
BOX_W, BOX_H = 256, 128
B_LEFT, B_TOP = (W - BOX_W) // 2, (H - BOX_H) // 2
COORDINATE_BOX = (0x38, 0x48, 0x58)
CMD_MOVE_TO_CELL = 8011
CELL_SIZE = 128


def box_shown(s):
    return all(s.is_colour(x, y, COORDINATE_BOX) for x, y in [(B_LEFT + 3, B_TOP + 3), (B_LEFT + BOX_W - 4,
                                                                                         B_TOP + BOX_H - 4)])


# The boss dialog: the sample picture (512 by 256) centred; its rows below
# its top, left of the inventory window.
BOSS_W, BOSS_H = 512, 256
BOSS_LEFT, BOSS_TOP = (W - BOSS_W) // 2, (H - BOSS_H) // 2
BOSS_DIALOG = (0x30, 0x18, 0x18)
BOSS_ROWS_RECT = (BOSS_LEFT + 17, BOSS_TOP + 31, BOSS_LEFT + 300, BOSS_TOP + BOSS_H - 1)


def boss_shown(s):
    return all(s.is_colour(x, y, BOSS_DIALOG) for x, y in [(BOSS_LEFT + 5, BOSS_TOP + 5),
                                                           (BOSS_LEFT + 300, BOSS_TOP + BOSS_H - 6)])


def portal_shown(s):
    return all(s.is_colour(x, y, PORTAL) for x, y in [(P_LEFT + 5, P_TOP + 5), (P_LEFT + 300, P_TOP + PORTAL_H - 6)])

# The dialog picture: 1024 by 256 of one colour, centred.
DIALOG_W, DIALOG_H = 1024, 256
LEFT, TOP = (W - DIALOG_W) // 2, (H - DIALOG_H) // 2
DIALOG = (0x30, 0x28, 0x18)
CLOSE_BUTTON = (LEFT + 596 + 8, TOP + 27 + 8)  # the sample close picture, 16 by 16
# The text and the menu lines start this far from the window's left.
TEXT_X = 14
LINES_RECT = (LEFT + TEXT_X, TOP + 30, LEFT + 400, TOP + DIALOG_H - 1)

# The shop's goods cells (as the inventory road reads them): the guide
# sells a sword and a potion.
SHOP_SWORD_ICON = (0xC0, 0xC0, 0xC8)
POTION_ICON = (0xE0, 0x30, 0x30)


def good_cell(entry):
    return (21 + 81 * (entry % 6) + 39, 96 + 81 * (entry // 6) + 39)


# The skill shop (window 3, its sample body 256 by 512) and the
# riding-animal shop (window 7) centred; the rows' icons (32 by 32) in the
# colours of their skills and animals, the thumb (sc_bar), the arrows.
SKILL_LEFT, SKILL_TOP = (W - 192) // 2, (H - 449) // 2
ANIMAL_LEFT, ANIMAL_TOP = (W - 182) // 2, (H - 450) // 2
SKILL_BODY, ANIMAL_BODY = (0x28, 0x38, 0x50), (0x38, 0x48, 0x28)
SKILL_DOWN_ARROW = (SKILL_LEFT + 163 + 8, SKILL_TOP + 414 + 8)
SKILL_THUMB_X, SKILL_THUMB_Y = SKILL_LEFT + 164, SKILL_TOP + 51
ANIMAL_CLOSE = (ANIMAL_LEFT + 166 + 8, ANIMAL_TOP + 26 + 8)
SHOP_CLOSE = (W - 264 + 237 + 8, 26 + 8)          # the NPC shop's close button


def skill_shown(s):
    return all(s.is_colour(x, y, SKILL_BODY) for x, y in [(SKILL_LEFT + 184, SKILL_TOP + 300),
                                                           (SKILL_LEFT + 14, SKILL_TOP + 480)])


def animal_shown(s):
    return all(s.is_colour(x, y, ANIMAL_BODY) for x, y in [(ANIMAL_LEFT + 184, ANIMAL_TOP + 300),
                                                            (ANIMAL_LEFT + 10, ANIMAL_TOP + 480)])


def skill_rows(s):
    """The shop skill of each of the eight rows' icons, None for none."""
    out = []
    for k in range(8):
        r, g, b = s.at(SKILL_LEFT + 20 + 16, SKILL_TOP + 42 + 50 * k + 16)
        i = (r - 0x30 + 4) // 0x10
        ok = abs(g - 0xD0) <= 8 and abs(b - 0x50) <= 8 and (r - 0x30 + 4) % 0x10 <= 8 and 0 <= i < len(SHOP_SKILLS)
        out.append(SHOP_SKILLS[i] if ok else None)
    return out


def animal_rows(s):
    out = []
    for k in range(6):
        r, g, b = s.at(ANIMAL_LEFT + 17 + 16, ANIMAL_TOP + 61 + 64 * k + 16)
        i = (g - 0x30 + 4) // 0x10
        ok = abs(r - 0xD0) <= 8 and abs(b - 0x90) <= 8 and (g - 0x30 + 4) % 0x10 <= 8 and 0 <= i < len(ANIMALS)
        out.append(ANIMALS[i] if ok else None)
    return out


def skill_thumb_at(s, offset):
    return s.is_colour(SKILL_THUMB_X + 8, SKILL_THUMB_Y + offset + 8, THUMB)


def dialog_shown(s):
    return all(s.is_colour(x, y, DIALOG) for x, y in [(LEFT + 700, TOP + 5), (LEFT + 900, TOP + DIALOG_H - 6),
                                                      (LEFT + 500, TOP + 200)])


def bands(s, test, rect=LINES_RECT):
    """The rows of the lines drawn in the colour the test takes: a list of
    (first row, last row, a pixel of the band) from the top."""
    found = s.pixels(rect, test)
    rows = sorted({y for _, y in found})
    out = []
    for y in rows:
        if out and y <= out[-1][1] + 2:
            out[-1][1] = y
        else:
            out.append([y, y])
    return [(a, b, next(p for p in found if a <= p[1] <= b)) for a, b in out]


def is_menu(c):
    """A menu line: yellow, or red under the cursor."""
    return base.is_yellow(c) or (c[0] > 200 and c[1] < 60 and c[2] < 60)


def page_mark(s):
    """What tells one page of the dialog from another whatever line the
    cursor is over: the page's text (its white pixels) and the number of
    its menu lines. The menu lines' pixels are no mark: the line under the
    cursor is red, and the blended edges of its glyphs pass the colour
    tests differently from the yellow ones, so the old page drawn again
    with a line hovered would pass for a new page."""
    return frozenset(s.pixels(LINES_RECT, base.is_white)), len(bands(s, is_menu))


def page(s, text_lines, menu_lines):
    return (dialog_shown(s) and len(bands(s, base.is_white)) == text_lines
            and len(bands(s, is_menu)) == menu_lines)


class NpcDialogTest(mouse.MousePlayTest):
    KEEP = "e2e_npc_dialog"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def setUp(self):
        self.SCRIPT = SCRIPTS[self._testMethodName]
        super().setUp()

    def click_line(self, point):
        """Clicks a menu line, then takes the cursor off the dialog."""
        self.click_at(*point)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)

    def click_unit(self, at):
        x, y = mouse.pixel_of((at[0], 8.0, at[1]))
        self.assertTrue(0 <= x < W and 0 <= y < H, (x, y))
        self.click_at(x, y)

    def test_the_guide_gives_its_quest_and_opens_its_shop(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.assertFalse(dialog_shown(self.screen("before")))
        self.click_unit(GUIDE_AT)
        shot = self.wait_screen("guide_page", lambda s: page(s, 2, 3))
        text, menu = bands(shot, base.is_white), bands(shot, is_menu)
        h = text[1][0] - text[0][0]
        self.assertGreater(h, 6, text)
        # The text from top + 47, the menu lines from top + 36 + (L + 1) h
        # with L = 2 text lines, one line apart; the same font, so the
        # glyphs keep one offset from their line's top.
        glyph = text[0][0] - (TOP + 47)
        self.assertTrue(0 <= glyph < h, (text, glyph))
        self.assertEqual(menu[0][0] - glyph, TOP + 36 + 3 * h, (menu, h))
        self.assertEqual(menu[1][0] - menu[0][0], h, menu)
        for band in text + menu:
            self.assertLessEqual(abs(min(x for x, y in shot.pixels((LEFT, band[0], LEFT + 60, band[1]),
                                                                 lambda c: base.is_white(c) or is_menu(c)))
                                     - (LEFT + TEXT_X)), 3, band)
        self.assertEqual([p["fields"]["code"] for p in self.commands_all()], [mouse.zone.CMD_READY],
                         "talking sends nothing")

        # The quest line opens the herb quest's start page: one text line,
        # two menu lines.
        self.click_line(menu[0][2])
        shot = self.wait_screen("quest_page", lambda s: page(s, 1, 2))
        menu = bands(shot, is_menu)
        self.click_line(menu[0][2])
        command = self.wait_command(CMD_QUEST_ACCEPT)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_QUEST_ACCEPT)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_QUEST_ACCEPT, PLAYER_ID, HERB_QUEST, 0, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_screen("accepted", lambda s: not dialog_shown(s))

        # The close button closes the guide's page.
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.click_unit(GUIDE_AT)
        self.wait_screen("guide_again", lambda s: page(s, 2, 3))
        self.click_at(*CLOSE_BUTTON)
        self.wait_screen("closed", lambda s: not dialog_shown(s))

        # The shop line opens the guide's shop and closes the dialog.
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.click_unit(GUIDE_AT)
        shot = self.wait_screen("guide_for_goods", lambda s: page(s, 2, 3))
        self.click_line(bands(shot, is_menu)[1][2])
        self.wait_screen("shop_open", lambda s: not dialog_shown(s) and s.is_colour(*good_cell(0), SHOP_SWORD_ICON)
                         and s.is_colour(*good_cell(1), POTION_ICON))
        self.assertEqual(len(self.commands(CMD_QUEST_ACCEPT)), 1)
        self._journal_steps()
        self._list_shop_steps()
        line = self.control()
        self._walk_steps(line)
        self._five_quest_steps(line)
        self.assert_clean_run()
        self.failed = False

    def _list_shop_steps(self):
        """The skill master's line opens the skill shop with the nine skills
        the character lacks (eight rows and the thumb); the down arrow and
        the thumb scroll it; a learn button sends 7007 and closes it. The
        stable keeper's line opens the riding-animal shop with six of its
        eight animals; a buy button sends 5016."""
        self.click_at(*SHOP_CLOSE)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.wait_screen("shop_closed", lambda s: not s.is_colour(*good_cell(0), SHOP_SWORD_ICON))
        unknown = [k for k in SHOP_SKILLS if k not in KNOWN_SKILLS]
        self.click_unit(SKILL_MASTER_AT)
        shot = self.wait_screen("skill_master_page", lambda s: page(s, 1, 2))
        self.click_line(bands(shot, is_menu)[0][2])
        shot = self.wait_screen("skill_shop", lambda s: skill_shown(s) and skill_rows(s) == unknown[:8])
        self.assertFalse(dialog_shown(shot))
        self.assertTrue(skill_thumb_at(shot, 0), "nine skills do not fit: the thumb at the top of its track")
        # The down arrow: one row on, the thumb at the track's end (1 x 345).
        self.click_at(*SKILL_DOWN_ARROW)
        self.xdotool("mousemove", "--window", self.window, SKILL_LEFT + 150, SKILL_TOP + 300)
        self.wait_screen("skill_down", lambda s: skill_rows(s) == unknown[1:] and skill_thumb_at(s, 345))
        # The thumb dragged up to the top and down past the bottom.
        self.xdotool("mousemove", "--window", self.window, SKILL_THUMB_X + 8, SKILL_THUMB_Y + 345 + 8)
        self.wait_screen("skill_thumb_hover", lambda s: skill_thumb_at(s, 345))
        self.xdotool("mousedown", 1)
        self.xdotool("mousemove", "--window", self.window, SKILL_THUMB_X + 8, SKILL_TOP + 20)
        self.wait_screen("skill_dragged_up", lambda s: skill_rows(s) == unknown[:8] and skill_thumb_at(s, 0))
        self.xdotool("mousemove", "--window", self.window, SKILL_THUMB_X + 8, SKILL_TOP + 480)
        self.wait_screen("skill_dragged_down", lambda s: skill_rows(s) == unknown[1:] and skill_thumb_at(s, 345))
        self.xdotool("mouseup", 1)
        self.assertEqual(self.commands(CMD_LEARN_SKILL), [])
        # Row 0's learn button: the second unknown skill (level 3, 300 gold).
        self.click_at(SKILL_LEFT + 65 + 32, SKILL_TOP + 46 + 10)
        command = self.wait_command(CMD_LEARN_SKILL)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_LEARN_SKILL)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_LEARN_SKILL, PLAYER_ID, unknown[1], 0, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_event("zone_command", lambda e: e["code"] == CMD_LEARN_SKILL and e["answer"] == "learn_skill"
                        and e["skill"] == unknown[1])
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.wait_screen("skill_learned", lambda s: not skill_shown(s))

        self.click_unit(STABLE_KEEPER_AT)
        shot = self.wait_screen("stable_keeper_page", lambda s: page(s, 1, 2))
        self.click_line(bands(shot, is_menu)[0][2])
        self.wait_screen("animal_shop", lambda s: animal_shown(s) and animal_rows(s) == ANIMALS[:6])
        self.click_at(ANIMAL_LEFT + 68 + 32, ANIMAL_TOP + 76 + 10)
        command = self.wait_command(CMD_BUY_ANIMAL)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_BUY_ANIMAL)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_BUY_ANIMAL, PLAYER_ID, ANIMALS[0], 0, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_event("zone_command", lambda e: e["code"] == CMD_BUY_ANIMAL and e["answer"] == "buy_animal"
                        and e["animal"] == ANIMALS[0])
        shot = self.screen("animal_bought")
        self.assertTrue(animal_shown(shot), "the riding-animal shop stays open")
        self.click_at(*ANIMAL_CLOSE)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.wait_screen("animal_closed", lambda s: not animal_shown(s))
        self.assertEqual(len(self.commands(CMD_LEARN_SKILL)), 1)
        self.assertEqual(len(self.commands(CMD_BUY_ANIMAL)), 1)

    def _journal_steps(self):
        """The server's records now carry the herb quest: Q opens the journal
        with its title on the first line; give-up sends 7028 byte for byte,
        and the records without the quest leave the open journal empty.
        Then the tracker, and the list of quests to take."""
        line = self.control()
        line.send_raw(MSG_UNIT_STATES, quest_records(HERB_QUEST))
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.key("q")
        self.wait_screen("journal", lambda s: journal_shown(s) and journal_title_shown(s))
        self.click_at(*GIVE_UP_BUTTON)
        command = self.wait_command(CMD_QUEST_GIVE_UP)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_QUEST_GIVE_UP)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_QUEST_GIVE_UP, PLAYER_ID, HERB_QUEST, 0, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        line.send_raw(MSG_UNIT_STATES, quest_records())
        self.wait_screen("journal_emptied", lambda s: journal_shown(s) and not journal_title_shown(s))
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.key("q")
        self.wait_screen("journal_closed", lambda s: not journal_shown(s))
        self._tracker_steps(line)
        self._runnable_steps()

    def _tracker_steps(self, line):
        """The tracker shows the quest the records carry again; a click on
        its title opens the journal on it."""
        line.send_raw(MSG_UNIT_STATES, quest_records(HERB_QUEST))
        if self.screen("inventory_before_tracker").is_colour(INV_X + 5, INV_Y + 8, INV_FRAME):
            # The inventory (open beside the shop) stands over the tracker
            # and blocks its clicks: its close button at its top right.
            self.click_at(W - 20, 34)
            self.wait_screen("inventory_closed", lambda s: not s.is_colour(INV_X + 5, INV_Y + 8, INV_FRAME))
        shot = self.wait_screen("tracker", lambda s: tracker_title(s) is not None)
        self.click_at(*tracker_title(shot))
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.wait_screen("journal_from_tracker", lambda s: journal_shown(s) and journal_title_shown(s))
        self.key("q")
        self.wait_screen("journal_closed_again", lambda s: not journal_shown(s))

    def _runnable_steps(self):
        """The minibar's button opens the list of quests to take with the
        herb quest (repeatable, level 1) alone on the first row; the button
        again closes it."""
        self.click_at(*RUNNABLE_BUTTON)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        shot = self.wait_screen("runnable_list", lambda s: runnable_shown(s)
                                and len(s.pixels(RUNNABLE_TITLE_RECT, is_title_blue)) > 10)
        self.assertEqual(shot.pixels(RUNNABLE_SECOND_ROW, is_title_blue), [], "one repeatable quest")
        self.click_at(*RUNNABLE_BUTTON)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.wait_screen("runnable_closed", lambda s: not runnable_shown(s))

    def _walk_steps(self, line):
        """The records now carry the herbalist's errand: a click on the
        journal's NPC area asks to walk there (the herbalist is in this
        zone), and yes closes the journal and walks the player toward the
        herbalist: each move command the server sees is nearer to it."""
        line.send_raw(MSG_UNIT_STATES, quest_records(ERRAND_QUEST))
        walks = len(self.commands(mouse.CMD_WALK))
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.key("q")
        self.wait_screen("errand_journal", lambda s: journal_shown(s) and journal_title_shown(s))
        self.click_at(*JOURNAL_NPC_AREA)
        self.wait_screen("walk_question", lambda s: s.is_colour(*inv.QUESTION_FRAME_PIXEL, inv.QUESTION_FRAME)
                         and s.is_colour(*inv.YES_PIXEL, inv.YES_BUTTON))
        self.assertEqual(len(self.commands(mouse.CMD_WALK)), walks, "the question alone walks nowhere")
        self.click_at(*inv.YES_PIXEL)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.wait_command(mouse.CMD_WALK, walks + 2)
        self.wait_screen("walking", lambda s: not journal_shown(s)
                         and not s.is_colour(*inv.QUESTION_FRAME_PIXEL, inv.QUESTION_FRAME))
        points = [struct.unpack("<BIIIIIIfff", bytes.fromhex(c["body"]))[7:10:2]
                  for c in self.commands(mouse.CMD_WALK)[walks:]]
        distances = [math.dist(p, HERBALIST_AT) for p in [mouse.START] + points]
        self.assertEqual(distances, sorted(distances, reverse=True), (points, distances))
        self.assertLess(distances[-1], distances[0] - 100.0, points)

    def _five_quest_steps(self, line):
        """Five quests in progress: the tracker shows five gold titles; the
        journal lists three, the first checked; each click on the list's
        down arrow moves the titles up one line (the first title's right
        edge is then the next one's) and the checked one out of view; after
        two, a click on the third line checks the fifth quest."""
        line.send_raw(MSG_UNIT_STATES, quest_records(*FIVE_QUESTS))
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.wait_screen("five_tracked", lambda s: len(bands(s, is_gold, TRACKER_COLUMN)) == 5)

        def right_edge(s, row, test):
            found = s.pixels(JOURNAL_ROW_RECTS[row], test)
            return max(x for x, _ in found) if len(found) > 10 else None

        def rows(s):
            """Per line: the title's right edge and whether it is checked."""
            out = []
            for row in range(3):
                yellow = right_edge(s, row, base.is_yellow)
                out.append((yellow, True) if yellow is not None else (right_edge(s, row, base.is_white), False))
            return out

        self.key("q")
        shot = self.wait_screen("five_journal", lambda s: journal_shown(s) and [c for _, c in rows(s)]
                                == [True, False, False] and None not in [e for e, _ in rows(s)])
        edges = [e for e, _ in rows(shot)]
        self.assertEqual(len(set(edges)), 3, edges)
        for step in (1, 2):
            self.click_at(*LIST_DOWN_ARROW)
            self.xdotool("mousemove", "--window", self.window, 5, H - 5)
            self.wait_screen("five_down_%d" % step, lambda s: rows(s)[0] == (edges[step], False)
                             and not any(c for _, c in rows(s)))
        self.click_at(*THIRD_ROW_BUTTON)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        shot = self.wait_screen("fifth_checked", lambda s: [c for _, c in rows(s)] == [False, False, True])
        self.assertEqual(rows(shot)[0][0], edges[2], "the list kept its place")
        self.key("q")
        self.wait_screen("five_closed", lambda s: not journal_shown(s))

    def test_the_teleport_scroll_lists_the_destinations_and_its_rows_send_8011_and_8010(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.key("i")
        self.wait_screen("inventory_open", lambda s: s.is_colour(INV_X + 5, INV_Y + 8, INV_FRAME))
        self.xdotool("mousemove", "--window", self.window, *FIRST_CELL)
        self.wait_frames()
        self.xdotool("click", 3)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        shot = self.wait_screen("teleport_list", lambda s: portal_shown(s) and len(bands(s, is_menu, ROWS_RECT)) == 13)
        self.assertTrue(shot.is_colour(P_LEFT + 330 + 8, P_TOP + 51 + 8, SCROLL_BUTTON), "scroll up")
        self.assertTrue(shot.is_colour(P_LEFT + 330 + 8, P_TOP + 229 + 8, SCROLL_BUTTON), "scroll down")
        self.assertTrue(shot.is_colour(P_LEFT + 331 + 8, P_TOP + 69 + 8, THUMB), "the thumb at its track's top")
        rows = bands(shot, is_menu, ROWS_RECT)
        h = rows[1][0] - rows[0][0]
        self.assertTrue(all(b[0] - a[0] == h for a, b in zip(rows, rows[1:])), rows)
        self.assertEqual([p["fields"]["code"] for p in self.commands_all()], [mouse.zone.CMD_READY])

        # A right click on row 2 (zone 0) opens the coordinate box; cells
        # (3, 4) and Enter move there.
        self.xdotool("mousemove", "--window", self.window, *rows[2][2])
        self.wait_frames()
        self.xdotool("click", 3)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        self.wait_screen("coordinate_box", box_shown)
        self.type_text("3")
        self.key("Tab")
        self.type_text("4")
        self.key("Return")
        command = self.wait_command(CMD_MOVE_TO_CELL)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        cells = (3 * CELL_SIZE + CELL_SIZE // 2) | ((4 * CELL_SIZE + CELL_SIZE // 2) << 16)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_MOVE_TO_CELL, PLAYER_ID, 0, 0, cells, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_screen("moved", lambda s: not portal_shown(s) and not box_shown(s))

        # Opened again, row 1: the starting village (zone 0, level 1), its
        # warp point 1; the scroll lies in cell 0.
        if not self.screen("after_move").is_colour(INV_X + 5, INV_Y + 8, INV_FRAME):
            self.key("i")
            self.wait_screen("inventory_again", lambda s: s.is_colour(INV_X + 5, INV_Y + 8, INV_FRAME))
        self.xdotool("mousemove", "--window", self.window, *FIRST_CELL)
        self.wait_frames()
        self.xdotool("click", 3)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        shot = self.wait_screen("teleport_again", lambda s: portal_shown(s) and len(bands(s, is_menu, ROWS_RECT)) == 13)
        rows = bands(shot, is_menu, ROWS_RECT)
        self.click_line(rows[1][2])
        command = self.wait_command(CMD_TELEPORT)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_TELEPORT)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_TELEPORT, PLAYER_ID, 0, 0, 1, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_screen("teleport_closed", lambda s: not portal_shown(s))
        self.assertEqual(len(self.commands(CMD_TELEPORT)), 1)
        self.warp_and_boss_list_steps()
        self.assert_clean_run()
        self.failed = False

    def warp_and_boss_list_steps(self):
        """A right click on the warp scroll (48014) opens the portal
        dialog's warp list: 13 of its 68 rows, both scroll buttons and the
        thumb at its track's top. Row 1 (the starting village, zone 0, its
        warp point 1) warps at once: unit command 8008 with the zone, the
        scroll's cell and the warp point, byte for byte, and the dialog
        closes. Then the boss compass asks first; its yes opens the boss
        dialog with one row, the valley's boss, whose click sends unit
        command 8028 with the boss's unit id byte for byte and closes the
        dialog."""

        def right_click_cell(name, cell):
            if not self.screen(name).is_colour(INV_X + 5, INV_Y + 8, INV_FRAME):
                self.key("i")
                self.wait_screen(name + "_inventory", lambda s: s.is_colour(INV_X + 5, INV_Y + 8, INV_FRAME))
            self.xdotool("mousemove", "--window", self.window, FIRST_CELL[0] + CELL_PITCH * cell, FIRST_CELL[1])
            self.wait_frames()
            self.xdotool("click", 3)
            self.xdotool("mousemove", "--window", self.window, 5, H - 5)

        def sent_once(code, args):
            command = self.wait_command(code)
            tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
            self.assert_tick(tick, code)
            expected = struct.pack("<BIIIIIIfff", 0, tick, code, PLAYER_ID, *args, 0.0, 0.0, 0.0)
            self.assertEqual(command["body"], expected.hex())

        right_click_cell("before_warp", WARP_SCROLL_CELL)
        shot = self.wait_screen("warp_list", lambda s: portal_shown(s) and len(bands(s, is_menu, ROWS_RECT)) == 13)
        self.assertTrue(shot.is_colour(P_LEFT + 330 + 8, P_TOP + 51 + 8, SCROLL_BUTTON), "scroll up")
        self.assertTrue(shot.is_colour(P_LEFT + 330 + 8, P_TOP + 229 + 8, SCROLL_BUTTON), "scroll down")
        self.assertTrue(shot.is_colour(P_LEFT + 331 + 8, P_TOP + 69 + 8, THUMB), "the thumb at its track's top")
        rows = bands(shot, is_menu, ROWS_RECT)
        self.assertEqual(self.commands(CMD_WARP), [], "opening the list sends nothing")
        self.click_line(rows[1][2])
        sent_once(CMD_WARP, (0, WARP_SCROLL_CELL, 1))
        self.wait_screen("warp_closed", lambda s: not portal_shown(s))
        self.assertEqual(len(self.commands(CMD_WARP)), 1)

        right_click_cell("before_boss", BOSS_COMPASS_CELL)
        self.wait_screen("boss_question", lambda s: s.is_colour(*inv.QUESTION_FRAME_PIXEL, inv.QUESTION_FRAME)
                         and s.is_colour(*inv.YES_PIXEL, inv.YES_BUTTON))
        self.click_at(*inv.YES_PIXEL)
        self.xdotool("mousemove", "--window", self.window, 5, H - 5)
        shot = self.wait_screen("boss_list", lambda s: boss_shown(s) and len(bands(s, is_menu, BOSS_ROWS_RECT)) == 1)
        self.assertEqual(self.commands(CMD_BOSS_WARP), [], "opening the list sends nothing")
        self.click_line(bands(shot, is_menu, BOSS_ROWS_RECT)[0][2])
        sent_once(CMD_BOSS_WARP, (VALLEY_BOSS, 0, 0))
        self.wait_screen("boss_closed", lambda s: not boss_shown(s))
        self.assertEqual(len(self.commands(CMD_BOSS_WARP)), 1)


class PageMarkTest(unittest.TestCase):
    """page_mark on pictures drawn by hand: a page's text and its menu
    lines, the line under the cursor red, its glyph edges blended."""

    class Picture:
        def __init__(self, text_rows, lines, hovered=None):
            self.colours = {}
            y = LINES_RECT[1] + 2
            for row in text_rows:
                for x in row:
                    self.colours[(LINES_RECT[0] + x, y)] = (255, 255, 255)
                y += 14
            for k, width in enumerate(lines):
                red = k == hovered
                for x in range(width):
                    self.colours[(LINES_RECT[0] + x, y)] = (255, 0, 0) if red else (255, 255, 0)
                # The glyph's edge, half over the background: yellow still,
                # no longer red.
                self.colours[(LINES_RECT[0] + width, y)] = (150, 20, 10) if red else (210, 205, 40)
                y += 14

        def pixels(self, rect, test):
            left, top, right, bottom = rect
            return [p for p, c in sorted(self.colours.items())
                    if left <= p[0] <= right and top <= p[1] <= bottom and test(c)]

    TOP_TEXT = [range(0, 40, 2)]
    TOP_LINES = [30, 50, 40, 20, 25, 15]

    def test_a_hovered_line_is_the_same_page(self):
        plain = self.Picture(self.TOP_TEXT, self.TOP_LINES)
        for line in range(len(self.TOP_LINES)):
            hovered = self.Picture(self.TOP_TEXT, self.TOP_LINES, hovered=line)
            # The menu lines' pixels alone took the hover for a new page.
            self.assertNotEqual(hovered.pixels(LINES_RECT, is_menu), plain.pixels(LINES_RECT, is_menu))
            self.assertEqual(page_mark(hovered), page_mark(plain), line)

    def test_another_text_or_another_number_of_lines_is_another_page(self):
        top = page_mark(self.Picture(self.TOP_TEXT, self.TOP_LINES, hovered=2))
        for text, lines in [([range(0, 40, 3)], self.TOP_LINES), (self.TOP_TEXT, self.TOP_LINES + [35]),
                            (self.TOP_TEXT, self.TOP_LINES[:5])]:
            self.assertNotEqual(page_mark(self.Picture(text, lines)), top, (text, lines))


if __name__ == "__main__":
    base.run_main(__file__)
