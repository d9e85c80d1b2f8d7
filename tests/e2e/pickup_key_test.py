"""The player picks up an item with the keyboard in the real client, under a
private X display, against the scripted test server in the sample zone:
the server drops a potion beside the player's start point and money out of
reach, and Space sends one unit command 6004 naming the potion, byte for
byte; the run writes no error log."""

import copy
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
CMD_PICK_UP = 6004
PLAYER_ID = mouse.PLAYER_ID
START = mouse.START

# A potion within the pick-up reach of the player's start point (128 world
# units) and money well beyond it; ground items take server ids above the
# units' range.
POTION_ID, POTION = 200001, (START[0] + 40, START[1] - 16)
MONEY_ID, MONEY = 200002, (START[0] + 400, START[1])
SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"]["4"]["items"] = [
    {"id": POTION_ID, "def": 48003, "x": POTION[0], "z": POTION[1], "triangle": mouse.triangle_at(*POTION)},
    {"id": MONEY_ID, "def": 48000, "x": MONEY[0], "z": MONEY[1], "triangle": mouse.triangle_at(*MONEY),
     "value": 50},
]


class PickupKeyTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_pickup_key"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def test_space_beside_a_dropped_item_picks_it_up(self):
        self.enter_zone()
        self.assertEqual(self.wait_event("zone_items")["items"], [POTION_ID, MONEY_ID])
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        # A key row fires only within 100 ms of the press: down, a short
        # hold, up.
        self.xdotool("keydown", "space")
        time.sleep(0.15)
        self.xdotool("keyup", "space")
        command = self.wait_command(CMD_PICK_UP)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_PICK_UP)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_PICK_UP, PLAYER_ID, POTION_ID, 0, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        time.sleep(1.0)
        self.assertEqual(len(self.commands(CMD_PICK_UP)), 1)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
