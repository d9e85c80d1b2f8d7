"""The bag formats the server sends, written from their tables: the long
bag message (8 x 18 cells, 19-byte bitsets) and the cell record list of the
unit update. Bitsets number their bits from the most significant bit of
the first byte. Run as a script it prints the hex of a fixed sample of
both, which the client's readers check.
"""
import struct
import sys

LONG_CELLS = 144
LONG_BITS = 19
SHORT_CELLS = 24
SHORT_BITS = 4
OPTION_BYTES = 23

REC_COUNT = 0x0002
REC_CREATURE = 0x0004
REC_ATTACK_BYTE = 0x0008
REC_ATTACK_WORD = 0x0010
REC_DEFENCE_BYTE = 0x0020
REC_LEVEL_RED = 0x0040
REC_OPTIONS = 0x0080
REC_WEAR = 0x0100
REC_TIME = 0x0200
REC_GRADE = 0x0400
REC_EXPIRY = 0x0800
REC_DEFENCE_WORD = 0x1000


def _bits(indexes, size):
    out = bytearray(size)
    for k in indexes:
        out[k // 8] |= 0x80 >> (k % 8)
    return bytes(out)


def _creature(c):
    return struct.pack('<IIIHq', c.get('id', 0), c.get('hp', 0), c.get('mp', 0), c.get('level', 0),
                       c.get('experience', 0))


def write_bag_message_long(cells):
    """cells: {cell index: dict of defId, anchor, count, creature, attack,
    defence, levelReduction, grade, options, wear}; others are empty."""
    return _write_bag_message(cells, LONG_CELLS, LONG_BITS, '<H')


def write_bag_message_short(cells):
    """The second bag's form (8 x 3 cells, 4-byte bitsets, the defence one
    byte), cells as for the long form."""
    return _write_bag_message(cells, SHORT_CELLS, SHORT_BITS, '<B')


def _write_bag_message(cells, ncells, nbits, defence_fmt):
    def get(i, key, default=0):
        return cells.get(i, {}).get(key, default)

    order = range(ncells)
    out = bytearray()
    anchors = [i for i in order if get(i, 'defId')]
    out += _bits([i + 1 for i in anchors], nbits)
    for i in anchors:
        out += struct.pack('<HH', get(i, 'defId'), get(i, 'anchor'))
    counted = [i for i in order if get(i, 'count', -1) != -1]
    out += _bits(counted, nbits)
    for i in counted:
        out += struct.pack('<i', get(i, 'count'))
    creatures = [i for i in order if get(i, 'defId') and get(i, 'creature', {}).get('id', 0)]
    out += _bits(creatures, nbits)
    for i in creatures:
        out += _creature(get(i, 'creature'))
    for key, fmt in (('attack', '<H'), ('defence', defence_fmt), ('levelReduction', '<B'), ('grade', '<B')):
        marked = [i for i in order if get(i, key)]
        out += _bits(marked, nbits)
        for i in marked:
            out += struct.pack(fmt, get(i, key))
    for i in order:
        options = bytes(get(i, 'options', b''))
        out += options[:OPTION_BYTES].ljust(OPTION_BYTES, b'\0')
    for i in order:
        out += struct.pack('<H', get(i, 'wear'))
    return bytes(out)


def write_cell_record_entry(e):
    """e: cell (-1 the hand), flags and the fields the flags name."""
    flags = e.get('flags', 0)
    out = bytearray(struct.pack('<BH', e['cell'] + 1, flags))
    if flags == 0:
        return bytes(out)
    if e['cell'] < 0:
        out += struct.pack('<HBBB', e.get('defId', 0), e.get('handLow', 0), e.get('handHigh', 0), e.get('handFlag', 0))
        if flags & REC_CREATURE:
            out += _creature(e.get('creature', {}))
        return bytes(out)
    out += struct.pack('<HH', e.get('defId', 0), e.get('anchor', 0))
    if flags & REC_COUNT:
        out += struct.pack('<i', e.get('count', 0))
    if flags & REC_CREATURE:
        out += _creature(e.get('creature', {}))
    if flags & REC_ATTACK_BYTE:
        out += struct.pack('<B', e.get('attack', 0))
    elif flags & REC_ATTACK_WORD:
        out += struct.pack('<H', e.get('attack', 0))
    if flags & REC_DEFENCE_BYTE:
        out += struct.pack('<B', e.get('defence', 0))
    elif flags & REC_DEFENCE_WORD:
        out += struct.pack('<H', e.get('defence', 0))
    if flags & REC_LEVEL_RED:
        out += struct.pack('<B', e.get('levelReduction', 0))
    if flags & REC_OPTIONS:
        out += bytes(e.get('options', b''))[:OPTION_BYTES].ljust(OPTION_BYTES, b'\0')
    if flags & REC_WEAR:
        out += struct.pack('<H', e.get('wear', 0))
    if flags & REC_TIME:
        out += struct.pack('<i', e.get('time', 0))
    if flags & REC_GRADE:
        out += struct.pack('<B', e.get('grade', 0))
    if flags & REC_EXPIRY:
        out += struct.pack('<Bi', e.get('expiryKind', 0), e.get('expiryTime', 0))
    return bytes(out)


def write_cell_record_list(entries):
    return struct.pack('<B', len(entries)) + b''.join(write_cell_record_entry(e) for e in entries)


# The sample the client's cross-check reads: a stack at cell 3, a 2 x 2 item
# at cell 10 with split values, a creature at cell 143.
SAMPLE_MESSAGE = {
    3: {'defId': 40010, 'anchor': 3, 'count': 77},
    10: {'defId': 40002, 'anchor': 10, 'attack': 345, 'defence': 260, 'grade': 5, 'wear': 900,
         'options': bytes([1, 2, 3])},
    143: {'defId': 40001, 'anchor': 143, 'creature': {'id': 16001, 'hp': 500, 'experience': 1 << 40},
          'levelReduction': 4},
}
SAMPLE_RECORDS = [
    {'cell': 5, 'flags': REC_COUNT | REC_ATTACK_WORD | REC_DEFENCE_WORD | REC_TIME | REC_EXPIRY,
     'defId': 40001, 'anchor': 5, 'count': 3, 'attack': 310, 'defence': 205, 'time': 86400,
     'expiryKind': 2, 'expiryTime': 123456},
    {'cell': 12, 'flags': REC_ATTACK_BYTE | REC_OPTIONS | REC_WEAR | REC_GRADE | REC_LEVEL_RED | REC_CREATURE,
     'defId': 40002, 'anchor': 12, 'attack': 9, 'options': bytes([7] * 23), 'wear': 40, 'grade': 1,
     'levelReduction': 2, 'creature': {'id': 16002, 'mp': 33}},
    {'cell': -1, 'flags': REC_CREATURE, 'defId': 40001, 'handLow': 0x10, 'handHigh': 0x01, 'handFlag': 1,
     'creature': {'id': 16003}},
]


if __name__ == '__main__':
    which = sys.argv[1] if len(sys.argv) > 1 else 'message'
    data = write_bag_message_long(SAMPLE_MESSAGE) if which == 'message' else write_cell_record_list(SAMPLE_RECORDS)
    print(data.hex())
