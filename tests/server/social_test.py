"""The social world's rules (chat echo, market pages, mailbox, board, bans,
results), the party and duel flows with the second player over a running
server, and the control line."""

import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from roles_test import Client  # noqa: E402
from serverlib import families as fam  # noqa: E402
from serverlib import messages as msg  # noqa: E402
from serverlib import msg_ids as ids  # noqa: E402
from serverlib.social import SocialRole, SocialWorld  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def h(text):
    return bytes.fromhex(text.replace(" ", ""))


def name(text):
    return text.encode().hex() + "00" * (17 - len(text))


HERO, BRANN = name("Hero"), name("Brann")
SECOND = {"name": "Brann", "id": 150, "level": 14, "whisper_reply": "hey", "talk_reply": "foo"}


def role(**config):
    config.setdefault("second_player", SECOND)
    return SocialRole(SocialWorld(config))


def ask(r, msg_id, body_hex, player="Hero"):
    return r.reply(msg_id, msg.read_request(msg_id, h(body_hex)), player)


class ChatEchoTest(unittest.TestCase):
    def test_every_chat_type(self):
        hero = "04 4865726f"
        cases = [
            (0, "00 03 686900", [(205, "0100 0000" + hero + "02 6869")]),
            (1, "01 04 416e6e00 03 686900", [(44, "0100 0000" + hero + "03 416e6e 02 6869")]),
            (2, "02 03 686900", [(31, "0100 0000" + hero + "02 6869")]),
            (4, "04 03 686900", [(71, "0100 0000" + hero + "02 6869")]),
            (5, "05 04 4f616b00 05 4865726f00 03 686900", [(391, "02 6869" + hero)]),
            (12, "0c 04 416e6e00 03 686900", [(191, "0100 0000" + hero + "03 416e6e 02 6869")]),
            # A talk line to the second player: the echo, then his line.
            (12, "0c 06 4272616e6e00 03 686900",
             [(191, "0100 0000" + hero + "05 4272616e6e 02 6869"),
              (191, "0100 0000 05 4272616e6e" + hero + "03 666f6f")]),
            (7, "07 03 686900", [(145, "0100 0000 84 4865726f 02 6869")]),
            (10, "0a 03 686900", [(145, "0100 0000 84 4865726f 02 6869")]),
            (11, "0b 03 686900", [(145, "0100 0000 84 4865726f 02 6869")]),
            (8, "08 04 416e6e00 03 686900", [(144, "0100 0000 84 4865726f 03 416e6e 02 6869")]),
            # A whisper to the second player: the echo, then his line.
            (1, "01 06 4272616e6e00 03 686900",
             [(44, "0100 0000" + hero + "05 4272616e6e 02 6869"),
              (44, "0100 0000 05 4272616e6e" + hero + "03 686579")]),
            (3, "03 03 686900", []),
            (15, "0f 03 686900", []),
        ]
        for chat_type, request, answers in cases:
            for msg_id in (204, 449):
                body = request + ("01 00000000" if msg_id == 449 else "")
                with self.subTest(chat_type=chat_type, msg_id=msg_id):
                    got = ask(role(), msg_id, body)
                    self.assertEqual(got, [(i, h(b)) for i, b in answers])


class TalkTest(unittest.TestCase):
    def test_the_close_notice_is_read_and_logged(self):
        logged = []
        r = SocialRole(SocialWorld({"second_player": SECOND}), log=logged.append)
        self.assertTrue(r.handles(194))
        got = r.reply(194, msg.read_request(194, h("00" * 8 + HERO + BRANN)), "Hero")
        self.assertEqual(got, [])
        self.assertEqual(logged, [{"event": "talk_closed", "own_name": "Hero", "name": "Brann"}])

    def test_a_talk_is_accepted_by_the_second_player_only(self):
        cases = [
            ("Brann", [(190, fam.write(190, sub=3, name1="Brann", name2="Hero"))]),
            ("brann", [(190, fam.write(190, sub=3, name1="Brann", name2="Hero"))]),
            ("Ann", [(190, fam.write(190, sub=4, name1="Hero", name2="Ann"))]),
        ]
        for partner, want in cases:
            with self.subTest(partner=partner):
                self.assertEqual(ask(role(), 189, "00" * 8 + HERO + name(partner)), want)


