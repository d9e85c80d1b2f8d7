"""The inventory's path, end to end, in the real client under a private X
display, in the sample world (windowed, 1024 by 768), against the test
server playing the demo script with the demo character's weapon slot
empty: the first path's login, character and walk, then

  1. I opens the inventory;
  2. a click on the sword, then on an empty cell: 5007 with its anchor,
     5009 with row x 8 + column; the server moves it there;
  3. a click on the sword again, then on the weapon slot: 5007, 5008 with
     slot 0; the server wears it;
  4. Alt+T opens the remote shop (8005 with the pass and -1), the bag
     beside the goods; a right click on a good buys it (7006 with the
     good and NPC 100): the server puts it into the first free area and
     takes its price; Escape closes the shop;
  5. I opens the inventory again; a click on the healing potions, on slot
     1 of the quick-slot bar, then on the stack's cell: 5007, 208 with the
     potion's id in entry 1, 5009;
  6. 1 drinks one: 5015 with the potion's id, the stack one lower;
     a right click on the stack drinks another (5015 again, one lower
     still); a right click on the blessing scroll asks first and its yes
     uses it (8005 with the scroll and its cell);
  7. I closes the inventory; the window closes.

Each request is checked byte for byte in the server's log and each answer
at fixed pixels; the run ends with exit code 0, no error-log file and the
option file as it was written."""

import copy
import os
import struct
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import first_path_test as first  # noqa: E402
import hot_slot_bar_test as bar  # noqa: E402  (the bar's places and block)
import inventory_window_test as inv  # noqa: E402  (the window's places and colours)

W = base.W
PLAYER_ID = first.ZONE["player_id"]
MSG_UNIT_CMD, MSG_HOT_SLOT = 201, 208
CMD_PICK, CMD_PUT, CMD_WEAR, CMD_USE, CMD_BUY, CMD_POTION = 5007, 5009, 5008, 8005, 7006, 5015
SWORD, SHOP_PASS, PLAIN_SWORD = 46001, 47796, 40951
POTION = 47701  # tools/sampledata/sample_hot_slot.h
POTION_ICON = (0xF0, 0x80, 0xA0)
PLAIN_SWORD_ICON = inv.SHOP_SWORD_ICON
NPC = inv.REMOTE_SHOP
NO_CELL = 0xFFFFFFFF

SCRIPT = copy.deepcopy(first.FirstPathTest.SCRIPT)
HERO = SCRIPT[0]["account"]["characters"][0]
HERO["inventory"]["worn"].pop("0")          # the weapon slot starts empty
BLESSING, BLESSING_CELL = 46011, 16          # tools/sampledata/sample_hot_slot.h
HERO["inventory"]["main_bag"].append({"def": BLESSING, "cell": BLESSING_CELL})
ITEMS = {(i["cell"]): i for i in HERO["inventory"]["main_bag"]}
MONEY = HERO["inventory"]["money"]
SWORD_CELL = next(c for c, i in ITEMS.items() if i["def"] == SWORD)
POTION_CELL = next(c for c, i in ITEMS.items() if i["def"] == POTION)
POTIONS = ITEMS[POTION_CELL]["count"]
# The empty column the sword (1 by 3) is put into: column 1 from row 4.
TARGET_CELL = 4 * 8 + 1
# The plain sword (1 by 2) the shop sells lands in the first free area in
# row order: column 1 is blocked at row 1 by the pick-up charm, and the
# sword moved out of column 2, so column 2 of rows 1 and 2.
BOUGHT_CELL = 10
PRICE = 10                                   # tools/sampledata/sample_shop.cpp

X, Y = inv.X, inv.Y
X2 = inv.X2
# The kind-12000 page's weapon slot (equipment slot 0).
WEAPON_SLOT = (X2 + 22, Y + 97, X2 + 71, Y + 196)
AWAY = (5, 400)


