"""A bad server in the real client under a private X display, on the first
path's road: the server closes at the character list, and the client says
so (text 96) and goes back to the login screen; the server answers the game
login with garbage, and the player's Escape still leads back to the login
screen; in the zone, the server goes quiet for a while (the zone plays
on), sends damaged world updates (a record area
shorter than its length, a record count far past its records, units of a
definition the world lacks, bodies cut in half) and then floods world
updates: the client plays on through the damage, writes at most the fault
log's cap of error lines, drops the flood within a fixed bound of memory
and ends on the login screen saying the server does not answer (text 96).
While the player leaves the zone for the character view, the server drips
world updates; the stream stays in step (no unknown or short message is
logged), the character view shows, the zone is entered again, and a close
during play then ends on the login screen with text 96.
Each run ends with exit code 0, only the error lines the faults explain and
the option file as it was written."""

import copy
import os
import sys
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "server"))
import client_session as base  # noqa: E402
import first_path_test as path  # noqa: E402
import in_game_menu_test as menu  # noqa: E402
from serverlib import world_update as wu  # noqa: E402
from zone_loss_test import BOX, LINE, NOTICE  # noqa: E402

MSG_WORLD_UPDATE = 200
# Distinct fault lines one connection writes (SERVER_FAULT_LINES_MAX), and
# the summary line its close adds.
FAULT_LINES_MAX = 16
# How far the client's peak resident memory may grow under the flood: the
# world-update queue holds at most 32 MB of bodies; without its bound the
# flood took the client past 3 GB.
FLOOD_GROWTH_MAX_KB = 256 * 1024
# A quiet stretch of the server during play, longer than the client's
# one-second redraw and than several of the zone's ticks.
SILENCE_S = 4
# A definition the sample world does not have.
MISSING_DEF = 65000

# The message box's OK button.
OK_BUTTON = (488, 437)


def with_fault(request, fault):
    script = copy.deepcopy(path.DEMO)
    script[0]["faults"] = {str(request): fault}
    return script


class BadServerTest(path.FirstPathTest):
    KEEP = "e2e_bad_server"
    test_log_in_choose_enter_and_walk = None

    def leave(self):
        self.key("Escape")
        self.assertEqual(self.wait_end(), 0)
        self.assert_clean_run()
        with open(os.path.join(self.world, path.OPTION_FILE), "rb") as f:
            self.assertEqual(f.read(), self.options, "the option file is as it was written")
        self.failed = False


