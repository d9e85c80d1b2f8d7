"""The account, the roles' answers and the scripted faults, in process and
through a running server."""

import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from serverlib import framing  # noqa: E402
from serverlib import messages as msg  # noqa: E402
from serverlib import msg_ids as ids  # noqa: E402
from serverlib.account import md5_hex  # noqa: E402
from serverlib.faults import Faults, frames_of, garbage  # noqa: E402
from serverlib.roles import Roles, World, answer_has_result  # noqa: E402

ACCOUNT = {"name": "player", "password": "secret", "second_pw": "1234", "identity": "me",
           "delete_date": [2030, 1, 2, 3, 4, 5],
           "characters": [{"name": "Hero", "slot": 0, "class": 1}, {"name": "Sage", "slot": 3, "class": 2}]}


def world(**extra):
    config = {"servers": [{"name": "Osrin", "port": 7000}], "account": json.loads(json.dumps(ACCOUNT))}
    config.update(extra)
    return World(config, 5555)


def answer(roles, msg_id, body_hex):
    reply = roles.reply(msg_id, msg.read_request(msg_id, bytes.fromhex(body_hex)))
    return reply.answer_id, reply.body()


def counted(text):
    return msg.counted_text(text).hex()


def slots(w):
    return {c.slot: c.name for c in w.account.characters()}


