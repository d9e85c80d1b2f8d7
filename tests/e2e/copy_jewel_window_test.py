"""The copy-jewel window opened by item use in the running client, under a
private X display, against the scripted test server in the sample zone at
1024 by 768: with the jewel-copy pass (item 49736) in the main bag, I opens
the inventory window and a right click on the pass closes it, opens the
copy-jewel window docked beside the bag (its own picture from x 298, the
copy button at its (22, 109)) and tells the server of the use (unit command
8005 with the pass); the copy button of this item-use mode first asks
(text 1626) in the yes/no box."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inventory_window_test as inventory  # noqa: E402
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
W = base.W
PLAYER_ID = mouse.PLAYER_ID
CMD_USE_FROM_MAIN_BAG = 8005
JEWEL_COPY_PASS = 49736                  # tools/sampledata/sample_copy_windows.h
PASS_ICON = (0xD0, 0x40, 0xA0)
MOVE_BUTTON = (0x30, 0xA0, 0x60)
WINDOW_BODY = (0x28, 0x38, 0x48)         # the item-move picture (tools/sampledata/sample_game_windows.cpp)
PASS_CELL = 3

SCRIPT = copy.deepcopy(mouse.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"money": 123456, "main_bag": [{"def": JEWEL_COPY_PASS, "cell": PASS_CELL}]}

X, Y = inventory.X, inventory.Y          # the inventory window and the copy window's bag
COPY_X = W - 726                         # the copy window's own picture
COPY_BUTTON = (COPY_X + 22 + 6, 109 + 6)


def shows_copy_window(s):
    return s.is_colour(COPY_X + 200, 150, WINDOW_BODY) and s.is_colour(*COPY_BUTTON, MOVE_BUTTON)


class CopyJewelWindowTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_copy_jewel_window"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def test_using_the_pass_opens_the_window_in_its_item_use_mode_and_the_button_asks(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        self.assertFalse(shows_copy_window(self.screen("before")))
        self.key("i")
        self.wait_screen("inventory_open", lambda s: inventory.shows_window(s)
                         and s.is_colour(*inventory.cell(X, Y, PASS_CELL, 0), PASS_ICON))
        self.xdotool("mousemove", "--window", self.window, *inventory.cell(X, Y, PASS_CELL, 0))
        self.wait_frames()
        self.xdotool("click", 3)
        used = self.wait_command(CMD_USE_FROM_MAIN_BAG)
        self.assertEqual(used["body"][2 * 13:2 * 17], struct.pack("<I", JEWEL_COPY_PASS).hex(), "the pass's id")
        # The copy window shows its picture and its button.
        self.xdotool("mousemove", "--window", self.window, 5, 700)
        shot = self.wait_screen("copy_window", shows_copy_window)
        self.assertFalse(shot.is_colour(*inventory.QUESTION_FRAME_PIXEL, inventory.QUESTION_FRAME))
        self.click_at(*COPY_BUTTON)
        self.wait_screen("copy_question", lambda s: s.is_colour(*inventory.QUESTION_FRAME_PIXEL,
                                                                inventory.QUESTION_FRAME)
                         and s.is_colour(*inventory.YES_PIXEL, inventory.YES_BUTTON))
        self.assertEqual(len(self.commands(CMD_USE_FROM_MAIN_BAG)), 1)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
