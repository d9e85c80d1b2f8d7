"""A zone the game role plays for one connection: the player's unit, the
monsters wandering in their areas and the NPCs, told to the client as
world updates (message 200) once per server tick.

The zones come from the login step's "zones" object, keyed by zone number
(the character's value A); a zone the script names is laid over the
sample world's zone of that number, and a zone neither names is empty
ground with the player at its start point. Keys of a zone:
  "map"                  the map name (logged only)
  "start": [x, z]        where the player's unit appears
  "player_id"            the server id of the player's unit
  "player_hp", "player_max_hp", "player_mp", "player_max_mp"
                         its HP and MP and their maximums: by default
                         less than full, so a bar's fraction shows, and
                         the maximums of the sample world's player bodies
                         (100 and 20), which the client reads from them
  "player_status"        its first status word, sent in the entering
                         update when not 0 (the status-effect icons)
  "player_guild": {"name", "job", "level"[, "word", "alliance"]}  the guild
                         block of the player's unit in the entering update
                         (its byte is the job in the low three bits, the
                         guild's level above them; the alliance's name, when
                         the guild is in one, is its second name) and the
                         guild word as its value E
  "monsters": [{"id", "def", "area": [x0, z0, x1, z1], "hp"}]
                         world rectangles, bounds included; a monster
                         appears at its area's centre and wanders in it
  "npcs": [{"id", "def", "x", "z"}]
  "items": [{"id", "def", "x", "z", "triangle", "value", "owner"}]
                         items lying on the ground in the entering
                         update; an item's server id lies above the units'
                         range; value is its count (or durability, by
                         its kind; default 1), owner the server id of the
                         one unit that may pick it up, -1 (the default)
                         anyone; triangle its navigation triangle, -1
                         (the default) none named
  "first_tick"           the tick of the entering update
  "tick_ms"              milliseconds per server tick
  "walk_speed"           world units the player's unit walks per tick; the
                         default is what the sample world's bodies walk in
                         the three client ticks of a server tick (3 units
                         a client tick), so the client walks each step
                         smoothly instead of being put at the server's point
  "wander_ticks"         ticks between two wander steps of the monsters
  "wander_triangle"      the triangle a wander step names (the server knows
                         no navigation mesh; the client's walk finds the
                         triangles on the way)
  "fishing_bite_ticks"   ticks from the cast (3011) to the bite: the player's
                         update then sets the fishing phase byte to 1 (the
                         player block's status word 2 and the cast's command
                         again, with the cast's tick and the phase byte: the
                         client's command takes its first parameter from
                         the unit's last record on every player block)
  "fishing_flag"         the flag byte set with the bite (the client then
                         reports 200 once a second)
  "fishing_pull"         the fish's pull the bite gives the second parameter
  "fishing_fish"         the fish's definition the bite's player block names
                         (section 61), 0 (the default) none: the gauge then
                         has no fish to measure
  "zone_block": {"values", "names", "marked"}  the zone block (section 67)
                         every update carries, as wu.zone_block writes it
                         for the zone (zone 26 the event point and the
                         marked units, 30 the three points and the marked
                         units, the ranking zones their names)
  "event_board": {"title", "label"}  the event board the entering update
                         turns on (section 60)
  "fishing_end_ticks"    ticks from the bite to the fishing's end: the
                         player's unit then takes the appear command (3001),
                         which the client turns into standing (an idle 1001
                         from the server does not replace a running
                         command); 0 (the default) never ends it
  "damage"               HP an attack takes
  "respawn_ticks"        ticks from a monster's death to its return
  "seed"                 of the wander points
  "item_table", "shops"  the items' areas, slots and prices and the NPCs'
                         goods over the sample ones (inventory.py)
  "zone_travel"          true: a walk to another zone (12001) is answered
                         at the next tick with the player's zone change
                         (11008 with the zone), and the character's next
                         entry is into that zone; false (the default)
                         leaves 12001 unanswered. The control line's
                         "zone_travel" command sets it for the zone played

Commands (201) are checked for the player's unit as actor: 3006 walks it
to the point, one step a tick; 9002 on a living monster comes back as the
player's command with the monster's new HP, and a monster at 0 dies (1002),
leaves and appears again after a while; 1023 marks the client ready; the
item requests (inventory.py) change the items of a character whose
inventory is "answered", and the next
tick's update carries the changed cells, the hand, the money and the worn
items (logged as "zone_items_sent"); 12001 travels when "zone_travel" is
set; any other code is logged and left unanswered. The items are kept for
the character's next zone entry.
"""