class AccountRolesTest(unittest.TestCase):
    def setUp(self):
        self.world = world()
        self.roles = Roles(self.world)

    def test_logins_by_role(self):
        digest = md5_hex("secret")
        cases = [
            # (request, body, answer id, first byte of the answer)
            (ids.REQ_LOGIN_MD5, counted("player") + counted(digest), ids.ANS_LOGIN_MD5, 0),
            (ids.REQ_LOGIN_MD5, counted("PLAYER") + counted(digest), ids.ANS_LOGIN_MD5, 0),   # case ignored
            (ids.REQ_LOGIN_MD5, counted("player") + counted("secret"), ids.ANS_LOGIN_MD5, 1),  # never the password
            (ids.REQ_LOGIN_MD5, counted("other") + counted(digest), ids.ANS_LOGIN_MD5, 1),
            (ids.REQ_LOGIN, counted("player") + counted("secret"), ids.ANS_LOGIN, 0),
            (ids.REQ_LOGIN, counted("player") + counted("wrong") + "0000000000000000", ids.ANS_LOGIN, 1),
            (ids.REQ_LOGIN_EX, counted("player") + counted("secret") + "01", ids.ANS_LOGIN, 0),
        ]
        for msg_id, body, answer_id, result in cases:
            with self.subTest(msg_id=msg_id, body=body):
                got_id, got = answer(self.roles, msg_id, body)
                self.assertEqual((got_id, got[0]), (answer_id, result))

    def test_login_screen_gets_the_list_and_a_game_server_the_marks(self):
        _, listed = answer(self.roles, ids.REQ_LOGIN, counted("player") + counted("secret"))
        self.assertEqual(listed, msg.write_login_list(self.world.servers, 5555))
        reply = self.roles.reply(ids.REQ_LOGIN, msg.read_login(bytes.fromhex(
            counted("player") + counted(md5_hex("secret")) + "0000000000000000")))
        self.assertTrue(reply.after_login)
        self.assertEqual(reply.body(), msg.write_login_marks([], 0, (0, 0)))

    def test_edition_1_login_gets_the_limit_flag(self):
        _, body = answer(self.roles, ids.REQ_LOGIN_EX, counted("player") + counted("secret") + "01")
        self.assertEqual(body, msg.write_login_list(self.world.servers, 5555, nation=1))
        self.assertEqual(len(body), len(msg.write_login_list(self.world.servers, 5555)) + 4)

    def test_notice_then_second_password_login(self):
        roles = Roles(world(login_notice="dormant"))
        _, first = answer(roles, ids.REQ_LOGIN_MD5, counted("player") + counted(md5_hex("secret")))
        self.assertEqual(first, msg.write_login_notice("dormant"))
        good = counted("player") + counted(md5_hex("secret")) + md5_hex("me").encode().hex()
        self.assertEqual(answer(roles, ids.REQ_LOGIN_SECOND_PW, good),
                         (ids.ANS_LOGIN_SECOND_PW, msg.write_login_list(roles.world.servers, 5555)))
        bad = counted("player") + counted(md5_hex("secret")) + md5_hex("you").encode().hex()
        self.assertEqual(answer(roles, ids.REQ_LOGIN_SECOND_PW, bad)[1], b"\x01")

    def test_create_delete_cancel(self):
        create = counted("Mage") + "01 00 05 b80b0000 e8030000"
        got_id, body = answer(self.roles, ids.REQ_CREATE_CHAR, create)
        self.assertEqual((got_id, body[0]), (ids.ANS_CREATE_CHAR, ids.CREATE_CHAR_OK))
        self.assertEqual(slots(self.world), {0: "Hero", 3: "Sage", 5: "Mage"})
        self.assertEqual(body, msg.write_create_char(self.world.account.characters()))
        for refused, code in [(counted("mage") + "01 00 06 00000000 00000000", ids.CHAR_NAME_TAKEN),
                              (counted("Other") + "01 00 03 00000000 00000000", ids.CHAR_SLOT_TAKEN),
                              (counted("Other") + "01 00 0c 00000000 00000000", ids.CHAR_BAD_REQUEST),
                              (counted("x" * 17) + "01 00 06 00000000 00000000", ids.CHAR_BAD_REQUEST)]:
            self.assertEqual(answer(self.roles, ids.REQ_CREATE_CHAR, refused)[1], bytes([code]))

        self.assertEqual(answer(self.roles, ids.REQ_DELETE_CHAR, "03" + counted("sage")),
                         (ids.ANS_DELETE_CHAR_TIME, msg.write_delete_char_time("Sage", [2030, 1, 2, 3, 4, 5])))
        self.assertTrue(self.world.account.slots[3].marked)
        self.assertEqual(answer(self.roles, ids.REQ_DELETE_CHAR, "02" + counted("Sage"))[1], b"\x01")  # wrong slot
        self.assertEqual(answer(self.roles, ids.REQ_CANCEL_DELETE_CHAR, "03" + counted("Sage")),
                         (ids.ANS_CANCEL_DELETE_CHAR, msg.write_cancel_delete_char("Sage")))
        self.assertFalse(self.world.account.slots[3].marked)

    def test_move_and_swap(self):
        # Hero 0 -> 7: a move; then Hero 7 <-> Sage 3.
        self.assertEqual(answer(self.roles, ids.REQ_CHANGE_SLOT_POS, "00 07" + counted("Hero") + "00"),
                         (ids.ANS_CHANGE_SLOT_POS, msg.write_change_slot("Hero", 7)))
        self.assertEqual(slots(self.world), {3: "Sage", 7: "Hero"})
        swap = "07 03" + counted("Hero") + "01 03 07" + counted("Sage")
        self.assertEqual(answer(self.roles, ids.REQ_CHANGE_SLOT_POS, swap)[1],
                         msg.write_change_slot("Hero", 3, "Sage", 7))
        self.assertEqual(slots(self.world), {3: "Hero", 7: "Sage"})
        # Refused: the first slot holds someone else; a move onto a taken slot.
        for body in ["07 01" + counted("Hero") + "00", "03 07" + counted("Hero") + "00"]:
            self.assertEqual(answer(self.roles, ids.REQ_CHANGE_SLOT_POS, body)[1], b"\x01")
        self.assertEqual(slots(self.world), {3: "Hero", 7: "Sage"})

    def test_second_password_requests(self):
        acc16 = msg.fixed_text("player", 16).hex()
        pw = lambda text: msg.fixed_text(text, 8).hex()  # noqa: E731
        steps = [
            (ids.REQ_SECOND_PW_CHECK, acc16 + pw("1234"), ids.ANS_SECOND_PW_CHECK, 0),
            (ids.REQ_SECOND_PW_CHECK, acc16 + pw("4321"), ids.ANS_SECOND_PW_CHECK, 1),
            (ids.REQ_SECOND_PW_REGISTER, acc16 + pw("5555"), ids.ANS_SECOND_PW_REGISTER, 1),  # one exists already
            (ids.REQ_SECOND_PW_CHANGE, acc16 + pw("9999") + pw("12345678"), ids.ANS_SECOND_PW_CHANGE, 1),
            (ids.REQ_SECOND_PW_CHANGE, acc16 + pw("1234") + pw("12345678"), ids.ANS_SECOND_PW_CHANGE, 0),
            (ids.REQ_SECOND_PW_CHECK, acc16 + pw("12345678"), ids.ANS_SECOND_PW_CHECK, 0),
            (ids.REQ_SECOND_PW_RESET, acc16 + msg.fixed_text(md5_hex("you"), 128).hex() + pw("2222"),
             ids.ANS_SECOND_PW_RESET, 1),
            (ids.REQ_SECOND_PW_RESET, acc16 + msg.fixed_text(md5_hex("me"), 128).hex() + pw("2222"),
             ids.ANS_SECOND_PW_RESET, 0),
            (ids.REQ_SECOND_PW_CHECK, acc16 + pw("2222"), ids.ANS_SECOND_PW_CHECK, 0),
            (ids.REQ_SECOND_PW_CHECK, msg.fixed_text("other", 16).hex() + pw("2222"), ids.ANS_SECOND_PW_CHECK, 1),
        ]
        for msg_id, body, answer_id, result in steps:
            with self.subTest(msg_id=msg_id, body=body):
                got_id, got = answer(self.roles, msg_id, body)
                self.assertEqual((got_id, got[0]), (answer_id, result))
                self.assertEqual(got[1:], bytes.fromhex(body[:32]))

    def test_register_when_the_account_has_none(self):
        roles = Roles(world(account={"second_pw": None}))
        acc16 = msg.fixed_text("anyone", 16).hex()
        self.assertEqual(answer(roles, ids.REQ_SECOND_PW_REGISTER, acc16 + "3132333435363738")[1][0], 0)
        self.assertEqual(roles.world.account.second_pw, "12345678")
        self.assertEqual(answer(roles, ids.REQ_CHAR_LIST, "00")[1][-2:], b"\x01\x00")


