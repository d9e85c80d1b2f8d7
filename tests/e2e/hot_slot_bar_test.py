"""The quick-slot bar in the running client, under a private X display,
against the scripted test server in the sample zone at 1024 by 768: the
server sends the character's block after the entering update, and the bar
at (350, 678) shows it: the scroll's icon in slot 1, the gem's in slot 4,
the page number 1 in green. A drag from slot 4 to slot 7 sends message 208
twice (slot 7 taken, then slot 4 emptied), byte for byte, and moves the
icon; key 1 uses the scroll (unit command 8005 with cell -1); Ctrl+Z shows
page 2, whose slot 2 holds the sword."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mouse_play_test as mouse  # noqa: E402

base = mouse.base
PLAYER_ID = mouse.PLAYER_ID
MSG_HOT_SLOT = 208
CMD_USE_ITEM = 8005

SWORD, GEM = 46001, 46003   # tools/sampledata/sample_inventory.h
SCROLL = 46010              # tools/sampledata/sample_hot_slot.h
BLOCK = {"0": {"1": SCROLL, "4": GEM}, "1": {"2": SWORD}}
SCRIPT = copy.deepcopy(mouse.SCRIPT)
# Whichever character the road enters with.
for character in SCRIPT[0]["account"]["characters"]:
    character["hot_slots"] = copy.deepcopy(BLOCK)

# The sample pictures' colours.
BODY = (0x28, 0x30, 0x38)
SCROLL_ICON = (0xE0, 0xD0, 0x40)
GEM_ICON = (0x20, 0xC0, 0xE0)
SWORD_ICON = (0xE0, 0x60, 0x20)

X, Y = 350, 678  # the bar's origin
SLOT_X = [239, 21, 61, 100, 140, 179, 300, 340, 379, 419, 458]
SLOT_Y = [23] + [44] * 10
PAGE_FIELD = (X + 246, Y + 60, X + 263, Y + 78)
AWAY = (5, 600)


def slot_point(slot, d=10):
    """A point inside the slot's icon (the gem's is 25 pixels square)."""
    return X + SLOT_X[slot] + d, Y + SLOT_Y[slot] + d


def block_bytes(pages):
    out = bytearray(220)
    for page, slots in pages.items():
        for slot, value in slots.items():
            struct.pack_into("<i", out, (int(page) * 11 + int(slot)) * 5, value)
    return bytes(out)


def page_pixels(s):
    """The page number's pixels: green, drawn smoothed over the body."""
    return set(s.pixels(PAGE_FIELD, lambda c: c[1] >= c[0] + 70 and c[1] >= c[2] + 70))