import math
import random
import struct
import threading
from collections import deque

from . import bags
from . import inventory
from . import world_update as wu

CMD_DIE = 1002
CMD_READY = 1023
CMD_APPEAR = 3001
CMD_PRIVATE_SHOP = 1015    # the unit stands at his private shop
CMD_WALK = 3006
CMD_ATTACK = 9002
CMD_ZONE_TRAVEL = 12001   # the walk to a friend's zone, param1 the zone
CMD_ZONE_CHANGE = 11008   # the player's unit asks for the zone of param1
CMD_LEARN_SKILL = 7007    # the NPC skill shop: param1 the skill, param2 its value
CMD_BUY_ANIMAL = 5016     # the riding-animal shop: param1 the animal
CMD_FISHING = 3011        # the cast at a water point; its first parameter the phase
CMD_FISHING_RESULT = 8014  # the gauge's report: 100 or 0 by the markers, 200 the flag's

# The body (unit definition) of each class and variant.
BODIES = {(0, 0): 12000, (0, 1): 12001, (1, 0): 13000, (1, 1): 13001, (2, 0): 14000, (2, 1): 14000,
          (3, 0): 10000, (3, 1): 10010}

DEFAULTS = {
    "map": "", "start": [0, 0], "player_id": 100, "player_hp": 95, "player_max_hp": 100,
    "player_mp": 19, "player_max_mp": 20, "player_status": 0, "monsters": [], "npcs": [],
    "first_tick": 1, "tick_ms": 100, "walk_speed": 9, "wander_ticks": 20, "wander_triangle": 0,
    "damage": 40, "respawn_ticks": 100, "seed": 1, "items": [],
    "fishing_bite_ticks": 20, "fishing_flag": 0, "fishing_pull": 60, "fishing_end_ticks": 0, "fishing_fish": 0,
    "zone_block": None, "event_board": None,
}

# The sample world's zones. Zone 4, valley_hunt1: 64 x 64 tiles with the
# plateau in the middle; the spawn area is tiles 26-28 in both directions
# (rows from the far edge), the boss area tiles 35-37, the guide stands at
# its map record.
SAMPLE_ZONES = {
    4: {
        "map": "valley_hunt1", "start": [4096, 4096],
        "monsters": [{"id": 201, "def": 11001, "area": [3328, 4480, 3711, 4863], "hp": 150},
                     {"id": 202, "def": 11002, "area": [4480, 3328, 4863, 3711], "hp": 200}],
        "npcs": [{"id": 301, "def": 11003, "x": 4096, "z": 4608}],
    },
}

def list_shop_answer(f):
    """The log fields of a purchase from the NPC skill or riding-animal
    shop; the server answers neither."""
    if f["code"] == CMD_LEARN_SKILL:
        return {"answer": "learn_skill", "skill": f["param1"], "value": f["param2"]}
    return {"answer": "buy_animal", "animal": f["param1"]}


GROUND_MAX = 0xFFFF      # ground points travel as u16
# The client makes units from records of ids up to 127999 and ground
# items from ground entries above them.
ITEM_SERVER_ID_MIN = 128000


def _bag_records(items):
    """A bag's cell record list from [{"def", "cell"[, "count"][, "options"]
    [, "attack"][, "creature"]}] (options: the item's option bytes, up to
    23; attack: its attack bonus, a 16-bit word; creature: {"id", "hp",
    "mp", "level", "experience"} of the creature it carries), or None."""
    if not items:
        return None
    entries = []
    for item in items:
        entry = {"cell": item["cell"], "defId": item["def"], "anchor": item["cell"], "flags": bags.REC_COUNT,
                 "count": item.get("count", 1)}
        if "options" in item:
            entry["flags"] |= bags.REC_OPTIONS
            entry["options"] = bytes(item["options"])
        if item.get("attack"):
            entry["flags"] |= bags.REC_ATTACK_WORD
            entry["attack"] = item["attack"]
        if "creature" in item:
            entry["flags"] |= bags.REC_CREATURE
            entry["creature"] = dict(item["creature"])
        entries.append(entry)
    return bags.write_cell_record_list(entries)


def _worn_durability(used):
    """The worn items' used durability by worn slot from {"<equipment
    slot>": used}: the equipment slots follow the 11 body slots."""
    if not used:
        return None
    return {wu.BODY_SLOTS + int(slot): int(value) for slot, value in used.items()}


