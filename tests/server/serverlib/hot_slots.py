"""The quick-slot block the game server keeps for each character (message
208 in both directions): four pages of eleven 5-byte entries, page-major,
each {i32 id little-endian; one reserved byte}, 220 bytes.

A character's block in the world file is {"page": {"slot": id}}; the server
sends it after the entering update and keeps every block the client sends.
"""

import struct

MSG_HOT_SLOT = 208
PAGES = 4
SLOTS = 11
ENTRY = 5
BLOCK_SIZE = PAGES * SLOTS * ENTRY


def hot_slot_block(pages):
    """The 220 bytes of {page: {slot: id}} (keys may be strings)."""
    block = bytearray(BLOCK_SIZE)
    for page, slots in (pages or {}).items():
        page = int(page)
        if not 0 <= page < PAGES:
            raise ValueError("hot-slot page %d" % page)
        for slot, value in slots.items():
            slot = int(slot)
            if not 0 <= slot < SLOTS:
                raise ValueError("hot-slot slot %d" % slot)
            struct.pack_into("<i", block, (page * SLOTS + slot) * ENTRY, int(value))
    return bytes(block)
