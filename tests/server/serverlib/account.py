"""The one account of a run: its login, second password and characters.

Set up from the script's "account" object (all keys optional):
  "name", "password"      checked only when given; any other login passes
  "second_pw"             the second password (digits), or null for none;
                          0 / 1 give only the flag the character list shows
  "identity"              the text that proves the account (reset, second-
                          password login); any text passes when absent
  "enter_refused"         the refusal byte of the character list
  "delete_date"           [y, m, d, h, mi, s] given by a deletion; default
                          seven days from now
  "characters"            [{"name", "slot", "class", "variant", "face",
                            "hair", "level", "value_a", "value_b",
                            "looks": [hex or {"def","equipment","part"}],
                            "delete_date": [...] or "delete_time": hex,
                            "zone": {zone settings of its own}}]
                          (a character's "zone" is laid over the zone it
                          enters, so two characters of one account can
                          stand in one zone with their own guild blocks)
The connections share it; every change runs under its lock.
"""

import datetime
import hashlib
import threading

from . import messages
from .hot_slots import hot_slot_block
from . import msg_ids as ids


def md5_hex(text):
    return hashlib.md5(messages.encode_text(text)).hexdigest()


def same_name(a, b):
    return a.lower() == b.lower()


class Character:
    def __init__(self, row):
        self.name = row["name"]
        if not 0 < len(messages.encode_text(self.name)) < ids.NAME_FIELD:
            raise ValueError("character name %r" % self.name)
        self.slot = int(row["slot"])
        if not 0 <= self.slot < ids.SLOT_COUNT:
            raise ValueError("slot %d of %r" % (self.slot, self.name))
        self.klass = row.get("class", 0)
        self.variant = row.get("variant", 0)
        self.face = row.get("face", 0)
        self.hair = row.get("hair", 0)
        self.level = row.get("level", 1)
        # What the entering update gives the character: "money", the two
        # bags as [{"def", "cell"[, "count"]}], "worn" {equipment slot:
        # def id}, "worn_body" {body slot: def id}, "worn_counts" {equipment
        # slot: the worn item's own count, such as a gun's shots},
        # "worn_creatures" {equipment slot: {"id", "hp", "mp", "level"}} the
        # creatures those worn items carry (inventory.worn_creatures) and
        # "pickup" [the automatic pick-up options' word, value 1, value 2].
        self.inventory = row.get("inventory", {})
        # The sheet the entering update gives: "stats" (the five stats),
        # "stat_points" (the free ones) and "skill_points" (the free skill
        # points); "skills" [{"id", "level", "grade"}] the learned skills,
        # sent as the unit's skill list after it.
        self.stats = row.get("stats")
        if self.stats is not None and len(self.stats) != 5:
            raise ValueError("%r needs five stats" % self.name)
        self.stat_points = row.get("stat_points")
        self.skill_points = row.get("skill_points")
        self.skills = [(int(k["id"]), int(k.get("level", 1)), int(k.get("grade", 1))) for k in row.get("skills", [])]
        # The quick-slot block {page: {slot: id}}, sent after the entering
        # update; the blocks the client sends replace it.
        self.hot_slots = hot_slot_block(row["hot_slots"]) if "hot_slots" in row else None
        self.value_a = row.get("value_a", 0)
        self.value_b = row.get("value_b", 0)
        self.zone = dict(row.get("zone") or {})
        self.looks = [messages.look_row(r) for r in row.get("looks", [])]
        if len(self.looks) > ids.LOOK_ROWS_MAX:
            raise ValueError("%r has more than %d look rows" % (self.name, ids.LOOK_ROWS_MAX))
        self.date = messages.date_block(row.get("delete_time", row.get("delete_date")))

    @property
    def marked(self):
        return self.date[:2] != b"\0\0"


