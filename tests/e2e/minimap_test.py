"""The minimap in the running client: after the player enters the sample
zone, the window shows the minimap at the top right, its frame around the
map square and the player's marker at the octagon's centre, checked at
fixed pixels of a picture of the client's window."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zone_entry_test as zone  # noqa: E402

base = zone.base
FRAME = (0x50, 0x3C, 0x28)   # the sample frame picture's colour
PLAYER = (0xFF, 0xFF, 0x00)  # the sample player marker's colour
X = base.W - 141             # the minimap's left edge
CENTRE = (X + 18 + 53, 39 + 53)


class MinimapTest(zone.ZoneEntryTest):
    KEEP = "e2e_minimap"
    test_the_entering_update_makes_the_players_unit = None

    def test_the_minimap_shows_its_frame_and_the_player(self):
        zone.chars.CharSelectTest.test_click_selects_the_character_and_enter_starts_the_game(self)
        self.failed = True
        self.wait_event("zone_entered")
        self.wait_event("zone_command", lambda e: e["code"] == zone.CMD_READY)

        def shows_minimap(s):
            return (s.is_colour(X + 5, 20, FRAME) and s.is_colour(X + 130, 100, FRAME)
                    and s.is_colour(CENTRE[0], CENTRE[1], PLAYER))

        shot = self.wait_screen("minimap", shows_minimap)
        # Inside the octagon, left of the player: the map picture, not the frame.
        self.assertFalse(shot.is_colour(CENTRE[0] - 30, CENTRE[1], FRAME))
        self.failed = False


if __name__ == "__main__":
    base.run_main(__file__)
