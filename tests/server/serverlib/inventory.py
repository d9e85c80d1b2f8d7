"""The player's items as the game role keeps them for one character: the
main bag (8 x 18 cells) with its hand, the second bag (8 x 3), the worn
items, the money; and the answers to the item requests (unit commands):

  5007 / 5064  the item anchored at the cell into the hand (main / second bag)
  5009 / 5065  the hand into the cell: placed where its area is free, a swap
               where it covers exactly one item, else refused
  5005 / 5006  the worn item of an equipment / body slot into the hand
  5008         the hand's item worn in the equipment slot its definition
               names (a swap with the item worn there)
  7006 / 8002  a good of the NPC's list (one / param3 of them) into the
               first free area, the money lowered by the price times the
               count; refused when the money is short
  8006 / 8017  the sale of param3 of the item at the cell (main / second bag)
  5015 / 8005  the used stack one lower (5015: the first stack of the id;
               8005: the cell param2, or the first stack when it is -1); an
               item that does not stack (a pass, a scroll) stays

A changed cell, the hand, the money and the worn items are marked, and the
zone's next update carries them (take_update): the bags' cell record lists,
the money, and an appearance entry of the player's unit with every worn
slot. A refusal changes nothing and is logged with its reason.

The answers are given for a character whose "inventory" says "answered":
true (the demo character's does); for the others the requests are logged
and left unanswered, as the roads that click items without them expect.

The world file may give, beside the character's "inventory":
  "items": {"<def>": {"size": [w, h], "wear": slot, "stack": 0 or 1,
            "price": buy, "sell": sale price}} over the sample items;
  "shops": {"<npc>": [def, ...]} the goods each NPC sells.
"""

from . import bags
from . import world_update as wu

COLUMNS = 8
MAIN_ROWS = 18
SECOND_ROWS = 3

CMD_TAKE_WORN = 5005
CMD_TAKE_BODY = 5006
CMD_PICK = 5007
CMD_WEAR_HAND = 5008
CMD_PUT = 5009
CMD_PICK_SECOND = 5064
CMD_PUT_SECOND = 5065
CMD_BUY_ONE = 7006
CMD_BUY_COUNT = 8002
CMD_SELL = 8006
CMD_SELL_SECOND = 8017
CMD_USE_POTION = 5015
CMD_USE_ITEM = 8005
CODES = (CMD_TAKE_WORN, CMD_TAKE_BODY, CMD_PICK, CMD_WEAR_HAND, CMD_PUT, CMD_PICK_SECOND, CMD_PUT_SECOND,
         CMD_BUY_ONE, CMD_BUY_COUNT, CMD_SELL, CMD_SELL_SECOND, CMD_USE_POTION, CMD_USE_ITEM)

# The sample world's items (tools/sampledata): their areas, the slot each
# is worn in, whether it stacks, and its prices.
SAMPLE_ITEMS = {
    46001: {"size": [1, 3], "wear": 0},        # sword
    46002: {"size": [2, 2], "wear": 3},        # breastplate
    46003: {"size": [1, 1]},                   # gem
    46010: {"size": [1, 1]},                   # scroll
    47796: {"size": [1, 1]},                   # remote-shop pass
    40950: {"size": [1, 1], "stack": 1, "price": 10, "sell": 5},   # red potion
    40951: {"size": [1, 2], "price": 10, "sell": 5},               # plain sword
    47701: {"size": [1, 1], "stack": 1, "price": 10, "sell": 5},   # healing potion
    46011: {"size": [1, 1]},                   # blessing scroll
}
# The remote shop (NPC number 100) sells the sample shop's first goods.
SAMPLE_SHOPS = {100: [40951, 40950]}