def listing_ids(body):
    """The listing ids of a 404 page."""
    kind, rows, at = body[0], [], 1
    while body[at]:
        rows.append(struct.unpack_from("<q", body, at + 1)[0])
        at += 1 + 106 + 17
    return kind, rows


class MarketTest(unittest.TestCase):
    def test_keyset_pages(self):
        market = [{"id": i, "category": 3, "price": 10 * i, "seller": "Brann"} for i in range(1, 48)]
        market += [{"id": 100 + i, "category": 4, "seller": "Hero"} for i in range(3)]
        r = role(market=market)
        cursor, pages = 0x7FFFFFFFFFFFFFFF, []
        while True:
            [(answer, body)] = ask(r, 403, HERO + struct.pack("<qB", cursor, 3).hex())
            self.assertEqual(answer, 404)
            kind, rows = listing_ids(body)
            self.assertEqual(kind, 3)
            if not rows:
                break
            pages.append(rows)
            cursor = rows[-1]
        self.assertEqual([len(p) for p in pages], [20, 20, 7])
        self.assertEqual(pages[0][:3], [47, 46, 45])
        self.assertEqual(sum(pages, []), list(range(47, 0, -1)))
        [(_, body)] = ask(r, 403, HERO + struct.pack("<qB", 0x7FFFFFFFFFFFFFFF, 5).hex())
        self.assertEqual(listing_ids(body), (5, []))
        # The own listings: the seller's rows, newest first, at most 10.
        [(answer, body)] = ask(r, 396, HERO)
        self.assertEqual(answer, 397)
        self.assertEqual(body, fam.consignment_list(list(reversed(market[47:]))))
        [(_, body)] = ask(r, 396, BRANN)
        self.assertEqual(len(body), 10 * (1 + 106) + 1)

    def test_unit_actions_register_withdraw_and_buy(self):
        def cmd(code, p1, p2, p3, qword):
            return (struct.pack("<BIIIIII", 0, 5, code, 4242, p1, p2, p3) + struct.pack("<q", qword) + bytes(4)).hex()

        market = [{"id": 7, "category": 2, "price": 30, "count": 10, "seller": "Brann"}]
        r = role(market=market, market_register={"item": 45100, "category": 2})
        # Register: a new listing of the player's, answered with the own list.
        [(answer, body)] = ask(r, 201, cmd(11017, 0x010304, 3, 0, 99999999999999))
        self.assertEqual(answer, 402)
        self.assertEqual(body[:2 + 17 + 1], struct.pack("<H", 0) + h(HERO) + b"\1")
        mine = [m for m in r.world.market if m["seller"] == "Hero"]
        self.assertEqual(len(mine), 1)
        self.assertEqual((mine[0]["price"], mine[0]["count"], mine[0]["item"]), (99999999999999, 3, 45100))
        self.assertEqual(body[2 + 17 + 1:], fam.consignment_list(mine))
        # The new listing carries its registration time, read back as a
        # local time a moment ago.
        date = struct.unpack_from("<hHHHHH", body, 2 + 17 + 1 + 1 + 87)
        stamp = time.mktime(tuple(date) + (0, 0, -1))
        self.assertLessEqual(abs(stamp - time.time()), 5, date)
        # Withdraw: someone else's listing stays (result 0), the own goes.
        [(_, body)] = ask(r, 201, cmd(11018, 0, 10, 0, 7))
        self.assertEqual(body[2 + 17], 0)
        [(_, body)] = ask(r, 201, cmd(11018, 45100, 3, 0, mine[0]["id"]))
        self.assertEqual(body[2 + 17:], b"\1\0")
        self.assertEqual([m["id"] for m in r.world.market], [7])
        # Buy: 3 of 10, then the other 7 (the row goes), then a listing gone.
        cases = [(3, 0, 7), (7, 0, 0), (1, 13, 0)]
        for count, code, remaining in cases:
            [(answer, body)] = ask(r, 201, cmd(11019, 7 | count << 16, 30, 0, 7))
            self.assertEqual(answer, 407)
            self.assertEqual(body, struct.pack("<BiiI", code, 7, 0, remaining))
        self.assertEqual(r.world.market, [])
        # Other commands are not the market's.
        self.assertEqual(ask(r, 201, cmd(3006, 0, 0, 0, 0)), [])

    def test_guild_member_upgrade_answers_526(self):
        def cmd(code):
            return (struct.pack("<BIIIIII", 0, 5, code, 4242, 0, 0, 0) + bytes(12)).hex()

        r = role(guild={"name": "Oak", "i": 2})
        self.assertEqual(ask(r, 201, cmd(7063)), [(526, h("00 03"))])
        self.assertEqual(r.world.guild["i"], 3)
        refused = role(guild={"name": "Oak", "i": 4}, codes={"7063": 2})
        self.assertEqual(ask(refused, 201, cmd(7063)), [(526, h("02 04"))])
        self.assertEqual(refused.world.guild["i"], 4)


