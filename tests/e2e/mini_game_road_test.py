"""The gamble box in the running client, under a private X display, against
the scripted test server in the sample zone at 1024 by 768, with one client
start for every step.

The player carries the gamble item (48333, tools/sampledata/
sample_mini_game_pictures.h) in bag cell 0. A right click on it asks text
1318; yes sends 8005 (the item and its cell) and the server's 412 opens the
gamble box centred on the screen (355 by 342 at 334, 213) with its ten
closed boxes at their fixed places.

- The bomb ring (the server's "bomb" script): each box click sends 5088
  with the box's index byte for byte; the first two show their prizes'
  icons (experience 20 then luck 20), the third is the bomb: the failure
  picture shows over the box, fades and the box closes.
- The nine-prize ring ("nine", set through the control line): nine clicks
  open nine prizes, after which the boxes take no click; Escape takes the
  prizes (5088 with -1) and the server offers the bonus; the bonus button
  sends 5088 with -1, the server's bonus result shows its number and the
  OK button, whose click sends 5096 and closes the box."""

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
W, H = base.W, base.H

GAMBLE_ITEM, GAMBLE_CELL = 48333, 0        # tools/sampledata/sample_mini_game_pictures.h
GAMBLE_ICON = (0xD0, 0x20, 0x80)
CMD_USE_ITEM, CMD_PICK, CMD_END = 8005, 5088, 5096

# The gamble box: the window's place and its boxes' places in it.
BOX_X, BOX_Y = (W - 355) // 2, (H - 342) // 2
BOX_PLACES = [(198, 27), (268, 78), (295, 160), (268, 240), (198, 292),
              (119, 292), (50, 241), (23, 160), (50, 78), (118, 27)]
BOX_SIZE = 34
CLOSED = (0x80, 0x60, 0x30)                # the closed box's button
EXP_ICON = (0x30, 0x50, 0x80)              # a prize of experience
LUCK_ICON = (0x80, 0x60, 0x20)             # a prize of luck
FAIL = (0x60, 0x20, 0x20)                  # the failure picture
BONUS = (0x40, 0x40, 0x70)                 # the bonus picture
BUTTON = (0x30, 0x70, 0xB0)                # the bonus and OK buttons
NUMBER = (0x20, 0x40, 0x20)                # the bonus number
BONUS_TEXT = (0xFF, 0xA9, 0x46)
BONUS_BUTTON = (BOX_X + 140 + 36, BOX_Y + 209 + 12)
OK_BUTTON = BONUS_BUTTON

SCRIPT = copy.deepcopy(mouse.SCRIPT)
SCRIPT[0]["zones"] = {"4": {"monsters": [], "player_status": 0x1}}
for character in SCRIPT[0]["account"]["characters"]:
    character["inventory"] = {"money": 1000, "main_bag": [{"def": GAMBLE_ITEM, "cell": GAMBLE_CELL, "count": 5}]}
SCRIPT[0].setdefault("social", {}).update({"gamble_script": "bomb"})


def box_point(box):
    """A pixel inside box's button, clear of its label and frame."""
    dx, dy = BOX_PLACES[box]
    return (BOX_X + dx + 5, BOX_Y + dy + 5)


