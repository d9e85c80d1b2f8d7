"""The summoned-creature windows in the running client, under a private X
display, against the scripted test server in the sample zone at 1024 by
768, with one client start for every step. The player is a kind-14000
character carrying two creature orbs (44200, each with a little drake, unit
14102, of level 100 and 50), the evolution stone 49134, the level-copy
stone 49149 and the level-copy pass 48335.

The crafting master's "Other crafts" page opens its "Creatures" page, whose
lines run NPC actions 40, 132 and 47:

- Action 40 opens the evolution window docked at W - 616 with the dialog
  hidden; the first orb picked from the bag copy and placed on the
  creature slot shows the drake's own icon centred there; the evolve
  button sends 158 byte for byte (three zero words, the drake, its cell 9
  and source 0, three zero words), and the scripted answer 159 with code 0
  shows text 515 and empties the slot (a second press sends nothing).
  The drake's icon is not read here: the running client makes a unit's
  definition only while a zone loads, so a creature that stands nowhere
  has none; the OpenGL test of the window reads it.
- Action 132 opens the second evolution window, action 47 the
  copy-creature-level window (W - 726); their cancel buttons close them.
- A right click on the pass in the inventory window opens the copy window
  in its item mode: the stone and both orbs placed, its button sends 431
  (the item route's message) byte for byte, and the answer 52 shows text
  153."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crafting_npc_test as crafting  # noqa: E402
import inventory_window_test as inventory  # noqa: E402
import npc_dialog_test as dialog  # noqa: E402
import server_notice_test as notice  # noqa: E402

base = crafting.base
W, H = base.W, base.H

ORB, DRAKE = 44200, 14102                  # tools/sampledata/sample_creature_windows.h
STONE, COPY_STONE, PASS = 49134, 49149, 48335
COPY_STONE_COLOUR = (0x30, 0xB0, 0xE0)
ORB_CELL, ORB2_CELL, STONE_CELL, COPY_STONE_CELL, PASS_CELL = 9, 10, 12, 11, 13
MSG_EVOLVE, MSG_COPY_LEVEL_ITEM = 158, 431

SCRIPT = copy.deepcopy(crafting.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["class"], character["variant"] = 2, 0
    character["inventory"] = {"money": 500000000, "main_bag": [
        {"def": ORB, "cell": ORB_CELL, "creature": {"id": DRAKE, "hp": 50, "level": 100}},
        {"def": ORB, "cell": ORB2_CELL, "creature": {"id": DRAKE, "hp": 40, "level": 50}},
        {"def": COPY_STONE, "cell": COPY_STONE_CELL}, {"def": STONE, "cell": STONE_CELL},
        {"def": PASS, "cell": PASS_CELL}]}
SCRIPT[0].setdefault("social", {}).update(
    {"creature_answers": {"158": {"codes": [0]}, "431": {"codes": [0]}}})

LINE_OTHER, OTHER_LINES, LINE_CREATURES = 4, 6, 2
CREATURE_LINES = 6
LINE_EVOLVE, LINE_EVOLVE_AGAIN, LINE_COPY_LEVEL = 0, 1, 2

EVOLVE_X = W - 616                         # the evolution windows' body
COPY_X = W - 726                           # the copy window's body
SLOT_B = (EVOLVE_X + 41, 17, EVOLVE_X + 79, 55)
EVOLVE_BUTTON = (EVOLVE_X + 17 + 32, 62 + 10)
EVOLVE_CANCEL = (EVOLVE_X + 18 + 40, 90 + 12)
COPY_MATERIAL = (COPY_X + 114, 37)
COPY_SLOTS = [(COPY_X + 57, 63), (COPY_X + 171, 63)]
COPY_BUTTON = (COPY_X + 22 + 32, 109 + 10)
COPY_CANCEL = (COPY_X + 122 + 40, 109 + 12)
BAG_X, BAG_Y = crafting.BAG_X, crafting.BAG_Y


def bag_cell(cell):
    return inventory.cell(BAG_X, BAG_Y, cell % 8, cell // 8)


evolve_shown = crafting.body_at(EVOLVE_X)
copy_shown = crafting.body_at(COPY_X)


class CreaturePageSteps:
    """The steps of the crafting master's "Creatures" page that the creature
    roads share: the page's lines and moving a bag item into a slot."""

    def creature_line(self, index):
        """Opens the master's "Creatures" page and gives the point of its
        line."""
        line = self.master_line(LINE_CREATURES, LINE_OTHER, OTHER_LINES)
        shot = self.click_until("creature_page", line, lambda s: dialog.page(s, 1, CREATURE_LINES))
        return dialog.bands(shot, dialog.is_menu)[index][2]

    def place(self, cell, point):
        """Picks the bag copy's item at the cell and drops it at the point."""
        self.click_at(*bag_cell(cell))
        self.wait_frames()
        self.click_at(*point)
        self.park()
        self.wait_frames()