def _signed(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


class Bag:
    """Items by anchor cell: {anchor: {"def", "count", "options"}}, and
    "attack" for an item the script gives an attack bonus."""

    def __init__(self, rows, items, info):
        self.rows = rows
        self.info = info
        self.items = {}
        for item in items or []:
            self.items[int(item["cell"])] = {"def": int(item["def"]), "count": int(item.get("count", 1)),
                                             "options": list(item.get("options", []))}
            if item.get("attack"):
                self.items[int(item["cell"])]["attack"] = int(item["attack"])
        self.changed = set()

    @property
    def cells(self):
        return COLUMNS * self.rows

    def area(self, def_id, anchor):
        """The cells an item anchored there covers, or None outside the bag."""
        w, h = self.info(def_id).get("size", [1, 1])
        column, row = anchor % COLUMNS, anchor // COLUMNS
        if anchor < 0 or column + w > COLUMNS or row + h > self.rows:
            return None
        return {(row + r) * COLUMNS + column + c for r in range(h) for c in range(w)}

    def covering(self, cells):
        """The anchors of the items that cover any of these cells."""
        return {a for a, item in self.items.items() if self.area(item["def"], a) & cells}

    def free_anchor(self, def_id):
        for anchor in range(self.cells):
            cells = self.area(def_id, anchor)
            if cells is not None and not self.covering(cells):
                return anchor
        return None

    def find(self, def_id):
        for anchor in sorted(self.items):
            if self.items[anchor]["def"] == def_id:
                return anchor
        return None

    def put(self, anchor, item):
        self.items[anchor] = item
        self.changed.add(anchor)

    def take(self, anchor):
        self.changed.add(anchor)
        return self.items.pop(anchor)

    def lower(self, anchor, count):
        item = self.items[anchor]
        item["count"] -= count
        if item["count"] <= 0:
            del self.items[anchor]
        self.changed.add(anchor)

    def records(self):
        """The changed cells' record entries (an empty cell's with flags 0)."""
        entries = []
        for anchor in sorted(self.changed):
            item = self.items.get(anchor)
            if item is None:
                entries.append({"cell": anchor, "flags": 0})
            else:
                entries.append(_entry(anchor, item))
        self.changed.clear()
        return entries

    def export(self):
        out = []
        for anchor in sorted(self.items):
            item = self.items[anchor]
            row = {"def": item["def"], "cell": anchor, "count": item["count"]}
            if item["options"]:
                row["options"] = list(item["options"])
            if item.get("attack"):
                row["attack"] = item["attack"]
            out.append(row)
        return out


def _entry(anchor, item):
    entry = {"cell": anchor, "defId": item["def"], "anchor": anchor, "flags": bags.REC_COUNT,
             "count": item["count"]}
    if item["options"]:
        entry["flags"] |= bags.REC_OPTIONS
        entry["options"] = bytes(item["options"])
    # An item's attack bonus, when the script gives one (a 16-bit word).
    if item.get("attack"):
        entry["flags"] |= bags.REC_ATTACK_WORD
        entry["attack"] = item["attack"]
    return entry


class Inventory:
    def __init__(self, inventory, items=None, shops=None):
        inventory = inventory or {}
        self.item_table = {k: dict(v) for k, v in SAMPLE_ITEMS.items()}
        for def_id, row in (items or {}).items():
            self.item_table.setdefault(int(def_id), {}).update(row)
        self.shops = {k: list(v) for k, v in SAMPLE_SHOPS.items()}
        self.shops.update({int(k): list(v) for k, v in (shops or {}).items()})
        self.answered = bool(inventory.get("answered"))
        self.money = int(inventory.get("money", 0))
        self.main = Bag(MAIN_ROWS, inventory.get("main_bag"), self.info)
        self.second = Bag(SECOND_ROWS, inventory.get("second_bag"), self.info)
        self.worn = {int(s): int(d) for s, d in inventory.get("worn", {}).items()}
        self.worn_body = {int(s): int(d) for s, d in inventory.get("worn_body", {}).items()}
        self.hand = None
        self.money_changed = self.hand_changed = self.worn_changed = False

    def info(self, def_id):
        return self.item_table.get(def_id, {})

    # ---- requests ----
    def apply(self, code, p1, p2, p3):
        """Applies one item request; answers (answer, reason): "taken" with
        what changed, or "refused" with why."""
        cell, count = _signed(p1), _signed(p3)
        if code in (CMD_PICK, CMD_PICK_SECOND):
            return self._pick(self.main if code == CMD_PICK else self.second, cell)
        if code in (CMD_PUT, CMD_PUT_SECOND):
            return self._put(self.main if code == CMD_PUT else self.second, cell)
        if code in (CMD_TAKE_WORN, CMD_TAKE_BODY):
            return self._take_worn(self.worn if code == CMD_TAKE_WORN else self.worn_body, cell)
        if code == CMD_WEAR_HAND:
            return self._wear(cell)
        if code in (CMD_BUY_ONE, CMD_BUY_COUNT):
            return self._buy(p1, _signed(p2), 1 if code == CMD_BUY_ONE else count)
        if code in (CMD_SELL, CMD_SELL_SECOND):
            return self._sell(self.main if code == CMD_SELL else self.second, cell, count)
        if code == CMD_USE_POTION:
            return self._use(p1, -1)
        if code == CMD_USE_ITEM:
            return self._use(p1, _signed(p2))
        return "refused", "not an item request"

    def _pick(self, bag, anchor):
        if self.hand is not None:
            return "refused", "the hand holds an item"
        if anchor not in bag.items:
            return "refused", "no item anchored at cell %d" % anchor
        self.hand = bag.take(anchor)
        self.hand_changed = True
        return "taken", "cell %d into the hand" % anchor

    def _put(self, bag, anchor):
        if self.hand is None:
            return "refused", "the hand is empty"
        cells = bag.area(self.hand["def"], anchor) if 0 <= anchor < bag.cells else None
        if cells is None:
            return "refused", "the item does not fit at cell %d" % anchor
        under = bag.covering(cells)
        if len(under) > 1:
            return "refused", "the item covers %d items at cell %d" % (len(under), anchor)
        held, self.hand = self.hand, None
        if under:
            self.hand = bag.take(under.pop())
        bag.put(anchor, held)
        self.hand_changed = True
        return "taken", "the hand into cell %d%s" % (anchor, " (a swap)" if self.hand else "")

    def _take_worn(self, slots, slot):
        if self.hand is not None:
            return "refused", "the hand holds an item"
        if not slots.get(slot):
            return "refused", "slot %d is empty" % slot
        self.hand = {"def": slots.pop(slot), "count": 1, "options": []}
        self.hand_changed = self.worn_changed = True
        return "taken", "slot %d into the hand" % slot

    def _wear(self, clicked):
        if self.hand is None:
            return "refused", "the hand is empty"
        slot = self.info(self.hand["def"]).get("wear")
        if slot is None:
            return "refused", "item %d is not worn" % self.hand["def"]
        worn = self.worn.get(slot)
        self.worn[slot] = self.hand["def"]
        self.hand = {"def": worn, "count": 1, "options": []} if worn else None
        self.hand_changed = self.worn_changed = True
        return "taken", "worn in slot %d (clicked %d)" % (slot, clicked)

    def _buy(self, def_id, npc, count):
        if def_id not in self.shops.get(npc, []):
            return "refused", "NPC %d does not sell %d" % (npc, def_id)
        if count <= 0:
            return "refused", "count %d" % count
        cost = self.info(def_id).get("price", 0) * count
        if cost > self.money:
            return "refused", "money %d is short of %d" % (self.money, cost)
        anchor = self.main.free_anchor(def_id)
        if anchor is None:
            return "refused", "no free area for %d" % def_id
        self.main.put(anchor, {"def": def_id, "count": count, "options": []})
        self.money -= cost
        self.money_changed = True
        return "taken", "%d of %d at cell %d for %d" % (count, def_id, anchor, cost)

    def _sell(self, bag, anchor, count):
        item = bag.items.get(anchor)
        if item is None:
            return "refused", "no item anchored at cell %d" % anchor
        if count <= 0 or count > item["count"]:
            return "refused", "count %d of %d" % (count, item["count"])
        bag.lower(anchor, count)
        self.money += self.info(item["def"]).get("sell", 0) * count
        self.money_changed = True
        return "taken", "%d of %d from cell %d" % (count, item["def"], anchor)

    def _use(self, def_id, anchor):
        """A named cell of the main bag, or the first stack of either bag."""
        places = [(self.main, anchor)] if anchor >= 0 else [(b, b.find(def_id)) for b in (self.main, self.second)]
        for bag, at in places:
            if at is not None and bag.items.get(at, {}).get("def") == def_id:
                if not self.info(def_id).get("stack"):
                    return "taken", "item %d at cell %d used; it stays" % (def_id, at)
                bag.lower(at, 1)
                return "taken", "one of %d at cell %d used" % (def_id, at)
        return "refused", "no item %d to use at cell %d" % (def_id, anchor)

    # ---- the answer ----
    def take_update(self):
        """What the next update carries, as player_block's fields and the
        appearance entry's slots: ({field: value}, worn or None); empty when
        nothing changed."""
        fields = {}
        main = self.main.records()
        if self.hand_changed:
            main.append(self._hand_entry())
        if main:
            fields["main_bag"] = bags.write_cell_record_list(main)
        second = self.second.records()
        if second:
            fields["second_bag"] = bags.write_cell_record_list(second)
        if self.money_changed:
            fields["money"] = self.money
        worn = None
        if self.worn_changed:
            worn = self.worn_slots()
        self.money_changed = self.hand_changed = self.worn_changed = False
        return fields, worn

    def _hand_entry(self):
        if self.hand is None:
            return {"cell": -1, "flags": 0}
        value = self.hand["count"] & 0xFFFF
        return {"cell": -1, "flags": bags.REC_COUNT, "defId": self.hand["def"], "handLow": value & 0xFF,
                "handHigh": value >> 8, "handFlag": 0}

    def worn_slots(self):
        """The 11 body and 23 equipment slots' definition ids."""
        body = [self.worn_body.get(s, 0) for s in range(wu.BODY_SLOTS)]
        equip = [self.worn.get(s, 0) for s in range(wu.EQUIP_SLOTS)]
        return body, equip

    def export(self, inventory):
        """The character's inventory entry with these items (other keys kept),
        for the next zone entry; an item still in the hand goes back into the
        main bag's first free area."""
        if self.hand is not None:
            anchor = self.main.free_anchor(self.hand["def"])
            if anchor is not None:
                self.main.put(anchor, self.hand)
                self.hand = None
        out = dict(inventory or {})
        out.update(money=self.money, main_bag=self.main.export(), second_bag=self.second.export(),
                   worn={str(s): d for s, d in self.worn.items()},
                   worn_body={str(s): d for s, d in self.worn_body.items()})
        return out


def appearance(worn):
    body, equip = worn
    return wu.appearance_entry(0, body, equip)


def worn_creatures(inventory):
    """The creatures the worn items carry, {equipment slot: creature}, from a
    script's "worn_creatures" {"<slot>": {"id", "hp", "mp", "level"[,
    "experience", "server_id"]}}; each slot must also wear an item in
    "worn". Empty when the script gives none."""
    given = inventory.get("worn_creatures") or {}
    worn = {int(s) for s in inventory.get("worn", {})}
    out = {}
    for slot, creature in given.items():
        slot = int(slot)
        if slot not in worn:
            raise ValueError("a creature in equipment slot %d, which wears no item" % slot)
        if not int(creature.get("id", 0)):
            raise ValueError("the creature of equipment slot %d has no unit id" % slot)
        out[slot] = dict(creature)
    return out
