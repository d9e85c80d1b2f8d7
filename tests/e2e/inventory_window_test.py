"""The inventory window in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768: I opens
the window at the top right (its common frame with the main bag's cells at
(528, 0), its class frame beside it and the second bag's frame below it at
(528, 497)), its fashion button sends unit command 7059 byte for byte, and
I closes it again."""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
W = base.W
PLAYER_ID = mouse.PLAYER_ID
CMD_SET_PICKUP_OPTIONS = 7059

# The sample pictures' colours (tools/sampledata/sample_inventory.h).
FRAME = (0x40, 0x30, 0x20)
CELL = (0x60, 0x50, 0x40)
CLASS_FRAME = (0x20, 0x38, 0x48)
SECOND_BAG = (0x48, 0x20, 0x40)
SECOND_CELL = (0x68, 0x30, 0x60)

X, Y = W - 496, 0          # the window
X2 = X + 232               # the class frame
BAG_X, BAG_Y = W - 496, 497
FASHION_BUTTON = (X2 + 34 + 12, Y + 26 + 10)


def shows_window(s):
    return (s.is_colour(X + 5, Y + 8, FRAME) and s.is_colour(X + 13 + 26 * 3 + 12, Y + 13 + 26 * 9 + 12, CELL)
            and s.is_colour(X2 + 100, Y + 300, CLASS_FRAME) and s.is_colour(BAG_X + 5, BAG_Y + 8, SECOND_BAG)
            and s.is_colour(BAG_X + 13 + 26 * 7 + 12, BAG_Y + 14 + 26 * 2 + 12, SECOND_CELL))


class InventoryWindowTest(mouse.MousePlayTest):
    KEEP = "e2e_inventory_window"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def test_i_opens_and_closes_the_window_and_its_fashion_button_sends_7059(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.assertFalse(self.screen("before").is_colour(X + 5, Y + 8, FRAME))
        self.key("i")
        shot = self.wait_screen("inventory_open", shows_window)
        # Between two cells the frame shows, not a cell.
        self.assertTrue(shot.is_colour(X + 13 + 25, Y + 20, FRAME))

        self.click_at(*FASHION_BUTTON)
        command = self.wait_command(CMD_SET_PICKUP_OPTIONS)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_SET_PICKUP_OPTIONS)
        # The option word with the fashion view's bit set at offset 13, the
        # inventory's 1 at 15, the two values unchanged at 17 and 19.
        expected = struct.pack("<BIIIHHHHIfff", 0, tick, CMD_SET_PICKUP_OPTIONS, PLAYER_ID, 0x40, 1, 0, 0, 0,
                               0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())

        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.key("i")
        self.wait_screen("inventory_closed", lambda s: not s.is_colour(X + 5, Y + 8, FRAME)
                         and not s.is_colour(BAG_X + 5, BAG_Y + 8, SECOND_BAG))
        self.assertEqual(len(self.commands(CMD_SET_PICKUP_OPTIONS)), 1)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