class GuildMarkTest(unittest.TestCase):
    def test_a_client_with_the_current_versions_hears_of_nothing_newer(self):
        roles = Roles(world(versions=[1, 2], marks=[]))
        old = struct.pack("<II", 0, 0).hex()
        current = struct.pack("<II", 1, 2).hex()
        self.assertEqual(answer(roles, ids.REQ_GUILD_MARK, old), (ids.ANS_GUILD_MARK, msg.write_guild_marks([], 0, (1, 2))))
        self.assertEqual(answer(roles, ids.REQ_GUILD_MARK, current)[1], msg.write_guild_marks([], 0, (0, 0)))


class DemoWorldTest(unittest.TestCase):
    def test_demo_world_loads(self):
        with open(os.path.join(HERE, "demo_world.json")) as f:
            steps = json.load(f)
        w = World(steps[0], 1)
        self.assertEqual(steps[0]["op"], "login")
        self.assertTrue(w.servers)
        self.assertTrue(w.account.characters())
        self.assertIsNotNone(w.challenge)


class FaultsTest(unittest.TestCase):
    def test_garbage_is_whole_frames_without_a_quit_order(self):
        for seed in range(200):
            data = garbage(seed, 64)
            self.assertEqual(data, garbage(seed, 64))
            cut = frames_of(data)
            self.assertEqual(sum(4 + len(body) for _, body in cut), len(data))
            self.assertFalse([i for i, _ in cut if i in ids.QUIT_IDS or i > 563])
            self.assertGreaterEqual(len(data), 64)
        # Several frames of different ids, not one long one.
        self.assertGreater(len({i for i, _ in frames_of(garbage(1, 256))}), 2)

    def test_once_and_always(self):
        faults = Faults({"fail": {"457": 2},
                         "faults": {"5": [{"kind": "close", "once": True}, {"kind": "silent"}]}}, answer_has_result)
        self.assertEqual(faults.take(457)["code"], 2)
        self.assertEqual(faults.take(457)["code"], 2)
        self.assertEqual(faults.take(5)["kind"], "close")
        self.assertEqual(faults.take(5)["kind"], "silent")
        self.assertEqual(faults.take(5)["kind"], "silent")
        self.assertIsNone(faults.take(7))

    def test_a_unit_command_fault_holds_for_its_command_only(self):
        faults = Faults({"faults": {"201": {"kind": "silent", "command": 3006}}}, answer_has_result)
        self.assertIsNone(faults.take(201, {"code": 1023}))
        self.assertIsNone(faults.take(201))
        self.assertEqual(faults.take(201, {"code": 3006})["kind"], "silent")
        self.assertEqual(faults.take(201, {"code": 3006})["kind"], "silent")

    def test_script_errors(self):
        with self.assertRaises(ValueError):
            Faults({"faults": {"5": {"kind": "melt"}}}, answer_has_result)
        with self.assertRaises(ValueError):
            Faults({"faults": {"114": {"kind": "fail", "code": 1}}}, answer_has_result)  # 115 has no result


