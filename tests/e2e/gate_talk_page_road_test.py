"""A gate's talk page in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768.

The valley's second portal (tools/sampledata/sample_props.h) leads to zone
15, whose gate row offers a choice of destinations. The player, of level
560 (the zone's need), stands east of it, so the start camera looks at its
front face. A click on that face opens the NPC dialog's talk page: the
sample dialog picture centred, text 458 as its one white text line and the
zone's two choices (texts 512 and 573) as its yellow menu lines below it;
the click sends nothing. A click on the first choice sends unit command
7036 with the gate (the portal's place in the zone's list, 1) and the
choice (0) byte for byte, and the dialog closes."""

import copy
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402
import npc_dialog_test as npc  # noqa: E402  (the dialog's places and colours)

base = mouse.base
chars = mouse.chars
W, H = base.W, base.H
CMD_GATE = 7036
GATE_ZONE, GATE_LEVEL = 15, 560                # tools/sampledata/sample_map_info.h
PORTAL = (4700.0, 5300.0)                       # the choice portal, 128 wide and deep
GATE = 1                                        # its place in the zone's portal list
START = (PORTAL[0] + 500.0, PORTAL[1] - 250.0)

SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"] = {"4": {"monsters": [], "npcs": [], "start": list(START)}}
for character in SCRIPT[0]["account"]["characters"]:
    character["level"] = GATE_LEVEL

# The start camera of mouse_play_test over the player at START; the click
# goes on the portal's east face, 30 above the ground.
TARGET = (START[0], mouse.TARGET[1], START[1])
EYE = tuple(e - t + c for e, t, c in zip(mouse.EYE, mouse.TARGET, TARGET))
PORTAL_FACE = chars.project((PORTAL[0] + 64.0, 30.0, PORTAL[1]), EYE, TARGET)


class GateTalkPageRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_gate_talk_page"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def test_the_gate_opens_the_talk_page_and_its_choice_sends_7036(self):
        self.assertTrue(0 <= PORTAL_FACE[0] < W and 0 <= PORTAL_FACE[1] < H, PORTAL_FACE)
        self.enter_zone()
        self.park()
        self.assertFalse(npc.dialog_shown(self.screen("before")))
        self.click_at(*PORTAL_FACE)
        self.park()
        # Text 458 on one line, the zone's two choices below it.
        shot = self.wait_screen("talk_page", lambda s: npc.page(s, 1, 2))
        text, menu = npc.bands(shot, base.is_white), npc.bands(shot, npc.is_menu)
        self.assertLess(text[0][1], menu[0][0], "the text above the choices")
        self.assertEqual([p["fields"]["code"] for p in self.commands_all()], [mouse.zone.CMD_READY],
                         "the gate's click sends nothing")
        # The first choice: the gate and the choice's index.
        self.click_at(*menu[0][2])
        self.park()
        command = self.wait_command(CMD_GATE)
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assert_tick(tick, CMD_GATE)
        expected = struct.pack("<BIIIIIIfff", 0, tick, CMD_GATE, mouse.PLAYER_ID, GATE, 0, 0, 0.0, 0.0, 0.0)
        self.assertEqual(command["body"], expected.hex())
        self.wait_screen("closed", lambda s: not npc.dialog_shown(s))
        self.assertEqual(len(self.commands(CMD_GATE)), 1)
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
