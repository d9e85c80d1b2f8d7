"""A trade with the second player in the real client under a private X
display: after the first path's steps into the zone, the second player
invites the player to trade (33); the invitation box shows on message box
0 and a click on its yes answers 34 with answer 1, his id and his name.
The server's trade state (36) opens the trade window beside the bags: the
own half at its fixed place. A click on the bag's first item moves it
(7029 with its cell and count 1), a right release on a stack and the
typed count move part of it (8030 with the item's id), the money button
and the typed 5,000,000,000 offer money (7038 with 1 and 1,000,000,000), the own
mark sends 5028; the partner's offer (36, sub-code 1) comes over the
control line; Escape cancels (1007); an item in hand is placed on the own
grid (5023); with both marks set the confirmation's yes sends 5044 and the
server's sub-code 2 ends the trade and closes the window.
Both offers are in the server's log. The run ends with exit code 0 and no
error-log file."""

import copy
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "server"))
import client_session as base  # noqa: E402
import first_path_test as first  # noqa: E402
import server_notice_test as notice  # noqa: E402
import social_scenario_test as social  # noqa: E402
from serverlib import bags  # noqa: E402

W, H = base.W, base.H
SECOND = first.LOGIN["social"]["second_player"]
MSG_TRADE_REPLY, MSG_UNIT_CMD, TRADE = 34, 201, "MSG_P2P_TRADE"
# The demo road's script: no timed invitation asks for message box 0
# during the trade.
SCRIPT = copy.deepcopy(first.FirstPathTest.SCRIPT)
# The own record the server's 36 starts the trade with: the bag's item
# 46003 at cell 0 and a stack of 20 potions at cell 4.
POTION = 40950
OWN_OFFER = {"main_bag": bags.write_bag_message_long({0: {"defId": 46003, "anchor": 0, "count": -1},
                                                     4: {"defId": POTION, "anchor": 4, "count": 20}}).hex()}
SCRIPT[0]["social"]["trade"] = OWN_OFFER
# The character's money for this road: all of it is offered, and above
# 4,000,000,000 it goes out in two halves.
MONEY = 5000000000
SCRIPT[0]["account"]["characters"][0]["inventory"]["money"] = MONEY

# The two halves at the top right (240 x 232 each), the own one below; the
# trade window's main bag at the inventory's place, cells from (13, 13).
HALF_LEFT, OWN_TOP = W - 736, 232
MY_HALF = (0x20, 0x38, 0x58)
OWN_HALF_PIXEL = (HALF_LEFT + 5, OWN_TOP + 5)
BAG_CELL0 = (W - 496 + 13 + 12, 13 + 12)
BAG_CELL4 = (W - 496 + 13 + 26 * 4 + 12, 13 + 12)
OWN_CELL10 = (HALF_LEFT + 17 + 26 * 2 + 12, OWN_TOP + 51 + 26 + 12)
MONEY_BUTTON = (HALF_LEFT + 164 + 12, OWN_TOP + 182 + 8)
OWN_MARK = (HALF_LEFT + 187 + 12, OWN_TOP + 182 + 8)


def window_shown(shot):
    return shot.is_colour(*OWN_HALF_PIXEL, MY_HALF, 8)


def shows_confirm_box(shot):
    """Message box 0 with the yes/no layout's (blue) yes at its place."""
    r, g, b = shot.at(*social.YES2_PIXEL)
    return shot.is_colour(*social.BOX_BODY_PIXEL, social.BOX_BODY, 8) and b > r + 60 and b > g + 40


def unit_cmd(code, p1=0, p2=0, p3=0):
    """The body test of a unit action of the player's unit."""
    def test(packet):
        fields = struct.unpack("<BIIIIIIfff", bytes.fromhex(packet["body"]))
        return fields[2] == code and fields[4:7] == (p1, p2, p3)
    return test


