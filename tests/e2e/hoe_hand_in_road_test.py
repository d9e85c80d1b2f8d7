"""The hoe quest hand-in in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768, with
one client start.

The crafting master (11005) stands beside the player, who carries a
first-stage hoe (49634) at bag cell 0 and the money the hoe quest (613)
asks. The master's "Other crafts" line opens the topic list, its "Quest
hand-ins" line the hand-in page, whose "Hand in a hoe" line (NPC action
121 with the quest's id) hides the dialog and opens the hand-in window
(93) docked beside the bag copy. A click on the hoe in the bag copy picks
it, a click on the window's slot places it centred; the change button asks
whether to take the next hoe, and its yes sends unit action 8012 (the
quest, the hoe) byte for byte and closes the window."""

import copy
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crafting_npc_test as crafting  # noqa: E402
import inventory_window_test as inventory  # noqa: E402
import mouse_play_test as mouse  # noqa: E402
import npc_dialog_test as dialog  # noqa: E402

base = mouse.base

HOE, HOE_CELL = 49634, 0                   # tools/sampledata/sample_hoe_quest.h
HOE_ICON = (0x8C, 0x5A, 0x28)
HOE_QUEST, HOE_QUEST_FEE = 613, 1000
CMD_HOE_HAND_IN = 8012
LINE_OTHER, OTHER_LINES = 4, 6
LINE_HAND_INS = 3
HANDIN_LINES, LINE_HOE = 2, 0

SCRIPT = copy.deepcopy(crafting.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"money": HOE_QUEST_FEE, "main_bag": [{"def": HOE, "cell": HOE_CELL}]}

SLOT = crafting.SLOT
ICON_W = 25


def hoe_in_slot(s):
    left = SLOT[0] + (SLOT[2] - SLOT[0] + 1 - ICON_W) // 2
    top = SLOT[1] + (SLOT[3] - SLOT[1] + 1 - ICON_W) // 2
    return (s.is_colour(left, top, HOE_ICON) and s.is_colour(left + ICON_W - 1, top + ICON_W - 1, HOE_ICON)
            and s.is_colour(left - 1, top + 12, crafting.BODY) and s.is_colour(left + ICON_W, top + 12, crafting.BODY))


def question_shown(s):
    return (s.is_colour(*inventory.QUESTION_FRAME_PIXEL, inventory.QUESTION_FRAME)
            and s.is_colour(*inventory.YES_PIXEL, inventory.YES_BUTTON))


class HoeQuestRoadTest(crafting.CraftingNpcTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_hoe_hand_in_road"
    test_the_master_splits_cards_one_and_by_count = None

    def hand_in_line(self):
        """The master's page, "Other crafts", "Quest hand-ins": the point
        of the hand-in page's hoe line."""
        line = self.master_line(LINE_HAND_INS, LINE_OTHER, OTHER_LINES)
        shot = self.click_until("handin_page", line, lambda s: dialog.page(s, 1, HANDIN_LINES))
        return dialog.bands(shot, dialog.is_menu)[LINE_HOE][2]

    def open_step(self):
        self.assertFalse(crafting.split_window_shown(self.screen("before")))
        line = self.hand_in_line()
        shot = self.click_until("hoe_window", line,
                                lambda s: crafting.split_window_shown(s) and not dialog.dialog_shown(s))
        self.assertTrue(shot.is_colour(*inventory.cell(crafting.BAG_X, crafting.BAG_Y, 0, 0), HOE_ICON),
                        "the hoe in the bag copy")
        self.assertFalse(hoe_in_slot(shot))

    def place_step(self):
        self.click_at(*inventory.cell(crafting.BAG_X, crafting.BAG_Y, 0, 0))
        self.click_until("hoe_placed", inventory.centre(SLOT), hoe_in_slot)
        self.assertEqual(self.commands(CMD_HOE_HAND_IN), [], "placing sends nothing")

    def hand_in_step(self):
        self.click_until("hoe_question", crafting.CHANGE_BUTTON, question_shown)
        self.assertEqual(self.commands(CMD_HOE_HAND_IN), [], "the question first")
        self.click_at(*inventory.YES_PIXEL)
        self.park()
        command = self.wait_command(CMD_HOE_HAND_IN)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_HOE_HAND_IN)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_HOE_HAND_IN, mouse.PLAYER_ID, HOE_QUEST, 0, HOE,
                               0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_screen("hoe_window_closed",
                         lambda s: not crafting.split_window_shown(s) and not question_shown(s))
        self.assertEqual(len(self.commands(CMD_HOE_HAND_IN)), 1)

    def test_the_master_takes_a_hoe_for_its_quest(self):
        self.enter_zone()
        self.park()
        self.open_step()
        self.place_step()
        self.hand_in_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
