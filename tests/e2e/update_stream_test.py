"""World updates at the edges of a zone, in the real client under a private X
display, against the demo script's server:

  - a steady stream of small world updates (the control line's "stream",
    beside the zone's ticks) while the window is closed: the client's
    connection worker is stopped before the exit destroys what it pushes
    into, so the client ends with exit code 0, no error-log file and, under
    the sanitizers, no report;
  - a world update the server sends before the login and another before the
    character is chosen: neither belongs to a zone, both are dropped, and
    the zone entry that follows ends with the client's ready command (1023).

Both ride the first playable path's steps (first_path_test.py)."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import first_path_test as path  # noqa: E402

MSG_WORLD_UPDATE = 200
# A tick's update with no section and no record: flags 1 (the tick), the
# empty player block (its length word and three zero flag words), tick 4242.
EARLY_UPDATE = bytes([1]) + (14).to_bytes(2, "little") + bytes(12) + (4242).to_bytes(4, "little")
# Sanitizer reports on the client's console.
REPORTS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer", "WARNING: ThreadSanitizer")


class UpdateStreamTest(path.FirstPathTest):
    KEEP = "e2e_update_stream"
    test_log_in_choose_enter_and_walk = None

    def assert_no_sanitizer_report(self):
        self.client_out.flush()
        with open(os.path.join(self.tmp, "client.out"), errors="replace") as f:
            found = [line.rstrip() for line in f if any(r in line for r in REPORTS)]
        self.assertEqual(found, [])

    def error_logs(self):
        texts = []
        for name in sorted(n for n in os.listdir(self.world) if n.upper().startswith("ORUN_ERR")):
            with open(os.path.join(self.world, name), errors="replace") as f:
                texts.append(f.read())
        return texts

    def ready_in_zone(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.wait_event("zone_entered")
        return self.wait_event("zone_command", lambda e: e["code"] == path.CMD_READY)

    def test_closing_the_window_during_a_steady_update_stream_ends_cleanly(self):
        self.ready_in_zone()
        line = self.control()
        # An update every 20 ms: one is on its way at any moment of the exit,
        # and the queue's 4,096 blocks last well over a minute of a client
        # that draws a frame a second (a loaded machine, the sanitizers), so
        # a slow close finds no queue full.
        line.command("stream", every_ms=20, seconds=240)
        # Well inside the stream: a hundred updates taken by the client.
        self.wait_event("stream_progress", lambda e: e["sent"] >= 100)
        self.close_window()
        self.assertEqual(self.wait_end(), 0)
        self.assert_no_sanitizer_report()
        self.assert_clean_run()
        self.failed = False


class EarlyUpdateTest(UpdateStreamTest):
    # The first connection (the login server's) gets an update as soon as it
    # is taken, before the login is answered.
    SCRIPT = path.kept_monster_script(path.GOAL) + [{"op": "send", "id": MSG_WORLD_UPDATE, "body": EARLY_UPDATE.hex()}]
    KEEP = "e2e_early_update"
    test_closing_the_window_during_a_steady_update_stream_ends_cleanly = None

    def test_updates_before_the_login_and_the_zone_leave_the_entry_whole(self):
        digest = self.log_in_step()
        self.server_step(digest)
        # And one on the game connection, before the character is chosen.
        self.control().send_raw(MSG_WORLD_UPDATE, EARLY_UPDATE)
        self.second_password_step()
        self.character_step()
        entered = self.wait_event("zone_entered")
        ready = self.wait_event("zone_command", lambda e: e["code"] == path.CMD_READY)
        self.assertEqual(ready["answer"], "ready")
        packet = [p for p in self.packets() if p["id"] == path.MSG_UNIT_CMD and p["fields"]["code"] == path.CMD_READY]
        self.assertEqual(len(packet), 1)
        # The ready command carries the entering update's tick, not the
        # early one's.
        self.assertEqual(packet[0]["fields"]["tick"], entered["tick"])
        self.close_window()
        self.assertEqual(self.wait_end(), 0)
        self.assert_no_sanitizer_report()
        # Each connection's early update left its one line.
        texts = self.error_logs()
        self.assertTrue(texts and all("outside a zone" in t for t in texts), texts)
        self.assertLessEqual(len(texts), 2, texts)
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
