"""A scenario against the second player, in the real client under a
private X display, through the demo script: after the first path's steps
into the zone, the second player speaks, invites to his party and his
guild (refused with no) and gives, the server
sends a notice and a party record over the control line, the player clicks
on open ground, and the run still ends clean (every request well formed,
no error log) with the zone on screen."""

import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import char_select_test as chars  # noqa: E402
import client_session as base  # noqa: E402
import first_path_test as first  # noqa: E402
import mouse_play_test as play  # noqa: E402  (a ground pixel of the flat plateau)

W, H = base.W, base.H
SECOND = first.LOGIN["social"]["second_player"]
MSG_PARTY_ANSWER = 25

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


class SocialScenarioTest(first.FirstPathTest):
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

        self.wait_screen("7_minimap_other", shows_other_marker, timeout=30)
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
        self.wait_screen("7_party_box", lambda shot: shows_party_box(shot), timeout=30)
        self.run_scenario([
            {"click": YES_CENTRE},
            {"request": MSG_PARTY_ANSWER, "body": struct.pack("<BI", 1, SECOND["id"]) + first.fixed(SECOND["name"], 17)},
        ])
        # The second player's guild invitation (67) opens the same box once
        # the party's has gone; a click on no answers 68 with code 4 and
        # closes it.
        self.wait_screen("7_party_box_gone", lambda shot: not shows_party_box(shot), timeout=30)
        self.run_scenario([{"control": {"cmd": "act", "act": "guild_invite"}}])
        self.wait_screen("7_guild_box", shows_guild_box, timeout=30)
        self.run_scenario([
            {"click": NO_CENTRE},
            {"request": MSG_GUILD_ANSWER, "body": lambda p: bytes.fromhex(p["body"])[:1] == bytes([GUILD_ANSWER_NO])},
        ])
        self.wait_screen("7_guild_box_gone", lambda shot: not shows_party_box(shot), timeout=30)
        # The server's party record (26) makes him a member: his marker turns
        # to map_party at its pixel; the server's match start (80) with both
        # names turns it to map_pvp.
        self.wait_screen("7_minimap_party", lambda shot: shot.is_colour(*marker, MARK_PARTY, 8), timeout=30)
        self.run_scenario([
            {"control": {"cmd": "send", "msg": "MSG_DUEL_START", "fields": {"name1": SECOND["name"], "name2": own}}},
        ])
        self.wait_screen("7_minimap_pvp", lambda shot: shot.is_colour(*marker, MARK_PVP, 8), timeout=30)
        results = results + self.run_scenario([
            {"control": {"cmd": "act", "act": "gift", "kind": 1, "text": "For the road."}},
            {"control": {"cmd": "send", "msg": "MSG_ANS_SERVER_NOTICE", "fields": {"sub": 2}}},
            {"control": {"cmd": "send", "msg": "MSG_PARTY_INFO", "fields": {"members": [SECOND["name"], own]}}},
            {"sleep": 1.0},
            {"click": play.GROUND_PIXEL},
            {"request": first.MSG_UNIT_CMD, "body": is_walk,
             "count": 1 + len([p for p in self.packets() if p["id"] == first.MSG_UNIT_CMD])},
            {"screenshot": "7_scenario", "pixels": [((W // 2, H - 100), not_view_clear)]},
            {"control": {"cmd": "wait", "match": {"event": "second_player", "act": "gift"}, "timeout": 5}},
        ])
        self.assertEqual(results[3]["sent"], [24])
        self.assertEqual(results[-1]["count"], 1)
        sent = [r for r in self.events("sent") if r["by"] == "control"]
        self.assertEqual([r["id"] for r in sent], [205, 24, 67, 80, 165, 86, 26])
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