class CreatureWindowsRoadTest(CreaturePageSteps, crafting.CraftingNpcTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_creature_windows_road"
    test_the_master_splits_cards_one_and_by_count = None

    def evolve_step(self):
        line = self.creature_line(LINE_EVOLVE)
        self.click_until("evolve_window", line, lambda s: evolve_shown(s) and not dialog.dialog_shown(s))
        self.place(ORB_CELL, ((SLOT_B[0] + SLOT_B[2]) // 2, (SLOT_B[1] + SLOT_B[3]) // 2))
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_EVOLVE], [], "placing sends nothing")
        self.click_at(*EVOLVE_BUTTON)
        self.park()
        # The drake in slot B, its cell and source 0 between zero words.
        request = self.wait_packet(MSG_EVOLVE)
        self.assertEqual(request["body"], struct.pack("<9I", 0, 0, 0, DRAKE, ORB_CELL, 0, 0, 0, 0).hex())
        shot = self.wait_screen("evolve_answer", notice.box_shown)
        self.assertTrue(crafting.box_text_is(shot, 515), "text 515 in the box")
        self.click_until("evolve_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        # The answer emptied the slot: the button sends nothing more.
        self.click_at(*EVOLVE_BUTTON)
        self.park()
        self.wait_frames(30)
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_EVOLVE]), 1)
        self.click_until("evolve_closed", EVOLVE_CANCEL, lambda s: not evolve_shown(s))

    def other_windows_step(self):
        line = self.creature_line(LINE_EVOLVE_AGAIN)
        self.click_until("evolve_again", line, lambda s: evolve_shown(s) and not dialog.dialog_shown(s))
        self.click_until("evolve_again_closed", EVOLVE_CANCEL, lambda s: not evolve_shown(s))
        line = self.creature_line(LINE_COPY_LEVEL)
        self.click_until("copy_level", line, lambda s: copy_shown(s) and not dialog.dialog_shown(s))
        self.click_until("copy_level_closed", COPY_CANCEL, lambda s: not copy_shown(s))

    def pass_step(self):
        self.key("i")
        self.wait_screen("inventory_open", inventory.shows_window)
        self.right_click_until("copy_from_pass", inventory.cell(inventory.X, inventory.Y, PASS_CELL % 8,
                                                                 PASS_CELL // 8), copy_shown)
        # The stone picked from the bag copy shows its icon in its slot; the
        # orbs go into the creature slots.
        self.click_at(*bag_cell(COPY_STONE_CELL))
        self.click_until("copy_stone_placed", COPY_MATERIAL,
                         lambda s: copy_shown(s) and s.is_colour(*COPY_MATERIAL, COPY_STONE_COLOUR))
        self.place(ORB_CELL, COPY_SLOTS[0])
        self.place(ORB2_CELL, COPY_SLOTS[1])
        self.click_at(*COPY_BUTTON)
        self.park()
        request = self.wait_packet(MSG_COPY_LEVEL_ITEM)
        self.assertEqual(request["body"], struct.pack("<10I", COPY_STONE, COPY_STONE_CELL, 0, ORB, ORB_CELL, 0, ORB,
                                                      ORB2_CELL, 0, 0).hex())
        shot = self.wait_screen("copy_answer", notice.box_shown)
        self.assertTrue(crafting.box_text_is(shot, 153), "text 153 in the box")
        self.click_until("copy_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.assertEqual([p for p in self.packets() if p["id"] == 198], [], "the item route sends 431 only")

    def test_the_master_opens_the_creature_windows_and_a_creature_evolves(self):
        self.enter_zone()
        self.park()
        self.assertFalse(evolve_shown(self.screen("before")))
        self.evolve_step()
        self.other_windows_step()
        self.pass_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