def box_centre(box):
    dx, dy = BOX_PLACES[box]
    return (BOX_X + dx + BOX_SIZE // 2, BOX_Y + dy + BOX_SIZE // 2)


def boxes_closed(s, boxes=range(10)):
    return all(s.is_colour(*box_point(b), CLOSED, 12) for b in boxes)


def box_shows(s, box, colour):
    return s.is_colour(*box_point(box), colour, 12)


def question_shown(s):
    return (s.is_colour(*inventory.QUESTION_FRAME_PIXEL, inventory.QUESTION_FRAME)
            and s.is_colour(*inventory.YES_PIXEL, inventory.YES_BUTTON))


def bonus_text_shown(s):
    """The bonus result's text (0xFFA946) over the big-success picture."""
    return len(s.pixels((BOX_X - 19, BOX_Y - 66, BOX_X + 380, BOX_Y - 40),
                        lambda c: all(abs(a - b) <= 40 for a, b in zip(c, BONUS_TEXT)))) > 10


def gamble_gone(s):
    return not any(s.is_colour(*box_point(b), c, 12) for b in range(10) for c in (CLOSED, EXP_ICON, LUCK_ICON))


class MiniGameRoadTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_mini_game_road"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def right_click_until(self, name, point, test, tries=3):
        for attempt in range(tries):
            self.xdotool("mousemove", "--window", self.window, *point)
            self.wait_frames()
            self.xdotool("click", 3)
            try:
                return self.wait_screen(name, test, frames=None if attempt == tries - 1 else 100)
            except AssertionError:
                if attempt == tries - 1:
                    raise

    def command_body(self, command, code, a, b=0, c=0):
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        return struct.pack("<BIIIIIIfff", 0, tick, code, mouse.PLAYER_ID, a & 0xFFFFFFFF, b, c,
                           0.0, 0.0, 0.0).hex()

    def open_gamble_box(self, opened):
        """The bag, a right click on the gamble item, yes: 8005 with the
        item and its cell, and the box with its ten closed boxes."""
        if not inventory.shows_window(self.screen("bag_" + str(opened))):
            self.key("i")
            self.wait_screen("bag_open_" + str(opened), inventory.shows_window)
        item = inventory.cell(inventory.X, inventory.Y, 0, 0)
        self.assertTrue(self.screen("item_" + str(opened)).is_colour(*item, GAMBLE_ICON), "the gamble item in cell 0")
        self.right_click_until("gamble_question_" + str(opened), item, question_shown)
        self.assertEqual(len(self.commands(CMD_USE_ITEM)), opened, "the question first")
        shot = self.click_until("gamble_open_" + str(opened), inventory.YES_PIXEL, boxes_closed)
        use = self.wait_command(CMD_USE_ITEM, opened + 1)
        self.assertEqual(use["body"], self.command_body(use, CMD_USE_ITEM, GAMBLE_ITEM, GAMBLE_CELL))
        # The window centred: the boxes at their places, the screen around it
        # not the box's colour.
        self.assertTrue(boxes_closed(shot))
        self.assertFalse(shot.is_colour(BOX_X - 3, BOX_Y + 27 + 5, CLOSED, 12))
        return shot

    def pick(self, box, count, shown):
        """A click on a box sends 5088 with its index byte for byte and the
        screen passes shown."""
        self.click_at(*box_centre(box))
        self.park()
        picked = self.wait_command(CMD_PICK, count)
        self.assertEqual(picked["body"], self.command_body(picked, CMD_PICK, box))
        return self.wait_screen("picked_%d_%d" % (count, box), shown)

    def bomb_step(self):
        """The bomb ring: two prizes, then the bomb's failure picture fades
        and the box closes; the boxes left closed took no pick."""
        self.open_gamble_box(0)
        self.pick(4, 1, lambda s: box_shows(s, 4, EXP_ICON) and boxes_closed(s, [0, 1, 2, 3, 5, 6, 7, 8, 9]))
        # The pick guard (200 ms) passes before the next click.
        time.sleep(0.4)
        self.pick(0, 2, lambda s: box_shows(s, 0, LUCK_ICON) and box_shows(s, 4, EXP_ICON))
        time.sleep(0.4)
        self.pick(9, 3, lambda s: s.is_colour(BOX_X + 100, BOX_Y + 200, FAIL, 16))
        self.wait_screen("bomb_faded", lambda s: gamble_gone(s) and not s.is_colour(BOX_X + 100, BOX_Y + 200, FAIL, 16))
        self.assertEqual([p["fields"]["param1"] for p in self.commands(CMD_PICK)], [4, 0, 9])

    def nine_step(self):
        """The nine-prize ring: nine prizes, the bonus button's 5088 with -1,
        the bonus result's OK and its 5096."""
        self.control().world("gamble_script", "nine")
        self.open_gamble_box(1)
        kinds = [2, 3, 4, 5, 6, 7, 8, 9, 2]
        luck = {6, 7, 8, 9}
        for turn, kind in enumerate(kinds):
            time.sleep(0.4)
            colour = LUCK_ICON if kind in luck else EXP_ICON
            self.pick(turn, 4 + turn, lambda s, b=turn, c=colour: box_shows(s, b, c))
        shot = self.screen("nine_prizes")
        self.assertTrue(boxes_closed(shot, [9]))
        self.assertFalse(shot.is_colour(BONUS_BUTTON[0] - 30, BONUS_BUTTON[1] - 8, BUTTON, 12), "no bonus yet")
        # A complete game takes no further pick.
        time.sleep(0.4)
        self.click_at(*box_centre(9))
        self.park()
        self.wait_frames(20)
        self.assertEqual(len(self.commands(CMD_PICK)), 12)
        # Escape takes the prizes (5088 with -1); the server offers the bonus.
        self.key("Escape")
        finish = self.wait_command(CMD_PICK, 13)
        self.assertEqual(finish["body"], self.command_body(finish, CMD_PICK, -1))
        shot = self.wait_screen("bonus_offered", lambda s: s.is_colour(BOX_X + 121, BOX_Y + 202, BONUS, 12)
                                and s.is_colour(BONUS_BUTTON[0] - 30, BONUS_BUTTON[1] - 8, BUTTON, 12))
        self.assertFalse(bonus_text_shown(shot), "no bonus number yet")
        # The bonus button: 5088 with -1 again, answered with the bonus number
        # and the OK button in the bonus button's place.
        self.click_at(*BONUS_BUTTON)
        self.park()
        finish = self.wait_command(CMD_PICK, 14)
        self.assertEqual(finish["body"], self.command_body(finish, CMD_PICK, -1))
        self.wait_screen("bonus_result", lambda s: s.is_colour(BOX_X + 152 + 5, BOX_Y + 134 + 5, NUMBER, 12)
                         and bonus_text_shown(s))
        self.wait_frames(15)
        self.assertEqual(self.commands(CMD_END), [], "5096 only on the OK")
        self.click_until("gamble_ended", OK_BUTTON, lambda s: not s.is_colour(BOX_X + 121, BOX_Y + 202, BONUS, 12))
        end = self.wait_command(CMD_END)
        self.assertEqual(end["body"], self.command_body(end, CMD_END, 0))
        self.wait_event("gamble_end", lambda e: e["value"] == 0)
        self.assertEqual([p["fields"]["param1"] for p in self.commands(CMD_PICK)][3:],
                         list(range(9)) + [0xFFFFFFFF, 0xFFFFFFFF])

    def test_the_gamble_box_is_played_to_its_end_twice(self):
        self.enter_zone()
        self.park()
        self.bomb_step()
        self.nine_step()
        self.assert_clean_run()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
