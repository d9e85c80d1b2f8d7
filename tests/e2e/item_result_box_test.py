"""The card-merge answer in the real client under a private X display,
after the first playable path has entered the sample zone: the test
server's control line sends message 56 with code 0, which the client turns
into its merge result event; the event queues line 153 and opens message
box 0 with text 165 and its one button at the fixed place of the result
boxes; a click on the button closes it. The road reuses the server-notice
road's client start and box pictures; every wait is for a condition (a log
record or a pixel)."""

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


class ItemResultBoxTest(first.FirstPathTest):
    SCRIPT = notice.SCRIPT
    KEEP = "e2e_item_result_box"
    test_log_in_choose_enter_and_walk = None

    def test_card_merge_answer_opens_and_closes_its_box(self):
        digest = self.log_in_step()
        self.server_step(digest)
        self.second_password_step()
        self.character_step()
        self.zone_step()
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.assertFalse(box_face_shown(self.screen("10_before")), "no box before the answer")

        line = self.control()
        answer = line.send("MSG_ANS_MERGE_CARD", code=0, value=0, extra=0)
        self.assertEqual((answer["id"], answer["size"]), (56, HEADER + 9))
        shot = self.wait_screen("11_box165", notice.box_shown)
        self.assertEqual(shot.shows_text(notice.TEXT_BAND, base.sample_text(165)), (True, ""), "text 165")
        self.click_at(*notice.OK_CENTRE)
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.wait_screen("12_closed", lambda s: not box_face_shown(s))
        self.close_step()
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
