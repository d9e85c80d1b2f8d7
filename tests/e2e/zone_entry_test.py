"""The player enters the sample zone in the real client, under a private X
display, against the scripted test server: after the character screen's
Enter (request 12) the server's entering update makes the player's unit,
and the client answers with the zone-entry requests, the first a unit
command 1023 whose actor is the player's unit, byte for byte as the server
logged it, then the option bytes (351)."""

import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import char_select_test as chars  # noqa: E402

base = chars.base
CMD_READY = 1023
MSG_REQ_UNIT_CMD = 201
MSG_REQ_OPTION_BYTES = 351


class ZoneEntryTest(chars.CharSelectTest):
    KEEP = "e2e_zone_entry"
    test_click_selects_the_character_and_enter_starts_the_game = None

    def test_the_entering_update_makes_the_players_unit(self):
        chars.CharSelectTest.test_click_selects_the_character_and_enter_starts_the_game(self)
        self.failed = True
        entered = self.wait_event("zone_entered")
        player = entered["units"][0]
        ready = self.wait_event("zone_command", lambda e: e["code"] == CMD_READY)
        self.assertEqual(ready["answer"], "ready", ready)
        packets = self.packets()
        commands = [p for p in packets if p["id"] == MSG_REQ_UNIT_CMD and p["fields"]["code"] == CMD_READY]
        self.assertEqual(len(commands), 1)
        command = commands[0]
        self.assertTrue(command["ok"], command)
        # The command of the unit the update named, at the update's tick.
        expected = struct.pack("<BIIIIIIfff", 0, entered["tick"], CMD_READY, player, 0, 0, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        # Then the option bytes.
        self.wait_packet(MSG_REQ_OPTION_BYTES)
        order = [p["id"] for p in self.packets()]
        self.assertLess(order.index(MSG_REQ_UNIT_CMD), order.index(MSG_REQ_OPTION_BYTES))
        self.assertEqual([e for e in self.events("end") if e.get("bad")], [])
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