class Client:
    """A client of the running server that frames and numbers its packets."""

    def __init__(self, port, seq=1):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.seq = seq
        self.buffer = b""

    def send(self, msg_id, body_hex, seq=None):
        self.sock.sendall(framing.client_frame(msg_id, bytes.fromhex(body_hex), self.seq if seq is None else seq))
        if seq is None:
            self.seq += 1

    def read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise EOFError
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def frame(self):
        length, msg_id = struct.unpack("<HH", self.read(4))
        return msg_id, self.read(length)

    def silent(self, wait=0.3):
        self.sock.settimeout(wait)
        try:
            return self.sock.recv(1) == b""
        except socket.timeout:
            return None
        finally:
            self.sock.settimeout(5)

    def close(self):
        self.sock.close()


class RunningServerTest(unittest.TestCase):
    def start(self, login, accept=1):
        self.dir = tempfile.TemporaryDirectory()
        script = os.path.join(self.dir.name, "script.json")
        with open(script, "w") as f:
            json.dump([dict(op="login", **login)], f)
        self.log = os.path.join(self.dir.name, "log.jsonl")
        self.proc = subprocess.Popen([sys.executable, os.path.join(HERE, "test_server.py"), "--script", script,
                                      "--log", self.log, "--timeout", "10", "--accept", str(accept)],
                                     stdout=subprocess.PIPE, text=True)
        return int(self.proc.stdout.readline().split()[1])

    def finish(self):
        self.assertEqual(self.proc.wait(10), 0)
        self.proc.stdout.close()
        with open(self.log) as f:
            lines = [json.loads(line) for line in f]
        self.dir.cleanup()
        return lines

    def test_connections_share_the_account_and_a_status_connection_runs_beside(self):
        port = self.start({"servers": [{"name": "Osrin", "group": 2, "load": 9}], "challenge": "00" * 12,
                           "characters": [{"name": "Hero", "slot": 1}]}, accept=3)
        game = Client(port)
        game.send(ids.REQ_LOGIN, counted("a") + counted("b") + "00" * 8)
        self.assertEqual(game.frame(), (ids.ANS_LOGIN, msg.write_login_marks([])))
        self.assertEqual(game.frame(), (ids.HANDSHAKE_CHALLENGE, b"\0" * 12))
        game.send(ids.HANDSHAKE_ANSWER, framing.handshake_answer(b"\0" * 12).hex())
        status = Client(port)
        status.send(ids.REQ_SERVER_STATUS, "", seq=1)
        self.assertEqual(status.frame(), (ids.ANS_SERVER_STATUS, msg.write_server_status([{"group": 2, "load": 9}])))
        status.close()
        game.send(ids.REQ_CREATE_CHAR, counted("Mage") + "00 00 04 00000000 00000000")
        self.assertEqual(game.frame()[0], ids.ANS_CREATE_CHAR)
        game.close()
        again = Client(port, seq=game.seq)
        again.send(ids.REQ_CHAR_LIST, "00")
        answer_id, body = again.frame()
        self.assertEqual(answer_id, ids.ANS_CHAR_LIST)
        self.assertIn(msg.counted_text("Mage"), body)
        again.send(ids.REQ_LOGIN, counted("a") + counted("b") + "00" * 8)
        self.assertEqual(again.frame(), (ids.ANS_LOGIN, msg.write_login_marks([])))
        self.assertEqual(again.frame()[0], ids.HANDSHAKE_CHALLENGE)
        again.send(ids.REQ_CHAR_LIST, "0000")        # one byte too many
        again.close()
        lines = self.finish()
        packets = [r for r in lines if r["event"] == "packet"]
        ids_seen = [p["id"] for p in packets]
        # The handshake answer and the status request travel on two
        # connections at once, so either may be logged first.
        self.assertEqual(ids_seen[0], 0)
        self.assertEqual(sorted(ids_seen[1:3]), [269, 443])
        self.assertEqual(ids_seen[3:], [7, 5, 0, 5])
        self.assertTrue(all(p["ok"] for p in packets), packets)
        self.assertEqual(next(p for p in packets if p["id"] == 443)["handshake_ok"], True)
        self.assertEqual(packets[3]["fields"]["char_name"], "Mage")
        self.assertEqual([p["parsed"] for p in packets], [True] * 6 + [False])
        self.assertEqual([r["id"] for r in lines if r["event"] == "bad_request"], [5])
        self.assertEqual(lines[-1], {"event": "end", "packets": 7, "bad": 0, "bad_requests": 1})

    def test_a_refused_game_login_gets_no_challenge(self):
        port = self.start({"challenge": "01" * 12, "account": {"password": "secret"}})
        client = Client(port)
        client.send(ids.REQ_LOGIN, counted("a") + counted("wrong") + "00" * 8)
        self.assertEqual(client.frame(), (ids.ANS_LOGIN, b"\x01"))
        self.assertIsNone(client.silent())
        client.close()
        self.assertFalse([r for r in self.finish() if r["event"] == "challenge"])

    def test_a_client_that_neither_talks_nor_closes_is_let_go(self):
        proc = subprocess.Popen([sys.executable, os.path.join(HERE, "test_server.py"), "--timeout", "1",
                                 "--accept", "3"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        port = int(proc.stdout.readline().split()[1])
        client = Client(port)
        self.assertEqual(proc.wait(10), 0)
        self.assertTrue(client.silent(2))          # the server closed it
        client.close()
        lines = [json.loads(line) for line in proc.communicate()[1].splitlines()]
        proc.stdout.close()
        self.assertEqual(lines[-1], {"event": "end", "packets": 0, "bad": 0, "bad_requests": 0})

    def test_each_fault_kind(self):
        port = self.start({"faults": {
            "5": [{"kind": "fail", "code": 7, "once": True}, {"kind": "silent", "once": True},
                  {"kind": "garbage", "seed": 3, "size": 40, "once": True},
                  {"kind": "short", "keep": 1, "once": True},
                  {"kind": "unknown", "id": 4001, "body": "aa", "once": True},
                  {"kind": "close"}]},
            "characters": [{"name": "Hero", "slot": 1}]})
        client = Client(port)
        whole = msg.write_char_list([], False, 0)
        client.send(ids.REQ_CHAR_LIST, "00")
        self.assertEqual(client.frame(), (ids.ANS_CHAR_LIST, b"\x07"))
        client.send(ids.REQ_CHAR_LIST, "00")
        self.assertIsNone(client.silent())
        client.send(ids.REQ_CHAR_LIST, "00")
        junk = garbage(3, 40)
        self.assertEqual(client.read(len(junk)), junk)
        client.send(ids.REQ_CHAR_LIST, "00")
        self.assertEqual(client.frame(), (ids.ANS_CHAR_LIST, b"\x00"))
        client.send(ids.REQ_CHAR_LIST, "00")
        self.assertEqual(client.frame(), (4001, b"\xaa"))
        answer_id, body = client.frame()
        self.assertEqual((answer_id, len(body) > len(whole)), (ids.ANS_CHAR_LIST, True))
        client.send(ids.REQ_CHAR_LIST, "00")
        self.assertTrue(client.silent(2))          # closed: end of stream
        client.close()
        lines = self.finish()
        self.assertEqual([r["kind"] for r in lines if r["event"] == "fault"],
                         ["fail", "silent", "garbage", "short", "unknown", "close"])


if __name__ == "__main__":
    unittest.main()
