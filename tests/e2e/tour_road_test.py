"""The tour: a newcomer's walk through the whole sample world in one client
run, under a private X display, against the scripted test server in the
sample zone at 1024 by 768.

The player (the master of a guild of level 10 in an alliance, with money
to spare) stands among five NPCs (the steward, the crafting master, the
guide, the skill master and the stable keeper) and the second player. Every window of the
window table that a player can open is opened once, the way a player opens
it: its key, a minibar or chat button, an NPC's line (through the NPC's
pages), an item's right click in the inventory, a slash line of the chat or
a server message (the second player's party and trade invitations, an
event's message). Each is checked on screen at a few fixed pixels: its
frame (the sample picture's own colour, read from the world's file, at two
points inside its corners) and one caption or value drawn by the font (the
runs of lit columns of its band fit the expected text of the text table),
then closed again (Esc, its key, its button or its choice) and checked gone.
The windows the zone starts with (the minibar, the quick-slot bar, the
worn gun's ammunition counter, the chat) are checked shown, and the bar and
the chat hidden and shown by their keys. No click a window takes walks the
player. Then the in-game menu's character line leads back to the
character selection twice, for the windows the newcomer cannot reach: an
animal driver of level 50 without a guild opens the skill shop, the
riding-animal shop and the guild's founding window at their NPCs' lines,
and a creature master's zone shows the creature strip. At the end the road prints the count of windows opened out of those
openable, naming the windows without an opener by design (54, 61, 70, 86, 89:
the README says why) and those out of one run's reach, each with why, and
fails naming each window that did not open or close.

The pictures of the attribute window and of the party question are the
road's artefacts ("tour_attributes.png", "tour_party_question.png"): a
passing run leaves them in a temporary folder of their own, whose path it
prints; a failed run keeps them with the rest in the build folder."""

import copy
import os
import shutil
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inventory_window_test as inventory  # noqa: E402
import mini_game_road_test as mini_game  # noqa: E402  (the gamble box's places)
import mouse_play_test as mouse  # noqa: E402
import hot_slot_bar_test as hot  # noqa: E402  (the emoticon picker's and the quick slots' places)
import npc_dialog_test as dialog  # noqa: E402
import pickup_key_test as pickup  # noqa: E402  (the ammunition counter's digits)
import private_shop_road_test as pshop  # noqa: E402  (the private shop's boxes and buttons)
import server_notice_test as notice  # noqa: E402  (message box 0's places)
import player_menu_test as player_menu  # noqa: E402  (the balloon's choice lines)
import social_scenario_test as social  # noqa: E402  (message box 0, the party rows)
import trade_window_test as trade  # noqa: E402

base = mouse.base
W, H = base.W, base.H

# The NPCs, all within talking reach of the start (4096, 4096) and on
# screen from the start camera (tools/sampledata: sample_steward.h,
# sample_npc_dialog.h, sample_list_shops.h).
STEWARD, MASTER, GUIDE, SKILL_MASTER, STABLE_KEEPER = 11006, 11005, 11003, 18002, 18006
NPC_AT = {STEWARD: (3990.0, 4200.0), MASTER: (3950.0, 4150.0), GUIDE: (3900.0, 4200.0),
          SKILL_MASTER: (3850.0, 4100.0), STABLE_KEEPER: (3900.0, 4000.0)}
POTION_POUCH = 49793                       # tools/sampledata/sample_steward.h
POUCH_CELL = 0
GAMBLE_ITEM, GAMBLE_CELL = mini_game.GAMBLE_ITEM, 1
GUILD = "Oakshield"
ALLIANCE = "Oakmoot"                       # the alliance the guild joins late in the tour, which Alt+Y shows
MINIBAR = (W - 164, H - 136)
SECOND_AT = None                           # set below, from the second player's place
# The tutorial button at the top centre (for players up to level 30): a
# point inside its animation's 16 by 16 frames.
TUTORIAL_BUTTON = ((W - 64) // 2 + 8, 8)
CHAT_OPTION_BUTTON = (337, 688)            # the chat window's "O" button
# The guild window (centred, 500 by 570): its first member row's job
# column, where a right click opens the guild-rank menu, and its close
# button.
GUILD_AT = ((W - 500) // 2, (H - 570) // 2)
MEMBER_ROW = (GUILD_AT[0] + 330, GUILD_AT[1] + 214)
GUILD_CLOSE = (GUILD_AT[0] + 589 + 8, GUILD_AT[1] + 27 + 8)
GUILD_EMPTY = (GUILD_AT[0] + 250, GUILD_AT[1] + 400)
SHOP_TITLE = "Tour stall"

SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"] = {"4": {"monsters": [], "player_status": 0x1,
                            "player_guild": {"name": GUILD, "job": 1, "level": 10},
                            "npcs": [{"id": 310 + i, "def": npc, "x": at[0], "z": at[1]}
                                     for i, (npc, at) in enumerate(sorted(NPC_AT.items()))]}}
# Two more of the account's characters, whom the tour picks after the
# newcomer (Sage): Tamer, an animal driver (kind 12000) of level 50 without
# a guild, whom the skill master and the stable keeper serve and the
# crafting master lets found a guild; and Hero, a creature master (class
# 2), whose creature strip shows from the zone's entry.
TAMER = {"name": "Tamer", "slot": 2, "class": 0, "variant": 0, "level": 50, "value_a": 4,
         "zone": {"player_guild": None}}
SCRIPT[0]["account"]["characters"].append(dict(TAMER))
for character in SCRIPT[0]["account"]["characters"]:
    if character["name"] == "Hero":
        character["class"], character["variant"] = 2, 0
# The newcomer, a meca driver, wears the sample gun with 1005 shots: the
# ammunition counter shows them.
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"money": 20000000000, "main_bag": [{"def": POTION_POUCH, "cell": POUCH_CELL},
                                                                       {"def": GAMBLE_ITEM, "cell": GAMBLE_CELL,
                                                                        "count": 5}],
                              "worn": {"0": pickup.MECA_GUN}, "worn_counts": {"0": 1005}}
