"""Every request reader and answer writer against bytes written out by hand
from the message tables."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib import messages as msg  # noqa: E402
from serverlib import msg_ids as ids  # noqa: E402
from serverlib.account import Character  # noqa: E402


def h(text):
    """Hex with spaces for reading."""
    return bytes.fromhex(text.replace(" ", ""))


PLAYER16 = "706c61796572" + "00" * 10          # "player" in a 16-byte field
DIGEST = "0123456789abcdef0123456789abcdef"
DIGEST_HEX = DIGEST.encode().hex()


class RequestReadersTest(unittest.TestCase):
    def test_readers(self):
        cases = [
            (ids.REQ_LOGIN, "03 616200 03 636400", {"account": "ab", "password": "cd", "has_versions": False}),
            (ids.REQ_LOGIN, "03 616200 03 636400 01000000 02000000",
             {"account": "ab", "password": "cd", "first_version": 1, "second_version": 2, "has_versions": True}),
            (ids.REQ_LOGIN_EX, "03 616200 03 636400 34", {"account": "ab", "password": "cd", "edition": 0x34}),
            (ids.REQ_LOGIN_MD5, "07 706c6179657200 21 " + DIGEST_HEX + "00", {"account": "player", "digest": DIGEST}),
            (ids.REQ_LOGIN_TICKET, "", {"has_ticket": False}),
            (ids.REQ_LOGIN_TICKET, "07000000 04030201" + bytes(range(36)).hex() + "03000000 04000000",
             {"has_ticket": True, "ticket_a": 7, "ticket_b": 0x01020304, "ticket_block": bytes(range(36)).hex(),
              "first_version": 3, "second_version": 4}),
            (ids.REQ_SERVER_STATUS, "", {}),
            (ids.REQ_CHAR_LIST, "00", {"reserved": 0}),
            (ids.REQ_GUILD_MARK, "05000000 06000000", {"first_version": 5, "second_version": 6}),
            (ids.REQ_CREATE_CHAR, "05 4865726f00 02 01 03 b80b0000 e8030000",
             {"char_name": "Hero", "class": 2, "variant": 1, "slot": 3, "face": 3000, "hair": 1000}),
            (ids.REQ_DELETE_CHAR, "03 05 5361676500", {"slot": 3, "char_name": "Sage"}),
            (ids.REQ_CANCEL_DELETE_CHAR, "0b 02 4100", {"slot": 11, "char_name": "A"}),
            (ids.REQ_CHANGE_SLOT_POS, "02 05 05 4865726f00 01 05 02 05 5361676500",
             {"first_slot": 2, "second_slot": 5, "first_name": "Hero", "has_second": 1, "second_name": "Sage"}),
            (ids.REQ_CHANGE_SLOT_POS, "02 07 05 4865726f00 00",
             {"first_slot": 2, "second_slot": 7, "first_name": "Hero", "has_second": 0}),
            (ids.REQ_SECOND_PW_REGISTER, PLAYER16 + "3132333435363738",   # eight digits, no terminator
             {"account": "player", "new_password": "12345678"}),
            (ids.REQ_SECOND_PW_CHECK, PLAYER16 + "3132333400000000", {"account": "player", "password": "1234"}),
            (ids.REQ_SECOND_PW_CHANGE, PLAYER16 + "3132333400000000 3837363534333231",
             {"account": "player", "password": "1234", "new_password": "87654321"}),
            (ids.REQ_SECOND_PW_RESET, PLAYER16 + DIGEST_HEX + "00" * 96 + "3030303000000000",
             {"account": "player", "identity_digest": DIGEST, "new_password": "0000"}),
            (ids.REQ_LOGIN_SECOND_PW, "07 706c6179657200 21 " + DIGEST_HEX + "00" + DIGEST[::-1].encode().hex(),
             {"account": "player", "digest": DIGEST, "second_digest": DIGEST[::-1]}),
            (ids.REQ_GO_CHAR_SELECT, "", {}),
            (ids.REQ_ENTER_ZONE, "05 4865726f00", {"char_name": "Hero"}),
            (ids.REQ_ENTER_ZONE_BY_NAME, "05 4865726f00 03 736d00 0f000000",
             {"char_name": "Hero", "zone_name": "sm", "zone": 15}),
            (ids.REQ_ENTER_ZONE_BY_NAME2, "05 4865726f00 01 00 10000000",
             {"char_name": "Hero", "zone_name": "", "zone": 16}),
            (ids.REQ_ENTER_ZONE_AT, "05 4865726f00 09000000 05020000 0d0c0b0a",
             {"char_name": "Hero", "a": 9, "cb": 517, "d": 0x0A0B0C0D}),
            (ids.REQ_ENTER_ZONE_WITH_VALUE, "05 4865726f00 44332211 00000000 00000000",
             {"char_name": "Hero", "value": 0x11223344, "x": 0, "y": 0}),
            (ids.REQ_UNIT_CMD, "00 0a000000 be0b0000 04030201 4d000000 ffffffff 05000000 0000803f 000000c0 0000003f",
             {"reserved": 0, "tick": 10, "code": 3006, "actor": 0x01020304, "param1": 77, "param2": 0xFFFFFFFF,
              "param3": 5, "x": 1.0, "y": -2.0, "z": 0.5}),
            (ids.REQ_OPTION_BYTES, "706c61796572" + "00" * 11 + "01 02 03",
             {"account": "player", "option_80": 1, "option_76": 2, "option_116": 3}),
            (ids.REQ_KEEP_ALIVE, "", {}),
            (ids.REQ_ZONE_LEAVE, "706c61796572" + "00" * 11 + "4865726f" + "00" * 13 + "04000000",
             {"account": "player", "char_name": "Hero", "zone": 4}),
            (ids.REQ_PLAY_TIME_TICK, "", {}),
            (ids.REQ_CHARACTER_NAME, "41" * 16 + "00", {"char_name": "A" * 16}),
            (ids.REQ_OPTION_FLAGS, "07 08 09", {"option_80": 7, "option_76": 8, "option_116": 9}),
            (ids.REQ_CHAT_BAN_LIST, "4865726f" + "00" * 13, {"char_name": "Hero"}),
            (ids.REQ_NAME_REPLY, "00" * 8 + "4865726f" + "00" * 13 + "426f62" + "00" * 14,
             {"reserved": "00" * 8, "own_name": "Hero", "name": "Bob"}),
            (ids.HANDSHAKE_ANSWER, "01000000 02000000 03000000 04000000",
             {"answer_a": 1, "answer_b": 2, "answer_c": 3, "answer_d": 4}),
            (ids.REQ_HOT_SLOT, "00" * 5 + "b3b30000 00" + "00" * 210,
             {"block": "00" * 5 + "b3b3000000" + "00" * 210, "slots": {"0.1": 46003}}),
            (ids.REQ_SKILL_POINTS, "01000000 74a40000 07000000", {"pairs": [[42100, 7]]}),
        ]
        covered = set()
        for msg_id, body, fields in cases:
            with self.subTest(msg_id=msg_id, body=body):
                self.assertEqual(msg.read_request(msg_id, h(body)), fields)
                covered.add(msg_id)
        self.assertEqual(covered, set(ids.REQUESTS), "every request has a case")

    def test_bodies_that_do_not_fit_their_table(self):
        cases = [
            (ids.REQ_LOGIN, "03 616200 03 636400 010000"),        # three bytes where the versions take eight
            (ids.REQ_LOGIN, "03 616263"),                          # the count runs past a text without zero
            (ids.REQ_LOGIN, "00 03 636400"),                       # a count of 0
            (ids.REQ_LOGIN_MD5, "03 610062 03 636400"),            # a zero byte inside the text
            (ids.REQ_CHAR_LIST, ""),
            (ids.REQ_CHAR_LIST, "0000"),
            (ids.REQ_SERVER_STATUS, "00"),
            (ids.REQ_LOGIN_TICKET, "07000000"),
            (ids.REQ_UNIT_CMD, "00" * 36),
            (ids.REQ_SECOND_PW_CHECK, PLAYER16 + "31323334"),     # the password field is 8 bytes
            (ids.REQ_SECOND_PW_CHECK, PLAYER16 + "3100320000000000"),  # bytes after the terminator
            (ids.REQ_CHANGE_SLOT_POS, "02 05 05 4865726f00 02"),  # a second flag of 2
            (ids.REQ_CHANGE_SLOT_POS, "02 05 05 4865726f00 01 02 05 05 5361676500"),  # slots crossed wrongly
            (ids.REQ_LOGIN_SECOND_PW, "07 706c6179657200 21 " + DIGEST_HEX + "00" + DIGEST_HEX[:62]),
            (ids.REQ_CREATE_CHAR, "05 4865726f00 02 01 03 b80b0000 e80300"),
        ]
        for msg_id, body in cases:
            with self.subTest(msg_id=msg_id, body=body):
                with self.assertRaises(msg.ParseError):
                    msg.read_request(msg_id, h(body))

    def test_ids_that_are_no_request(self):
        self.assertIsNone(msg.read_request(77, b"\x01"))

    def test_code_page_text(self):
        # Two-byte characters of the edition's code page, and a byte that does not decode.
        self.assertEqual(msg.read_request(ids.REQ_ENTER_ZONE, h("05 b0a1b3aa00"))["char_name"], "가나")
        odd = msg.read_request(ids.REQ_ENTER_ZONE, h("02 ff00"))["char_name"]
        self.assertEqual(msg.encode_text(odd), b"\xff")


def server(name, address, port, group, load, closed):
    return {"name": name, "address": address, "port": port, "group": group, "load": load, "closed": closed}


class AnswerWritersTest(unittest.TestCase):
    SERVERS = [server("Osrin", "127.0.0.1", 9999, 0, 10, 0), server("Tavik", "10.9.9.9", 0, 1, 3, 1)]

    def test_server_list(self):
        expected = ("00 02000000"
                    " 06 4f7372696e00 0a 3132372e302e302e3100 0f270000"
                    " 06 546176696b00 09 31302e392e392e3900 39300000"       # port 0: the server's own (12345)
                    " 00000000 0a000000 00000000  01000000 03000000 01000000"
                    " 01000000"                                             # play-time mode
                    " 2a000000 00000000"                                    # account values
                    " 00000000 00000000 00000000")
        self.assertEqual(msg.write_login_list(self.SERVERS, 12345, 0, 0, 1, 42).hex(), h(expected).hex())

    def test_server_list_of_edition_1_carries_the_limit_flag(self):
        body = msg.write_login_list(self.SERVERS[:1], 1, 1, 7, 0, 0)
        rows = "06 4f7372696e00 0a 3132372e302e302e3100 0f270000"
        self.assertEqual(body.hex(), h("00 01000000" + rows + "07000000 00000000 0a000000 00000000"
                                       "00000000 00000000 00000000 00000000 00000000 00000000").hex())

    def test_empty_server_list_and_ticket_list(self):
        self.assertEqual(msg.write_login_list([], 1).hex(), "0000000000")
        self.assertEqual(msg.write_login_ticket_list(self.SERVERS[:1], 1).hex(),
                         h("00 01000000 06 4f7372696e00 0a 3132372e302e302e3100 0f270000"
                           "00000000 0a000000 00000000").hex())

    def test_marks_answers(self):
        marks = [{"name": "alpha", "hex": "424d0101"}, {"name": "b", "hex": ""}]
        part = "05 616c706861 04000000 424d0101  01 62 00000000  00 01 03000000 04000000"
        self.assertEqual(msg.write_guild_marks(marks, 1, (3, 4)).hex(), h(part).hex())
        self.assertEqual(msg.write_login_marks(marks, 1, (3, 4)).hex(), h("00 00000000" + part).hex())

    def test_login_notice(self):
        self.assertEqual(msg.write_login_notice("Hello").hex(),
                         h("09" + "00" * 20 + "06 48656c6c6f00").hex())
        with self.assertRaises(ValueError):
            msg.write_login_notice("x" * 51)

    def test_server_status(self):
        self.assertEqual(msg.write_server_status(self.SERVERS).hex(),
                         h("02000000 00000000 0a000000 00000000 01000000 03000000 01000000").hex())

    def characters(self):
        hero = Character({"name": "Hero", "slot": 2, "class": 1, "variant": 0, "face": 3000, "hair": 1000,
                          "level": 12, "value_a": 7, "value_b": 0x01020304,
                          "looks": ["b80b00000100000000000000"]})
        sage = Character({"name": "Sage", "slot": 5, "class": 2, "variant": 1, "level": 30, "value_a": -1,
                          "looks": [{"def": 33001, "equipment": 0, "part": -2}, "aabbccddeeff001122334455"],
                          "delete_date": [2024, 1, 2, 3, 4, 5]})
        return [hero, sage]

    LIST = ("01 05 4865726f00 0100 0000 b80b0000 e8030000 0200 0c00 0700 04030201"
            " 01 05 5361676500 0200 0100 00000000 00000000 0500 1e00 ffff 00000000"
            " 00"
            " 01 b80b00000100000000000000 00"
            " 01 e9800000 00 0000 feff 00 0000   01 aabbccddeeff001122334455 00")
    DATES = "00000000000000000000000000000000 e8070100020003000400050000000000"

    def test_char_list_with_two_characters_and_their_looks(self):
        expected = "00 " + self.LIST + self.DATES + " 01 00"
        self.assertEqual(msg.write_char_list(self.characters(), True, 0).hex(), h(expected).hex())
        self.assertTrue(msg.write_char_list([], False, -1).hex().endswith("0000ff"))

    def test_create_answer_carries_the_whole_list(self):
        self.assertEqual(msg.write_create_char(self.characters()).hex(), h("04 " + self.LIST + self.DATES).hex())

    def test_deletion_answers(self):
        name = "5361676500000000000000000000000000"
        self.assertEqual(msg.write_delete_char_time("Sage", [2024, 1, 2, 3, 4, 5]).hex(),
                         h("02" + name + "e8070100020003000400050000000000").hex())
        self.assertEqual(msg.write_cancel_delete_char("Sage").hex(), h("02" + name).hex())

    def test_change_slot_block(self):
        block = ("00" * 17 + "4865726f" + "00" * 13 + "05000000" + "53616765" + "00" * 13 + "02000000")
        self.assertEqual(len(h(block)), 59)
        self.assertEqual(msg.write_change_slot("Hero", 5, "Sage", 2).hex(), h("00" + block).hex())
        moved = msg.write_change_slot("Hero", 7)
        self.assertEqual(moved[1 + 38:1 + 59].hex(), "00" * 21)

    def test_second_password_answers(self):
        self.assertEqual(msg.write_second_pw_answer(0, "player").hex(), h("00" + PLAYER16).hex())
        self.assertEqual(msg.write_second_pw_answer(1, "p" * 16).hex(), "01" + "70" * 16)

    def test_short_answers(self):
        self.assertEqual(msg.write_result(5).hex(), "05")
        self.assertEqual(msg.write_result(-1).hex(), "ff")
        self.assertEqual(msg.write_go_char_select(), b"")
        self.assertEqual(msg.write_handshake_challenge(bytes(range(12))), bytes(range(12)))

    def test_fields_that_do_not_fit(self):
        with self.assertRaises(ValueError):
            msg.name_field("x" * 17)            # no room for the zero byte
        with self.assertRaises(ValueError):
            msg.look_row("00")
        with self.assertRaises(ValueError):
            msg.counted_text("x" * 255)


if __name__ == "__main__":
    unittest.main()