class Account:
    def __init__(self, config=None):
        config = config or {}
        self.lock = threading.RLock()
        self.name = config.get("name")
        self.password = config.get("password")
        pw = config.get("second_pw")
        # A number is the old form: only the flag the list shows.
        self.second_pw = pw if isinstance(pw, str) else None
        self.second_pw_flag = bool(pw) if not isinstance(pw, str) else True
        self.identity = config.get("identity")
        self.enter_refused = config.get("enter_refused", 0)
        self.delete_date = config.get("delete_date")
        self.slots = {}
        for row in config.get("characters", []):
            c = Character(row)
            if c.slot in self.slots:
                raise ValueError("two characters in slot %d" % c.slot)
            self.slots[c.slot] = c

    # ---- login ----
    def accepts_name(self, account):
        return self.name is None or same_name(self.name, account)

    def accepts_login(self, account, secret, digest_only=False):
        """secret is the password or its digest (a digest only for digest logins)."""
        if not self.accepts_name(account):
            return False
        if self.password is None:
            return True
        if secret == md5_hex(self.password):
            return True
        return not digest_only and secret == self.password

    def accepts_identity_digest(self, digest):
        return self.identity is None or digest.lower() == md5_hex(self.identity)

    # ---- characters ----
    def characters(self):
        """Listed in slot order."""
        with self.lock:
            return [self.slots[s] for s in sorted(self.slots)]

    def find(self, name):
        for c in self.slots.values():
            if same_name(c.name, name):
                return c
        return None

    def create(self, fields):
        """7: a failure code, or 0 with the character added."""
        with self.lock:
            slot = fields["slot"]
            name_len = len(messages.encode_text(fields["char_name"]))
            if not 0 < name_len < ids.NAME_FIELD or not 0 <= slot < ids.SLOT_COUNT:
                return ids.CHAR_BAD_REQUEST
            if self.find(fields["char_name"]):
                return ids.CHAR_NAME_TAKEN
            if slot in self.slots:
                return ids.CHAR_SLOT_TAKEN
            self.slots[slot] = Character({"name": fields["char_name"], "slot": slot, "class": fields["class"],
                                          "variant": fields["variant"], "face": fields["face"],
                                          "hair": fields["hair"], "level": 1})
            return 0

    def _at(self, slot, name):
        c = self.slots.get(slot)
        return c if c is not None and same_name(c.name, name) else None

    def deletion_date(self):
        if self.delete_date:
            return messages.date_block(self.delete_date)
        when = datetime.datetime.now() + datetime.timedelta(days=7)
        return messages.date_block([when.year, when.month, when.day, when.hour, when.minute, when.second])

    def mark_delete(self, slot, name):
        """274: the character, or None."""
        with self.lock:
            c = self._at(slot, name)
            if c is not None:
                c.date = self.deletion_date()
            return c

    def cancel_delete(self, slot, name):
        """345: the character, or None."""
        with self.lock:
            c = self._at(slot, name)
            if c is not None:
                c.date = messages.date_block(None)
            return c

    def change_slot(self, fields):
        """537: None when refused, else (first name, its new slot, second name, its new slot)."""
        with self.lock:
            first, target = fields["first_slot"], fields["second_slot"]
            a = self._at(first, fields["first_name"])
            if a is None or not 0 <= target < ids.SLOT_COUNT or a.marked:
                return None
            if fields["has_second"]:
                b = self._at(target, fields["second_name"])
                if b is None or b.marked or b is a:
                    return None
                a.slot, b.slot = target, first
                self.slots[target], self.slots[first] = a, b
                return a.name, target, b.name, first
            if target in self.slots and self.slots[target] is not a:
                return None
            del self.slots[first]
            a.slot = target
            self.slots[target] = a
            return a.name, target, "", 0

    # ---- second password ----
    def _pw_account_ok(self, account):
        return self.accepts_name(account)

    def register_second_pw(self, fields):
        with self.lock:
            if not self._pw_account_ok(fields["account"]) or self.second_pw is not None or not fields["new_password"]:
                return ids.SECOND_PW_FAILED
            self.second_pw = fields["new_password"]
            self.second_pw_flag = True
            return ids.SECOND_PW_OK

    def check_second_pw(self, fields):
        with self.lock:
            ok = self._pw_account_ok(fields["account"]) and self.second_pw is not None \
                and fields["password"] == self.second_pw
            return ids.SECOND_PW_OK if ok else ids.SECOND_PW_FAILED

    def change_second_pw(self, fields):
        with self.lock:
            if self.check_second_pw(fields) != ids.SECOND_PW_OK or not fields["new_password"]:
                return ids.SECOND_PW_FAILED
            self.second_pw = fields["new_password"]
            return ids.SECOND_PW_OK

    def reset_second_pw(self, fields):
        with self.lock:
            if not self._pw_account_ok(fields["account"]) or not fields["new_password"] \
                    or not self.accepts_identity_digest(fields["identity_digest"]):
                return ids.SECOND_PW_FAILED
            self.second_pw = fields["new_password"]
            self.second_pw_flag = True
            return ids.SECOND_PW_OK