# The second player stands beside the player, between the stable keeper
# and the skill master; he invites to his party and to a trade when the
# road asks (the control line).
SECOND = {"name": "Brann", "id": 150, "level": 14, "def": 12000, "offset": [-146, -54]}
SCRIPT[0].setdefault("social", {})["second_player"] = dict(SECOND)
SCRIPT[0]["social"]["trade"] = trade.OWN_OFFER
SECOND_AT = mouse.pixel_of((mouse.START[0] + SECOND["offset"][0], 8.0, mouse.START[1] + SECOND["offset"][1]))
SCRIPT[0]["social"]["gamble_script"] = "bomb"
SCRIPT[0]["social"]["friends"] = [{"name": SECOND["name"], "class": 0, "level": 14, "rank": 1, "zone": 4}]
SCRIPT[0]["social"]["guild"] = {
    "name": GUILD, "a": 1, "b": 10, "members": [{"rank": 0, "value": 12, "name": "Hero"}], "board": []}
# The alliance's record (message 379): its name, its leader and its one
# guild.
SCRIPT[0]["social"]["alliance"] = {"code": 0, "alliance": ALLIANCE, "leader": "Hero", "third": GUILD,
                                   "pairs": [[GUILD, "Hero"]]}

# The sample world's pictures are read from the world folder the road
# writes, so the frame's colours and sizes are the files' own.
WORLD = {}


def read_picture(path):
    """(width, height, pixel(x, y) as RGB) of a sample TGA (32 bits, rows
    top first or bottom first) or DDS (A8R8G8B8) picture."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == b"DDS ":
        h, w = struct.unpack_from("<II", data, 12)
        offset, top_first = 128, True
    else:
        w, h = struct.unpack_from("<HH", data, 12)
        offset, top_first = 18 + data[0], bool(data[17] & 0x20)

    def pixel(x, y):
        row = y if top_first else h - 1 - y
        b, g, r = data[offset + 4 * (row * w + x):offset + 4 * (row * w + x) + 3]
        return (r, g, b)
    return w, h, pixel


def lit(c):
    """A pixel of a caption or a value: the texts are drawn light (or in a
    bright colour) on dark bodies."""
    return max(c) > 160


def title_ink(c):
    """A pixel of a window's title (0xE8D8A0 on the body), not of the icons
    and counts of the bag copy drawn over a docked window's right part."""
    r, g, b = c
    return r > 140 and g > 130 and b > 70 and abs(r - g) < 40 and r > b


def glyph_runs(shot, rect, ink=lit):
    """The runs of columns of the rectangle holding ink pixels, each at
    least three rows tall (a glyph, not an edge)."""
    left, top, right, bottom = rect
    runs, rows = 0, None
    for x in range(left, right + 2):
        ys = [y for y in range(top, bottom + 1) if ink(shot.at(x, y))] if x <= right else []
        if ys:
            rows = (rows or set()) | set(ys)
        elif rows is not None:
            runs += len(rows) > 2
            rows = None
    return runs


