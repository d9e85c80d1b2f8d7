"""The in-game menu in the real client under a private X display, after the
first playable path has entered the sample zone: I opens the inventory, O
the option window over it, and Esc closes the option window first, then the
inventory; the menu key opens the main
menu (the sample menu picture, centred), its server choice and yes lead back
to the front end's server list, and the run ends with exit code 0, no
error-log file and the option file as it was written.

A second case takes the character-selection choice: its yes sends the leave
request 15 with an empty body, the server's answer 27 leads back to the
character view, and the character list is asked for again.

The last case silences the walk (unit command 3006 gets no answer, while
the ready command before it is answered as usual): the client stays
responsive, and Esc closes the menu, the menu key opens it again and its
server choice still leads back to the server list."""

import copy
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import first_path_test as path  # noqa: E402

W, H = base.W, base.H
# The sample main-menu picture and its buttons' colour.
MENU = (0x50, 0x30, 0x70)
MENU_BUTTON = (0xC0, 0x90, 0x30)
MENU_W, MENU_H = 200, 230
MENU_LEFT, MENU_TOP = (W - MENU_W) // 2, (H - MENU_H) // 2
SERVER_BUTTON = (MENU_LEFT + 26 + 40, MENU_TOP + 77 + 7)
CHAR_SELECT_BUTTON = (MENU_LEFT + 26 + 40, MENU_TOP + 49 + 7)
# The prompt's yes button inside the centred message box.
YES_BUTTON = (370 + 47 + 10, 310 + 122 + 8)

MSG_GO_CHAR_SELECT = 15

# The inventory window at the right edge: its common frame
# (tools/sampledata/sample_inventory.h) at (W - 496, 0), read past the
# option window's page and above the bag's cells; a point of that page
# clear of its check boxes.
INV_PIXEL = (W - 496 + 14, 8)
INV_SKIN = (0x40, 0x30, 0x20)
OPTION_PIXEL = ((W - 540) // 2 + 6, (H - 566) // 2 + 6)
OPTION_PAGE = (0x28, 0x38, 0x48)

SILENT_WALK = copy.deepcopy(path.DEMO)
SILENT_WALK[0]["faults"] = {str(path.MSG_UNIT_CMD): {"kind": "silent", "command": path.CMD_WALK}}


def menu_shown(s):
    return s.is_colour(MENU_LEFT + 20, MENU_TOP + 3, MENU) and s.is_colour(*SERVER_BUTTON, MENU_BUTTON)


class InGameMenuTest(path.FirstPathTest):
    KEEP = "e2e_in_game_menu"
    test_log_in_choose_enter_and_walk = None

    def enter_zone(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        return self.zone_step()

    def open_menu(self, name):
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        # One press opens the menu: the zone is on screen and the client
        # says it is ready in it (zone_step), so the play screen reads keys.
        self.key("x")
        shot = self.wait_screen(name, menu_shown)
        self.assertFalse(shot.is_colour(MENU_LEFT - 3, MENU_TOP + 3, MENU), "the menu is centred")
        return shot

    def press(self, key, name, test):
        """One press of a key and the picture it must give."""
        self.key(key)
        return self.wait_screen(name, test)

    def window_keys_step(self):
        """I opens the inventory, O the option window over it, and each Esc
        closes the front one of them."""
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        inv = lambda s: s.is_colour(*INV_PIXEL, INV_SKIN)
        option = lambda s: s.is_colour(*OPTION_PIXEL, OPTION_PAGE)
        self.press("i", "6a_inventory", lambda s: inv(s) and not option(s))
        self.press("o", "6b_options", lambda s: inv(s) and option(s))
        self.key("Escape")
        self.wait_screen("6c_options_closed", lambda s: inv(s) and not option(s))
        self.key("Escape")
        self.wait_screen("6d_inventory_closed", lambda s: not inv(s) and not option(s))

    def server_choice_step(self, name):
        before = len(self.packets())
        menu = self.screen(name + "_menu")
        self.click_at(*SERVER_BUTTON)
        # The prompt drawn: its yes button over the menu.
        self.wait_screen(name + "_prompt", lambda s: s.at(*YES_BUTTON) != menu.at(*YES_BUTTON))
        self.click_at(*YES_BUTTON)
        shot = self.wait_screen(name, base.is_list)
        self.assertTrue(shot.is_colour(base.LIST_X0 + 20, base.LIST_Y0 + 20, base.LIST))
        self.assertFalse(menu_shown(shot))
        # The server choice leaves without asking the server (no 15): the
        # client only closes the game connection.
        self.assertNotIn(MSG_GO_CHAR_SELECT, [p["id"] for p in self.packets()[before:]])

    def test_menu_key_and_server_choice_lead_back_to_the_server_list(self):
        self.enter_zone()
        self.window_keys_step()
        self.open_menu("7_menu")
        self.server_choice_step("8_servers")
        self.close_step()
        self.failed = False

    def test_character_selection_and_yes_return_to_the_character_view(self):
        self.enter_zone()
        lists = len([p for p in self.packets() if p["id"] == path.MSG_CHAR_LIST])
        menu = self.open_menu("7_menu")
        self.click_at(*CHAR_SELECT_BUTTON)
        self.wait_screen("8_prompt", lambda s: s.at(*YES_BUTTON) != menu.at(*YES_BUTTON))
        self.click_at(*YES_BUTTON)
        leave = self.wait_packet(MSG_GO_CHAR_SELECT)
        self.assertEqual(leave["body"], "", "15 has an empty body")
        # The answer 27 ends the zone; the character view asks for the list
        # again and shows.
        self.wait_packet(path.MSG_CHAR_LIST, count=lists + 1)
        shot = self.wait_screen("9_view", lambda s: s.is_colour(20, 100, path.chars.VIEW_CLEAR)
                                and not menu_shown(s))
        self.assertFalse(shot.is_colour(20, 20, path.chars.PANEL), "no panel before a selection")
        self.close_step()
        self.failed = False


class SilentWalkMenuTest(InGameMenuTest):
    SCRIPT = SILENT_WALK
    KEEP = "e2e_in_game_menu_silent_walk"
    test_menu_key_and_server_choice_lead_back_to_the_server_list = None
    test_character_selection_and_yes_return_to_the_character_view = None

    def test_a_walk_left_unanswered_leaves_the_menu_working(self):
        self.enter_zone()
        self.wait_frames(30)
        self.click_at(*path.play.GROUND_PIXEL)
        walk = self.wait_walk(1)
        self.assertEqual(walk["fields"]["code"], path.CMD_WALK)
        fault = self.wait_event("fault", lambda e: e["request"] == path.MSG_UNIT_CMD)
        self.assertEqual(fault["kind"], "silent")
        self.wait_frames(30)
        self.open_menu("7_menu")
        self.key("Escape")
        self.wait_screen("7_closed", lambda s: not menu_shown(s))
        self.open_menu("7_menu_again")
        self.server_choice_step("8_servers")
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