# The emoticon picker (window 29, 260 x 276, centred): button i of the
# edition's 16 at (24 + 36 i mod 6 .., 51 ..) from its corner, 32 pixels
# square in the sample's colour of emoticon i + 1 (sample_emoticons.h).
PICKER = ((1024 - 260) // 2, (768 - 276) // 2)
GRID_X = [24, 60, 96, 132, 168, 204]
GRID_Y = [51, 86, 122]
CMD_GESTURE, CMD_REST = 7025, 1010
CLAP, REST = 1, 4


def emoticon_colour(emoticon):
    return (255 - 12 * emoticon, 0x60, 12 * emoticon)


def emoticon_point(index, d=16):
    return PICKER[0] + GRID_X[index % 6] + d, PICKER[1] + GRID_Y[index // 6] + d


class HotSlotBarTest(mouse.MousePlayTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_hot_slot_bar"
    test_a_ground_click_walks_and_a_hold_waits_for_its_release = None
    test_a_click_on_the_monster_attacks_it = None
    test_w_held_walks_ahead_with_keyboard_move = None

    def shows_first_page(self, s):
        return (s.is_colour(*slot_point(1), SCROLL_ICON) and s.is_colour(*slot_point(4), GEM_ICON)
                and len(page_pixels(s)) >= 4)

    def test_the_bar_shows_the_servers_block_a_drag_sends_it_and_keys_use_and_turn_it(self):
        self.enter_zone()
        self.xdotool("mousemove", "--window", self.window, *AWAY)
        sent = self.wait_event("hot_slots_sent")
        self.assertEqual(bytes.fromhex(sent["block"]), block_bytes(BLOCK))
        shot = self.wait_screen("bar_first_page", self.shows_first_page)
        # The body below the creature strip's boxes, which it leaves clear.
        self.assertTrue(shot.is_colour(X + 5, Y + 40, BODY), shot.at(X + 5, Y + 40))
        self.assertTrue(shot.is_colour(*slot_point(7), BODY), "slot 7 starts empty")
        page_one = page_pixels(shot)

        # The drag: a press on slot 4, a move with the button held, the
        # release on slot 7.
        self.xdotool("mousemove", "--window", self.window, *slot_point(4))
        self.wait_frames()
        self.xdotool("mousedown", 1)
        self.wait_frames()
        self.xdotool("mousemove", "--window", self.window, *slot_point(7, 14))
        self.wait_frames()
        self.xdotool("mousemove", "--window", self.window, *slot_point(7))
        self.wait_frames()
        self.xdotool("mouseup", 1)
        second = self.wait_packet(MSG_HOT_SLOT, count=2)
        first = [p for p in self.packets() if p["id"] == MSG_HOT_SLOT][0]
        taken = {"0": {"1": SCROLL, "4": GEM, "7": GEM}, "1": {"2": SWORD}}
        moved = {"0": {"1": SCROLL, "7": GEM}, "1": {"2": SWORD}}
        self.assertEqual(len(bytes.fromhex(first["body"])), 220)
        self.assertEqual(bytes.fromhex(first["body"]), block_bytes(taken))
        self.assertEqual(bytes.fromhex(second["body"]), block_bytes(moved))
        self.xdotool("mousemove", "--window", self.window, *AWAY)
        self.wait_screen("bar_moved", lambda s: s.is_colour(*slot_point(7), GEM_ICON)
                         and s.is_colour(*slot_point(4), BODY))

        # Key 1 uses the scroll of slot 1: an item of class 15 goes at once.
        self.key("1")
        command = self.wait_command(CMD_USE_ITEM)
        self.assertEqual(command["fields"]["actor"], PLAYER_ID)
        self.assertEqual(command["fields"]["param1"], SCROLL)
        self.assertEqual(command["fields"]["param2"], 0xFFFFFFFF)
        self.assertEqual(command["fields"]["param3"], 0)

        # Ctrl+Z: page 2, the sword in slot 2 and the page number changed.
        # Ctrl stays held while Z goes down: a loaded client reads its keys
        # some frames late, and a Z it took before it saw Ctrl turns nothing
        # (the same Z is pressed again then).
        second_page = (lambda s: s.is_colour(*slot_point(2), SWORD_ICON)
                       and s.is_colour(*slot_point(1), BODY) and s.is_colour(*slot_point(7), BODY))
        self.xdotool("keydown", "ctrl")
        try:
            for attempt in range(3):
                self.wait_frames()
                self.xdotool("key", "z")
                try:
                    shot = self.wait_screen("bar_second_page", second_page, frames=100)
                    break
                except AssertionError:
                    if attempt == 2:
                        raise
        finally:
            self.xdotool("keyup", "ctrl")
        page_two = page_pixels(shot)
        self.assertGreaterEqual(len(page_two), 4)
        self.assertNotEqual(page_one, page_two, "the page number changed")
        self.assertEqual(len([p for p in self.packets() if p["id"] == MSG_HOT_SLOT]), 2,
                         "a page turn sends nothing")
        self.emoticon_picker_steps()
        self.assert_clean_run()
        self.failed = False

    def drag_to_slot(self, start, slot):
        self.xdotool("mousemove", "--window", self.window, *start)
        self.wait_frames()
        self.xdotool("mousedown", 1)
        try:
            self.wait_frames()
            self.xdotool("mousemove", "--window", self.window, start[0] + 20, start[1] + 60)
            self.wait_frames()
            self.xdotool("mousemove", "--window", self.window, *slot_point(slot))
            self.wait_frames()
        finally:
            self.xdotool("mouseup", 1)

    def emoticon_picker_steps(self):
        """E opens the picker: 16 buttons in rows of 6, 6 and 4. Clap
        dragged onto slot 3 of page 2 and its key send the gesture 7025
        with param1 2 byte for byte; rest on slot 5 sends 1010."""
        def grid(s):
            return (all(s.is_colour(*emoticon_point(i), emoticon_colour(i + 1), 8) for i in range(16))
                    and not s.is_colour(*emoticon_point(16), emoticon_colour(17), 8))
        self.xdotool("mousemove", "--window", self.window, *AWAY)
        self.key("e")
        self.wait_screen("picker_open", grid)
        stored = len([p for p in self.packets() if p["id"] == MSG_HOT_SLOT])
        self.drag_to_slot(emoticon_point(CLAP - 1), 3)
        self.wait_packet(MSG_HOT_SLOT, count=stored + 1)
        self.xdotool("mousemove", "--window", self.window, *AWAY)
        self.wait_screen("clap_in_slot_3", lambda s: s.is_colour(*slot_point(3), emoticon_colour(CLAP), 8))
        self.key("3")
        gesture = self.wait_command(CMD_GESTURE)
        tick = gesture["fields"]["tick"]
        self.assertEqual(bytes.fromhex(gesture["body"]),
                         struct.pack("<BIIIIIIfff", 0, tick, CMD_GESTURE, PLAYER_ID, 2, 1, 0, 0.0, 0.0, 0.0))
        self.drag_to_slot(emoticon_point(REST - 1), 5)
        self.wait_packet(MSG_HOT_SLOT, count=stored + 2)
        self.xdotool("mousemove", "--window", self.window, *AWAY)
        self.key("5")
        rest = self.wait_command(CMD_REST)
        self.assertEqual(rest["fields"]["actor"], PLAYER_ID)
        self.assertEqual(len(self.commands(CMD_GESTURE)), 1, "rest is not a gesture")


if __name__ == "__main__":
    base.run_main(__file__)
