"""A scenario against the second player, in the real client under a
private X display, through the demo script: after the first path's steps
into the zone, the second player speaks, invites and gives, the server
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

        results = self.run_scenario([
            {"request": first.MSG_CHAT_BAN_LIST, "body": first.fixed(own, first.NAME_FIELD)},
            {"control": {"cmd": "ping"}},
            {"control": {"cmd": "act", "act": "chat", "text": "Well met."}},
            {"control": {"cmd": "act", "act": "party_invite"}},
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
        self.assertEqual([r["id"] for r in sent], [205, 24, 165, 86, 26])
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