class MailboxBoardBansTest(unittest.TestCase):
    def test_mailbox(self):
        r = role(mailbox={"received": [{"id": 5, "name": "Brann", "title": "T", "text": "x", "read": 0},
                                       {"id": 6, "name": "Ann", "title": "U", "text": "y", "read": 0}]})
        own = "05 4865726f00"
        steps = [
            (490, HERO, [(491, "00")]),
            (484, HERO + "00", [(485, fam.imsg_list(0, [
                {"id": 5, "name": "Brann", "title": "T"}, {"id": 6, "name": "Ann", "title": "U"}]).hex())]),
            (486, own + "05000000 00", [(487, fam.imsg_body(0, {"id": 5, "name": "Brann", "title": "T", "text": "x"},
                                                          more=1).hex())]),
            (486, own + "06000000 00", [(487, fam.imsg_body(0, {"id": 6, "name": "Ann", "title": "U", "text": "y"},
                                                          more=0).hex())]),
            (486, own + "07000000 00", [(487, "00 00")]),
            (490, HERO, [(491, "01")]),
            (488, own + "05000000 00", [(489, fam.imsg_list(0, [{"id": 6, "name": "Ann", "title": "U",
                                                                 "read": 1}]).hex())]),
            (482, "04 4865726f 05 4272616e6e 01 54 0200 6869", [(483, "00 05 4272616e6e")]),
        ]
        for msg_id, body, answers in steps:
            with self.subTest(msg_id=msg_id, body=body):
                self.assertEqual(ask(r, msg_id, body), [(i, h(b)) for i, b in answers])
        [(_, body)] = ask(r, 484, HERO + "01")
        self.assertEqual(body[:8], h("00 01 01") + struct.pack("<I", r.world.mailbox[1][0]["id"]) + b"\5")

    def test_board(self):
        r = role(guild={"name": "Oak", "board": [{"id": 1, "writer": "Brann", "title": "Hi", "text": "yo"}]})
        [(answer, body)] = ask(r, 74, "")
        self.assertEqual(answer, 75)
        self.assertTrue(body.endswith(fam.board_list(r.world.board)))
        self.assertEqual(ask(r, 179, "05 4865726f00 04 4f616b00 01000000"),
                         [(180, fam.board_message(1, r.world.board[0]))])
        self.assertEqual(ask(r, 179, "05 4865726f00 04 4f616b00 09000000"), [(180, h("00"))])
        [(answer, body)] = ask(r, 175, "05 4865726f00 04 4f616b00 03 4e6500 0300 4f6b00")
        self.assertEqual((answer, body[:1]), (176, h("01")))
        self.assertEqual([row["title"] for row in r.world.board], ["Ne", "Hi"])
        new_id = r.world.board[0]["id"]
        ask(r, 187, "05 4865726f00 04 4f616b00 03 4d6500 0300 4f6b00" + struct.pack("<I", new_id).hex())
        self.assertEqual(r.world.board[0]["title"], "Me")
        self.assertEqual(ask(r, 181, "05 4865726f00 04 4f616b00 01000000"), [(182, fam.board_list(r.world.board))])
        self.assertEqual([row["id"] for row in r.world.board], [new_id])
        self.assertEqual(ask(role(), 74, ""), [(75, h("01"))])

    def test_chat_bans(self):
        r = role(chat_bans=["Ann"], refuse_bans=["Gm"])
        steps = [
            (545, HERO, [(546, "00" + HERO + "01" + name("Ann"))]),
            (541, HERO + BRANN, [(542, "00" + HERO + BRANN)]),
            (541, HERO + name("Gm"), [(542, "19" + HERO + name("Gm"))]),
            (543, HERO + name("Ann"), [(544, "00" + HERO + name("Ann"))]),
            (543, HERO + name("Ann"), [(544, "19" + HERO + name("Ann"))]),
            (545, HERO, [(546, "00" + HERO + "01" + BRANN)]),
        ]
        for msg_id, body, answers in steps:
            with self.subTest(msg_id=msg_id, body=body):
                self.assertEqual(ask(r, msg_id, body), [(i, h(b)) for i, b in answers])
        full = role(chat_bans=["N%d" % i for i in range(50)])
        self.assertEqual(ask(full, 541, HERO + BRANN), [(542, h("0e" + HERO + BRANN))])

    def test_results_rankings_friends(self):
        r = role(codes={"63": 3, "160": 2}, friends=[{"name": "Brann", "level": 14}],
                 hall_of_fame=[{"name": "Brann", "value": 2}], arena=[[{"name": "Ann", "value": 1}], []],
                 level_rank={"1": [{"name": "Ann", "money": 9}]}, play_time=[1, 130])
        guild_request = "00000000" + HERO + "00" * 34
        cases = [
            (63, guild_request, [(64, "03" + HERO + "00" * 34)]),
            (65, guild_request, [(66, "00" + HERO + "00" * 34)]),
            (160, "0102", [(161, "02 00000000 0000 0000")]),
            (37, "", [(38, "00 00000000")]),
            (492, "", [(493, "04000000 00000000")]),
            (121, "00", [(122, "00 00000000")]),
            (423, HERO, [(424, HERO)]),
            (169, "", [(170, fam.friend_list([{"name": "Brann", "level": 14}]).hex())]),
            (171, "00" * 8 + HERO + BRANN, [(170, "00")]),
            (562, "", [(563, fam.hall_of_fame([{"name": "Brann", "value": 2}]).hex())]),
            (387, "", [(388, fam.arena_rank([{"name": "Ann", "value": 1}], []).hex())]),
            (455, "01", [(456, fam.level_rank(1, [{"name": "Ann", "money": 9}]).hex())]),
            (455, "00", [(456, "00 00")]),
            (408, "", [(409, "01 82000000")]),
            (366, "", [(367, fam.siege_info("", "", []).hex())]),
            (378, "", [(379, "01")]),
        ]
        for msg_id, body, answers in cases:
            with self.subTest(msg_id=msg_id):
                self.assertEqual(ask(r, msg_id, body), [(i, h(b)) for i, b in answers])

    def test_cash_balance_by_character_and_the_logged_purchases(self):
        records = []
        r = SocialRole(SocialWorld({"second_player": SECOND, "cash_balances": {"Hero": 60000, "Ann": 40000}}),
                       records.append)
        self.assertEqual(ask(r, 121, "", "Hero"), [(122, h("00 60ea0000"))])
        self.assertEqual(ask(r, 121, "", "Ann"), [(122, h("00 409c0000"))])
        self.assertEqual(ask(r, 121, "", "Nobody"), [(122, h("00 00000000"))])
        refused = SocialRole(SocialWorld({"second_player": SECOND, "codes": {"121": 1},
                                          "cash_balances": {"Hero": 60000}}))
        self.assertEqual(ask(refused, 121, "", "Hero"), [(122, h("01"))])
        self.assertEqual(ask(r, 520, "00000000", "Hero"), [])
        buy = "00 04030201 491f0000 0d0c0b0a 689c0000 01000000 00000000" + "00" * 12
        self.assertEqual(ask(r, 201, buy, "Hero"), [])
        events = [e for e in records if e["event"] in ("sms_verify", "cash_purchase")]
        self.assertEqual(events, [{"event": "sms_verify", "player": "Hero", "value": 0},
                                  {"event": "cash_purchase", "player": "Hero", "item": 40040, "count": 1}])

    def test_card_split_answers_in_the_mailbox_shape(self):
        body = "00" * 12 + "90bb0000 15000000 00000000 00000000 03000000" + "00" * 8
        # Without the script's answer id: the card count notice as before.
        plain = ask(role(), 192, body)
        self.assertEqual([i for i, _ in plain], [193])
        r = role(split_card_answer=[133, 227, 133], split_card_codes=[0, 4, 7])
        got = [ask(r, 192, body) for _ in range(4)]
        self.assertEqual(got, [[(133, h("00 01000000 0000 0000"))], [(227, h("04 01000000 0000 0000"))],
                               [(133, h("07 01000000 0000 0000"))], [(133, h("00 01000000 0000 0000"))]])
        fixed = role(split_card_answer=227, codes={"192": 2})
        self.assertEqual(ask(fixed, 192, body), [(227, h("02 01000000 0000 0000"))])

    def test_card_trade_and_merge_answers_follow_the_script(self):
        trade = "00" * 164
        self.assertEqual(ask(role(), 53, trade), [(54, h("00 00000000"))])
        r = role(card_trade_answers=[{"code": 0, "value": 48015}, {"code": 24}])
        got = [ask(r, 53, trade) for _ in range(3)]
        self.assertEqual(got, [[(54, h("00 8fbb0000"))], [(54, h("18 00000000"))], [(54, h("18 00000000"))]])
        merge = "00" * 36
        self.assertEqual(ask(role(codes={"55": 2}), 55, merge), [(56, h("02 00000000 00000000"))])
        m = role(merge_card_answers=[{"code": 4, "value": 48016, "count": 3}, {"code": 0, "value": 48016}])
        got = [ask(m, 55, merge) for _ in range(2)]
        self.assertEqual(got, [[(56, h("04 90bb0000 03000000"))], [(56, h("00 90bb0000 00000000"))]])

    def test_exchange_answers_follow_the_script_and_may_be_the_notice(self):
        body = "00" * 64
        self.assertEqual(ask(role(), 57, body), [(58, h("00 00000000"))])
        r = role(exchange_answers=[{"code": 0, "value": 49599}, {"notice": 12}, {"code": 3}])
        got = [ask(r, 57, body) for _ in range(4)]
        self.assertEqual(got, [[(58, h("00 bfc10000"))], [(86, h("0c000000"))], [(58, h("03 00000000"))],
                               [(58, h("03 00000000"))]])

    def test_dal_answers_name_item_and_count_and_may_answer_57(self):
        body = "00" * 164
        self.assertEqual(ask(role(), 148, body), [(149, h("00 00000000 00000000"))])
        r = role(dal_answers=[{"code": 0, "value": 45100, "count": 7}, {"code": 2, "value": 1, "count": -1}])
        got = [ask(r, 148, body) for _ in range(3)]
        self.assertEqual(got, [[(149, h("00 2cb00000 07000000"))], [(149, h("02 01000000 ffffffff"))],
                               [(149, h("02 01000000 ffffffff"))]])
        r = role(exchange_answers=[{"answer": 149, "code": 0, "value": 45100, "count": 3}])
        self.assertEqual(ask(r, 57, "00" * 64), [(149, h("00 2cb00000 03000000"))])

    def test_exchanges_and_splits_answer_in_the_mailbox_shape(self):
        body = "00" * 12 + "5cba0000 15000000 00000000 00000000 01000000" + "00" * 8
        for msg_id in (140, 142, 523, 535, 132, 226):
            with self.subTest(msg_id=msg_id):
                # Without the script's row: the request's own answer as before.
                self.assertEqual([i for i, _ in ask(role(), msg_id, body)], [{140: 141, 142: 143, 523: 524,
                                                                              535: 536, 132: 133,
                                                                              226: 227}[msg_id]])
                r = role(make_answers={str(msg_id): {"answer": [133, 227, 133], "codes": [0, 4, 7]}})
                got = [ask(r, msg_id, body) for _ in range(4)]
                self.assertEqual(got, [[(133, h("00 01000000 0000 0000"))], [(227, h("04 01000000 0000 0000"))],
                                       [(133, h("07 01000000 0000 0000"))], [(133, h("00 01000000 0000 0000"))]])

    def test_copy_requests_answer_in_the_item_copy_shape(self):
        body = "00" * 40
        for msg_id in (102, 126, 146):
            with self.subTest(msg_id=msg_id):
                # Without the script's row: the request's own answer as before.
                self.assertEqual([i for i, _ in ask(role(), msg_id, body)], [{102: 103, 126: 127, 146: 147}[msg_id]])
                r = role(copy_answers={str(msg_id): {"codes": [0, 1, 9]}})
                got = [ask(r, msg_id, body) for _ in range(4)]
                self.assertEqual(got, [[(52, h("00 01000000"))], [(52, h("01 01000000"))], [(52, h("09 01000000"))],
                                       [(52, h("09 01000000"))]])
        # The merge: its own answer is 52 already; scripted codes and values in turn.
        self.assertEqual(ask(role(), 51, body), [(52, h("00 00000000"))])
        r = role(copy_answers={"51": {"codes": [1, 1], "values": [1, 2]}})
        self.assertEqual([ask(r, 51, body) for _ in range(2)], [[(52, h("01 01000000"))], [(52, h("01 02000000"))]])

    def test_the_rainbow_request_answers_its_scripted_codes_in_turn(self):
        body = "00" * 28
        # Without the script's row: the request's own answer, code 0.
        self.assertEqual(ask(role(), 134, body), [(135, h("00 00000000 0000 0000"))])
        r = role(rainbow_answers={"codes": [0, 1, 9], "before": [3, 40000], "after": [4, 65535]})
        got = [ask(r, 134, body) for _ in range(4)]
        self.assertEqual(got, [[(135, h("00 01000000 0300 0400"))], [(135, h("01 01000000 409c ffff"))],
                               [(135, h("09 01000000 409c ffff"))], [(135, h("09 01000000 409c ffff"))]])

    def test_creature_requests_answer_in_their_shapes(self):
        for msg_id, answer, size in ((158, 159, 36), (548, 549, 36), (198, 52, 40), (431, 52, 40)):
            with self.subTest(msg_id=msg_id):
                body = "00" * size
                self.assertTrue(role().handles(msg_id))
                # Without the script's row: the request's own answer as before.
                own = {158: 159, 548: 549, 198: 199, 431: 52}[msg_id]
                self.assertEqual([i for i, _ in ask(role(), msg_id, body)], [own])
                r = role(creature_answers={str(msg_id): {"codes": [0, 3]}})
                got = [ask(r, msg_id, body) for _ in range(3)]
                self.assertEqual(got, [[(answer, h("00 01000000"))], [(answer, h("03 01000000"))],
                                       [(answer, h("03 01000000"))]])

    def test_revival_and_transfer_answer_their_scripted_codes_and_values(self):
        body = "00" * 36
        for msg_id, answer in ((49, 50), (112, 113)):
            with self.subTest(msg_id=msg_id):
                self.assertTrue(role().handles(msg_id))
                # Without the script's row: code 0, value 0.
                self.assertEqual(ask(role(), msg_id, body), [(answer, h("00 00000000"))])
                r = role(creature_answers={str(msg_id): {"codes": [0, 2, 7], "values": [1, 5]}})
                got = [ask(r, msg_id, body) for _ in range(4)]
                self.assertEqual(got, [[(answer, h("00 01000000"))], [(answer, h("02 05000000"))],
                                       [(answer, h("07 05000000"))], [(answer, h("07 05000000"))]])
                # A code scripted for the request, without a row.
                r = role(codes={str(msg_id): 3})
                self.assertEqual(ask(r, msg_id, body), [(answer, h("03 00000000"))])

    def test_the_siege_date_heads_its_record(self):
        r = role(siege={"attacker": "Ann", "defender": "Bo", "names": ["Cy"], "date": [2027, 1, 2, 20, 30]})
        date = "eb07 0100 0200 1400 1e00" + "00" * 6
        self.assertEqual(ask(r, 366, ""), [(367, h(date) + fam.name17("Ann") + fam.name17("Bo") + h("01 02") + b"Cy" +
                                              h("00"))])

    def test_acts_of_the_second_player(self):
        r = role(guild={"name": "Oak"})
        cases = [
            ("party_invite", {}, [(24, fam.write(24, a=150, name="Brann", c=14))]),
            ("trade_request", {}, [(33, fam.write(33, a=150, name="Brann"))]),
            ("duel_request", {}, [(78, fam.write(78, a=150, name1="Brann", name2="Hero"))]),
            ("talk_request", {}, [(189, fam.write(189, a=150, name1="Brann", name2="Hero"))]),
            ("talk_close", {}, [(194, h("00" * 8) + b"Brann\0")]),
            ("guild_invite", {}, [(67, fam.write(67, a=150, name1="Brann", name3="Oak", name2="Hero"))]),
            ("chat", {"text": "hi"}, [(205, fam.chat_lines(205, [{"sender": "Brann", "text": "hi"}]))]),
            ("gift", {"kind": 3, "text": "for you"}, [(165, fam.player_request(3, "for you"))]),
            ("instant_message", {"title": "T", "text": "x"}, [(491, h("00"))]),
        ]
        for act, args, want in cases:
            with self.subTest(act=act):
                self.assertEqual(r.act(act, "Hero", args), want)
        self.assertEqual(r.world.mailbox[0][0]["title"], "T")
        self.assertRaises(ValueError, r.act, "dance", "Hero")
        self.assertRaises(ValueError, SocialRole(SocialWorld({})).act, "party_invite", "Hero")


