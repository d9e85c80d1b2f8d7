"""Dropping part of a stack through the drop-count box in the running
client, under a private X display, against the scripted test server in the
sample zone at 1024 by 768.

The player carries two stacks of red potions (a stackable sample item):
20 in cell 4 and 5 in cell 12, and the server answers the item requests.
I opens the inventory; a click on cell 4 takes the stack up (5007 with the
cell), and the server's update empties the cell. A click on open ground
with the stack on the cursor sends nothing and opens the drop-count box
(the shared money picture with its buttons, centred); 7 and Enter send
unit command 5042 with the count 7 byte for byte, and the box closes."""

import copy
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inventory_window_test as inv  # noqa: E402  (the window's places and colours)
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
CMD_PICK, CMD_DROP, CMD_WALK = 5007, 5042, 3006
POTION = 40950                             # tools/sampledata/sample_shop.h, stackable
POTION_CELL, SECOND_CELL = 4, 12
DROPPED = 7

SCRIPT = copy.deepcopy(mouse.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"answered": True, "money": 0,
                              "main_bag": [{"def": POTION, "cell": POTION_CELL, "count": 20},
                                           {"def": POTION, "cell": SECOND_CELL, "count": 5}]}

X, Y = inv.X, inv.Y
POTION_POINT = inv.cell(X, Y, POTION_CELL % 8, POTION_CELL // 8)
SECOND_POINT = inv.cell(X, Y, SECOND_CELL % 8, SECOND_CELL // 8)


def count_box_shown(s):
    return len(s.pixels(inv.COUNT_BOX_AREA, lambda c: c == inv.COUNT_BUTTON)) > 100


class DropCountRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_drop_count"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def body(self, command, code, a):
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, code)
        return struct.pack("<BIIIIIIfff", 0, tick, code, mouse.PLAYER_ID, a, 0, 0, 0.0, 0.0, 0.0).hex()

    def test_a_held_stack_drops_the_count_typed_in_the_count_box(self):
        self.enter_zone()
        self.park()
        self.key("i")
        shot = self.wait_screen("inventory_open", inv.shows_window)
        self.assertTrue(shot.is_colour(*POTION_POINT, inv.POTION_ICON), shot.at(*POTION_POINT))
        self.assertTrue(shot.is_colour(*SECOND_POINT, inv.POTION_ICON), shot.at(*SECOND_POINT))
        # The stack of cell 4 taken up: the server's update empties its cell
        # (the stack rides on the cursor, which now stands on the ground).
        self.click_at(*POTION_POINT)
        picked = self.wait_command(CMD_PICK)
        self.assertEqual(picked["body"], self.body(picked, CMD_PICK, POTION_CELL))
        self.xdotool("mousemove", "--window", self.window, *mouse.GROUND_PIXEL)
        self.wait_screen("stack_taken", lambda s: s.is_colour(*POTION_POINT, inv.CELL)
                         and s.is_colour(*SECOND_POINT, inv.POTION_ICON))
        self.assertFalse(count_box_shown(self.screen("no_box_yet")))
        # A click on the ground opens the drop-count box and sends nothing.
        self.click_at(*mouse.GROUND_PIXEL)
        self.wait_screen("count_box", count_box_shown)
        self.assertEqual(self.commands(CMD_DROP), [], "the box asks before the drop")
        self.assertEqual(self.commands(CMD_WALK), [], "a held item never walks")
        # Seven of the stack dropped.
        self.type_text(str(DROPPED))
        self.key("Return")
        dropped = self.wait_command(CMD_DROP)
        self.assertEqual(dropped["body"], self.body(dropped, CMD_DROP, DROPPED))
        self.wait_screen("box_closed", lambda s: not count_box_shown(s))
        self.assertEqual(len(self.commands(CMD_DROP)), 1)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
