"""A scenario against the second player, in the real client under a
private X display, through the demo script: after the first path's steps
into the zone, the second player speaks, invites to his party and his
guild (refused with no) and gives, the server
sends a notice and a party record over the control line, the player clicks
on open ground, and the run still ends clean (every request well formed,
no error log) with the zone on screen. Between them the party window's
steps and the friend window's: Alt+F shows the second player as a friend
in the game, his menu's first entry sends the move to his zone and the
remove button with yes sends 171; listed again, his menu's first entry
takes the player into his zone, which the server's zone change opens."""

import copy
import os
import re
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import char_select_test as chars  # noqa: E402
import client_session as base  # noqa: E402
import first_path_test as first  # noqa: E402
import mouse_play_test as play  # noqa: E402  (a ground pixel of the flat plateau)

W, H = base.W, base.H
SECOND = first.LOGIN["social"]["second_player"]
MSG_PARTY_ANSWER = 25
MSG_PARTY_INVITE = 24

# Message box 0 (300 x 160, centred) and the yes button of its three-button
# layout (40 x 20 at 109, 123 in the box), as the sample world draws them.
BOX = ((W - 300) // 2, (H - 160) // 2)
BOX_BODY_PIXEL = (BOX[0] + 4, BOX[1] + 156)
BOX_BODY = (0x40, 0x20, 0x10)
YES_PIXEL = (BOX[0] + 109 + 2, BOX[1] + 123 + 2)
YES_CENTRE = (BOX[0] + 109 + 20, BOX[1] + 123 + 10)
# The no button of that layout (40 x 20 at 200, 123 in the box).
NO_PIXEL = (BOX[0] + 200 + 2, BOX[1] + 123 + 2)
NO_CENTRE = (BOX[0] + 200 + 20, BOX[1] + 123 + 10)
MSG_GUILD_ANSWER = 68
GUILD_ANSWER_NO = 4


# The minimap's map square (top right) and the sample marker colours.
MAP_LEFT, MAP_TOP, MAP_SIZE = W - 141 + 18, 39, 106
MARK_NONCHA = (0xFF, 0xFF, 0xFF)
MARK_PARTY = (0x00, 0x80, 0xFF)
MARK_PVP = (0xFF, 0x00, 0xFF)

# The party window's rows (the sample's 181 x 57 body) at the right edge:
# row i at (W - 171, 169 + 58 i). A pixel of the body between the class
# icon and the name; the HP bar (128 x 8 at +47, +35), red as far as HP /
# max HP reaches: a pixel near its start and one near its end, both clear
# of the centred numbers.
ROW_X = W - 171
ROW_Y = [169 + 58 * i for i in range(8)]
PARTY_BODY = (0x30, 0x20, 0x40)
PARTY_HP = (0xE0, 0x20, 0x20)
KICK = (0xB0, 0x20, 0x80)
LEAVE = (0xD0, 0x80, 0x20)
MSG_PARTY_LEAVE, MSG_PARTY_EXPEL, MSG_PARTY_LEADER = 28, 29, 360
# Message box 0's yes of the yes/no layout (40 x 20 at 47, 122 in the box).
YES2_PIXEL = (BOX[0] + 47 + 2, BOX[1] + 122 + 2)
YES2_CENTRE = (BOX[0] + 47 + 20, BOX[1] + 122 + 10)


# The friend window as the sample world draws it (its 256 x 256 picture at
# (222, 234)): the first row's name and zone, its remove button; the
# friend menu (window 50) opened over the row.
MSG_FRIEND_LIST, MSG_FRIEND_REMOVE = 169, 171
CMD_GO_TO_FRIEND = 12001
FRIEND_ZONE = 4
FRIEND_ZONE_NAME = base.sample_text(135)  # the warp table's name of zone 4
FRIEND_BODY = (0x28, 0x38, 0x48)
FRIEND_BODY_PIXEL = (230, 480)
FRIEND_ROW = (344, 309)
FRIEND_NAME_RECT = (320, 300, 370, 318)
FRIEND_ZONE_RECT = (600, 300, 700, 318)
FRIEND_REMOVE = (833, 308)
REMOVE_BUTTON = (0xB0, 0x20, 0x80)
FRIEND_MENU = (0x0A, 0x0E, 0x12)
FRIEND_MENU_PIXEL = (353, 270)
FRIEND_MENU_FIRST = (382, 263)


# The gift popups (the sample's 620 x 330 backgrounds), popup i at
# (136 + 32 i, 64 + 16 i); a pixel of each of the first three that no other
# of them covers.
GIFT_POPUP = (0x50, 0x30, 0x60)
MARKET_BUY_POPUP = (0x30, 0x60, 0x50)
POPUP_W, POPUP_H = 620, 330


def popup_origin(i):
    return (136 + 32 * i, 64 + 16 * i)


def popup_only(i):
    x, y = popup_origin(i)
    return [(x + 6, y + 6), (x + POPUP_W - 7, y + 6), (x + POPUP_W - 7, y + POPUP_H - 7)][i]


def body_at(row):
    return (ROW_X + 44, ROW_Y[row] + 10)


def hp_at(row, dx):
    return (ROW_X + 47 + dx, ROW_Y[row] + 38)


def button_at(row):
    """The leave or expel button of a row (28 x 12 at +6, +41): a corner
    pixel clear of its label, and its middle."""
    return (ROW_X + 6 + 1, ROW_Y[row] + 41 + 1), (ROW_X + 6 + 14, ROW_Y[row] + 41 + 6)


# The event application window (470 x 434, centred): slot i's mark at
# (211, 65 + 30 i), start at (58, 311), both 40 x 20 and 64 x 20.
APPLY = ((W - 470) // 2, (H - 434) // 2)
WAITING = (0xA0, 0xA0, 0xA0)
READY = (0x20, 0xC0, 0x40)
START = (0x30, 0x70, 0xB0)
CMD_READY_MARK, CMD_START_EVENT = 7055, 7056


def mark_at(slot):
    return (APPLY[0] + 211 + 1, APPLY[1] + 65 + 30 * slot + 1), (APPLY[0] + 211 + 20, APPLY[1] + 65 + 30 * slot + 10)


START_PIXEL = (APPLY[0] + 58 + 1, APPLY[1] + 311 + 1)
# A step's wait for its condition runs to the road's bound (a client under
# the sanitizers on a loaded machine is slow; a met condition ends the wait).
WAIT = None
START_CENTRE = (APPLY[0] + 58 + 32, APPLY[1] + 311 + 10)


def marker_pixel(shot, colour):
    """The pixel nearest the middle of the marker of that colour in the map
    square, or None."""
    hits = [(x, y) for y in range(MAP_TOP, MAP_TOP + MAP_SIZE) for x in range(MAP_LEFT, MAP_LEFT + MAP_SIZE)
            if shot.is_colour(x, y, colour, 8)]
    if not hits:
        return None
    cx = sum(x for x, _ in hits) / len(hits)
    cy = sum(y for _, y in hits) / len(hits)
    return min(hits, key=lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2)


def shows_party_box(shot):
    r, g, b = shot.at(*YES_PIXEL)
    return shot.is_colour(*BOX_BODY_PIXEL, BOX_BODY, 8) and b > r + 60 and b > g + 40


def shows_guild_box(shot):
    """The invitation box with its (orange) no button drawn at its place."""
    r, g, b = shot.at(*NO_PIXEL)
    return shows_party_box(shot) and r > b + 60 and r > g + 40


def not_view_clear(rgb):
    return not all(abs(a - b) <= 6 for a, b in zip(rgb, chars.VIEW_CLEAR))


# The chat request.
MSG_CHAT = 204

# The chat window at the bottom left (350 wide; its top at H - 214, H - 370
# or H - 525 by its height): main-pane row r at (28, top + 6 + 17 r), nine
# rows at the first height; the tab row at H - 45 (tab i at 20 + 41 i, 38 x
# 16), the height button at (328, H - 45) and the options button at
# (328, H - 89), both 18 square. The sample backgrounds by height.
CHAT_TOP = H - 214
CHAT_LAST_ROW = (28, CHAT_TOP + 6 + 17 * 8, 28 + 220, CHAT_TOP + 6 + 17 * 8 + 13)
CHAT_BODIES = [(0x18, 0x28, 0x38), (0x18, 0x38, 0x28), (0x38, 0x28, 0x18)]
CHAT_ALL_COLOUR = (0x05, 0xB7, 0xFA)      # the lines of 205
CHAT_WHISPER_COLOUR = (0xF3, 0x55, 0x55)  # the lines of 44
CHAT_SIZE_BUTTON = (328 + 9, H - 45 + 9)
CHAT_OPTIONS_BUTTON = (328 + 9, H - 89 + 9)
WHISPER_TAB = (20 + 41 * 5 + 19, H - 45 + 8)
# The chat options window (223 x 271, centred): row 1's and row 6's right
# spots (15 square at x 187, y 48 and 144), OK (80 x 24 at 18, 229).
CHAT_OPTIONS = ((W - 223) // 2, (H - 271) // 2)
CHAT_OPTIONS_BODY = (0x40, 0x28, 0x48)


def chat_row_pixels(shot, colour):
    """The pixels of the main pane's last row drawn in that line colour."""
    return set(shot.pixels(CHAT_LAST_ROW, lambda c: all(abs(a - b) <= 40 for a, b in zip(c, colour))))

# The chat-ban list window (the sample's 256 x 256 picture, placed at
# (345, 234) on this screen):
# row k's name centred in the 210-pixel column from x 17 at y 67 + 24 k, its
# unban button (28 x 12) at (238, 68 + 24 k). The banned sender's line
# colour; the refuse button (40 x 20 at 17, 123) of message box 0's
# three-button layout.
MSG_CHAT_BAN_ADD, MSG_CHAT_BAN_DEL = 541, 543
PARTY_REFUSED = 11
BAN_WINDOW = (345, 234)
BAN_BODY_PIXEL = (BAN_WINDOW[0] + 10, BAN_WINDOW[1] + 150)
BANNED_COLOUR = (0xE2, 0xD8, 0x81)
REFUSE_PIXEL = (BOX[0] + 17 + 2, BOX[1] + 123 + 2)
REFUSE_CENTRE = (BOX[0] + 17 + 20, BOX[1] + 123 + 10)
REFUSE = (0x80, 0x30, 0xA0)
# The attribute window (C) as the sample world draws it at (136, 0): its
# body and its close button (16 square at 315, 26).
ATTRIBUTE_BODY = (0x3A, 0x2C, 0x50)
ATTRIBUTE_BODY_PIXEL = (136 + 10, 330)
ATTRIBUTE_CLOSE = (136 + 315 + 8, 26 + 8)


def banned_row_pixels(shot, row=8):
    """A main-pane chat row's pixels (the last by default) in the banned
    sender's colour, closer than the system lines' colour (0xF8E85F)
    comes."""
    top = CHAT_TOP + 6 + 17 * row
    return shot.pixels((28, top, 28 + 220, top + 13),
                       lambda c: all(abs(a - b) <= 12 for a, b in zip(c, BANNED_COLOUR)))


def ban_row_rect(k):
    x, y = BAN_WINDOW[0] + 17, BAN_WINDOW[1] + 67 + 24 * k
    return (x, y, x + 210, y + 13)


def unban_at(k):
    """Row k's unban button: a corner pixel clear of its label, and its
    middle."""
    x, y = BAN_WINDOW[0] + 238, BAN_WINDOW[1] + 68 + 24 * k
    return (x + 1, y + 1), (x + 14, y + 6)

# The whisper window as the sample world draws it (its 380 x 300 body with
# a darker title strip over (0, 0)-(326, 24)), at the corner the client
# traces for each window it opens: the partner's name at (21, 17) in its
# colour, the pane's rows at (20, 42 + 16 r), the input line at (20, 277)
# and the close button (16 square) at (356, 6).
MSG_TALK_REQUEST, MSG_TALK_CLOSE = 189, 194
TALK_BODY = (0x28, 0x38, 0x48)
TALK_STRIP = (0x18, 0x24, 0x30)
TALK_NAME_COLOUR = (0xFF, 0xBE, 0x04)
SYSTEM_LINE_COLOUR = (0xF8, 0xE8, 0x5F)
TALK_TRACE = re.compile(r"BCOne2OneTalkList::FindOrOpen \[(\S+)\] at (\d+) (\d+)")


def talk_shown(shot, x, y):
    return shot.is_colour(x + 5, y + 60, TALK_BODY, 8) and shot.is_colour(x + 200, y + 4, TALK_STRIP, 8)


def system_row_pixels(shot):
    """The pixels of the system pane's last row (above the chat window, row
    4 at (28, CHAT_TOP - 92 + 17 r)) drawn in the system lines' colour."""
    rect = (28, CHAT_TOP - 92 + 17 * 4, 28 + 220, CHAT_TOP - 92 + 17 * 4 + 13)
    return set(shot.pixels(rect, lambda c: all(abs(a - b) <= 40 for a, b in zip(c, SYSTEM_LINE_COLOUR))))


# The talk and friend windows' lines: the UI's 10-point font; the message
# list's: its 9-point one; the reader's body: the 9-point texture font.
LINE_FONT = base.font_lines.dx_font(10, 400)
IM_FONT = base.font_lines.dx_font(9, 400)
IM_BODY_FONT = base.font_lines.texture_font(9, gulim=True)


def talk_row(x, y, row):
    return (x + 20, y + 42 + 16 * row, x + 20 + 150, y + 42 + 16 * row + 13)

SCRIPT = copy.deepcopy(first.FirstPathTest.SCRIPT)
# The walk to a friend takes one of its two scrolls from the bag, and the
# friend's zone (4) asks for level 60.
MOVE_SCROLL = 49264
LEVEL = 60
for _character in SCRIPT[0]["account"]["characters"]:
    _character.setdefault("inventory", {}).setdefault("main_bag", []).append({"def": MOVE_SCROLL, "cell": 60})
    _character["level"] = LEVEL


# The instant-message window (87, 500 x 570 centred) and its writer and
# reader, as the sample world draws them: the minibar's message button
# (22 x 22 at +96, -19 of the minibar at (860, 632)); the list's rows at
# y + 82 + 20 k with the other name at x + 19 and the title at x + 234;
# the write button (48 x 16 at 29, 518) and the sent tab (96 x 20 at
# 509, 518); the writer's 440 x 350 picture, centred by the 512 square
# texture it loads into, its three focus rectangles and its OK button
# (80 x 24 at 229, 322); the reader's 512 square centred, its body lines
# at (47, 77) and its OK button (80 x 24 at 317, 291).
MSG_IMSG_SEND, MSG_IMSG_LIST, MSG_IMSG_READ = 482, 484, 486
IM_BUTTON = (860 + 96 + 11, 632 - 19 + 11)
IM_LIST = ((W - 500) // 2, (H - 570) // 2)
IM_UNREAD = (0x00, 0xFF, 0x00)
IM_WRITE = (IM_LIST[0] + 29 + 24, IM_LIST[1] + 518 + 8)
IM_SENT_TAB = (IM_LIST[0] + 509 + 48, IM_LIST[1] + 518 + 10)
IM_WRITER = ((W - 512) // 2, (H - 512) // 2)
IM_WRITER_BODY = (0x38, 0x30, 0x28)
IM_READER = ((W - 512) // 2, (H - 512) // 2)
IM_READER_BODY = (0x38, 0x30, 0x20)
# The reader's Delete button (64 x 20 at 230, 291).
MSG_IMSG_DELETE = 488
IM_READER_DELETE = (IM_READER[0] + 230 + 32, IM_READER[1] + 291 + 10)


def im_name_rect(k):
    y = IM_LIST[1] + 82 + 20 * k
    return (IM_LIST[0] + 19, y, IM_LIST[0] + 19 + 90, y + 13)


def im_title_point(k):
    return (IM_LIST[0] + 234 + 12, IM_LIST[1] + 82 + 20 * k + 5)


def im_writer_point(dx, dy):
    return (IM_WRITER[0] + dx, IM_WRITER[1] + dy)


class SocialScenarioTest(first.FirstPathTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_social_scenario"
    test_log_in_choose_enter_and_walk = None

    def test_the_second_player_and_the_control_line(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        entered = self.zone_step()
        player = entered["units"][0]
        self.assertIn(SECOND["id"], entered["units"])
        own = first.FIRST["name"]

        def is_walk(packet):
            fields = struct.unpack("<BIIIIIIfff", bytes.fromhex(packet["body"]))
            return fields[2:4] == (first.CMD_WALK, player)

        # The second player's minimap marker before he joins: the middle
        # pixel of the other-player marker inside the map square.
        found = {}

        def shows_other_marker(shot):
            found["at"] = marker_pixel(shot, MARK_NONCHA)
            return found["at"] is not None

        self.wait_screen("7_minimap_other", shows_other_marker)
        marker = found["at"]
        results = self.run_scenario([
            {"request": first.MSG_CHAT_BAN_LIST, "body": first.fixed(own, first.NAME_FIELD)},
            {"control": {"cmd": "ping"}},
            {"control": {"cmd": "act", "act": "chat", "text": "Well met."}},
            {"control": {"cmd": "act", "act": "party_invite"}},
        ])
        # The invitation's box (type 6, message box 0 centred): its body and
        # its yes button; a click on yes answers 25 with answer 1, the
        # second player's id and name.
        self.wait_screen("7_party_box", lambda shot: shows_party_box(shot))
        self.run_scenario([
            {"click": YES_CENTRE},
            {"request": MSG_PARTY_ANSWER, "body": struct.pack("<BI", 1, SECOND["id"]) + first.fixed(SECOND["name"], 17)},
        ])
        # The second player's guild invitation (67) opens the same box once
        # the party's has gone; a click on no answers 68 with code 4 and
        # closes it.
        self.wait_screen("7_party_box_gone", lambda shot: not shows_party_box(shot))
        self.run_scenario([{"control": {"cmd": "act", "act": "guild_invite"}}])
        self.wait_screen("7_guild_box", shows_guild_box)
        self.run_scenario([
            {"click": NO_CENTRE},
            {"request": MSG_GUILD_ANSWER, "body": lambda p: bytes.fromhex(p["body"])[:1] == bytes([GUILD_ANSWER_NO])},
        ])
        self.wait_screen("7_guild_box_gone", lambda shot: not shows_party_box(shot))
        # The server's party record (26) makes him a member: his marker turns
        # to map_party at its pixel; the server's match start (80) with both
        # names turns it to map_pvp.
        self.wait_screen("7_minimap_party", lambda shot: shot.is_colour(*marker, MARK_PARTY, 8))
        self.run_scenario([
            {"control": {"cmd": "send", "msg": "MSG_DUEL_START", "fields": {"name1": SECOND["name"], "name2": own}}},
        ])
        self.wait_screen("7_minimap_pvp", lambda shot: shot.is_colour(*marker, MARK_PVP, 8))
        self.party_window_steps(own)
        self.friend_window_steps(own, player)
        self.friend_zone_steps(player)
        self.instant_msg_steps(own)
        results = results + self.run_scenario([
            {"control": {"cmd": "act", "act": "gift", "kind": 1, "text": "For the road."}},
            {"control": {"cmd": "send", "msg": "MSG_ANS_SERVER_NOTICE", "fields": {"sub": 2}}},
            {"control": {"cmd": "send", "msg": "MSG_PARTY_INFO", "fields": {"members": [SECOND["name"], own]}}},
            {"frames": 5},
            {"click": play.GROUND_PIXEL},
            {"request": first.MSG_UNIT_CMD, "body": is_walk,
             "count": 1 + len([p for p in self.packets() if p["id"] == first.MSG_UNIT_CMD])},
            {"screenshot": "7_scenario", "pixels": [((W // 2, H - 100), not_view_clear)]},
            {"control": {"cmd": "wait", "match": {"event": "second_player", "act": "gift"}}},
        ])
        self.assertEqual(results[3]["sent"], [24])
        self.assertEqual(results[-1]["count"], 1)
        sent = [r for r in self.events("sent") if r["by"] == "control"]
        self.assertEqual([r["id"] for r in sent], [205, 24, 67, 80, 26, 427, 427, 444, 165, 86, 26])
        self.gift_popup_steps()
        # The slash line before the chat window's steps, whose whisper tab
        # leaves the chat line opening on the partner's name.
        self.chat_command_steps(own)
        # Before the chat window's steps: their whisper tab leaves the chat
        # line opening on the partner's name. The whisper window before the
        # bans, which leave the second player on the refusal list.
        self.talk_window_steps(own)
        self.chat_ban_steps(own)
        self.chat_window_steps()
        self.close_step()

    def gift_popup_steps(self):
        """The gift popups: the second player's gift (kind 1) is popup 0 at
        (136, 64); gifts of kinds 20 and 24 open popups 1 and 2 stacked
        down and right, kind 24 on its own background; popup 2 is dragged
        by its top strip; Enter closes the topmost; popup 1's yes closes
        it and a fourth gift takes its place again."""
        self.wait_screen("9_gift_0", lambda s: s.is_colour(*popup_only(0), GIFT_POPUP, 8), timeout=WAIT)
        self.run_scenario([{"control": {"cmd": "act", "act": "gift", "kind": 20, "text": "Twenty."}},
                           {"control": {"cmd": "act", "act": "gift", "kind": 24}}])
        self.wait_screen("9_gifts_3", lambda s: s.is_colour(*popup_only(0), GIFT_POPUP, 8)
                         and s.is_colour(*popup_only(1), GIFT_POPUP, 8)
                         and s.is_colour(*popup_only(2), MARKET_BUY_POPUP, 8), timeout=WAIT)
        # Popup 2 by its top strip, 40 right and 30 down.
        x, y = popup_origin(2)
        self.xdotool("mousemove", "--window", self.window, x + 100, y + 10)
        self.wait_frames()
        self.xdotool("mousedown", 1)
        try:
            for step in range(1, 5):
                self.wait_frames()
                self.xdotool("mousemove", "--window", self.window, x + 100 + 10 * step, y + 10 + 8 * step - 2)
            self.wait_frames()
        finally:
            self.xdotool("mouseup", 1)
        moved = (popup_only(2)[0] + 40, popup_only(2)[1] + 30)
        left_behind = (x + 6, y + 6)   # its old top-left corner shows popup 1 again
        self.wait_screen("9_gift_2_moved", lambda s: s.is_colour(*moved, MARKET_BUY_POPUP, 8)
                         and s.is_colour(*left_behind, GIFT_POPUP, 8), timeout=WAIT)
        # Enter closes the topmost: popup 2.
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.key("Return")
        self.wait_screen("9_gift_2_closed", lambda s: not s.is_colour(*moved, MARKET_BUY_POPUP, 8)
                         and s.is_colour(*popup_only(1), GIFT_POPUP, 8), timeout=WAIT)
        # Popup 1's yes closes it; the next gift takes its place again.
        x, y = popup_origin(1)
        self.click_at(x + 517 + 20, y + 304 + 10)
        self.wait_screen("9_gift_1_closed", lambda s: not s.is_colour(*popup_only(1), GIFT_POPUP, 8)
                         and s.is_colour(*popup_only(0), GIFT_POPUP, 8), timeout=WAIT)
        self.run_scenario([{"control": {"cmd": "act", "act": "gift", "kind": 1, "text": "Once more."}}])
        self.wait_screen("9_gift_1_again", lambda s: s.is_colour(*popup_only(1), GIFT_POPUP, 8), timeout=WAIT)
        # Enter twice closes the two left.
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.key("Return")
        self.wait_screen("9_gift_1_gone", lambda s: not s.is_colour(*popup_only(1), GIFT_POPUP, 8), timeout=WAIT)
        self.key("Return")
        self.wait_screen("9_gifts_gone", lambda s: not s.is_colour(*popup_only(0), GIFT_POPUP, 8), timeout=WAIT)
        # Nine lines from the crowd fill the chat window's main pane, so the
        # newest line is on its last row.
        self.run_scenario([{"control": {"cmd": "send", "msg": "MSG_CHAT_LINES", "fields": {
            "lines": [{"sender": "Crowd", "text": "line %d" % i} for i in range(9)]}}}])
        crowd = self.wait_screen("9_chat_crowd", lambda s: len(chat_row_pixels(s, CHAT_ALL_COLOUR)) >= 8,
                                 timeout=WAIT)
        before = chat_row_pixels(crowd, CHAT_ALL_COLOUR)
        # Enter opens the chat line; a typed line goes out on the all
        # channel (chat type 0) with the next Enter.
        self.key("Return")
        self.type_text("hello")
        self.key("Return")
        said = self.wait_packet(MSG_CHAT, timeout=WAIT)
        self.assertEqual(bytes.fromhex(said["body"]), b"\x00\x06hello\x00")
        # The server's echo (205) is the newest line: the last row shows it.
        self.wait_screen("9_chat_hello", lambda s: len(chat_row_pixels(s, CHAT_ALL_COLOUR)) >= 8
                         and chat_row_pixels(s, CHAT_ALL_COLOUR) != before, timeout=WAIT)
        self.failed = False

    def chat_window_steps(self):
        """The chat window: a whisper to the second player goes out as 204
        type 1 and his answer (44) shows on the last row; the whisper tab
        types his name into the chat line; the height button raises the
        window's top to H - 370; the options button opens the options
        window, whose spots and OK change bytes +44 and +92 of the option
        file."""
        second = SECOND["name"]
        self.xdotool("mousemove", "--window", self.window, 600, 300)
        seen = self.count_of(MSG_CHAT)
        self.key("Return")
        self.type_text('"%s hi' % second)
        self.key("Return")
        whisper = lambda body: body[:1] == b"\x01" and second.encode() in body and body.endswith(b"hi\x00")
        self.sent_after(MSG_CHAT, seen, whisper)
        self.wait_screen("10_chat_whisper_answer", lambda s: len(chat_row_pixels(s, CHAT_WHISPER_COLOUR)) >= 8,
                         timeout=WAIT)
        # The whisper tab: the chat line opens with "\"<partner> ", so a bare
        # "again" goes to him.
        seen = self.count_of(MSG_CHAT)
        self.click_at(*WHISPER_TAB)
        # The tab's click opens the chat line at the frame that reads it:
        # the letters go once that frame has been drawn.
        self.wait_frames(2)
        self.type_text("again")
        self.key("Return")
        self.sent_after(MSG_CHAT, seen, lambda body: body[:1] == b"\x01" and second.encode() in body
                        and body.endswith(b"again\x00"))
        # The height button: the window's top goes to H - 370.
        self.assertFalse(self.screen("10_chat_whisper_answer").is_colour(340, H - 370 + 3, CHAT_BODIES[1], 8))
        self.click_at(*CHAT_SIZE_BUTTON)
        self.wait_screen("10_chat_taller", lambda s: s.is_colour(340, H - 370 + 3, CHAT_BODIES[1], 8), timeout=WAIT)
        # The options window (60); row 1's and row 6's right spots, then OK.
        path = os.path.join(self.world, "img", "inter", "option", "orun.opt")
        old = open(path, "rb").read() if os.path.exists(path) else bytes(264)
        options_at = (CHAT_OPTIONS[0] + 6, CHAT_OPTIONS[1] + 40)
        walks = self.walk_count()
        self.click_at(*CHAT_OPTIONS_BUTTON)
        self.wait_screen("10_chat_options", lambda s: s.is_colour(*options_at, CHAT_OPTIONS_BODY, 8), timeout=WAIT)
        self.click_at(CHAT_OPTIONS[0] + 187 + 7, CHAT_OPTIONS[1] + 48 + 7)
        self.click_at(CHAT_OPTIONS[0] + 187 + 7, CHAT_OPTIONS[1] + 144 + 7)
        self.click_at(CHAT_OPTIONS[0] + 18 + 40, CHAT_OPTIONS[1] + 229 + 12)
        def saved():
            new = open(path, "rb").read() if os.path.exists(path) else old
            return new if len(new) == 264 and new[44] & 1 and struct.unpack_from("<i", new, 92)[0] == 1 else None

        new = self.wait_for("the chat options saved", saved)
        self.assertEqual(new[44], old[44] | 1, "row 1 sets bit 0 of +44")
        self.assertEqual(struct.unpack_from("<i", new, 92)[0], 1, "row 6 sets +92")
        # Only those two changed, beside the whisper tab's channel at +48.
        changed = [i for i in range(0, 264, 4) if new[i:i + 4] != old[i:i + 4]]
        self.assertEqual([i for i in changed if i != 48], [44, 92])
        self.assertEqual(struct.unpack_from("<i", new, 48)[0], 2, "the whisper tab saved channel 2 at +48")
        # The file as the client left it: the run's end must not rewrite it.
        self.options = new
        self.wait_screen("10_chat_options_closed", lambda s: not s.is_colour(*options_at, CHAT_OPTIONS_BODY, 8),
                         timeout=WAIT)
        # The button and the window's spots keep their clicks from the
        # world: no walk followed them.
        self.assertEqual(self.walk_count(), walks, "a click on the chat options walked the player")

    def chat_command_steps(self, own):
        """A slash line: with the player leading the party again, the party
        command word and the second player's name sent with Enter invite
        him (24: u32 0, own name, u16 level, u32 0, his name, u16 0)."""
        self.failed = True
        second = SECOND["name"]
        self.run_scenario([{"control": {"cmd": "send", "msg": "MSG_PARTY_INFO",
                                        "fields": {"members": [own, second], "classes": [0, 1]}}}])
        corner, _ = button_at(1)
        self.wait_screen("10_party_leader", lambda shot: shot.is_colour(*corner, KICK, 10), timeout=WAIT)
        seen = self.count_of(MSG_PARTY_INVITE)
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.key("Return")
        self.type_text("/party " + second)
        self.key("Return")
        expected = (b"\0" * 4 + first.fixed(own, 17) + struct.pack("<H", LEVEL) + b"\0" * 4 +
                    first.fixed(second, 17) + b"\0\0")
        self.sent_after(MSG_PARTY_INVITE, seen, lambda body: body == expected)
        self.failed = False

    def alt_c_until(self, name, condition):
        """Alt+C with Alt held until the condition shows. On a loaded
        machine the C can arrive without its Alt and open the attribute
        window over the list: its close button shuts it and the keys go
        again."""
        for attempt in range(3):
            self.xdotool("keydown", "alt")
            try:
                self.key("c")
                try:
                    return self.wait_screen(name, condition, frames=None if attempt == 2 else 150)
                except AssertionError:
                    if attempt == 2:
                        raise
            finally:
                self.xdotool("keyup", "alt")
            shot = self.screen(name + "_retry%d" % attempt)
            if shot.is_colour(*ATTRIBUTE_BODY_PIXEL, ATTRIBUTE_BODY, 8):
                self.click_at(*ATTRIBUTE_CLOSE)
                self.xdotool("mousemove", "--window", self.window, 5, 700)
                self.wait_screen(name + "_attribute_closed",
                                 lambda s: not s.is_colour(*ATTRIBUTE_BODY_PIXEL, ATTRIBUTE_BODY, 8), timeout=WAIT)
            if condition(self.screen(name + "_after%d" % attempt)):
                return None

    def chat_ban_steps(self, own):
        """The chat-ban list and the refusal list with the second player:
        the ban command word sends 541 for Zed and then for him; Alt+C opens
        the chat-ban list window with both names sorted (his first); his
        205 shows as his name and text 127 in the banned colour; row 0's
        unban button sends 543 with his name and after 544 the window shows
        one name; Alt+C closes it and his next 205 shows as a plain line.
        With the chat option at +156 on, a banned sender's line shows
        nothing at all.
        Then the refuse button of his party invitation answers 25 with code
        11 and his next invitation is answered so at once, with no box."""
        self.failed = True
        second = SECOND["name"]
        for target in ("Zed", second):
            seen = self.count_of(MSG_CHAT_BAN_ADD)
            self.xdotool("mousemove", "--window", self.window, 5, 700)
            self.key("Return")
            self.type_text("/block " + target)
            self.key("Return")
            body = first.fixed(own, 17) + first.fixed(target, 17)
            self.sent_after(MSG_CHAT_BAN_ADD, seen, lambda b, body=body: b == body)
        # Both answers applied: two rows, the wider name (his) in row 0,
        # an unban button on each row and none below.
        self.xdotool("mousemove", "--window", self.window, 5, 700)

        def two_sorted(shot):
            rows = [shot.bright_pixels(ban_row_rect(k)) for k in range(3)]
            if not (rows[0] and rows[1]) or rows[2]:
                return False
            width = [max(x for x, _ in r) - min(x for x, _ in r) for r in rows[:2]]
            return (shot.is_colour(*BAN_BODY_PIXEL, FRIEND_BODY, 8) and width[0] > width[1]
                    and all(shot.is_colour(*unban_at(k)[0], REMOVE_BUTTON, 10) for k in (0, 1))
                    and not shot.is_colour(*unban_at(2)[0], REMOVE_BUTTON, 10))
        self.alt_c_until("11_ban_window", two_sorted)
        self.alt_c_until("11_ban_window_hidden", lambda s: not s.is_colour(*BAN_BODY_PIXEL, FRIEND_BODY, 8)
                         and not s.is_colour(*ATTRIBUTE_BODY_PIXEL, ATTRIBUTE_BODY, 8))
        # His chat line while he is banned: the notice in its colour.
        self.run_scenario([{"control": {"cmd": "act", "act": "chat", "text": "Can you hear me?"}}])
        self.wait_screen("11_chat_banned", lambda s: len(banned_row_pixels(s)) >= 8, timeout=WAIT)
        # With the option at +156 on (the options window's last row) his
        # next line is dropped: the crowd's line after it lands right below
        # the old notice, and the row above that holds no second notice.
        options_at = (CHAT_OPTIONS[0] + 6, CHAT_OPTIONS[1] + 40)
        walks = self.walk_count()
        self.click_at(*CHAT_OPTIONS_BUTTON)
        self.wait_screen("11_chat_options", lambda s: s.is_colour(*options_at, CHAT_OPTIONS_BODY, 8), timeout=WAIT)
        self.click_at(CHAT_OPTIONS[0] + 187 + 7, CHAT_OPTIONS[1] + 206 + 7)
        self.click_at(CHAT_OPTIONS[0] + 18 + 40, CHAT_OPTIONS[1] + 229 + 12)
        self.wait_screen("11_chat_options_closed", lambda s: not s.is_colour(*options_at, CHAT_OPTIONS_BODY, 8),
                         timeout=WAIT)
        self.run_scenario([
            {"control": {"cmd": "act", "act": "chat", "text": "Hidden words."}},
            {"control": {"cmd": "send", "msg": "MSG_CHAT_LINES",
                         "fields": {"lines": [{"sender": "Crowd", "text": "after"}]}}},
        ])
        self.wait_screen("11_chat_hidden", lambda s: len(chat_row_pixels(s, CHAT_ALL_COLOUR)) >= 8
                         and len(banned_row_pixels(s, 7)) >= 8 and not banned_row_pixels(s, 6), timeout=WAIT)
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.alt_c_until("11_ban_window_again", two_sorted)
        # Row 0's button unbans him (543); the answer leaves one row.
        seen = self.count_of(MSG_CHAT_BAN_DEL)
        self.click_at(*unban_at(0)[1])
        self.sent_after(MSG_CHAT_BAN_DEL, seen, lambda b: b == first.fixed(own, 17) + first.fixed(second, 17))
        self.wait_screen("11_ban_window_one", lambda s: s.bright_pixels(ban_row_rect(0))
                         and not s.bright_pixels(ban_row_rect(1))
                         and not s.is_colour(*unban_at(1)[0], REMOVE_BUTTON, 10), timeout=WAIT)
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.alt_c_until("11_ban_window_closed", lambda s: not s.is_colour(*BAN_BODY_PIXEL, FRIEND_BODY, 8)
                         and not s.is_colour(*ATTRIBUTE_BODY_PIXEL, ATTRIBUTE_BODY, 8))
        self.run_scenario([{"control": {"cmd": "act", "act": "chat", "text": "Now you hear me."}}])
        self.wait_screen("11_chat_heard", lambda s: len(chat_row_pixels(s, CHAT_ALL_COLOUR)) >= 8
                         and not banned_row_pixels(s), timeout=WAIT)

        # The refuse button of his invitation: 25 with code 11, his id and
        # his name; his next invitation gets the same answer with no box.
        refused = struct.pack("<BI", PARTY_REFUSED, SECOND["id"]) + first.fixed(second, 17)
        seen = self.count_of(MSG_PARTY_ANSWER)
        self.run_scenario([{"control": {"cmd": "act", "act": "party_invite"}}])
        self.wait_screen("11_party_box", lambda s: shows_party_box(s) and s.is_colour(*REFUSE_PIXEL, REFUSE, 10),
                         timeout=WAIT)
        self.click_at(*REFUSE_CENTRE)
        self.sent_after(MSG_PARTY_ANSWER, seen, lambda b: b == refused)
        self.wait_screen("11_party_box_gone", lambda s: not shows_party_box(s), timeout=WAIT)
        seen = self.count_of(MSG_PARTY_ANSWER)
        self.run_scenario([{"control": {"cmd": "act", "act": "party_invite"}}])
        self.sent_after(MSG_PARTY_ANSWER, seen, lambda b: b == refused)
        self.assertFalse(shows_party_box(self.wait_screen("11_party_refused", lambda s: True, timeout=WAIT)))
    def talk_place(self, seen):
        """The corner of the whisper window the client opened after the
        first `seen` ones, from its trace."""
        path = os.path.join(self.tmp, "client.out")
        def place():
            with open(path, errors="replace") as out:
                places = TALK_TRACE.findall(out.read())
            return (int(places[seen][1]), int(places[seen][2])) if len(places) > seen else None

        return self.wait_for("whisper window opened (the client's trace)", place,
                             saw=lambda: "the requests %s" % self.ids()[-40:])

    def talk_window_steps(self, own):
        """A whisper window: the talk command word and the second player's
        name send 189; his acceptance (190 kind 3) opens the window at the
        place the client traces, with his name; a typed line and Enter send
        204 type 12 and his 191 lines (the player's echo and his answer)
        fill the first two rows; a drag of the top strip moves the window
        with its rows and its input line; the close button sends 194 and
        closes it; opened again, his own 194 closes it and the chat shows
        the system line."""
        self.failed = True
        second = SECOND["name"]
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        seen = self.count_of(MSG_TALK_REQUEST)
        self.key("Return")
        self.type_text("/talk " + second)
        self.key("Return")
        self.sent_after(MSG_TALK_REQUEST, seen,
                        lambda body: body == b"\0" * 8 + first.fixed(own, 17) + first.fixed(second, 17))
        x, y = self.talk_place(0)
        shot = self.wait_screen("11_talk_open", lambda s: talk_shown(s, x, y), timeout=WAIT)
        self.assertTrue(shot.has_label((x + 21, y + 17, x + 21 + 60, y + 17 + 13), second, LINE_FONT,
                                       TALK_NAME_COLOUR), "the partner's name")
        # A line typed into the focused window goes to him as chat type 12.
        seen = self.count_of(MSG_CHAT)
        self.type_text("hello")
        self.key("Return")
        talk = b"\x0c" + bytes([len(second) + 1]) + second.encode() + b"\0\x06hello\0"
        self.sent_after(MSG_CHAT, seen, lambda body: body == talk)
        # The player's echo above the partner's answer, in the order they
        # came, whether one frame took both or each came in a frame of its
        # own; each "name: text".
        rows = ["%s: hello" % own, "%s: fine" % second]
        self.wait_screen("11_talk_lines", lambda s: all(s.has_label(talk_row(x, y, k), rows[k], LINE_FONT)
                                                        for k in range(2)), timeout=WAIT)
        # The top strip, dragged 40 across and 30 up or down (toward the
        # screen's middle, so the input line stays on the screen).
        dx, dy = (40 if x < 400 else -40), (30 if y < 300 else -30)
        sx, sy = x + 150, y + 8
        self.xdotool("mousemove", "--window", self.window, sx, sy)
        self.wait_frames()
        self.xdotool("mousedown", 1)
        try:
            for step in range(1, 5):
                self.wait_frames()
                self.xdotool("mousemove", "--window", self.window, sx + dx * step // 4, sy + dy * step // 4)
            self.wait_frames()
        finally:
            self.xdotool("mouseup", 1)
        nx, ny = x + dx, y + dy
        self.wait_screen("11_talk_moved", lambda s: talk_shown(s, nx, ny)
                         and all(s.has_label(talk_row(nx, ny, k), rows[k], LINE_FONT) for k in range(2)), timeout=WAIT)
        # The window keeps the focus; the input line moved with it.
        self.type_text("moved")
        # (Read while the caret blinks off.)
        self.wait_screen("11_talk_input_moved",
                         lambda s: s.has_label((nx + 20, ny + 277, nx + 20 + 80, ny + 277 + 13), "moved", LINE_FONT),
                         timeout=WAIT)
        # The close button: 194 with both names, and the window goes.
        seen = self.count_of(MSG_TALK_CLOSE)
        self.click_at(nx + 356 + 8, ny + 6 + 8)
        self.sent_after(MSG_TALK_CLOSE, seen,
                        lambda body: body == b"\0" * 8 + first.fixed(own, 17) + first.fixed(second, 17))
        self.wait_screen("11_talk_closed", lambda s: not talk_shown(s, nx, ny), timeout=WAIT)
        # His acceptance again opens a new window; his own close (194)
        # closes it and the chat's last row shows the system line.
        self.run_scenario([{"control": {"cmd": "send", "msg": "MSG_NOTICE_190",
                                        "fields": {"sub": 3, "name1": second, "name2": own}}}])
        x, y = self.talk_place(1)
        self.wait_screen("11_talk_again", lambda s: talk_shown(s, x, y), timeout=WAIT)
        before = system_row_pixels(self.screen("11_talk_before_gone"))
        self.run_scenario([{"control": {"cmd": "act", "act": "talk_close"}}])
        self.wait_screen("11_talk_gone", lambda s: not talk_shown(s, x, y) and len(system_row_pixels(s)) >= 8
                         and system_row_pixels(s) != before, timeout=WAIT)
        self.failed = False

    def sent_after(self, msg_id, seen, test):
        """The first request of that id after the first `seen` ones that
        passes test (a function of its body bytes)."""
        def found():
            for p in [p for p in self.packets() if p["id"] == msg_id][seen:]:
                if test(bytes.fromhex(p.get("body", ""))):
                    return p
            return None

        return self.wait_for("request %d after the first %d" % (msg_id, seen), found,
                             saw=lambda: "the requests %s" % self.ids()[-40:])

    def walk_count(self):
        """The walk commands the client has sent so far."""
        return len([p for p in self.packets() if p["id"] == first.MSG_UNIT_CMD
                    and struct.unpack_from("<BII", bytes.fromhex(p["body"]))[2] == first.CMD_WALK])

    def count_of(self, msg_id):
        return len([p for p in self.packets() if p["id"] == msg_id])

    def unit_action(self, code, param2):
        def test(body):
            fields = struct.unpack("<BIIIIII", body[:25])
            return fields[2] == code and fields[4] == 1 and fields[5] == param2
        return test

    def instant_msg_steps(self, own):
        """The instant messages: the minibar's message button asks for the
        received list (484) and shows the second player's unread message in
        green above the read one in white; a click on its title asks for it
        (486) and the reader shows its body; the reader's OK closes it over
        the row, now white. The read row's Delete sends 488, and 489 leaves
        one row. The write button opens the writer, whose typed
        receiver, title and body go out as 482 on OK, and 483 puts the sent
        line into the system pane; the sent tab lists that message first."""
        second = SECOND["name"]
        unread = {"id": 31, "name": second, "title": "Reply", "text": "Yes, at noon.",
                  "date": [2026, 12, 2, 7, 9, 0, 0, 0], "read": 0}
        read = {"id": 21, "name": second, "title": "Hello", "text": "See you.",
                "date": [2026, 12, 1, 9, 0, 0, 0, 0], "read": 1}
        self.run_scenario([{"control": {"cmd": "world", "key": "mailbox",
                                        "value": {"received": [unread, read], "sent": []}}}])
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        seen = self.count_of(MSG_IMSG_LIST)
        self.click_at(*IM_BUTTON)
        self.sent_after(MSG_IMSG_LIST, seen, lambda body: body == first.fixed(own, 17) + bytes([0]))
        self.wait_screen("10_im_list", lambda s: s.has_label(im_name_rect(0), second, IM_FONT, IM_UNREAD)
                         and s.has_label(im_name_rect(1), second, IM_FONT), timeout=WAIT)
        # The unread row's title: 486 with the own name, the id and tab 0.
        seen = self.count_of(MSG_IMSG_READ)
        self.click_at(*im_title_point(0))
        self.sent_after(MSG_IMSG_READ, seen,
                        lambda body: body == base.counted(own) + struct.pack("<I", 31) + bytes([0]))
        body_rect = (IM_READER[0] + 47, IM_READER[1] + 77, IM_READER[0] + 47 + 120, IM_READER[1] + 77 + 13)
        self.wait_screen("10_im_reader", lambda s: s.is_colour(IM_READER[0] + 10, IM_READER[1] + 480,
                                                               IM_READER_BODY, 6)
                         and s.has_label(body_rect, unread["text"], IM_BODY_FONT), timeout=WAIT)
        self.click_at(IM_READER[0] + 317 + 40, IM_READER[1] + 291 + 12)
        self.wait_screen("10_im_read", lambda s: not s.is_colour(IM_READER[0] + 10, IM_READER[1] + 480,
                                                                 IM_READER_BODY, 6)
                         and s.has_label(im_name_rect(0), second, IM_FONT)
                         and not s.has_label(im_name_rect(0), second, IM_FONT, IM_UNREAD),
                         timeout=WAIT)
        self.im_delete_step(own)
        # The writer: receiver, title and body typed into their boxes.
        self.click_at(*IM_WRITE)
        self.wait_screen("10_im_writer", lambda s: s.is_colour(*im_writer_point(10, 340), IM_WRITER_BODY, 6),
                         timeout=WAIT)
        self.click_at(*im_writer_point(250, 38))
        self.type_text(second)
        self.click_at(*im_writer_point(250, 76))
        self.type_text("Plans")
        self.click_at(*im_writer_point(200, 200))
        self.type_text("Meet at noon")
        seen = self.count_of(MSG_IMSG_SEND)
        system = system_row_pixels(self.screen("10_im_before_send"))
        self.click_at(*im_writer_point(229 + 40, 322 + 12))
        expected = (bytes([len(own)]) + own.encode() + bytes([len(second)]) + second.encode() + bytes([5]) +
                    b"Plans" + struct.pack("<H", 12) + b"Meet at noon")
        self.sent_after(MSG_IMSG_SEND, seen, lambda body: body == expected)
        # The server's 483 (sent, code 0) puts the sent line (text 1573 after
        # the receiver) into the system pane's last row.
        self.wait_screen("10_im_writer_closed", lambda s: not s.is_colour(*im_writer_point(10, 340),
                                                                          IM_WRITER_BODY, 6)
                         and len(system_row_pixels(s)) >= 8 and system_row_pixels(s) != system, timeout=WAIT)
        # The list again, on the sent tab: the message just written first.
        seen = self.count_of(MSG_IMSG_LIST)
        self.click_at(*IM_BUTTON)
        self.sent_after(MSG_IMSG_LIST, seen, lambda body: body == first.fixed(own, 17) + bytes([0]))
        self.wait_screen("10_im_list_again", lambda s: s.has_label(im_name_rect(0), second, IM_FONT), timeout=WAIT)
        self.click_at(*IM_SENT_TAB)
        self.sent_after(MSG_IMSG_LIST, seen + 1, lambda body: body == first.fixed(own, 17) + bytes([1]))
        self.wait_screen("10_im_sent", lambda s: s.has_label(im_name_rect(0), second, IM_FONT)
                         and not s.bright_pixels(im_name_rect(1)),
                         timeout=WAIT)
        self.click_at(*IM_BUTTON)
        self.wait_screen("10_im_closed", lambda s: not s.bright_pixels(im_name_rect(0)), timeout=WAIT)

    def im_delete_step(self, own):
        """The read row's title opens its reader (486); the reader's Delete
        sends 488 with the own name, the id and tab 0, and the server's 489
        leaves the list one row shorter."""
        seen = self.count_of(MSG_IMSG_READ)
        self.click_at(*im_title_point(1))
        self.sent_after(MSG_IMSG_READ, seen,
                        lambda body: body == base.counted(own) + struct.pack("<I", 21) + bytes([0]))
        self.wait_screen("10_im_reader_2", lambda s: s.is_colour(IM_READER[0] + 10, IM_READER[1] + 480,
                                                                 IM_READER_BODY, 6), timeout=WAIT)
        seen = self.count_of(MSG_IMSG_DELETE)
        self.click_at(*IM_READER_DELETE)
        self.sent_after(MSG_IMSG_DELETE, seen,
                        lambda body: body == base.counted(own) + struct.pack("<I", 21) + bytes([0]))
        self.wait_screen("10_im_deleted", lambda s: not s.is_colour(IM_READER[0] + 10, IM_READER[1] + 480,
                                                                    IM_READER_BODY, 6)
                         and s.has_label(im_name_rect(0), SECOND["name"], IM_FONT)
                         and not s.bright_pixels(im_name_rect(1)), timeout=WAIT)
        self.assertEqual(self.count_of(MSG_IMSG_DELETE), seen + 1)

    def friend_window_steps(self, own, player):
        """The friend window: Alt+F asks for the list (169) and shows the
        script's friend, the second player, in the game; a right click on
        his row opens the friend menu, whose first entry sends the move to
        his zone (12001); the remove button and yes send 171 and close the
        window."""
        second = SECOND["name"]
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        seen = self.count_of(MSG_FRIEND_LIST)
        self.key("alt+f")
        self.sent_after(MSG_FRIEND_LIST, seen, lambda body: body == b"")
        shot = self.wait_screen("8_friends", lambda s: s.is_colour(*FRIEND_BODY_PIXEL, FRIEND_BODY, 8)
                                and s.has_label(FRIEND_NAME_RECT, second, LINE_FONT), timeout=WAIT)
        self.assertTrue(shot.has_label(FRIEND_ZONE_RECT, FRIEND_ZONE_NAME, LINE_FONT), "the zone of a friend in the game")
        self.assertTrue(shot.is_colour(FRIEND_REMOVE[0] - 12, FRIEND_REMOVE[1] - 5, REMOVE_BUTTON, 10))
        # His row, right-clicked: the menu over it; its first entry moves.
        self.xdotool("mousemove", "--window", self.window, *FRIEND_ROW)
        self.wait_frames()
        self.xdotool("click", 3)
        self.wait_screen("8_friend_menu", lambda s: s.is_colour(*FRIEND_MENU_PIXEL, FRIEND_MENU, 8), timeout=WAIT)
        seen = self.count_of(first.MSG_UNIT_CMD)
        self.click_at(*FRIEND_MENU_FIRST)

        def is_move(body):
            fields = struct.unpack_from("<BIIII", body)
            return (len(body) == 37 and fields[0] == 0 and fields[2:5] == (CMD_GO_TO_FRIEND, player, FRIEND_ZONE)
                    and body[17:] == first.fixed(second, 17) + bytes(3))
        self.sent_after(first.MSG_UNIT_CMD, seen, is_move)
        # The remove button of his row, then yes: 171 with both names; the
        # window closes.
        seen = self.count_of(MSG_FRIEND_REMOVE)
        self.click_at(*FRIEND_REMOVE)
        self.wait_screen("8_remove_box", lambda s: s.is_colour(*BOX_BODY_PIXEL, BOX_BODY, 8), timeout=WAIT)
        self.click_at(*YES2_CENTRE)
        self.sent_after(MSG_FRIEND_REMOVE, seen,
                        lambda body: body == bytes(8) + first.fixed(own, 17) + first.fixed(second, 17))
        self.wait_screen("8_friends_closed", lambda s: not s.is_colour(*FRIEND_BODY_PIXEL, FRIEND_BODY, 8),
                         timeout=WAIT)

    def friend_zone_steps(self, player):
        """The walk to the friend's zone taken: the friend listed again and
        the zone told to travel (control line), his menu's first entry sends
        12001; the server's zone change (11008) takes the client out of the
        zone and into the friend's, which it enters again (12): the zone is
        drawn and the second player's marker is on the minimap once more."""
        second = SECOND["name"]
        self.run_scenario([
            {"control": {"cmd": "world", "key": "friends", "value": first.LOGIN["social"]["friends"]}},
            {"control": {"cmd": "zone_travel", "on": True}},
        ])
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        seen = self.count_of(MSG_FRIEND_LIST)
        self.key("alt+f")
        self.sent_after(MSG_FRIEND_LIST, seen, lambda body: body == b"")
        self.wait_screen("8_friends_again", lambda s: s.is_colour(*FRIEND_BODY_PIXEL, FRIEND_BODY, 8)
                         and s.has_label(FRIEND_NAME_RECT, second, LINE_FONT), timeout=WAIT)
        self.xdotool("mousemove", "--window", self.window, *FRIEND_ROW)
        self.wait_frames()
        self.xdotool("click", 3)
        self.wait_screen("8_friend_menu_again", lambda s: s.is_colour(*FRIEND_MENU_PIXEL, FRIEND_MENU, 8),
                         timeout=WAIT)
        seen = self.count_of(first.MSG_UNIT_CMD)
        entries = self.count_of(first.MSG_ENTER_ZONE)
        self.click_at(*FRIEND_MENU_FIRST)
        self.sent_after(first.MSG_UNIT_CMD, seen, lambda body: len(body) == 37 and struct.unpack_from(
            "<BIIII", body)[2:5] == (CMD_GO_TO_FRIEND, player, FRIEND_ZONE) and body[17:34] == first.fixed(second, 17))
        travel = self.wait_event("zone_travel", timeout=WAIT)
        self.assertEqual(travel["zone"], FRIEND_ZONE)
        # The client leaves the zone and enters the friend's by its name.
        self.sent_after(first.MSG_ENTER_ZONE, entries, lambda body: first.FIRST["name"].encode() in body)
        self.wait_for("the friend's zone entered", lambda: len(self.events("zone_entered")) >= 2)
        self.wait_screen("8_friend_zone", lambda s: all(first.is_terrain(s.at(*p)) for p in first.GROUND_PIXELS)
                         and marker_pixel(s, MARK_NONCHA) is not None, timeout=WAIT)

    def party_window_steps(self, own):
        """The party window: the second player's party record shows two
        rows; his bars follow the status of the player's update; P hides
        and shows it; as the leader the player expels, hands the lead over
        with Alt + right click and leaves. Between them the event
        application window marks the player ready and starts."""
        second = SECOND["name"]
        two_rows = lambda shot: all(shot.is_colour(*body_at(r), PARTY_BODY, 8) for r in (0, 1))
        self.wait_screen("7_party_rows", two_rows, timeout=WAIT)
        self.assertFalse(self.screen("7_party_rows").is_colour(*body_at(2), PARTY_BODY, 8))
        # Row 0 is the leader's, the second player's: half his HP, then all.
        status = lambda hp: {"cmd": "party_status", "members": [[SECOND["level"], 1280, 2560, hp, 100, 30, 100],
                                                                  [3, 1000, 1000, 100, 100, 100, 100]]}
        self.run_scenario([{"control": status(50)}])
        half = lambda shot: (shot.is_colour(*hp_at(0, 10), PARTY_HP, 10) and
                             not shot.is_colour(*hp_at(0, 113), PARTY_HP, 40))
        self.wait_screen("7_party_half_hp", half, timeout=WAIT)
        self.run_scenario([{"control": status(100)}])
        self.wait_screen("7_party_full_hp", lambda shot: shot.is_colour(*hp_at(0, 113), PARTY_HP, 10), timeout=WAIT)
        # P hides the window and shows it again.
        self.run_scenario([{"key": "p"}])
        self.wait_screen("7_party_hidden", lambda shot: not shot.is_colour(*body_at(0), PARTY_BODY, 8), timeout=WAIT)
        self.run_scenario([{"key": "p"}])
        self.wait_screen("7_party_shown", two_rows, timeout=WAIT)

        # The player leads: the second player's row gets the expel button.
        self.run_scenario([{"control": {"cmd": "send", "msg": "MSG_PARTY_INFO",
                                        "fields": {"members": [own, second], "classes": [0, 1]}}}])
        corner, middle = button_at(1)
        self.wait_screen("7_party_leader", lambda shot: shot.is_colour(*corner, KICK, 10), timeout=WAIT)
        seen = self.count_of(MSG_PARTY_EXPEL)
        self.click_at(*middle)
        self.sent_after(MSG_PARTY_EXPEL, seen, lambda body: body == first.fixed(second, 17))

        # The event application window with three slots: the player's own
        # mark waits, the others are ready; his click marks him (7055).
        rows = lambda ready: [{"name": own, "value": ready}, {"name": second, "value": 1}, {"name": "Cara", "value": 1}]
        self.run_scenario([{"control": {"cmd": "send", "msg": "MSG_BLACKHOLE_LIST",
                                        "fields": {"v": 1, "rows": rows(0)}}}])
        marks = lambda shot: (shot.is_colour(*mark_at(0)[0], WAITING, 10) and
                              all(shot.is_colour(*mark_at(i)[0], READY, 10) for i in (1, 2)) and
                              not shot.is_colour(*START_PIXEL, START, 10))
        self.wait_screen("7_apply_marks", marks, timeout=WAIT)
        seen = self.count_of(first.MSG_UNIT_CMD)
        self.click_at(*mark_at(0)[1])
        self.sent_after(first.MSG_UNIT_CMD, seen, self.unit_action(CMD_READY_MARK, 1))
        # Every slot ready: start shows and carries the count 6.
        self.run_scenario([{"control": {"cmd": "send", "msg": "MSG_BLACKHOLE_LIST",
                                        "fields": {"v": 1, "rows": rows(1)}}}])
        self.wait_screen("7_apply_start", lambda shot: shot.is_colour(*START_PIXEL, START, 10), timeout=WAIT)
        seen = self.count_of(first.MSG_UNIT_CMD)
        self.click_at(*START_CENTRE)
        self.sent_after(first.MSG_UNIT_CMD, seen, self.unit_action(CMD_START_EVENT, 0x600))
        # 444 closes it.
        self.run_scenario([{"control": {"cmd": "send", "msg": "MSG_ANS_NOTICE_EVENT"}}])
        self.wait_screen("7_apply_closed", lambda shot: not shot.is_colour(*mark_at(1)[0], READY, 10), timeout=WAIT)

        # Alt + right click on the second player's row asks to hand him the
        # lead; yes sends 360 with his name.
        x, y = body_at(1)
        self.xdotool("mousemove", "--window", self.window, x + 40, y + 20)
        self.wait_frames()
        self.xdotool("keydown", "alt")
        try:
            self.wait_frames()
            self.xdotool("click", 3)
            self.wait_frames()
        finally:
            self.xdotool("keyup", "alt")
        self.wait_screen("7_party_lead_box", lambda shot: shot.is_colour(*BOX_BODY_PIXEL, BOX_BODY, 8), timeout=WAIT)
        seen = self.count_of(MSG_PARTY_LEADER)
        self.click_at(*YES2_CENTRE)
        self.sent_after(MSG_PARTY_LEADER, seen, lambda body: body == first.fixed(second, 17))
        # The server's answer makes him the leader: the player's own row
        # keeps only its leave button, which sends 28 and ends the party.
        corner, middle = button_at(1)
        self.wait_screen("7_party_member", lambda shot: shot.is_colour(*corner, LEAVE, 10), timeout=WAIT)
        seen = self.count_of(MSG_PARTY_LEAVE)
        self.click_at(*middle)
        self.sent_after(MSG_PARTY_LEAVE, seen, lambda body: body == first.fixed(own, 17))
        self.wait_screen("7_party_left", lambda shot: not shot.is_colour(*body_at(0), PARTY_BODY, 8), timeout=WAIT)


if __name__ == "__main__":
    base.run_main(__file__)