def cell_at(index):
    """The centre of a main-bag cell, where the road clicks it."""
    return inv.cell(X, Y, index % 8, index // 8)


def probe(point):
    """A pixel left of and below a clicked point: a held item's icon hangs
    from the pointer to the right, so this shows what lies beneath (and a
    stack's count, drawn along a cell's top, does not cover it)."""
    return point[0] - 8, point[1] + 8


def column_cells(anchor, height):
    return [probe(cell_at(anchor + 8 * r)) for r in range(height)]


def count_pixels(shot):
    """The count's green digits over the potion stack's cell."""
    x, y = cell_at(POTION_CELL)
    return set(shot.pixels((x - 12, y - 12, x + 12, y + 12), lambda c: c[1] >= 160 and c[0] < 140 and c[2] < 140))


class InventoryPathTest(first.FirstPathTest):
    SCRIPT = SCRIPT
    KEEP = "e2e_inventory_path"

    def command_body(self, command, code, a, b=0, c=0):
        """A unit command as the client must send it: the tick it carries,
        the code, the player's unit, three words and three zero floats."""
        tick = struct.unpack_from("<I", bytes.fromhex(command["body"]), 1)[0]
        self.assertGreaterEqual(tick, self.entered["tick"], "a tick from before the zone")
        return struct.pack("<BIIIIIIfff", 0, tick, code, PLAYER_ID, a, b, c, 0.0, 0.0, 0.0).hex()

    def commands(self, code):
        return [p for p in self.packets() if p["id"] == MSG_UNIT_CMD and p["fields"]["code"] == code]

    def wait_command(self, code, count=1, timeout=None, frames=None):
        return self.wait_for("unit command %d (number %d)" % (code, count),
                             lambda: self.commands(code)[count - 1] if len(self.commands(code)) >= count else None,
                             timeout, frames=frames, saw=lambda: "the unit commands %s" % [
                                 p["fields"]["code"] for p in self.packets() if p["id"] == MSG_UNIT_CMD])

    def wait_taken(self, code, count=1):
        """The server's log: the request applied, and an update sent after it."""
        taken = self.wait_event("zone_command", lambda e: e["code"] == code and e["answer"] == "taken"
                                and len([x for x in self.events("zone_command") if x["code"] == code
                                         and x["answer"] == "taken"]) >= count)
        self.wait_event("zone_items_sent", lambda e: e["tick"] > taken["tick"])
        return taken

    def send_and_check(self, point, code, a, b=0, c=0, count=1, right=False):
        if right:
            self.xdotool("mousemove", "--window", self.window, *point)
            self.wait_frames()
            self.xdotool("click", 3)
        else:
            self.click_at(*point)
        command = self.wait_command(code, count)
        self.assertEqual(command["body"], self.command_body(command, code, a, b, c))
        return command

    def away(self):
        self.xdotool("mousemove", "--window", self.window, *AWAY)

    def inventory_steps(self):
        self.away()
        self.assertFalse(self.screen("10_before").is_colour(X + 5, Y + 8, inv.FRAME))
        # 1. I opens the inventory: the sword in its column, the weapon slot
        # empty.
        self.key("i")
        shot = self.wait_screen("10_inventory", inv.shows_window)
        for p in column_cells(SWORD_CELL, 3):
            self.assertTrue(shot.is_colour(*p, inv.SWORD_ICON), (p, shot.at(*p)))
        self.assertFalse(shot.is_colour(*probe(inv.centre(WEAPON_SLOT)), inv.SWORD_ICON))
        self.assertTrue(shot.is_colour(*cell_at(POTION_CELL), POTION_ICON), shot.at(*cell_at(POTION_CELL)))
        self.assertGreater(len(count_pixels(shot)), 8, "the stack's count is drawn")

        # 2. The sword into the hand (its lowest cell clicked: the anchor
        # goes), then onto an empty cell.
        self.send_and_check(cell_at(SWORD_CELL + 16), CMD_PICK, SWORD_CELL)
        self.wait_taken(CMD_PICK)
        self.away()
        self.wait_screen("11_held", lambda s: all(s.is_colour(*p, inv.CELL) for p in column_cells(SWORD_CELL, 3)))
        self.send_and_check(cell_at(TARGET_CELL), CMD_PUT, TARGET_CELL)
        self.wait_taken(CMD_PUT)
        self.away()
        self.wait_screen("12_moved", lambda s: all(s.is_colour(*p, inv.SWORD_ICON)
                                                   for p in column_cells(TARGET_CELL, 3)))

        # 3. The sword again, then the weapon slot: worn in slot 0, its cell empty.
        self.send_and_check(cell_at(TARGET_CELL + 8), CMD_PICK, TARGET_CELL, count=2)
        self.wait_taken(CMD_PICK, 2)
        self.away()
        self.wait_screen("13_held", lambda s: all(s.is_colour(*p, inv.CELL) for p in column_cells(TARGET_CELL, 3)))
        self.send_and_check(inv.centre(WEAPON_SLOT), CMD_WEAR, 0)
        self.wait_taken(CMD_WEAR)
        self.away()
        self.wait_screen("14_worn", lambda s: s.is_colour(*probe(inv.centre(WEAPON_SLOT)), inv.SWORD_ICON)
                         and all(s.is_colour(*p, inv.CELL) for p in column_cells(TARGET_CELL, 3)))

        # 4. Alt+T: the remote shop, the bag beside the goods; a right click
        # on a good buys it: the good in the bag, the money's text changed.
        self.key("alt+t")
        use = self.wait_command(CMD_USE)
        self.assertEqual(use["body"], self.command_body(use, CMD_USE, SHOP_PASS, NO_CELL))
        shot = self.wait_screen("15_shop", lambda s: s.is_colour(*inv.good_cell(0), inv.SHOP_SWORD_ICON)
                                and s.is_colour(*cell_at(POTION_CELL), POTION_ICON))
        self.assertTrue(shot.is_colour(*probe(cell_at(BOUGHT_CELL)), inv.CELL))
        self.assertTrue(shot.has_label(inv.MONEY_TEXT, inv.money_line(MONEY), inv.MONEY_FONT), "the money's text")
        self.send_and_check(inv.good_cell(0), CMD_BUY, PLAIN_SWORD, NPC, right=True)
        self.wait_taken(CMD_BUY)
        self.away()
        self.wait_screen("16_bought", lambda s: all(s.is_colour(*p, PLAIN_SWORD_ICON)
                                                    for p in column_cells(BOUGHT_CELL, 2))
                         and s.has_label(inv.MONEY_TEXT, inv.money_line(MONEY - PRICE), inv.MONEY_FONT))
        self.key("Escape")
        self.wait_screen("17_shop_closed", lambda s: not s.is_colour(*inv.good_cell(0), inv.SHOP_SWORD_ICON)
                         and not s.is_colour(X + 5, Y + 8, inv.FRAME))

        # 5. The potions into the hand, onto slot 1 of the bar, back to their cell.
        self.key("i")
        self.wait_screen("18_inventory", inv.shows_window)
        self.send_and_check(cell_at(POTION_CELL), CMD_PICK, POTION_CELL, count=3)
        self.wait_taken(CMD_PICK, 3)
        self.away()
        self.wait_screen("19_held", lambda s: s.is_colour(*probe(cell_at(POTION_CELL)), inv.CELL))
        self.click_at(*bar.slot_point(1))
        hot = [self.wait_packet(MSG_HOT_SLOT)]
        block = copy.deepcopy(HERO["hot_slots"])
        block["0"]["1"] = POTION
        self.assertEqual(bytes.fromhex(hot[0]["body"]), bar.block_bytes(block))
        self.send_and_check(cell_at(POTION_CELL), CMD_PUT, POTION_CELL, count=2)
        self.wait_taken(CMD_PUT, 2)
        self.away()
        before = self.wait_screen("20_on_bar", lambda s: s.is_colour(*bar.slot_point(1), POTION_ICON)
                                  and s.is_colour(*probe(cell_at(POTION_CELL)), POTION_ICON)
                                  and len(count_pixels(s)) > 8)

        # 6. Key 1 drinks one: 5015 with the potion, the stack one lower.
        self.key("1")
        drink = self.wait_command(CMD_POTION)
        self.assertEqual(drink["body"], self.command_body(drink, CMD_POTION, POTION))
        self.wait_taken(CMD_POTION)
        counted = count_pixels(before)
        shot = self.wait_screen("21_drunk", lambda s: len(count_pixels(s)) > 8 and count_pixels(s) != counted)
        counted = count_pixels(shot)
        # A right click on the stack drinks one too.
        self.send_and_check(cell_at(POTION_CELL), CMD_POTION, POTION, count=2, right=True)
        self.wait_taken(CMD_POTION, 2)
        self.away()
        self.wait_screen("21_drunk_again", lambda s: len(count_pixels(s)) > 8 and count_pixels(s) != counted)
        # A right click on the blessing scroll asks first; nothing goes
        # before the yes, which uses it from its cell.
        uses = len(self.commands(CMD_USE))
        self.xdotool("mousemove", "--window", self.window, *cell_at(BLESSING_CELL))
        self.wait_frames()
        self.xdotool("click", 3)
        self.wait_screen("21_question", lambda s: s.is_colour(*inv.QUESTION_FRAME_PIXEL, inv.QUESTION_FRAME)
                         and s.is_colour(*inv.YES_PIXEL, inv.YES_BUTTON))
        self.assertEqual(len(self.commands(CMD_USE)), uses, "nothing used before the yes")
        self.send_and_check(inv.YES_PIXEL, CMD_USE, BLESSING, BLESSING_CELL, count=uses + 1)
        self.away()
        self.wait_screen("21_answered", lambda s: not s.is_colour(*inv.YES_PIXEL, inv.YES_BUTTON))

        # 7. I closes the inventory.
        self.key("i")
        self.wait_screen("22_closed", lambda s: not s.is_colour(X + 5, Y + 8, inv.FRAME))

    def test_log_in_enter_walk_and_use_the_inventory(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.entered = self.zone_step()
        self.walk_step(self.entered)
        self.inventory_steps()
        self.close_step()
        self.failed = False

    test_log_in_choose_enter_and_walk = None


if __name__ == "__main__":
    base.run_main(__file__)
