"""The player plays with the keyboard in the real client, under a private X
display, against the scripted test server in the sample zone: Y sends one
unit command 1010 byte for byte, Y held for a second sends it at most twice
(a key row fires only within 100 ms of its press), and Ctrl+Alt+1 matches no
key row and sends nothing."""

import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
CMD_ACTION_1010 = 1010
PLAYER_ID = mouse.PLAYER_ID


class KeyboardTest(mouse.MousePlayTest):
    KEEP = "e2e_keyboard"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def prepare_world(self):
        pass

    def hold(self, keys, seconds=0.08):
        """Presses the keys in order, holds them, lets them go in reverse."""
        for k in keys:
            self.xdotool("keydown", k)
        time.sleep(seconds)
        for k in reversed(keys):
            self.xdotool("keyup", k)

    def test_y_sends_1010_once_per_press_and_ctrl_alt_1_nothing(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        before = len(self.commands_all())
        self.hold(["y"])
        command = self.wait_command(CMD_ACTION_1010)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_ACTION_1010)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_ACTION_1010, PLAYER_ID, 0, 0, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_frames(30)
        self.assertEqual(len(self.commands(CMD_ACTION_1010)), 1)

        # Held for a second: the press, at most once more within 100 ms.
        self.hold(["y"], seconds=1.0)
        self.wait_command(CMD_ACTION_1010, 2)
        self.wait_frames(30)
        held = len(self.commands(CMD_ACTION_1010)) - 1
        self.assertGreaterEqual(held, 1)
        self.assertLessEqual(held, 2)

        # Ctrl+Alt+1: no row has two modifiers.
        sent = len(self.commands_all())
        self.hold(["Control_L", "Alt_L", "1"], seconds=0.3)
        self.wait_frames(45)
        self.assertEqual(len(self.commands_all()), sent, [p["fields"]["code"] for p in self.commands_all()])
        self.assertGreater(sent, before)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
