"""Bodies of the server messages of the families (serverlib/families.py) for
the client's handler tests, written by the test server's own writers from
the messages' tables: every fixed body with its fields zero, every writer
with a few sample arguments that walk its branches, and every sub-type of
the server notice. Prints one body a line: a case name, the message id and
the body in hex ("-" for an empty body)."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib import families as fam  # noqa: E402

ROW = {"id": 7, "name": "Brann", "date": [2024, 5, 6, 7, 8, 9], "title": "Hello", "read": 1}
NAMED = [{"name": "Brann", "value": 3}, {"name": "Hero", "value": 9}]

# The sample arguments of each writer (or of a writer for one message id):
# a list of (label, arguments). A "bound" sample fills a list to the most the
# client reads, which then stops before the list's end mark.
SAMPLES = {
    "chat_lines": [("one", {"lines": [{"sender": "Brann", "text": "hi", "target": "Hero"}]}), ("none", {"lines": []})],
    "chat_link_lines": [("one", {"kind": 1, "sender": "Brann", "text": "hi", "links": "0102", "target": "Hero"})],
    "chat_item_line": [("plain", {"flags": 0, "text": "hi", "record": None}),
                       ("both", {"flags": 3, "text": "hi", "record": None})],
    "user_lookup": [("found", {"found": True, "name": "Brann", "second_name": "Guild", "value": 3}),
                    ("missing", {"found": False, "name": "Brann"})],
    "chat_ban_list": [("two", {"code": 0, "owner": "Hero", "names": ["Brann", "Lia"]})],
    "imsg_list": [("rows", {"kind": 1, "entries": [ROW, ROW]}), ("more", {"kind": 1, "entries": [], "more": 1}),
                  ("bound", {"kind": 1, "entries": [dict(ROW, id=i) for i in range(100)]})],
    "imsg_body": [("message", {"kind": 1, "message": dict(ROW, text="A body")}), ("absent", {"kind": 1})],
    "party_record": [("two", {"members": ["Hero", "Brann"]})],
    "party_info_named": [("two", {"members": ["Hero", "Brann"], "name": "Brann"})],
    "player_request": [("text", {"kind": 1, "text": "join us"})],
    "friend_list": [("two", {"friends": [{"name": "Brann", "level": 30}, {"name": "Lia", "zone": 4}]})],
    "guild_info": [("members", {"code": 0, "guild": {"name": "Oaks"}, "members": [{"name": "Brann"}],
                                "board": [{"id": 3, "writer": "Brann", "title": "News"}]}),
                   ("refused", {"code": 1})],
    "board_register_answer": [("rows", {"code": 1, "rows": [{"id": 3, "writer": "Brann", "title": "News"}]}),
                              ("refused", {"code": 0})],
    "board_list": [("rows", {"rows": [{"id": 3, "writer": "Brann", "title": "News"}]})],
    "board_message": [("message", {"code": 1, "message": {"id": 3, "writer": "Brann", "text": "Body"}}),
                      ("none", {"code": 0})],
    "siege_info": [("names", {"attacker": "Oaks", "defender": "Elms", "names": ["Brann", "Lia"]})],
    "alliance_info": [("pairs", {"code": 0, "alliance": "North", "leader": "Oaks", "pairs": [("Oaks", "Brann")]}),
                      ("refused", {"code": 1})],
    "trade": [("own", {"result": 0, "sub": 0, "names": ("Hero", "Brann")}), ("partner", {"result": 0, "sub": 1}),
              ("closed", {"result": 0, "sub": 2})],
    "pshop_item_list": [("two", {"values": [1, 2]})],
    "cash_trade": [("value", {"code": 0, "value": 5}), ("none", {"code": 1})],
    "consignment_list": [("none", {"rows": []})],
    "consignment_list_named": [("none", {"name": "Brann", "flag": 0, "rows": []})],
    "consignment_search": [("none", {"page_kind": 0, "rows": []})],
    "result_302": [("plain", {"kind": 0}), ("code", {"kind": 4, "code": 2})],
    "result_240": [("plain", {"kind": 0}), ("seconds", {"kind": 6, "seconds": 61})],
    "result_252": [("plain", {"kind": 0}), ("value", {"kind": 4, "value": 3})],
    "versus_result": [("names", {"code": 0, "name_a": "A", "name_b": "B", "name_c": "C"}), ("refused", {"code": 1})],
    "item_notice": [("item", {"code": 0, "item": 5, "count": 2}), ("refused", {"code": 1})],
    "ranking": [("rows", {"rows": NAMED})],
    # 463 carries a u16 and three u32 behind the rows of 233.
    "ranking_463": [("rows", {"rows": NAMED, "extra": [7, 1, 2, 3]})],
    "nation_ranking": [("values", {"rows": NAMED})],
    "state_258": [("on", {"t": 1, "n": 30, "m": 2}), ("off", {"t": 0})],
    "arena_rank": [("lists", {"list1": NAMED, "list2": NAMED[:1]})],
    "blackhole_list": [("rows", {"v": 1, "rows": NAMED}), ("other", {"v": 0})],
    "level_rank": [("levels", {"mode": 0, "rows": NAMED}), ("money", {"mode": 1, "rows": NAMED})],
    "battle_state": [("on", {"t": 1, "slot": 2, "x": 5}), ("off", {"t": 0, "slot": 2})],
    "hall_of_fame": [("rows", {"rows": NAMED})],
    "timed_event": [("on", {"sub": 1, "side": 1, "value": 3, "value2": 4}), ("off", {"sub": 0})],
    "event_timer": [("start", {"sub": 0, "kind": 2}), ("update", {"sub": 1, "kind": 2, "time": 90, "count": 3}),
                    ("end", {"sub": 2, "kind": 2})],
    "map_mark_groups": [("two", {"marks": [(1, 10, 20), (2, 30, 40)]})],
    "map_mark_pairs": [("two", {"marks": [(1, 2), (3, 4)]})],
}


def cases():
    out = []
    for msg_id in sorted(fam.FIXED):
        out.append(("fixed", msg_id, fam.write(msg_id)))
    for msg_id in sorted(fam.WRITERS):
        writer = fam.WRITERS[msg_id]
        if msg_id == 86:
            continue
        for label, args in SAMPLES.get("%s_%d" % (writer, msg_id), SAMPLES[writer]):
            if writer in fam._WITH_ID:
                body = getattr(fam, writer)(msg_id, **args)
            else:
                body = getattr(fam, writer)(**args)
            out.append((writer + "_" + label, msg_id, body))
    subs = set(fam.NOTICE_FIELDS) | {66, 120} | set(fam.NOTICE_PAIR_LISTS)
    for sub in sorted(subs):
        fields = {"pairs": [(5, 2)]} if sub in fam.NOTICE_PAIR_LISTS else {}
        out.append(("notice_%d" % sub, 86, fam.server_notice(sub, **fields)))
    return out


def main():
    for name, msg_id, body in cases():
        print(name, msg_id, body.hex() or "-")
    return 0


if __name__ == "__main__":
    sys.exit(main())