def caption_reads(shot, rect, text, ink=lit):
    """The caption drawn in the rectangle fits the text: about one run of
    lit columns a letter (a few letters touch, an M parts in two)."""
    letters = len(text.replace(" ", ""))
    slack = max(2, letters // 5)
    return letters - slack <= glyph_runs(shot, rect, ink) <= letters + slack


class Picture:
    """A window's sample picture on screen: its file in the world folder,
    its top-left on screen, and its caption (a text id of the text table
    or a literal text) in the band (left, top, right, bottom) of the
    picture (the title strip of a body by default). The frame is checked
    at two points inside the picture's lower corners (or the points
    given), against the file's own pixels there."""

    def __init__(self, path, x, y, caption=None, band=None, points=None, ink=lit):
        self.path, self.x, self.y = path, x, y
        self.caption, self.band, self.points, self.ink = caption, band, points, ink

    def picture(self):
        if self.path not in WORLD:
            WORLD[self.path] = read_picture(os.path.join(WORLD["folder"], *self.path.split("/")))
        return WORLD[self.path]

    def text(self):
        return base.sample_text(self.caption) if isinstance(self.caption, int) else self.caption

    def rect(self):
        w, h, _ = self.picture()
        left, top, right, bottom = self.band if self.band is not None else (0, 2, w - 1, 18)
        return (self.x + left, self.y + top, self.x + right, self.y + bottom)

    def frame_shown(self, shot):
        w, h, pixel = self.picture()
        points = self.points or [(4, h - 5), (w - 5, h - 5)]
        return all(shot.is_colour(self.x + px, self.y + py, pixel(px, py), 8) for px, py in points)

    def shown(self, shot):
        return self.frame_shown(shot) and (self.caption is None or
                                           caption_reads(shot, self.rect(), self.text(), self.ink))


class Balloon:
    """The balloon of choices over a point: its lines (eight, or the count
    given) drawn by the font above the point."""

    def __init__(self, point, count=player_menu.CHOICES):
        self.point, self.count = point, count

    def lines(self, shot):
        return player_menu.PlayerMenuTest.choice_lines(None, shot, *self.point)

    def shown(self, shot):
        return len(self.lines(shot)) == self.count


class Counter:
    """The ammunition counter at the top left: the worn gun's 1005 shots as
    the digit pictures 5, 0, 0, 1 from the ones up."""

    @staticmethod
    def shown(shot):
        return pickup.shown_digits(shot) == [5, 0, 0, 1, None]


class Notice:
    """Message box 0 with its text: the glyph runs of its text band fit the
    expected text."""

    def __init__(self, text):
        self.text = text

    def shown(self, shot):
        return notice.box_shown(shot) and shot.shows_text(notice.TEXT_BAND, self.text)[0]


class Drawn(Picture):
    """A window that draws its own box: its rectangle and colour."""

    def __init__(self, x, y, w, h, colour, caption=None, band=None):
        Picture.__init__(self, None, x, y, caption, band)
        self.size, self.colour = (w, h), colour

    def picture(self):
        return self.size[0], self.size[1], lambda x, y: self.colour


def social_party_rows():
    """The party window's first two rows (the second player's and the
    player's) at the right edge, each of the sample's row colour."""
    row = Drawn(social.ROW_X, social.ROW_Y[0], 181, 57, social.PARTY_BODY)
    row.points = [(44, 10), (44, 10 + social.ROW_Y[1] - social.ROW_Y[0])]
    return row


INTER = "img/inter/"
REPAIR, ALGGAGI, SOHWAN, SOHWAN_MOVE = "repair/repair.tga", "al/alggagi.tga", "al/sohwan_chiryo.tga", \
    "al/sohwansu_move.tga"
CARD_PLUS, BOSUK, BOSUK3, CARD_CHANGE = "card/card_plus.tga", "al/bosuk_in.tga", "al/bosuk_in3.tga", \
    "card/card_change.tga"
MAKE_500, ITEM_PLUS, ITEM_MOVE, SANTA = "al/make_500_in.tga", "card/item_plus.tga", "card/item_move.tga", \
    "card/santa_change.tga"


def docked(p, body, title, h=192):
    """A window docked beside the inventory's copy: its body at W - p, its
    frame read left of the copy (at W - 496), which is drawn over the body
    whenever the inventory came to the front last."""
    return Picture(INTER + body, W - p, 0, title, None, [(4, h - 5), (min(255, p - 496) - 5, h - 5)], title_ink)


def centred(w, h, body, title, band=None, points=None):
    """A centred window of the table's size w by h: its picture at its
    corner."""
    return Picture(INTER + body, (W - w) // 2, (H - h) // 2, title, band, points)


def line(*path):
    """An NPC's line: the NPC, then the page line indices down to the line
    that opens the window."""
    return ("npc",) + path


# Each window of the table: (id, what it is, how it opens, its picture,
# how it closes). Openers: ("key", name), ("npc", npc, line, line, ...)
# (the first page's line, a sub-page's line ...), ("item", cell) (a right
# click on the main bag's cell with the inventory open). Closers: "Escape",
# ("key", name) or ("click", (x, y)).
TOUR = [
    (1, "attributes", ("key", "c"), Picture(INTER + "stat/stat.tga", 136, 0, 3, (0, 4, 339, 22)), "Escape"),
    (4, "skills", ("key", "k"), centred(655, 520, "skill_stat/skill_stat_body0.tga", 2, (0, 4, 654, 22)), "Escape"),
    (0, "inventory", ("key", "i"), Picture(INTER + "inv/c_iven1.tga", inventory.X2, 0, 10200, (84, 258, 126, 280)),
     ("key", "i")),
    (27, "quest journal", ("key", "q"), centred(400, 600, "quest/quest_body.dds", 5), "Escape"),
    (28, "help", ("key", "h"), centred(470, 536, "help/help.tga", 383, None, [(4, 251), (4, 128)]), "Escape"),
    (48, "friends", ("key", "alt+f"), centred(580, 300, "guild/friend.tga", 575), "Escape"),
    (25, "guild information", ("key", "alt+j"), centred(500, 570, "guild/guildinfo.dds", "Guild"),
     ("click", ((W - 500) // 2 + 589 + 8, (H - 570) // 2 + 27 + 8))),
    # A right click on the guild window's member row: the guild-rank menu
    # of the master's six jobs in front of the window; a click beside it
    # closes it, Esc the guild window.
    (34, "guild-rank menu", ("guild_member",), Balloon(MEMBER_ROW, 6), ("guild_member",)),
    (55, "automatic pick-up", ("key", "l"), Picture(INTER + "option/autopick.tga", (W - 320) // 2, (H - 228) // 2,
                                                    "Auto pick-up", (0, 8, 319, 30)), ("key", "l")),
    (96, "chat bans", ("key", "alt+c"), centred(334, 300, "guild/chat_ban_panel_body.tga", 10123), "Escape"),
    (64, "automatic potions", ("item", POUCH_CELL),
     Picture(INTER + "option/autopotion.tga", 0, 0, 10114), "Escape"),
    (29, "emoticons", ("key", "e"), centred(260, 276, "emoticon/imoticon.dds", None), "Escape"),
    (19, "options", ("key", "o"), Picture(INTER + "option/option_video.tga", 0, 0),
     ("key", "o")),
    # The minibar's buttons (its window at (W - 164, H - 136)) and the
    # tutorial button at the top centre.
    (72, "quests to take", ("click", (MINIBAR[0] + 43 + 10, MINIBAR[1] + 17 + 8)),
     centred(460, 340, "quest/quest_info.tga", "Quests to take", (0, 4, 459, 20)), "Escape"),
    (73, "quests to take (all)", ("click", (MINIBAR[0] + 31 + 8, MINIBAR[1] + 47 + 8)),
     centred(460, 340, "quest/quest_info.tga", "Quests to take", (0, 4, 459, 20)), "Escape"),
    (84, "NPC list", ("click", (MINIBAR[0] + 65 + 10, MINIBAR[1] - 7 + 8)),
     Picture(INTER + "msg_menu/npc_list.tga", (W - 780) // 2, (H - 430) // 2, 1468), "Escape"),
    (87, "instant-message lists", ("click", (MINIBAR[0] + 96 + 10, MINIBAR[1] - 19 + 8)),
     centred(500, 570, "guild/im_info.tga", 10119), "Escape"),
    (35, "cash shop", ("click", (MINIBAR[0] + 85 + 10, MINIBAR[1] + 46 + 8)),
     Picture(INTER + "inv/cashshop.tga", 0, 0, "Price: 1,000", (70, 132, 170, 148),
             [(4, 650), (400, 650)]), "Escape"),
    (82, "tutorial index", ("click", TUTORIAL_BUTTON), centred(456, 430, "msg_menu/msg_help.tga", 383),
     "Escape"),
    # The head-up windows the zone starts with: the shortcut minibar (shown
    # by the zone's entry), the quick-slot bar and the chat (their keys hide
    # and show them).
    (6, "shortcut minibar", ("entry",), Picture(INTER + "but_list/minibar.tga", W - 164, H - 136), None),
    (5, "quick-slot bar", ("toggle", "r"), Picture(INTER + "hot_slot/hot_slot_body.tga", 350, H - 90), None),
    # The worn gun's counter, shown from the zone's entry.
    (12, "ammunition counter", ("entry",), Counter(), None),
    # The emoticon picker's shop entry dragged onto quick slot 3 and its
    # key: the title box, then the shop in its set-up.
    (30, "private shop", ("pshop",),
     Picture(INTER + "pshop/pshop.tga", 0, 0, None, None, [pshop.BODY_PIXEL, (40, 500)]),
     ("click", pshop.CLOSE_BUTTON)),
    # A slash line of the chat: the guild-war declaration on the second
    # player.
    (53, "guild-war declaration", ("chat", "/war " + SECOND["name"]),
     centred(330, 346, "guild/gwar_req_body.tga", 590), ("click", ((W - 330) // 2 + 306 + 8, (H - 346) // 2 + 26 + 8))),
    # The tutorial's first chapter, from its index.
    (83, "tutorial page", ("clicks", TUTORIAL_BUTTON, ((W - 456) // 2 + 14 + 8, (H - 430) // 2 + 80 + 4)),
     centred(456, 430, "msg_menu/msg_help2.tga", 383), ("click", TUTORIAL_BUTTON)),
    (8, "chat window", ("toggle", "t"),
     Picture(INTER + "chat/chat.tga", 0, H - 214, None, None, [(200, 46), (200, 120)]), None),
    # The server's event message opens the black-hole event's application.
    (81, "black-hole event application", ("server", "MSG_BLACKHOLE_INFO"),
     centred(470, 434, "msg_menu/black_hole_apply.tga", 10117),
     ("click", ((W - 470) // 2 + 172 + 20, (H - 434) // 2 + 311 + 8))),
    # The gamble item's right click asks first; yes sends its use and the
    # server's answer opens the box, which ends at its third box (a bomb).
    (80, "gamble box", ("item", GAMBLE_CELL, "yes"),
     Picture(INTER + "pshop/game_gamble_body.tga", mini_game.BOX_X, mini_game.BOX_Y, 10113, None,
             [(350 - 5, 342 - 5), (177, 342 - 5)]),
     ("clicks",) + tuple(mini_game.box_centre(b) for b in range(3))),
    # The steward: guild matters (0), the castle (1), rare crafts (2), the
    # board game (3), the warehouse (4).
    (13, "board game", line(STEWARD, 3), docked(616, ALGGAGI, 10106, 256), "Escape"),
    (15, "warehouse", line(STEWARD, 4), Picture(INTER + "inv/chango0.tga", 0, 0, "Warehouse", (0, 2, 200, 18)),
     "Escape"),
    (75, "castle tax withdrawal", line(STEWARD, 1, 0), centred(284, 120, "msg_menu/tax_menu2.tga", 10116), "Escape"),
    (69, "castle tax settings", line(STEWARD, 1, 1), centred(284, 170, "msg_menu/tax_menu.tga", 10116), "Escape"),
    (74, "siege schedule", line(STEWARD, 1, 2), centred(274, 290, "guild/siege_info.tga", 10118), "Escape"),
    (77, "arena ranking", line(STEWARD, 1, 3), centred(280, 313, "guild/hbm_rank.tga", 1064), "Escape"),
    (98, "hall of fame", line(STEWARD, 1, 4), centred(334, 300, "guild/hall_of_fame_list.tga", 10121),
     ("click", ((W - 334) // 2 + 309 + 8, (H - 300) // 2 + 32 + 8))),
    (62, "battlefield entry", line(STEWARD, 1, 5), centred(220, 136, "guild/hbm_choice.tga", 10120),
     ("click", ((W - 220) // 2 + 117 + 30, (H - 136) // 2 + 95 + 9))),
    (36, "rare-option copy", line(STEWARD, 2, 0), docked(726, ITEM_MOVE, 10107), "Escape"),
    (41, "rare-option exchange", line(STEWARD, 2, 1), docked(611, REPAIR, 10101), "Escape"),
    (42, "item-grade copy", line(STEWARD, 2, 2), docked(726, ITEM_MOVE, 10107), "Escape"),
    (94, "mercenary split", line(STEWARD, 2, 3), docked(611, REPAIR, 10101), "Escape"),
    (95, "beginner mercenary split", line(STEWARD, 2, 4), docked(611, REPAIR, 10101), "Escape"),
    (37, "jewel merge", line(STEWARD, 2, 5), docked(726, ITEM_PLUS, 10110), "Escape"),
    (88, "magic-stone merge", line(STEWARD, 2, 6), docked(676, CARD_PLUS, 10108), "Escape"),
    # The steward's guild page last but one: the alliance's founding window.
    (59, "found an alliance", line(STEWARD, 0, 3),
     Picture(INTER + "guild/guild_make2.tga", (W - 220) // 2, (H - 120) // 2, "New alliance"),
     ("click", ((W - 220) // 2 + 116 + 30, (H - 120) // 2 + 78 + 9))),
    # The crafting master: cards (0), smithing (1), the market (2), guilds
    # (3), other crafts (4: splits 0, exchanges 1, creatures 2, hand-ins 3,
    # grades 4, jewels 5).
    (26, "guild mark registration", line(MASTER, 3, 1), centred(178, 120, "guild/guild_mark_register.dds", 10122),
     ("click", ((W - 178) // 2 + 79 + 20, (H - 120) // 2 + 76 + 8))),
    (51, "card split", line(MASTER, 0, 0), docked(611, REPAIR, 10101), "Escape"),
    (20, "card trade", line(MASTER, 0, 2), Picture(INTER + "card/rare_change.tga", W - 611, 0), "Escape"),
    (21, "card merge", line(MASTER, 0, 4), docked(676, CARD_PLUS, 10108), "Escape"),
    (32, "repair", line(MASTER, 1, 0), docked(611, REPAIR, 10101), "Escape"),
    (17, "item merge", line(MASTER, 1, 1), docked(726, ITEM_PLUS, 10110), "Escape"),
    (31, "jewel copy", line(MASTER, 1, 2), docked(726, ITEM_MOVE, 10107), "Escape"),
    (40, "grade exchange", line(MASTER, 1, 5), docked(611, REPAIR, 10101), "Escape"),
    (78, "own consignments", line(MASTER, 2, 0), Picture(INTER + "pshop/mshop.tga", 0, 0, 10112), "Escape"),
    (79, "consignment market", line(MASTER, 2, 1), Picture(INTER + "pshop/mshop2.tga", 0, 0, 10112), "Escape"),
    (44, "rainbow merge", line(MASTER, 4, 0, 0), docked(676, CARD_PLUS, 10108), "Escape"),
    (49, "Dal split", line(MASTER, 4, 0, 2), docked(611, REPAIR, 10101), "Escape"),
    (90, "Jup merge", line(MASTER, 4, 0, 3), docked(676, CARD_PLUS, 10108), "Escape"),
    (92, "magic-stone split", line(MASTER, 4, 0, 5), docked(611, REPAIR, 10101), "Escape"),
    (43, "rainbow Dal exchange", line(MASTER, 4, 1, 0), None, "Escape"),
    (67, "pumpkin-mask exchange", line(MASTER, 4, 1, 1), docked(816, SANTA, 10109), "Escape"),
    (91, "world-cup flag exchange", line(MASTER, 4, 1, 2), None, "Escape"),
    (58, "Santa marble exchange", line(MASTER, 4, 1, 3), docked(816, SANTA, 10109), "Escape"),
    (66, "rare jewel making", line(MASTER, 4, 1, 4), docked(696, BOSUK, 10102), "Escape"),
    (45, "creature evolution", line(MASTER, 4, 2, 0), docked(616, SOHWAN, 10103), "Escape"),
    (97, "second creature evolution", line(MASTER, 4, 2, 1), docked(616, SOHWAN, 10103), "Escape"),
    (52, "creature-level copy", line(MASTER, 4, 2, 2), docked(726, ITEM_MOVE, 10107), "Escape"),
    (18, "creature revival", line(MASTER, 4, 2, 3), docked(616, SOHWAN, 10103), "Escape"),
    (33, "creature transfer", line(MASTER, 4, 2, 4), docked(646, SOHWAN_MOVE, 10105), "Escape"),
    (93, "quest-item exchange", line(MASTER, 4, 3, 0), docked(611, REPAIR, 10101), "Escape"),
    (46, "make-500", line(MASTER, 4, 4, 0), docked(696, MAKE_500, 10104), "Escape"),
    (47, "make-500 to 400", line(MASTER, 4, 4, 1), docked(696, MAKE_500, 10104), "Escape"),
    (57, "hero tears", line(MASTER, 4, 4, 2), docked(611, REPAIR, 10101), "Escape"),
    (38, "make-400", line(MASTER, 4, 4, 3), docked(696, BOSUK, 10102), "Escape"),
    (22, "card exchange", line(MASTER, 4, 4, 4), docked(696, CARD_CHANGE, 10108), "Escape"),
    (63, "swimwear exchange", line(MASTER, 4, 4, 5), docked(816, SANTA, 10109), "Escape"),
    (16, "jewel to item", line(MASTER, 4, 5, 0), docked(696, BOSUK, 10102), "Escape"),
    (39, "rainbow item making", line(MASTER, 4, 5, 1), docked(696, BOSUK, 10102), "Escape"),
    (56, "joker lucky marble", line(MASTER, 4, 5, 2), docked(696, BOSUK, 10102), "Escape"),
    (65, "rare jewel to item", line(MASTER, 4, 5, 3), docked(696, BOSUK, 10102), "Escape"),
    (68, "crystal to item", line(MASTER, 4, 5, 4), docked(696, BOSUK, 10102), "Escape"),
    (85, "grade to item", line(MASTER, 4, 5, 5), docked(696, BOSUK3, 10102), "Escape"),
    # The guide's shop, the skill and the riding-animal shops.
    (2, "NPC shop", line(GUIDE, -2), Picture(INTER + "inv/shop.tga", 0, 0, 10112), "Escape"),
    # The guild disbanded: the steward's line asks first; yes sends the
    # request and the disband window waits for the server's answer, which
    # it shows in message box 0 ("'Oakshield'" and text 179) as it closes.
    (24, "disband guild", ("npc_yes", STEWARD, 0, 1), Notice("'%s'%s" % (GUILD, base.sample_text(179))),
     ("click", notice.OK_CENTRE)),
    # Last, the windows over the second player and the friend list: Alt and
    # a right click on him open the balloon of choices (its name-copy choice
    # closes it), a right click on his row of the friend window the friend
    # menu.
    # The server's messages: the second player's party invitation (its
    # question, yes, then the party's record) and his trade invitation.
    (9, "party", ("party",), social_party_rows(), ("key", "p")),
    (11, "trade between players", ("trade",), Drawn(trade.HALF_LEFT, trade.OWN_TOP, 240, 232, trade.MY_HALF),
     ("trade",)),
    (10, "action menu on another player", ("alt_right", SECOND_AT), Balloon(SECOND_AT), ("choice", 5)),
    (50, "friend-list menu", ("friend_row",),
     Drawn(social.FRIEND_MENU_PIXEL[0] - 4, social.FRIEND_MENU_PIXEL[1] - 4, 9, 9, social.FRIEND_MENU), "Escape"),
    # Late, once the disbanding (24, which an alliance refuses) is behind:
    # the server names the guild's alliance in the player's guild block, and
    # Alt+Y opens the alliance's window with its name at (84, 64).
    (76, "alliance information", ("alliance",),
     centred(320, 250, "guild/guildinfo2.tga", ALLIANCE, (80, 60, 250, 82)), "Escape"),
    # The chat window's "O" button opens the chat options; the button keeps
    # its click from the world (the walk check after each window).
    (60, "chat options", ("click", CHAT_OPTION_BUTTON),
     Picture(INTER + "chat/chat_option.tga", (W - 223) // 2, (H - 271) // 2, "Chat options"),
     ("click", ((W - 223) // 2 + 158, (H - 271) // 2 + 241))),
]

# The windows the game gives no opener in this edition (the README says
# why): named by the tour, not counted.
WITHOUT_OPENER = {54: "friend-campaign application", 61: "second friend-campaign application",
                  70: "beginner guilds (another edition's level-up line)", 86: "level ranking (another edition's)",
                  89: "server-transfer list (never made)"}


# The windows the newcomer cannot reach, opened after the tour by the
# account's other characters, each entered through the in-game menu's
# character selection: (name, slot, windows as in TOUR).
OTHER_CHARACTERS = [
    (TAMER["name"], TAMER["slot"], [
        (3, "skill shop", line(SKILL_MASTER, 0),
         centred(192, 449, "skill_trade/skill_trade.tga", "Skills", (0, 4, 160, 24), [(184, 300), (14, 480)]),
         "Escape"),
        (7, "riding-animal shop", line(STABLE_KEEPER, 0),
         centred(182, 450, "animal_trade/shop_riding.tga", "Mounts", (0, 4, 160, 24), [(174, 300), (10, 480)]),
         "Escape"),
        # The crafting master's guild page, its founding line: the name box
        # (the picture's own size, centred) and its cancel button.
        (23, "create guild", line(MASTER, 3, 0),
         Picture(INTER + "guild/guild_make.dds", (W - 250) // 2, (H - 152) // 2, "New guild"),
         ("click", ((W - 250) // 2 + 131 + 30, (H - 152) // 2 + 112 + 9)))]),
    # The strip under the quick-slot bar's top: two points clear of its
    # boxes and of the bar.
    ("Hero", 0, [
        (14, "creature status", ("entry",),
         Picture(INTER + "sohwansu_state/sohwansu_state_body.tga", 351, H - 103, None, None, [(249, 8), (505, 40)]),
         None)])]

# The windows one run cannot reach, each with why (a long timer).
NOT_TOURED = {71: "game tip (a 30-minute timer shows it)"}
TABLE_SIZE = 99


class TourRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_tour_road"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def prepare_world(self):
        # The guild's mark the master's line registers: ".\MARK.BMP", a
        # 16 by 16 Windows bitmap of 24 bits a pixel, 822 bytes.
        pixels = bytes([0x20, 0x80, 0xE0]) * (16 * 16)
        header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
        with open(os.path.join(self.world, "MARK.BMP"), "wb") as f:
            f.write(header + info + pixels)

    drag_to_slot = hot.HotSlotBarTest.drag_to_slot

    def press(self, name):
        """A key, with its modifier held first and let go last, as a person
        presses Alt+J."""
        parts = name.split("+")
        if len(parts) == 1:
            self.key(name)
            return
        self.xdotool("keydown", "Alt_L")
        time.sleep(0.2)
        self.xdotool("keydown", parts[1])
        time.sleep(0.15)
        self.xdotool("keyup", parts[1])
        time.sleep(0.1)
        self.xdotool("keyup", "Alt_L")
        time.sleep(0.4)

    def try_screen(self, name, test, timeout=8):
        """The first picture the test accepts, or None once the try is over:
        after timeout seconds and as many frames drawn as the try has
        seconds, so a client slowed to a frame every few seconds gets the
        frames a fast one draws in that time; the road's bound ends it in
        any case."""
        deadline = time.monotonic() + timeout
        first = self.frames()
        while True:
            shot = self.screen(name)
            if test(shot):
                return shot
            now = time.monotonic()
            if (now > deadline and self.frames() - first >= timeout) or now > base.road_deadline():
                return None
            time.sleep(0.3)

    def npc_page(self, name, point, before=None, tries=3):
        """Clicks until the NPC dialog shows a page other than the one
        before (dialog.page_mark: the hovered line's colour is no new
        page); the page's menu lines and its mark."""
        def changed(s):
            return dialog.dialog_shown(s) and dialog.bands(s, dialog.is_menu) and dialog.page_mark(s) != before

        for attempt in range(tries):
            self.click_at(*point)
            self.park()
            shot = self.try_screen(name, changed)
            if shot is not None:
                # The page is built in one frame; a moment more for the
                # picture to hold all its lines.
                time.sleep(0.3)
                settled = self.screen(name)
                if changed(settled):
                    shot = settled
                return dialog.bands(shot, dialog.is_menu), dialog.page_mark(shot)
        return None, None

    def open_by(self, name, opener, shown, dialog_may_stay=False):
        """Opens the window the player's way; the picture that shows it, or
        None."""
        kind = opener[0]
        if kind == "key":
            self.press(opener[1])
            return self.try_screen(name, shown)
        if kind == "click":
            self.click_at(*opener[1])
            self.park()
            return self.try_screen(name, shown)
        if kind == "alt_right":
            self.xdotool("mousemove", "--window", self.window, *opener[1])
            time.sleep(0.3)
            self.xdotool("keydown", "alt")
            try:
                time.sleep(0.3)
                self.xdotool("click", 3)
                time.sleep(0.3)
            finally:
                self.xdotool("keyup", "alt")
            return self.try_screen(name, shown)
        if kind == "alliance":
            self.run_scenario([{"control": {"cmd": "player_guild", "guild": {"name": GUILD, "job": 1, "level": 10,
                                                                           "alliance": ALLIANCE}}}])
            self.wait_event("player_guild")
            # A tick or two for the record to reach the player's unit.
            time.sleep(1.5)
            for attempt in range(3):
                self.press("alt+y")
                shot = self.try_screen(name, shown, timeout=8)
                if shot is not None:
                    return shot
                # Refused before the record arrived: its box goes first.
                if notice.box_shown(self.screen(name + " refused")):
                    self.click_at(*notice.OK_CENTRE)
                    self.park()
            return None
        if kind == "pshop":
            self.key("e")
            if not self.try_screen(name + " picker", lambda s: s.is_colour(*hot.emoticon_point(7),
                                                                         hot.emoticon_colour(8), 8)):
                return None
            self.drag_to_slot(hot.emoticon_point(7), 3)
            self.park()
            if not self.try_screen(name + " slot", lambda s: s.is_colour(*hot.slot_point(3), hot.emoticon_colour(8),
                                                                         8)):
                return None
            self.key("e")
            for attempt in range(3):
                self.key("3")
                if self.try_screen(name + " title box", pshop.box_shown, timeout=6):
                    break
            else:
                return None
            self.type_text(SHOP_TITLE)
            self.key("Return")
            return self.try_screen(name, shown)
        if kind == "guild_member":
            self.press("alt+j")
            row = (GUILD_AT[0] + 20, MEMBER_ROW[1] - 11, GUILD_AT[0] + 480, MEMBER_ROW[1] + 11)
            if not self.try_screen(name + " guild", lambda s: bool(s.glyphs(row)), timeout=15):
                return None
            self.xdotool("mousemove", "--window", self.window, *MEMBER_ROW)
            time.sleep(0.3)
            self.xdotool("click", 3)
            return self.try_screen(name, shown)
        if kind == "friend_row":
            self.press("alt+f")
            if not self.try_screen(name + " friends", lambda s: bool(s.glyphs(social.FRIEND_NAME_RECT)), timeout=15):
                return None
            self.xdotool("mousemove", "--window", self.window, *social.FRIEND_ROW)
            time.sleep(0.3)
            self.xdotool("click", 3)
            return self.try_screen(name, shown)
        if kind == "server":
            self.run_scenario([{"control": {"cmd": "send", "msg": opener[1], "fields": {}}}])
            return self.try_screen(name, shown, timeout=15)
        if kind == "entry":
            return self.try_screen(name, shown)
        if kind == "clicks":
            for point in opener[1:]:
                self.click_at(*point)
                self.park()
                time.sleep(1.5)
            return self.try_screen(name, shown)
        if kind == "chat":
            self.key("Return")
            self.type_text(opener[1])
            self.key("Return")
            return self.try_screen(name, shown)
        if kind == "toggle":
            # A window the zone starts with: its key hides it and shows it
            # again.
            self.press(opener[1])
            if not self.try_screen(name + " hidden", lambda s: not shown(s)):
                return None
            self.press(opener[1])
            return self.try_screen(name, shown)
        if kind == "party":
            self.run_scenario([{"control": {"cmd": "act", "act": "party_invite"}}])
            if not self.try_screen("tour_party_question", social.shows_party_box, timeout=30):
                return None
            self.click_at(*social.YES_CENTRE)
            self.park()
            self.wait_packet(social.MSG_PARTY_ANSWER)
            self.run_scenario([{"control": {"cmd": "send", "msg": "MSG_PARTY_INFO",
                                            "fields": {"members": [SECOND["name"], self.own_name()]}}}])
            shot = self.try_screen(name, shown, timeout=8)
            if shot is None:
                # An Esc of the tour's closed the party window while it was
                # empty: the player opens it with P.
                self.press("p")
                shot = self.try_screen(name, shown, timeout=10)
            return shot
        if kind == "trade":
            self.run_scenario([{"control": {"cmd": "act", "act": "trade_request"}}])
            if not self.try_screen(name + " question", social.shows_party_box, timeout=30):
                return None
            self.click_at(*social.YES_CENTRE)
            self.park()
            return self.try_screen(name, shown, timeout=20)
        if kind == "item":
            self.key("i")
            if not self.try_screen(name + " bag", self.bag_shown):
                return None
            self.xdotool("mousemove", "--window", self.window, *inventory.cell(inventory.X, inventory.Y, opener[1], 0))
            time.sleep(0.3)
            self.xdotool("click", 3)
            self.park()
            if opener[2:] == ("yes",):
                if not self.try_screen(name + " question", mini_game.question_shown):
                    return None
                self.click_at(*inventory.YES_PIXEL)
                self.park()
            return self.try_screen(name, shown)
        npc, path = opener[1], opener[2:]
        if kind == "npc_yes":
            # The line's question first: its yes opens the window.
            if self.open_by(name, ("npc",) + opener[1:], trade.shows_confirm_box, True) is None:
                return None
            self.click_at(*social.YES2_CENTRE)
            self.park()
            return self.try_screen(name, shown, timeout=15)
        x, y = mouse.pixel_of((NPC_AT[npc][0], 8.0, NPC_AT[npc][1]))
        lines, page = self.npc_page(name + " page", (x, y))
        for depth, index in enumerate(path):
            if not lines or not -len(lines) <= index < len(lines):
                return None
            point = lines[index][2]
            if depth == len(path) - 1:
                self.click_at(*point)
                self.park()
                return self.try_screen(name, lambda s: shown(s) and (dialog_may_stay or not dialog.dialog_shown(s)))
            lines, page = self.npc_page("%s page %d" % (name, depth + 1), point, page)
        return None

    def own_name(self):
        """The name the player entered with (the zone's entering update)."""
        return self.entered["char"]

    @staticmethod
    def bag_shown(s):
        return s.is_colour(inventory.X + 5, inventory.Y + 300, inventory.FRAME)

    def close_by(self, closer):
        if closer == "Escape":
            self.key("Escape")
        elif closer[0] == "clicks":
            for point in closer[1:]:
                self.click_at(*point)
                self.park()
                time.sleep(1.0)
        elif closer[0] == "choice":
            lines = self.balloon.lines(self.screen("balloon"))
            if len(lines) > closer[1]:
                self.click_at(*lines[closer[1]])
                self.park()
        elif closer[0] == "trade":
            # Esc asks to cancel (1007); the window stays until the server
            # ends the trade, whose box the player closes.
            self.key("Escape")
            self.run_scenario([{"control": {"cmd": "send", "msg": trade.TRADE, "fields": {"result": 0, "sub": 2}}}])
            if self.try_screen("trade end box", trade.notice.box_shown, timeout=15):
                self.click_at(*trade.notice.OK_CENTRE)
                self.park()
        elif closer[0] == "guild_member":
            # A click on the guild window's empty middle closes the menu (the
            # window takes it: no walk); Esc then closes the window, its
            # close button when it stays.
            guild = centred(500, 570, "guild/guildinfo.dds", None)
            if guild.frame_shown(self.screen("guild open")):
                self.click_at(*GUILD_EMPTY)
                self.park()
                time.sleep(0.5)
                self.key("Escape")
            if not self.try_screen("guild closed", lambda s: not guild.frame_shown(s), timeout=6):
                self.click_at(*GUILD_CLOSE)
                self.park()
        elif closer[0] == "click":
            self.click_at(*closer[1])
        else:
            self.press(closer[1])

    def tour_window(self, number, name, opener, picture, closer):
        """Opens, checks and closes one window; its faults, or []."""
        label = "%d %s" % (number, name)
        if picture is None:
            # A window without a picture of its own: the inventory's copy
            # beside it, which only docked windows bring.
            shown = self.bag_shown
        else:
            shown = picture.shown
        self.balloon = picture
        before = self.screen("before " + label)
        if opener[0] not in ("entry", "toggle") and shown(before):
            return ["%s: shown before it was opened" % label]
        shot = self.open_by(label, opener, shown)
        if shot is None:
            faults = ["%s: never shown" % label]
        else:
            faults = []
            if number == 1:
                shot = self.screen("tour_attributes")
        closers = [closer, closer] + ([opener] if opener[0] in ("key", "click") else [closer])
        if closer and closer[0] in ("clicks", "choice", "trade", "guild_member"):
            # A closer of several steps, or one whose click would walk the
            # player once the window has gone: given once, with time.
            closers = [closer]
        for attempt in range(len(closers) if closer else 0):
            if not shown(self.screen(label + " open")):
                break
            self.close_by(closers[attempt])
            self.park()
            if self.try_screen(label + " closed", lambda s: not shown(s), timeout=4 if len(closers) > 1 else 12):
                break
        else:
            if closer:
                faults.append("%s: not closed" % label)
        if opener[0] == "guild_member":
            # The guild window the menu stood on goes too, menu or none: it
            # keeps the keys from the game while open.
            self.close_by(opener)
        # Whatever else the opener left (the inventory of an item's use, a
        # dialog) goes too, so the next window starts from the zone alone.
        for attempt in range(4):
            s = self.screen(label + " after")
            if not (dialog.dialog_shown(s) or self.bag_shown(s)):
                break
            self.key("Escape")
        return faults

    def enter_as(self, name, slot):
        """Back to the character selection the player's way (the in-game
        menu's character line and yes), then the character of the slot
        picked and entered; the zone drawn again."""
        import in_game_menu_test as menu  # here: it imports the first path, which imports the mouse road
        lists = len([p for p in self.packets() if p["id"] == menu.path.MSG_CHAR_LIST])
        entries = len([p for p in self.packets() if p["id"] == menu.path.MSG_ENTER_ZONE])
        readies = len([e for e in self.events("zone_command") if e["code"] == mouse.zone.CMD_READY])
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.key("x")
        shown = self.wait_screen("menu for " + name, menu.menu_shown)
        self.click_at(*menu.CHAR_SELECT_BUTTON)
        self.wait_screen("leave prompt for " + name, lambda s: s.at(*menu.YES_BUTTON) != shown.at(*menu.YES_BUTTON))
        self.click_at(*menu.YES_BUTTON)
        self.wait_packet(menu.MSG_GO_CHAR_SELECT)
        self.wait_packet(menu.path.MSG_CHAR_LIST, count=lists + 1)
        self.wait_screen("view for " + name, lambda s: s.is_colour(20, 100, mouse.chars.VIEW_CLEAR)
                         and not menu.menu_shown(s))
        x, y = mouse.chars.project((mouse.chars.PLACES[slot][0], mouse.chars.LIFTS[slot] + 150.0, mouse.chars.PLACES[slot][1]),
                             mouse.chars.BASE_EYE, mouse.chars.BASE_TARGET)
        self.click_at(x, y)
        self.wait_screen("picked " + name, lambda s: s.is_colour(20, 20, mouse.chars.PANEL))
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.key("Return")
        enter = self.wait_packet(menu.path.MSG_ENTER_ZONE, count=entries + 1)
        self.assertEqual(bytes.fromhex(enter["body"]), base.counted(name))
        self.wait_for("%s ready in the zone" % name,
                      lambda: len([e for e in self.events("zone_command")
                                   if e["code"] == mouse.zone.CMD_READY]) > readies or None)
        self.entered = self.events("zone_entered")[-1]
        self.assertEqual(self.entered["char"], name)
        self.wait_screen("zone lit for " + name, lambda s: menu.path.is_sky(s.at(W // 2, 40)))
        self.wait_frames(30)
        self.park()

    def test_the_tour_opens_every_window_a_player_can_open(self):
        WORLD.clear()
        WORLD["folder"] = self.world
        self.enter_zone()
        self.park()
        faults, opened = [], []
        for number, name, opener, picture, closer in TOUR:
            found = self.tour_window(number, name, opener, picture, closer)
            faults += found
            if not found:
                opened.append(number)
            if self.commands(mouse.CMD_WALK):
                # A click that found no window walked the player: the NPCs
                # are no longer where the start camera shows them.
                faults.append("the player walked after %d %s; the tour stops" % (number, name))
                break
        for name, slot, windows in OTHER_CHARACTERS if not faults else []:
            self.enter_as(name, slot)
            for number, label, opener, picture, closer in windows:
                found = self.tour_window(number, label, opener, picture, closer)
                faults += found
                if not found:
                    opened.append(number)
                if self.commands(mouse.CMD_WALK):
                    faults.append("the player walked after %d %s; the tour stops" % (number, label))
                    break
            if faults:
                break
        openable = TABLE_SIZE - len(WITHOUT_OPENER)
        toured = {number for number, _, _, _, _ in TOUR}
        toured |= {window[0] for _, _, windows in OTHER_CHARACTERS for window in windows}
        print("tour: %d of %d openable windows opened; without an opener by design: %s; out of this run's reach: %s" % (
            len(opened), openable, ", ".join("%d %s" % item for item in sorted(WITHOUT_OPENER.items())),
            ", ".join("%d %s" % item for item in sorted(NOT_TOURED.items()))))
        self.assertEqual(sorted(toured | set(NOT_TOURED) | set(WITHOUT_OPENER)), list(range(TABLE_SIZE)))
        for fault in faults:
            print("tour:", fault)
        self.assertEqual(faults, [])
        self.assert_clean_run()
        # The artefacts outlive the road's folder: a folder of their own.
        kept = tempfile.mkdtemp(prefix="orun_tour_artefacts_")
        for picture in ("tour_attributes.png", "tour_party_question.png"):
            shutil.copy(os.path.join(self.tmp, picture), kept)
        print("tour: the attribute window and the party question are in", kept)
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