HERO_CHAR = {"name": "Hero", "slot": 0, "class": 0, "variant": 0, "level": 7, "value_a": 4}


class RunningServer:
    """The server with a world of one character and the second player."""

    def __init__(self, test, social, tail=()):
        self.tmp = tempfile.TemporaryDirectory()
        script = os.path.join(self.tmp.name, "script.json")
        login = {"op": "login", "characters": [HERO_CHAR], "social": social,
                 "zones": {"4": {"tick_ms": 50, "wander_ticks": 0}}}
        with open(script, "w") as f:
            json.dump([login] + list(tail), f)
        self.log = os.path.join(self.tmp.name, "log.jsonl")
        self.proc = subprocess.Popen([sys.executable, os.path.join(HERE, "test_server.py"), "--script", script,
                                      "--log", self.log, "--timeout", "10"], stdout=subprocess.PIPE, text=True)
        first = self.proc.stdout.readline().split()
        test.assertEqual((first[0], first[2]), ("PORT", "CONTROL"))
        self.port, self.control_port = int(first[1]), int(first[3])
        self.client = Client(self.port)
        self.sent = 0

    def request(self, msg_id, body_hex):
        self.client.send(msg_id, body_hex.replace(" ", ""))

    def next_message(self):
        """The next message that is no world update."""
        while True:
            msg_id, body = self.client.frame()
            if msg_id != ids.MSG_WORLD_UPDATE:
                return msg_id, body

    def control(self):
        sock = socket.create_connection(("127.0.0.1", self.control_port), timeout=5)
        return sock, sock.makefile("r")

    def finish(self):
        self.client.close()
        code = self.proc.wait(15)
        self.proc.stdout.close()
        with open(self.log) as f:
            lines = [json.loads(line) for line in f]
        self.tmp.cleanup()
        return code, lines


