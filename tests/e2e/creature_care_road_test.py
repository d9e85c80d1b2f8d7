"""The summoned-creature revival and transfer windows in the running client,
under a private X display, against the scripted test server in the sample
zone at 1024 by 768, with one client start for every step. The player is a
kind-14000 character carrying a creature orb whose drake (unit 14102) is
dead (hit points 0), a second orb with a living drake and an empty vessel
(44201).

The crafting master's "Creatures" page (after its evolution and level-copy
lines) has the lines "Revive a creature" (NPC action 9) and "Move a
creature" (action 23, with the premium mode 1):

- The revival window opens docked at W - 616 with the dialog hidden; the
  dead drake's orb picked from the bag copy and dropped on the creature
  slot, the revive button sends 49 byte for byte (three zero words, the
  drake, its cell 9 and source 0, three zero words); the scripted answer 50
  with code 0 shows text 143 in message box 0.
- The transfer window opens at W - 646: the living drake's orb goes on slot
  A, the vessel on slot B, where its icon shows; the move button sends 112
  byte for byte (the orb, its cell and source, the vessel, its cell and
  source, the premium mark 49790, two zero words) and empties both slots at
  once; the answer 113 with code 0 is a system line (text 365) in the chat
  pane, without a box.
- The creature strip: the character (race index 2) wears three more orbs
  in equipment slots 5, 6 and 8, the second one's drake dead; from zone
  entry the strip shows the three drakes' icons in boxes 1 to 3 and none in
  box 4, and under them (where the quick-slot bar's picture is clear) a
  full HP bar, none for the dead drake and a half one for the third; F3
  sends unit action 7064 for box 3 (parameter 2, modifier 0) byte for byte,
  Ctrl+F1 the action for box 1 with modifier 1, Shift+F1 with modifier 2,
  and F2 (the dead drake) sends nothing.
- Zone 30: at the end the server (its control line) moves the player into
  zone 30, whose map the sample world writes as the valley's copy; the
  client enters it, the strip shows again, and there Ctrl+F1 sends box 1's
  action with modifier 1 and Shift+F1 with modifier 0, byte for byte.

Each step is a method of its own, called in order by the one test."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crafting_npc_test as crafting  # noqa: E402
import creature_windows_road_test as windows  # noqa: E402
import mouse_play_test as mouse  # noqa: E402
import inventory_window_test as inventory  # noqa: E402
import npc_dialog_test as dialog  # noqa: E402
import server_notice_test as notice  # noqa: E402

base = crafting.base
W, H = base.W, base.H

ORB, DRAKE = 44200, 14102                  # tools/sampledata/sample_creature_windows.h
# A level-1 drake's maximum HP: its definition's 100 and 30 a level.
DRAKE_MAX_HP = 100 + 30
VESSEL = 44201                             # tools/sampledata/sample_creature_care.h
VESSEL_COLOUR = (0xD0, 0xC0, 0x40)
DEAD_CELL, LIVE_CELL, VESSEL_CELL = 9, 10, 11
MSG_REVIVE, MSG_TRANSFER = 49, 112
PREMIUM_MARK = 49790

SCRIPT = copy.deepcopy(crafting.SCRIPT)
for character in SCRIPT[0]["account"]["characters"]:
    character["class"], character["variant"] = 2, 0
    character["inventory"] = {"money": 500000000, "main_bag": [
        {"def": ORB, "cell": DEAD_CELL, "creature": {"id": DRAKE, "hp": 0, "level": 50}},
        {"def": ORB, "cell": LIVE_CELL, "creature": {"id": DRAKE, "hp": 60, "level": 70}},
        {"def": VESSEL, "cell": VESSEL_CELL}],
        "worn": {"5": ORB, "6": ORB, "8": ORB},
        "worn_creatures": {"5": {"id": DRAKE, "hp": DRAKE_MAX_HP, "mp": 20, "level": 1},
                           "6": {"id": DRAKE, "hp": 0, "mp": 0, "level": 1},
                           "8": {"id": DRAKE, "hp": DRAKE_MAX_HP // 2, "mp": 10, "level": 1}}}
# Zone 30 (map "deathcombat", the valley's copy in the sample world), where
# the control line moves the player at the end.
ZONE_30 = 30
SCRIPT[0]["zones"][str(ZONE_30)] = {"map": "deathcombat", "start": [4096, 4096], "monsters": [],
                                    "player_status": SCRIPT[0]["zones"]["4"]["player_status"]}
SCRIPT[0].setdefault("social", {}).update(
    {"creature_answers": {"49": {"codes": [0]}, "112": {"codes": [0]}}})

LINE_REVIVE, LINE_TRANSFER = 3, 4

REVIVE_X = W - 616                         # the revival window's body
TRANSFER_X = W - 646                       # the transfer window's body
REVIVE_SLOT = (REVIVE_X + 60, 36)
REVIVE_BUTTON = (REVIVE_X + 17 + 32, 62 + 10)
REVIVE_CANCEL = (REVIVE_X + 18 + 40, 90 + 12)
SLOT_A = (TRANSFER_X + 36, 34)
SLOT_B = (TRANSFER_X + 112, 34)
MOVE_BUTTON = (TRANSFER_X + 32 + 32, 59 + 10)
TRANSFER_CANCEL = (TRANSFER_X + 33 + 40, 87 + 12)
# The chat pane's lines and the system lines' colour.
CHAT_LINES = (20, 455, 340, 550)
SYSTEM_LINE = (0xF8, 0xE8, 0x5F)

# The strip's boxes 1 to 4 (left edges; other editions than 3) and the row
# of their icons that shows above the quick-slot bar.
STRIP_BOX_X = (352, 389, 426, 463)
STRIP_ICON_Y = H - 93
DRAKE_COLOUR = (0x40, 0xE0, 0xB0)          # SAMPLE_CREATURE_COLOUR
# The HP bars (32 by 4, cut to HP / maximum HP) at (x, H - 68) on the
# strip's body, where the quick-slot bar's picture is clear.
STRIP_HP_Y = H - 68 + 1
STRIP_HP_COLOUR = (0xE0, 0x30, 0x20)       # SAMPLE_STRIP_HP_COLOUR
STRIP_BODY_COLOUR = (0x20, 0x28, 0x30)     # SAMPLE_STRIP_BODY_COLOUR
CMD_SOHWANSU_SELECT = 7064

revive_shown = crafting.body_at(REVIVE_X)
transfer_shown = crafting.body_at(TRANSFER_X)


def system_line_pixels(s):
    return len(s.pixels(CHAT_LINES, lambda c: all(abs(a - b) <= 30 for a, b in zip(c, SYSTEM_LINE))))


class CreatureCareRoadTest(windows.CreaturePageSteps, crafting.CraftingNpcTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_creature_care_road"
    test_the_master_splits_cards_one_and_by_count = None

    def revival_step(self):
        line = self.creature_line(LINE_REVIVE)
        self.click_until("revive_window", line, lambda s: revive_shown(s) and not dialog.dialog_shown(s))
        self.place(DEAD_CELL, REVIVE_SLOT)
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_REVIVE], [], "placing sends nothing")
        self.click_at(*REVIVE_BUTTON)
        self.park()
        # The dead drake in slot B, its cell and source 0 between zero words.
        request = self.wait_packet(MSG_REVIVE)
        self.assertEqual(request["body"], struct.pack("<9I", 0, 0, 0, DRAKE, DEAD_CELL, 0, 0, 0, 0).hex())
        shot = self.wait_screen("revive_answer", lambda s: notice.box_shown(s) and crafting.box_text_is(s, 143))
        self.assertTrue(crafting.box_text_is(shot, 143), "text 143 in the box")
        self.click_until("revive_answer_closed", notice.OK_CENTRE, lambda s: not notice.box_shown(s))
        self.click_until("revive_closed", REVIVE_CANCEL, lambda s: not revive_shown(s))

    def transfer_step(self):
        line = self.creature_line(LINE_TRANSFER)
        self.click_until("transfer_window", line, lambda s: transfer_shown(s) and not dialog.dialog_shown(s))
        self.place(LIVE_CELL, SLOT_A)
        self.click_at(*windows.bag_cell(VESSEL_CELL))
        self.click_until("vessel_placed", SLOT_B, lambda s: transfer_shown(s) and s.is_colour(*SLOT_B, VESSEL_COLOUR))
        self.park()
        self.assertEqual([p for p in self.packets() if p["id"] == MSG_TRANSFER], [], "placing sends nothing")
        before = system_line_pixels(self.screen("transfer_before"))
        self.click_at(*MOVE_BUTTON)
        self.park()
        request = self.wait_packet(MSG_TRANSFER)
        self.assertEqual(request["body"], struct.pack("<9I", ORB, LIVE_CELL, 0, VESSEL, VESSEL_CELL, 0, PREMIUM_MARK,
                                                      0, 0).hex())
        # Text 365 is a system line of its own; the send emptied the slots.
        shot = self.wait_screen("transfer_answer", lambda s: system_line_pixels(s) > before)
        self.assertFalse(notice.box_shown(shot), "the answer is a chat line only")
        self.assertFalse(shot.is_colour(*SLOT_B, VESSEL_COLOUR), "slot B emptied")
        self.click_until("transfer_closed", TRANSFER_CANCEL, lambda s: not transfer_shown(s))
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_TRANSFER]), 1)

    def select_commands(self):
        return [p for p in self.packets() if p["id"] == mouse.zone.MSG_REQ_UNIT_CMD and
                p["fields"]["code"] == CMD_SOHWANSU_SELECT]

    def wait_select(self, count):
        def found():
            commands = self.select_commands()
            return commands[count - 1] if len(commands) >= count else None

        return self.wait_for("unit action 7064 number %d" % count, found)

    def assert_select(self, command, box, modifier):
        body = bytes.fromhex(command["body"])
        tick = struct.unpack_from("<I", body, 1)[0]
        expected = struct.pack("<BIIIII", 0, tick, CMD_SOHWANSU_SELECT, mouse.PLAYER_ID, box, modifier)
        self.assertEqual(command["body"], (expected + bytes(37 - len(expected))).hex())

    def bars_step(self, shot):
        """Box 1's drake at full HP a whole bar, box 2's dead one none, box
        3's at half HP a bar cut after 16 of its 32 pixels."""
        hp = lambda x: shot.is_colour(x, STRIP_HP_Y, STRIP_HP_COLOUR)
        body = lambda x: shot.is_colour(x, STRIP_HP_Y, STRIP_BODY_COLOUR)
        one, two, three = STRIP_BOX_X[:3]
        for x, filled in [(one + 1, True), (one + 30, True), (two + 1, False), (two + 16, False),
                          (three + 1, True), (three + 13, True), (three + 18, False), (three + 30, False)]:
            self.assertTrue(hp(x) if filled else body(x), (x, filled, shot.at(x, STRIP_HP_Y)))

    def strip_step(self):
        icons = lambda s: all(s.is_colour(x + 14, STRIP_ICON_Y, DRAKE_COLOUR) for x in STRIP_BOX_X[:3])
        shot = self.wait_screen("strip", icons)
        self.assertFalse(shot.is_colour(STRIP_BOX_X[3] + 14, STRIP_ICON_Y, DRAKE_COLOUR), "box 4 is empty")
        self.bars_step(shot)
        self.key("F3")
        self.assert_select(self.wait_select(1), 2, 0)
        # Ctrl held down around the key, as a player holds it: the client
        # reads the modifier when the function key's press arrives.
        self.assert_select(self.held_f1("ctrl", 2), 0, 1)
        # Shift: modifier 2 here; zone 30 below gives 0.
        self.assert_select(self.held_f1("shift", 3), 0, 2)
        self.key("F2")
        # Frames enough for the client to have sent it.
        self.wait_frames(30)
        self.assertEqual(len(self.select_commands()), 3, "the dead drake's key sends nothing")

    def held_f1(self, modifier, count):
        """F1 with the modifier key held down until the action arrives."""
        self.xdotool("keydown", modifier)
        try:
            self.wait_frames()
            self.key("F1")
            return self.wait_select(count)
        finally:
            self.xdotool("keyup", modifier)

    def zone_30_step(self):
        """The server moves the player into zone 30 (11008); the client
        enters it and the strip shows again. There Ctrl+F1 still sends
        modifier 1, Shift+F1 modifier 0."""
        ready = len([e for e in self.events("zone_command") if e["code"] == mouse.zone.CMD_READY])
        self.run_scenario([{"control": {"cmd": "zone_change", "zone": ZONE_30}}])
        self.wait_event("zone_entered", lambda e: e["zone"] == ZONE_30)
        self.wait_for("the ready of zone 30", lambda: len([e for e in self.events("zone_command")
                                                           if e["code"] == mouse.zone.CMD_READY]) > ready)
        icons = lambda s: all(s.is_colour(x + 14, STRIP_ICON_Y, DRAKE_COLOUR) for x in STRIP_BOX_X[:3])
        self.wait_screen("zone_30_strip", icons)
        seen = len(self.select_commands())
        self.assert_select(self.held_f1("ctrl", seen + 1), 0, 1)
        self.assert_select(self.held_f1("shift", seen + 2), 0, 0)

    def test_the_master_revives_a_creature_and_moves_another(self):
        self.enter_zone()
        self.park()
        self.assertFalse(revive_shown(self.screen("before")))
        self.strip_step()
        self.revival_step()
        self.transfer_step()
        self.zone_30_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