def _warehouse_pages(warehouse):
    """The nine warehouse pages' record lists, one after the other, from
    {"pages": {"<page>": [items as for _bag_records]}}, or None."""
    if not warehouse or not warehouse.get("pages"):
        return None
    pages = warehouse["pages"]
    out = b""
    for page in range(9):
        out += _bag_records(pages.get(str(page))) or bags.write_cell_record_list([])
    return out


def zone_config(zones, number):
    """The zone's settings: the script's entry over the sample zone over the defaults."""
    config = dict(DEFAULTS)
    config.update(SAMPLE_ZONES.get(number, {}))
    config.update((zones or {}).get(str(number), {}))
    return config


def body_of(klass, variant):
    return BODIES.get((klass, variant), BODIES[(0, 0)])



def _guild_block(guild):
    """The guild block of a unit record: the job in the low three bits of
    its byte and the guild's level above them, the guild's name, and the
    alliance's name when the guild is in one."""
    return ((int(guild.get("job", 0)) & 7) | (int(guild.get("level", 0)) << 3), guild["name"], guild.get("alliance"))

class Unit:
    def __init__(self, server_id, def_id, x, z, hp=0, area=None):
        self.id = server_id
        self.def_id = def_id
        self.x, self.z = x, z
        self.hp = self.max_hp = hp
        self.area = area
        self.alive = True
        self.leave_at = None     # tick of the leave record after a death
        self.appear_at = None    # tick of the appear record after it

    def centre(self):
        x0, z0, x1, z1 = self.area
        return (x0 + x1) // 2, (z0 + z1) // 2