def command(sock, reader, cmd):
    sock.sendall((json.dumps(cmd) + "\n").encode())
    return json.loads(reader.readline())


class FlowsTest(unittest.TestCase):
    def test_party_and_duel_with_the_second_player(self):
        server = RunningServer(self, {"second_player": SECOND})
        sock, reader = server.control()
        server.request(ids.REQ_ENTER_ZONE, msg.counted_text("Hero").hex())
        self.assertEqual(server.client.frame()[0], ids.MSG_WORLD_UPDATE)
        zero4 = "00000000"
        invite = zero4 + HERO + "0700" + zero4 + BRANN + "0000"
        steps = [
            # He invites; the player accepts; the party is his and the player's.
            ("act", "party_invite", (24, fam.write(24, a=150, name="Brann", c=14))),
            (25, "01 96000000" + BRANN, (26, fam.party_record(["Brann", "Hero"]))),
            (28, HERO, (25, fam.write(25, sub=2, name="Hero"))),
            # The player invites him and he accepts; then he refuses.
            (24, invite, (26, fam.party_record(["Hero", "Brann"]))),
            ("world", {"24": "refuse"}, None),
            (24, invite, (25, fam.write(25, sub=0, name="Brann"))),
            # The player asks for a duel and he accepts; he asks, the player accepts.
            (78, zero4 + HERO + zero4 + BRANN, (80, fam.write(80, name1="Hero", name2="Brann"))),
            ("act", "duel_request", (78, fam.write(78, a=150, name1="Brann", name2="Hero"))),
            (79, "01 96000000" + BRANN, (80, fam.write(80, name1="Brann", name2="Hero"))),
            ("world", {"78": "refuse"}, None),
            (78, zero4 + HERO + zero4 + BRANN, (79, fam.write(79, sub=1, name="Brann"))),
            # A request to somebody else is refused whatever the script says.
            ("world", {"78": "accept"}, None),
            (78, zero4 + HERO + zero4 + name("Nobody"), (79, fam.write(79, sub=1, name="Nobody"))),
        ]
        for kind, arg, want in steps:
            with self.subTest(kind=kind, arg=arg):
                if kind == "act":
                    self.assertEqual(command(sock, reader, {"cmd": "act", "act": arg})["sent"], [want[0]])
                elif kind == "world":
                    self.assertEqual(command(sock, reader, {"cmd": "world", "key": "answers", "value": arg}),
                                     {"ok": True})
                    continue
                else:
                    server.request(kind, arg)
                self.assertEqual(server.next_message(), want)
        waited = command(sock, reader, {"cmd": "wait", "match": {"event": "answered", "role": "social"},
                                        "count": 8, "timeout": 5})
        self.assertTrue(waited["ok"], waited)
        self.assertEqual([r["request"] for r in waited["records"]], [25, 28, 24, 24, 78, 79, 78, 78])
        reader.close()
        sock.close()
        code, lines = server.finish()
        self.assertEqual(code, 0)
        self.assertFalse([line for line in lines if line["event"] == "bad_request"])
        entered = [line for line in lines if line["event"] == "zone_entered"]
        self.assertIn(150, entered[0]["units"])

    def test_control_line(self):
        timeline = [{"after": 0.2, "act": "chat", "text": "hi"}]
        server = RunningServer(self, {"second_player": SECOND, "timeline": timeline})
        sock, reader = server.control()
        self.assertEqual(command(sock, reader, {"cmd": "ping"}), {"ok": True})
        server.request(ids.REQ_ENTER_ZONE, msg.counted_text("Hero").hex())
        self.assertEqual(server.next_message(), (205, fam.chat_lines(205, [{"sender": "Brann", "text": "hi"}])))
        answer = command(sock, reader, {"cmd": "send", "msg": "MSG_PARTY_NOTICE", "fields": {"sub": 7, "name": "Bo"}})
        self.assertEqual(answer, {"ok": True, "id": 25, "size": 26})
        self.assertEqual(server.next_message(), (25, fam.write(25, sub=7, name="Bo")))
        self.assertEqual(command(sock, reader, {"cmd": "send_raw", "id": 351, "body": ""})["size"], 4)
        self.assertEqual(server.next_message(), (351, b""))
        server.request(ids.REQ_CHAT, "00 03 686900")
        self.assertEqual(server.next_message()[0], 205)
        found = command(sock, reader, {"cmd": "wait", "match": {"event": "packet", "id": 204}, "timeout": 5})
        self.assertEqual((found["ok"], found["count"]), (True, 1))
        self.assertEqual(found["records"][0]["fields"], {"chat_type": 0, "text": "hi"})
        sent = command(sock, reader, {"cmd": "log", "match": {"event": "sent", "by": "control"}})
        self.assertEqual([r["id"] for r in sent["records"]], [25, 351])
        missing = command(sock, reader, {"cmd": "wait", "match": {"event": "nothing"}, "timeout": 0.2})
        self.assertEqual((missing["ok"], missing["count"]), (False, 0))
        for bad in ({"cmd": "dance"}, {"cmd": "send", "msg": "MSG_NO_SUCH"}, {"cmd": "act", "act": "fly"}):
            with self.subTest(bad=bad):
                self.assertFalse(command(sock, reader, bad)["ok"])
        sock.sendall(b"not json\n")
        self.assertFalse(json.loads(reader.readline())["ok"])
        reader.close()
        sock.close()
        code, lines = server.finish()
        self.assertEqual(code, 0)
        self.assertEqual([line["act"] for line in lines if line["event"] == "second_player"], ["chat"])


if __name__ == "__main__":
    unittest.main()
