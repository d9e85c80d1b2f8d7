"""The event result boxes in the real client under a private X display,
after the first playable path has entered the sample zone: the test
server's control line sends message 215 with t = 0, which opens message
box 0 with text 594 and its one button; a click on the button closes it.
Message 439 then opens message box 0 of type 0 with text 1464 at the
same place: a notice without buttons, which a click leaves open. The road reuses the server-notice road's client start and box
pictures; every wait is for a condition (a log record or a pixel)."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_session as base  # noqa: E402
import first_path_test as first  # noqa: E402
import server_notice_test as notice  # noqa: E402

HEADER = notice.HEADER


def box_face_shown(s):
    return all(s.is_colour(x, y, notice.BOX) for x, y in notice.BOX_FACE)


class EventBoxesTest(first.FirstPathTest):
    SCRIPT = notice.SCRIPT
    KEEP = "e2e_event_boxes"
    test_log_in_choose_enter_and_walk = None

    def test_result_boxes_open_and_close(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.zone_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.assertFalse(box_face_shown(self.screen("10_before")), "no box before the messages")

        line = self.control()
        answer = line.send("MSG_EVENT_RESULT_215", t=0)
        self.assertEqual((answer["id"], answer["size"]), (215, HEADER + 4))
        shot = self.wait_screen("11_box594", notice.box_shown)
        self.assertEqual(shot.shows_text(notice.TEXT_BAND, base.sample_text(594)), (True, ""), "text 594")
        self.click_at(*notice.OK_CENTRE)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("12_closed", lambda s: not box_face_shown(s))

        answer = line.send("MSG_RESULT_439", value=1)
        self.assertEqual((answer["id"], answer["size"]), (439, HEADER + 1))
        shot = self.wait_screen("13_box1464", box_face_shown)
        self.assertFalse(shot.is_colour(*notice.OK_FACE, notice.OK), "the notice box has no button")
        self.assertEqual(shot.shows_text(notice.TEXT_BAND, base.sample_text(1464)), (True, ""), "text 1464")
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