class ZoneSession:
    def __init__(self, number, config, character, nation=0, log=None):
        self.number = number
        self.config = config
        self.character = character
        self.version = wu.PROTOCOL_VERSIONS.get(nation, wu.PROTOCOL_VERSIONS[0])
        self.log = log or (lambda record: None)
        self.lock = threading.RLock()
        self.rng = random.Random(config["seed"])
        self.tick_no = config["first_tick"]
        # The tick of the last update sent whole: a command stamps one of
        # these ticks at most.
        self.last_sent = None
        self.ready = False
        self.ended = False
        self.fishing = None
        x, z = config["start"]
        self.player = Unit(config["player_id"], body_of(character.klass, character.variant), x, z,
                           config["player_hp"])
        self.player.max_hp = config["player_max_hp"]
        self.player.mp, self.player.max_mp = config["player_mp"], config["player_max_mp"]
        self.monsters = []
        for m in config["monsters"]:
            unit = Unit(m["id"], m["def"], 0, 0, m.get("hp", 100), tuple(m["area"]))
            unit.x, unit.z = unit.centre()
            self.monsters.append(unit)
        self.npcs = [Unit(n["id"], n["def"], n["x"], n["z"]) for n in config["npcs"]]
        self.others = self.monsters + self.npcs
        self.second = None
        second = config.get("second_player")
        if second is not None:
            # The second player (social.py) stands near the player's start.
            dx, dz = second.get("offset", [60, 0])
            self.second = Unit(second["id"], second.get("def", BODIES[(0, 0)]), x + dx, z + dz)
            self.second.name = second["name"]
            self.others = self.others + [self.second]
            # "stall": true: he stands at his private shop; the first tick
            # after the client is ready gives him the stall's command.
            self.second_stall = CMD_PRIVATE_SHOP if second.get("stall") else None
        else:
            self.second_stall = None
        self._check()
        self.items = self._ground_items()
        self.inventory = inventory.Inventory(getattr(character, "inventory", None), config.get("item_table"),
                                             config.get("shops"))
        self.commands = deque()      # checked commands, answered at the next tick
        self.walk = None             # (target x, target z, triangle)
        self.own_destination = None
        # The party members' status the next tick's player block carries.
        self.party_status = None
        # The guild block the next tick's record of the player's unit carries.
        self.guild_update = None
        self.hp_queue = deque()      # (id, HP) still to tell
        self.destination_queue = deque()  # (id, x, z) still to tell
        self._add_walkers()

    def _check(self):
        """Settings the updates cannot carry are refused before the zone starts."""
        ids = [self.player.id] + [u.id for u in self.others]
        if len(set(ids)) != len(ids):
            raise ValueError("two units of zone %d share a server id" % self.number)
        p = self.player
        if not all(0 <= v <= 0xFFFF for v in (p.hp, p.max_hp, p.mp, p.max_mp)):
            raise ValueError("the player's HP and MP and their maximums travel as u16")
        points = [(u.x, u.z) for u in [self.player] + self.npcs + ([self.second] if self.second else [])]
        for m in self.monsters:
            x0, z0, x1, z1 = m.area
            if x0 > x1 or z0 > z1:
                raise ValueError("area of monster %d is empty" % m.id)
            points += [(x0, z0), (x1, z1)]
            if m.hp < 0:
                raise ValueError("monster %d has negative HP" % m.id)
        if not all(0 <= v <= GROUND_MAX for point in points for v in point):
            raise ValueError("a point of zone %d lies outside the ground" % self.number)
        if self.config["tick_ms"] <= 0 or self.config["walk_speed"] <= 0:
            raise ValueError("ticks and walks need a positive length")

    def _ground_items(self):
        """The zone's items on the ground, refused where a ground entry
        cannot carry them."""
        items = []
        ids = {self.player.id} | {u.id for u in self.others}
        for entry in self.config["items"]:
            item = {"triangle": -1, "value": 1, "owner": -1}
            item.update(entry)
            if not ITEM_SERVER_ID_MIN <= item["id"] <= 0xFFFFFFFF or item["id"] in ids:
                raise ValueError("item %d needs a server id of its own above the units' range" % item["id"])
            ids.add(item["id"])
            if not 0 < item["def"] <= 0xFFFF:
                raise ValueError("item %d: definition ids travel as u16" % item["id"])
            if not all(0 <= item[k] <= GROUND_MAX for k in ("x", "z")):
                raise ValueError("item %d lies outside the ground" % item["id"])
            if not -1 <= item["triangle"] <= 0x7FFF:
                raise ValueError("item %d: triangles travel as i16" % item["id"])
            if not (0 <= item["value"] <= 0xFFFFFFFF and -1 <= item["owner"] <= 0xFFFFFFFF):
                raise ValueError("item %d: its value and owner travel as u32" % item["id"])
            items.append(item)
        return items

    def _ground_entries(self):
        entries = [wu.ground_entry(i["id"], i["def"], i["x"], i["z"], i["triangle"], i["value"], i["owner"])
                   for i in self.items]
        if entries:
            self.log({"event": "zone_items", "tick": self.tick_no, "items": [i["id"] for i in self.items]})
        return entries

    @property
    def tick_seconds(self):
        return self.config["tick_ms"] / 1000.0

    # ---- the entering update ----
    def enter(self):
        with self.lock:
            c, p = self.character, self.player
            appear = lambda u: wu.command_block(self.tick_no, CMD_APPEAR, wu.NO_TRIANGLE, x=u.x, z=u.z)
            status = self.config.get("player_status", 0) or None
            inv = getattr(c, "inventory", None) or {}
            warehouse = inv.get("warehouse") or {}
            # Byte A of the player's record: the warehouse opened without
            # its password.
            unlocked = 1 if warehouse.get("unlocked") else None
            guild = self.config.get("player_guild")
            guild_block = _guild_block(guild) if guild else None
            # The worn items' own counts (the ammunition's shots): the extra
            # block's entries of an equipment slot and a signed 16-bit count.
            counts = inv.get("worn_counts") or {}
            extra = b"".join(struct.pack("<Bh", int(slot), int(n)) for slot, n in sorted(counts.items(),
                                                                                         key=lambda e: int(e[0])))
            guild_word = int(guild["word"]) if guild and "word" in guild else None
            records = [wu.unit_record(p.id, def_id=p.def_id, command=appear(p), name=c.name, value_d=status,
                                      byte_a=unlocked, guild=guild_block, value_e=guild_word, extra=extra or None)]
            records += [wu.unit_record(u.id, def_id=u.def_id, command=appear(u), name=getattr(u, "name", None))
                        for u in self.others]
            self.hp_queue.extend((m.id, m.hp) for m in self.monsters)
            self.destination_queue.extend((u.id, u.x, u.z) for u in self.others)
            self.own_destination = (p.x, p.z)
            block = self._block(version=self.version, player_id=p.id, level=c.level, max_hp=p.max_hp, hp=p.hp,
                                max_mp=p.max_mp, mp=p.mp,
                                money=inv.get("money"), main_bag=_bag_records(inv.get("main_bag")),
                                second_bag=_bag_records(inv.get("second_bag")),
                                warehouse_pages=_warehouse_pages(warehouse), warehouse_money=warehouse.get("money"),
                                protection_time=warehouse.get("protected"), pickup=inv.get("pickup"),
                                stats=getattr(c, "stats", None), stat_points=getattr(c, "stat_points", None),
                                worn_durability=_worn_durability(inv.get("worn_durability")),
                                worn_creatures=inventory.worn_creatures(inv) or None,
                                later=self._later_sections(entering=True))
            appear = []
            if inv.get("worn") or inv.get("worn_body"):
                equip = [0] * wu.EQUIP_SLOTS
                body = [0] * wu.BODY_SLOTS
                for slot, def_id in inv.get("worn", {}).items():
                    equip[int(slot)] = def_id
                for slot, def_id in inv.get("worn_body", {}).items():
                    body[int(slot)] = def_id
                appear = [wu.appearance_entry(0, body, equip)]
            self.log({"event": "zone_entered", "zone": self.number, "map": self.config["map"], "char": c.name,
                      "tick": self.tick_no, "units": [p.id] + [u.id for u in self.others]})
            # The connection's thread sends this update before it reads the
            # client's next request.
            self.last_sent = self.tick_no
            return wu.world_update(block, self.tick_no, records, ground=self._ground_entries(), appear=appear)

    def _later_sections(self, t=None, entering=False):
        """The zone's own sections of the player block: the zone block in
        every update, the free skill points and the event board in the
        entering one, the fish with the bite."""
        later = {}
        zone_block = self.config.get("zone_block")
        if zone_block is not None:
            names = [tuple(n) for n in zone_block.get("names", [])]
            marked = zone_block.get("marked")
            later[67] = wu.zone_block(self.number, values=tuple(zone_block.get("values", (0, 0, 0, 0, 0))),
                                      names=names, marked=tuple(marked) if marked is not None else None)
        if entering:
            points = getattr(self.character, "skill_points", None)
            if points is not None:
                later[43] = struct.pack("<H", int(points) & 0xFFFF)
            board = self.config.get("event_board")
            if board:
                later[60] = wu.event_board_section(board["title"], int(board.get("label", 0)))
        fish = self.config.get("fishing_fish")
        if t is not None and fish and self.fishing is not None and t == self.fishing["bite_at"]:
            later[61] = struct.pack("<I", int(fish))
        return later or None

    def _block(self, **fields):
        hps = [self.hp_queue.popleft() for _ in range(min(wu.UNIT_HP_SLOTS, len(self.hp_queue)))]
        dests = [self.destination_queue.popleft()
                 for _ in range(min(len(wu.UNIT_DESTINATION_BITS), len(self.destination_queue)))]
        own, self.own_destination = self.own_destination, None
        party, self.party_status = self.party_status, None
        return wu.player_block(unit_hps=hps, destination=own, unit_destinations=dests, party=party, **fields)

    # ---- requests ----
    def command(self, f):
        """A unit command (201): checked now, answered at the next tick. Answers nothing itself."""
        code = f["code"]
        with self.lock:
            entry = {"event": "zone_command", "code": code, "tick": self.tick_no, "sent": self.last_sent}
            if f["actor"] != self.player.id:
                entry.update(answer="refused", reason="actor %d is not the player's unit" % f["actor"])
            elif code == CMD_READY:
                self.ready = True
                entry["answer"] = "ready"
            elif code == CMD_WALK:
                if all(math.isfinite(v) and 0 <= v <= GROUND_MAX for v in (f["x"], f["z"])):
                    self.commands.append(dict(f))
                    entry["answer"] = "walk"
                else:
                    entry.update(answer="refused", reason="point outside the ground")
            elif code in inventory.CODES and self.inventory.answered:
                answer, reason = self.inventory.apply(code, f["param1"], f["param2"], f["param3"])
                entry.update(answer=answer, reason=reason)
            elif code == CMD_ZONE_TRAVEL and self.config.get("zone_travel"):
                self.commands.append(dict(f))
                entry.update(answer="zone_travel", zone=f["param1"])
            elif code in (CMD_FISHING, CMD_FISHING_RESULT):
                self._fishing_command(f, entry)
            elif code == CMD_ATTACK:
                target = self._monster(f["param1"])
                if target is not None and target.alive:
                    self.commands.append(dict(f))
                    entry.update(answer="attack", target=target.id)
                else:
                    entry.update(answer="refused", reason="no living monster %d" % f["param1"])
            elif code in (CMD_LEARN_SKILL, CMD_BUY_ANIMAL):
                entry.update(list_shop_answer(f))
            else:
                entry["answer"] = "unanswered"
            self.log(entry)
        return None

    def _monster(self, server_id):
        for m in self.monsters:
            if m.id == server_id:
                return m
        return None

    def change_zone(self, zone):
        """The next tick tells the player's unit to change to the zone."""
        with self.lock:
            self.commands.append({"code": CMD_ZONE_TRAVEL, "param1": zone})

    def set_player_guild(self, guild):
        """The next tick's update carries the player's unit record with this
        guild block ({"name", "job", "level"[, "alliance"]}), as the server
        tells a change of the player's guild (its job, its alliance)."""
        with self.lock:
            self.guild_update = _guild_block(guild)
            self.log({"event": "player_guild", "alliance": guild.get("alliance"), "tick": self.tick_no})

    def set_party_status(self, members):
        """The next tick's update carries these party members' status rows."""
        with self.lock:
            self.party_status = [tuple(int(v) for v in m) for m in members]
            self.log({"event": "party_status", "members": len(members), "tick": self.tick_no})

    def end(self):
        """No update follows once this returns."""
        with self.lock:
            self.ended = True
            if hasattr(self.character, "inventory"):
                self.character.inventory = self.inventory.export(self.character.inventory)

    def send_tick(self, send):
        """Advances one tick and hands its update to send, unless the zone has
        ended; answers whether it sent."""
        with self.lock:
            if self.ended:
                return False
            send(self.tick())
            self.last_sent = self.tick_no
            return True

    # ---- ticks ----
    def tick(self):
        """Advances one server tick; the body of its world update."""
        with self.lock:
            self.tick_no += 1
            t = self.tick_no
            records = []
            while self.commands:
                f = self.commands.popleft()
                if f["code"] == CMD_WALK:
                    self.walk = (f["x"], f["z"], f["param1"])
                elif f["code"] == CMD_ZONE_TRAVEL:
                    records.append(self._zone_change(t, f["param1"]))
                elif f["code"] == CMD_FISHING:
                    self.walk = None
                    records.append(self._fishing_cast(t, f))
                else:
                    self.walk = None
                    records += self._attack(t, f)
            records += self._fishing_records(t)
            if self.guild_update is not None:
                records.append(wu.unit_record(self.player.id, guild=self.guild_update))
                self.guild_update = None
            if self.walk is not None:
                records.append(self._walk_step(t))
            for m in self.monsters:
                records += self._monster_step(t, m)
            records += self._walker_steps(t)
            if self.ready and self.second_stall is not None:
                s2 = self.second
                records.append(wu.unit_record(s2.id, command=wu.command_block(t, self.second_stall, wu.NO_TRIANGLE,
                                                                              x=s2.x, z=s2.z)))
                self.log({"event": "zone_second_stall", "tick": t})
                self.second_stall = None
            bag_fields, worn = self.inventory.take_update()
            appear = []
            if worn is not None:
                # The appearance entry names the player's record, the first.
                records.insert(0, wu.unit_record(self.player.id))
                appear = [inventory.appearance(worn)]
            block = self._block(status2=self._fishing_step(t), later=self._later_sections(t), **bag_fields)
            body = wu.world_update(block, t, records, appear=appear)
            if bag_fields or worn is not None:
                self.log({"event": "zone_items_sent", "tick": t, "fields": sorted(bag_fields),
                          "worn": worn is not None})
            if records:
                self.log({"event": "world_update", "tick": t, "records": len(records)})
            return body

    # ---- fishing ----
    def _fishing_command(self, f, entry):
        """A cast (3011) at a finite point is answered at the next tick; a
        gauge report (8014) is logged with its value."""
        if f["code"] == CMD_FISHING_RESULT:
            self.log({"event": "fishing_result", "value": f["param1"], "tick": self.tick_no})
            entry["answer"] = "fishing_result"
        elif all(math.isfinite(v) and 0 <= v <= GROUND_MAX for v in (f["x"], f["z"])):
            self.commands.append(dict(f))
            entry["answer"] = "fishing"
        else:
            entry.update(answer="refused", reason="point outside the ground")

    def _fishing_cast(self, t, f):
        """The player's unit takes the fishing command (phase 0, waiting for
        a bite) at the water point."""
        bite = t + self.config["fishing_bite_ticks"]
        end = self.config["fishing_end_ticks"]
        self.fishing = {"bite_at": bite, "end_at": bite + end if end > 0 else None, "tick": t, "x": f["x"],
                        "z": f["z"]}
        self.log({"event": "fishing_cast", "tick": t})
        return wu.unit_record(self.player.id, command=wu.command_block(t, CMD_FISHING, 0, x=f["x"], z=f["z"]))

    def _fishing_step(self, t):
        """At the bite the player's status word 2 carries the fishing
        parameters: the phase byte 1 with the flag byte, and the pull."""
        if self.fishing is None or t != self.fishing["bite_at"]:
            return None
        self.log({"event": "fishing_bite", "tick": t})
        return wu.fishing_status_block(1, self.config["fishing_flag"], self.config["fishing_pull"])

    def _fishing_records(self, t):
        """The player's records of the fishing at tick t: at the bite the
        cast's command again with the phase byte 1 and the flag byte; at the
        end the appear command at the player's point."""
        fishing = self.fishing
        if fishing is None:
            return []
        if t == fishing["bite_at"]:
            phase = 1 | (self.config["fishing_flag"] & 0xFF) << 8
            return [wu.unit_record(self.player.id, command=wu.command_block(
                fishing["tick"], CMD_FISHING, phase, x=fishing["x"], z=fishing["z"]))]
        if t != fishing["end_at"]:
            return []
        self.fishing = None
        self.log({"event": "fishing_end", "tick": t})
        return [wu.unit_record(self.player.id, command=wu.command_block(t, CMD_APPEAR, 0, x=self.player.x,
                                                                       z=self.player.z))]

    def _zone_change(self, t, zone):
        """The player's unit is told to change to the zone; the character
        enters it next."""
        self.walk = None
        self.character.value_a = zone
        self.log({"event": "zone_travel", "tick": t, "zone": zone})
        return wu.unit_record(self.player.id, command=wu.command_block(t, CMD_ZONE_CHANGE, zone))

    def _walk_step(self, t):
        p = self.player
        tx, tz, triangle = self.walk
        dx, dz = tx - p.x, tz - p.z
        dist = math.hypot(dx, dz)
        speed = self.config["walk_speed"]
        if dist <= speed:
            p.x, p.z = tx, tz
            self.walk = None
        else:
            p.x, p.z = p.x + dx / dist * speed, p.z + dz / dist * speed
        # The client puts a unit that stands too far from its destination
        # there at once: the destination the block names is the step's point,
        # where the server has the unit now, not the end of the walk.
        self.own_destination = (int(p.x), int(p.z))
        return wu.unit_record(p.id, command=wu.command_block(t, CMD_WALK, triangle, x=p.x, z=p.z))

    def _attack(self, t, f):
        target = self._monster(f["param1"])
        records = [wu.unit_record(self.player.id, command=wu.command_block(
            t, CMD_ATTACK, f["param1"], f["param2"], f["param3"]))]
        if target is None or not target.alive:
            return records        # died since the request: the swing alone
        target.hp = max(0, target.hp - self.config["damage"])
        self.hp_queue.append((target.id, target.hp))
        records += self._attack_value_records(target)
        if target.hp == 0:
            target.alive = False
            target.leave_at = t + self.config["respawn_ticks"]
            records.append(wu.unit_record(target.id, command=wu.command_block(t, CMD_DIE)))
        self.log({"event": "zone_attack", "tick": t, "target": target.id, "hp": target.hp})
        return records

    def _monster_step(self, t, m):
        if not m.alive:
            if t == m.leave_at:
                m.appear_at, m.leave_at = t + 1, None
                return [wu.leave_record(m.id)]
            if t == m.appear_at:
                m.alive, m.appear_at = True, None
                m.hp = m.max_hp
                m.x, m.z = m.centre()
                self.hp_queue.append((m.id, m.hp))
                self.destination_queue.append((m.id, m.x, m.z))
                return [wu.unit_record(m.id, def_id=m.def_id,
                                       command=wu.command_block(t, CMD_APPEAR, wu.NO_TRIANGLE, x=m.x, z=m.z))]
            return []
        every = self.config["wander_ticks"]
        if every <= 0 or (t - self.config["first_tick"]) % every:
            return []
        x0, z0, x1, z1 = m.area
        m.x, m.z = self.rng.randint(x0, x1), self.rng.randint(z0, z1)
        self.destination_queue.append((m.id, m.x, m.z))
        return [wu.unit_record(m.id, command=wu.command_block(t, CMD_WALK, self.config["wander_triangle"],
                                                              x=m.x, z=m.z))]

    # ---- walkers and the attack's value pair (see the module's end) ----
    def _add_walkers(self):
        self.walkers = []
        taken = {self.player.id} | {u.id for u in self.others}
        for w in self.config["walkers"]:
            path = [tuple(point) for point in w["path"]]
            if not path or not all(0 <= v <= GROUND_MAX for point in path for v in point):
                raise ValueError("walker %d needs a path on the ground" % w["id"])
            if w["id"] in taken:
                raise ValueError("two units of zone %d share a server id" % self.number)
            if w.get("leg_ticks", 1) <= 0 or w.get("after_ready", 0) < 0:
                raise ValueError("walker %d needs a positive leg length" % w["id"])
            taken.add(w["id"])
            unit = Unit(w["id"], w["def"], path[0][0], path[0][1], w.get("hp", 100))
            unit.path, unit.leg = path, 0
            unit.after_ready, unit.leg_ticks = w.get("after_ready", 0), w.get("leg_ticks", 1)
            if w.get("start", "ready") not in ("ready", "control", "step"):
                raise ValueError("walker %d starts at the ready, on the control line or leg by leg" % w["id"])
            unit.start = w.get("start", "ready")
            unit.leg_tick = None  # the tick of a leg asked for on the control line
            self.walkers.append(unit)
            self.hp_queue.append((unit.id, unit.hp))
        self.others = self.others + self.walkers
        self.ready_tick = None
        self.control_tick = None

    def start_walkers(self):
        """The control line's start of the walkers that wait for it: their
        "after_ready" counts from the next tick."""
        with self.lock:
            if not self.ready:
                raise ValueError("the client is not ready in zone %d" % self.number)
            if self.control_tick is None:
                self.control_tick = self.tick_no + 1
                self.log({"event": "zone_walkers_started", "tick": self.control_tick})
            return self.control_tick

    def walker_leg(self):
        """The control line's next leg of the walkers that walk leg by leg
        ("start": "step"): each walks it at the next tick; answers the tick."""
        with self.lock:
            if not self.ready:
                raise ValueError("the client is not ready in zone %d" % self.number)
            tick = self.tick_no + 1
            for w in self.walkers:
                if w.start == "step" and w.leg + 1 < len(w.path):
                    w.leg_tick = tick
            return tick

    def _walker_steps(self, t):
        """The walk records of the walkers' legs that fall on tick t."""
        if not self.ready:
            return []
        if self.ready_tick is None:
            self.ready_tick = t
        records = []
        for w in self.walkers:
            if w.leg + 1 >= len(w.path):
                continue
            if w.start == "step":
                if w.leg_tick != t:
                    continue
                w.leg_tick = None
            else:
                start = self.ready_tick if w.start == "ready" else self.control_tick
                if start is None or t != start + w.after_ready + w.leg * w.leg_ticks:
                    continue
            w.leg += 1
            w.x, w.z = w.path[w.leg]
            self.destination_queue.append((w.id, w.x, w.z))
            records.append(wu.unit_record(w.id, command=wu.command_block(t, CMD_WALK, self.config["wander_triangle"],
                                                                         x=w.x, z=w.z)))
            self.log({"event": "zone_walker_leg", "tick": t, "id": w.id, "leg": w.leg, "x": w.x, "z": w.z})
        return records

    def _attack_value_records(self, target):
        """The attacked monster's value pair record, where the zone sends one."""
        values = self.config["attack_values"]
        if values is None:
            return []
        first, second = values
        return [wu.unit_record(target.id, value_pair=wu.value_pair(first, second))]