class CloseAtTheListTest(BadServerTest):
    SCRIPT = with_fault(path.MSG_CHAR_LIST, {"kind": "close"})

    def test_a_close_at_the_character_list_says_so_and_goes_back_to_login(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.wait_event("server_closed")
        shot = self.wait_screen("no_answer", lambda s: s.is_colour(*BOX, NOTICE))
        self.assertEqual(shot.shows_text(LINE, base.sample_text(96)), (True, ""))
        self.assertFalse(base.is_login(shot), "the box shows over server selection")
        self.click_at(*OK_BUTTON)
        shot = self.wait_screen("login_again", lambda s: base.is_login(s) and not s.is_colour(*BOX, NOTICE))
        self.assertEqual(shot.glyphs(base.ACCOUNT), [], "a new login screen starts empty")
        self.leave()


class GarbageAtTheGameLoginTest(BadServerTest):
    SCRIPT = with_fault(path.MSG_GAME_LOGIN, {"kind": "garbage", "seed": 3, "size": 2048})

    def assert_clean_run(self):
        """The garbage's frames are the server's faults: the error logs hold
        the dispatcher's lines for them and nothing else."""
        for name in os.listdir(self.world):
            if name.upper().startswith("ORUN_ERR"):
                with open(os.path.join(self.world, name), errors="replace") as f:
                    for line in f.read().splitlines():
                        self.assertTrue(line.startswith("DispatchServerPacket "), line)
                os.remove(os.path.join(self.world, name))
        base.ClientTestCase.assert_clean_run(self)

    def test_garbage_at_the_game_login_still_answers_escape(self):
        self.log_in_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("servers", base.is_list)
        self.key("Return")
        self.wait_packet(path.MSG_GAME_LOGIN)
        # Frames enough for the client to have read the garbage.
        self.wait_frames(30)
        self.assertIsNone(self.client.poll(), "the client goes on")
        self.screen("after_garbage")
        # Escape closes what is open, then leaves server selection for login.
        for _ in range(3):
            shot = self.screen("escape")
            if base.is_login(shot):
                break
            self.key("Escape")
        self.wait_screen("login_again", base.is_login)
        self.leave()


def peak_kb(pid):
    """The process's peak resident memory (VmHWM) in kB."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM for %d" % pid)


def error_lines(world):
    """The lines of every error-log file of the world folder, by file."""
    out = {}
    for name in sorted(os.listdir(world)):
        if name.upper().startswith("ORUN_ERR"):
            with open(os.path.join(world, name), errors="replace") as f:
                out[name] = f.read().splitlines()
    return out


class ZoneFaultsTest(BadServerTest):
    SCRIPT = copy.deepcopy(path.DEMO)

    def setUp(self):
        # Under AddressSanitizer freed blocks wait in a quarantine (256 MB by
        # default) that the peak would count as growth: a small one keeps the
        # bound about the client's own memory.
        old = os.environ.get("ASAN_OPTIONS")
        os.environ["ASAN_OPTIONS"] = "quarantine_size_mb=16" + (":" + old if old else "")
        try:
            super().setUp()
        finally:
            if old is None:
                del os.environ["ASAN_OPTIONS"]
            else:
                os.environ["ASAN_OPTIONS"] = old

    def damaged_updates(self):
        block = wu.player_block_of({})
        whole = wu.world_update(block, records=[wu.leave_record(60001 + i) for i in range(8)])
        x, z = (int(v) for v in path.START)
        return {
            "short record area": wu.world_update(block, records=[wu.leave_record(60001)], record_bytes=4000),
            "oversize count": wu.world_update(block, records=[wu.leave_record(60002)], record_count=0xFFFF),
            "unknown units": wu.world_update(block, records=[wu.unit_record(61000 + i, def_id=MISSING_DEF,
                                                                          ground=(x + i, z)) for i in range(40)]),
            "cut body": whole[:len(whole) // 2],
        }

    def assert_clean_run(self):
        """The faults' lines are the only error lines: at most the cap and
        the close's summary, each naming a fault of the server's making."""
        lines = [line for file in error_lines(self.world).values() for line in file]
        self.assertLessEqual(len(lines), FAULT_LINES_MAX + 1, lines)
        for line in lines:
            self.assertTrue(any(k in line for k in ("Error", "Server Faults", "DispatchServerPacket")), line)
        for name in error_lines(self.world):
            os.remove(os.path.join(self.world, name))
        base.ClientTestCase.assert_clean_run(self)

    def test_damaged_updates_and_a_flood_in_the_zone(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.zone_step()
        line = self.control()
        # Silence during play: no tick for a while. The zone stays (a quiet
        # stretch is no loss once in game) and the window keeps drawing it.
        line.command("silence", seconds=SILENCE_S)
        line.wait({"event": "silence_over"})
        self.assertIsNone(self.client.poll(), "the client goes on")
        self.wait_screen("6_after_silence", lambda s: not s.is_colour(*BOX, NOTICE)
                         and all(path.is_terrain(s.at(*p)) for p in path.GROUND_PIXELS))
        for what, body in self.damaged_updates().items():
            self.assertEqual(line.command("flood", id=MSG_WORLD_UPDATE, body=body.hex(), count=100)["sent"], 100, what)
        # The units of the missing definition are refused once, not per unit
        # or update; the zone plays on.
        def refused():
            self.assertIsNone(self.client.poll(), "the client goes on")
            return any("no definition %d" % MISSING_DEF in l for f in error_lines(self.world).values() for l in f)

        self.wait_for("the refused units applied", refused)
        self.wait_screen("7_damaged", lambda s: all(path.is_terrain(s.at(*p)) for p in path.GROUND_PIXELS))
        self.assertIsNone(self.client.poll())
        self.assertLessEqual(len(error_lines(self.world)), FAULT_LINES_MAX)

        # The flood: world updates of 62 KB each, far more than the queue
        # takes. The client drops the connection and says so.
        before = peak_kb(self.client.pid)
        block = wu.player_block_of({})
        big = wu.world_update(block, records=[wu.leave_record(60100)] * 3650)
        self.assertGreater(len(big), 60000)
        # The command answers once the flood ends: all sent, or the client
        # dropped the connection.
        sent = line.command("flood", id=MSG_WORLD_UPDATE, body=big.hex(), count=5000)["sent"]
        shot = self.wait_screen("8_flooded", lambda s: base.is_login(s) and s.is_colour(*BOX, NOTICE))
        self.assertEqual(shot.shows_text(LINE, base.sample_text(96)), (True, ""))
        growth = peak_kb(self.client.pid) - before
        self.assertLess(sent, 5000, "the client stopped taking the flood")
        self.assertLess(growth, FLOOD_GROWTH_MAX_KB, "peak memory grew by %d kB" % growth)
        full = [l for f in error_lines(self.world).values() for l in f if "PushUpdate Error[full]" in l]
        self.assertEqual(len(full), 1, error_lines(self.world))
        self.key("Escape")
        self.leave()


class LeaveDripTest(menu.InGameMenuTest):
    """The in-game menu's road to the character view, with a drip of world
    updates from the server all the while."""
    KEEP = "e2e_bad_server_leave_drip"
    test_menu_key_and_server_choice_lead_back_to_the_server_list = None
    test_character_selection_and_yes_return_to_the_character_view = None

    def drip(self, stop, sent):
        """World updates of 1.7 KB, one every few milliseconds, until stop:
        a message is often half received when the zone is left."""
        body = wu.world_update(wu.player_block_of({}), records=[wu.leave_record(60200)] * 100).hex()
        line = self.control()
        while not stop.is_set():
            try:
                line.send_raw(MSG_WORLD_UPDATE, bytes.fromhex(body))
            except Exception:  # the connection closed under the drip: it ends
                return
            sent[0] += 1
            time.sleep(0.005)

    def test_a_drip_while_leaving_keeps_the_stream_in_step_then_a_close_in_play(self):
        self.enter_zone()
        lists = len([p for p in self.packets() if p["id"] == path.MSG_CHAR_LIST])
        stop, sent = threading.Event(), [0]
        dripper = threading.Thread(target=self.drip, args=(stop, sent), daemon=True)
        dripper.start()
        try:
            self.open_menu("7_menu")
            self.click_at(*menu.CHAR_SELECT_BUTTON)
            # The prompt's yes, pressed until the leave request goes out (the
            # prompt may take a frame or two to show).
            for _ in range(10):
                self.click_at(*menu.YES_BUTTON)
                if any(p["id"] == menu.MSG_GO_CHAR_SELECT for p in self.packets()):
                    break
                try:
                    self.wait_packet(menu.MSG_GO_CHAR_SELECT, frames=30)
                    break
                except AssertionError:
                    continue
            self.wait_packet(menu.MSG_GO_CHAR_SELECT)
            self.wait_packet(path.MSG_CHAR_LIST, count=lists + 1)
            self.wait_screen("9_view", lambda s: s.is_colour(20, 100, path.chars.VIEW_CLEAR)
                             and not menu.menu_shown(s))
        finally:
            stop.set()
            dripper.join(timeout=10)
        self.assertGreater(sent[0], 50, "the drip ran through the leave")
        out_of_step = [l for f in error_lines(self.world).values() for l in f
                       if "Unknown message" in l or "Short message" in l]
        self.assertEqual(out_of_step, [], "the stream stayed in step")
        # Into the zone again, then the server goes away during play.
        entries = len([p for p in self.packets() if p["id"] == path.MSG_ENTER_ZONE])
        self.character_step()
        self.wait_packet(path.MSG_ENTER_ZONE, count=entries + 1)
        self.wait_screen("10_zone_again", lambda s: not s.is_colour(20, 20, path.chars.PANEL)
                         and all(path.is_terrain(s.at(*p)) for p in path.GROUND_PIXELS))
        self.control().command("close")
        shot = self.wait_screen("11_lost", lambda s: base.is_login(s) and s.is_colour(*BOX, NOTICE))
        self.assertEqual(shot.shows_text(LINE, base.sample_text(96)), (True, ""))
        self.key("Escape")
        self.key("Escape")
        self.assertEqual(self.wait_end(), 0)
        # The updates still in flight after the leave are dropped: one line
        # for them all, and the close's sum of the refused updates.
        logs = error_lines(self.world)
        lines = sorted(l for f in logs.values() for l in f if l.strip())
        self.assertEqual(len(logs), 2, logs)
        self.assertEqual(len(lines), 2, lines)
        self.assertIn("BCWorldUpdateQueue::PushUpdate Error[outside a zone]", lines[1])
        self.assertIn("BCVoMsgThread::Close Server Faults", lines[0])
        self.assertIn("refused[200]x", lines[0])
        for name in logs:
            os.remove(os.path.join(self.world, name))
        self.assert_clean_run()
        with open(os.path.join(self.world, path.OPTION_FILE), "rb") as f:
            self.assertEqual(f.read(), self.options, "the option file is as it was written")
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
