"""The test server's bag writers against bytes laid out by hand from the
format tables."""
import struct
import sys
import unittest

sys.dont_write_bytecode = True
from serverlib import bags  # noqa: E402


class BagWriterTest(unittest.TestCase):
    def test_one_anchor_at_cell_zero_sets_bit_one(self):
        data = bags.write_bag_message_long({0: {'defId': 40001, 'anchor': 0}})
        self.assertEqual(data[0], 0x40)  # bit 1 of byte 0
        self.assertEqual(data[1:19], bytes(18))
        self.assertEqual(data[19:23], struct.pack('<HH', 40001, 0))
        # Six empty bitsets, then 144 option records and 144 wear values.
        self.assertEqual(len(data), 19 + 4 + 6 * 19 + 144 * 23 + 144 * 2)

    def test_count_bit_and_split_value_words(self):
        data = bags.write_bag_message_long({9: {'defId': 1, 'anchor': 9, 'count': 5, 'attack': 301}})
        counts = data[23:42]
        self.assertEqual(counts[1], 0x40)  # bit 9: byte 1, mask 0x40
        self.assertEqual(data[42:46], struct.pack('<i', 5))
        attack_bits = data[46 + 19:46 + 38]  # after the (empty) creature bits
        self.assertEqual(attack_bits[1], 0x40)
        self.assertEqual(data[46 + 38:46 + 40], struct.pack('<H', 301))

    def test_record_entry_lengths(self):
        self.assertEqual(bags.write_cell_record_list([]), b'\x00')
        self.assertEqual(len(bags.write_cell_record_list([{'cell': -1, 'flags': 0}])), 4)
        hand = {'cell': -1, 'flags': bags.REC_CREATURE, 'defId': 3}
        self.assertEqual(len(bags.write_cell_record_entry(hand)), 3 + 5 + 22)
        both = {'cell': 0, 'flags': bags.REC_ATTACK_BYTE | bags.REC_ATTACK_WORD, 'attack': 7}
        self.assertEqual(bags.write_cell_record_entry(both), struct.pack('<BHHHB', 1, 0x18, 0, 0, 7))


if __name__ == '__main__':
    unittest.main()