class TradeWindowTest(first.FirstPathTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_trade_window"
    test_log_in_choose_enter_and_walk = None

    def cmds(self):
        return len([p for p in self.packets() if p["id"] == MSG_UNIT_CMD])

    def test_a_trade_with_the_second_player(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.zone_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.assertFalse(window_shown(self.screen("10_before")), "no trade window before the trade")

        # The invitation: box 0 with its yes; the yes answers 34.
        self.run_scenario([{"control": {"cmd": "act", "act": "trade_request"}}])
        shot = self.wait_screen("11_invitation", social.shows_party_box)
        # Its line ("%s%s%s%s" of texts 1494, the name, 1495 and 47) in
        # white inside the box's text band, centred.
        ink = shot.pixels(notice.TEXT_BAND, base.is_white)
        self.assertGreater(len(ink), 50, "the invitation's line is drawn")
        left = sum(1 for x, _ in ink if x < W // 2)
        self.assertLess(abs(2 * left - len(ink)), len(ink) // 3, "the line is centred")
        line_text = base.sample_text(1494) + SECOND["name"] + base.sample_text(1495) + base.sample_text(47)
        self.assertEqual(shot.shows_text(notice.TEXT_BAND, line_text), (True, ""))
        self.run_scenario([
            {"click": social.YES_CENTRE},
            {"request": MSG_TRADE_REPLY,
             "body": struct.pack("<BI", 1, SECOND["id"]) + first.fixed(SECOND["name"], 17)},
        ])
        # The server's 36 opens the trade window.
        self.wait_screen("12_window", window_shown)
        self.xdotool("mousemove", "--window", self.window, 5, 5)

        # The bag's item into the grid.
        seen = self.cmds()
        self.run_scenario([
            {"click": BAG_CELL0},
            {"request": MSG_UNIT_CMD, "body": unit_cmd(7029, 0, 1), "count": seen + 1, "timeout": 60},
        ])
        # Part of the stack through the count box, opened by a right release:
        # 8030 with the typed count and the item's id.
        seen = self.cmds()
        self.xdotool("mousemove", "--window", self.window, *BAG_CELL4)
        self.xdotool("click", 3)
        self.xdotool("type", "--delay", "120", "7")
        self.key("Return")
        self.run_scenario([
            {"request": MSG_UNIT_CMD, "body": unit_cmd(8030, 4, 7, POTION), "count": seen + 1, "timeout": 60},
        ])
        # The money: the button opens the box, the amount is typed, Enter.
        seen = self.cmds()
        self.click_at(*MONEY_BUTTON)
        self.xdotool("type", "--delay", "120", str(MONEY))
        self.key("Return")
        self.run_scenario([
            {"request": MSG_UNIT_CMD, "body": unit_cmd(7038, MONEY // 4000000000, MONEY % 4000000000),
             "count": seen + 1, "timeout": 60},
        ])
        # The own mark.
        seen = self.cmds()
        self.run_scenario([
            {"click": OWN_MARK},
            {"request": MSG_UNIT_CMD, "body": unit_cmd(5028, 1), "count": seen + 1, "timeout": 60},
        ])
        # The partner's offer, then Escape cancels (the window stays until
        # the server says).
        line = self.control()
        line.send(TRADE, result=1, sub=1, offer={"grid_items": {"0": "b3b3000000000000"}, "money": 5, "mark": 1})
        seen = self.cmds()
        self.xdotool("mousemove", "--window", self.window, W // 2, H // 2)
        self.key("Escape")
        self.run_scenario([{"request": MSG_UNIT_CMD, "body": unit_cmd(1007), "count": seen + 1, "timeout": 60}])
        # The own side with an item in hand: a release on a free cell of the
        # own grid places it there (5023 with the cell).
        line.send(TRADE, result=1, sub=0, offer=dict(OWN_OFFER, hand_item="b3b3000000000000", mark=0))
        # The refresh shows the held item's preview over the cell under the
        # pointer: blue over the cell's grey where it fits.
        self.xdotool("mousemove", "--window", self.window, *OWN_CELL10)
        preview = (OWN_CELL10[0] - 9, OWN_CELL10[1] - 9)
        self.wait_screen("13_hand", lambda s: s.at(*preview)[2] > 160 and s.at(*preview)[0] < 80)
        seen = self.cmds()
        self.run_scenario([
            {"click": OWN_CELL10},
            {"request": MSG_UNIT_CMD, "body": unit_cmd(5023, 10), "count": seen + 1, "timeout": 60},
        ])
        # Both marks set: the confirmation box; its yes sends 5044 with 2.
        line.send(TRADE, result=1, sub=0, offer=dict(OWN_OFFER, mark=1))
        self.wait_screen("13_confirm", shows_confirm_box)
        seen = self.cmds()
        self.run_scenario([
            {"click": social.YES2_CENTRE},
            {"request": MSG_UNIT_CMD, "body": unit_cmd(5044, 2), "count": seen + 1, "timeout": 60},
        ])
        # The trade done (sub-code 2): the end box, the window closed.
        line.send(TRADE, result=0, sub=2)
        self.wait_screen("14_end_box", lambda s: notice.box_shown(s) and not window_shown(s))
        self.click_at(*notice.OK_CENTRE)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("15_end_box_closed", lambda s: not notice.box_shown(s))
        # Both offers are in the server's log: the own record answering the
        # 34, then the partner's over the control line (and the cancel).
        answered = [r for r in self.events("answered") if r["id"] == 36 and r["request"] == MSG_TRADE_REPLY]
        self.assertEqual(len(answered), 1)
        self.assertFalse(answered[0]["failed"])
        sent = [r["size"] for r in self.events("sent") if r["id"] == 36 and r["by"] == "control"]
        self.assertEqual(len(sent), 4)
        self.assertGreater(sent[0], 6, "the partner's offer with its grid")
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