# ---- walkers and the attack's value pair ----
# A walker is a unit that walks a fixed path once the client is ready, one
# leg at a time, and then stands: a script lists them under "walkers", each
#   {"id", "def", "path": [[x, z], ...], "hp", "after_ready", "leg_ticks"}
# It appears at the path's first point; "after_ready" ticks after the tick
# that saw the client's ready (1023) it walks (3006) to the second point,
# and every "leg_ticks" ticks after that to the next one, the point told as
# its destination too. Each leg is logged as "zone_walker_leg". With
# "start": "control" the ticks count from the control line's
# {"cmd":"start_walkers"} instead (logged as "zone_walkers_started"), so a
# road starts the walk once it sees the zone drawn. With "start": "step"
# each {"cmd":"walker_leg"} walks the next leg at the next tick, so a road
# asks for a leg once it has seen the last one drawn, however slowly the
# client draws.
#
# "attack_values": [first, second] puts a value pair of two values on the
# attacked monster's record in a 9002's answer; None sends none.
DEFAULTS.update({"walkers": [], "attack_values": None})

# The sample world's walking unit (definition 11004, "Walker", with run and
# stand animations), on a path across the view of a player at the sample
# valley's start point: 3900 world units along x, from z 4000 to 4080 in
# 20-unit legs, three seconds each (the client walks one in some two at
# the definition's speed).
SAMPLE_WALKER = {"id": 401, "def": 11004, "hp": 120, "after_ready": 40, "leg_ticks": 30,
                 "path": [[3900, 4000], [3900, 4020], [3900, 4040], [3900, 4060], [3900, 4080]]}
