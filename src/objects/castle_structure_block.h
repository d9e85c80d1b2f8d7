// The structure block of the player's update: in zone 31 the castle
// structure list, in zone 35 the six special objects (BSCastleDoorInfo,
// BSSpecialObjectList). Each reader takes the bytes from a bounded reader
// placed at the block, consumes all of them, fills the incoming list and
// applies it: structures that are new in the list stand up at their map
// markers (the castle doors' navigation blocks close), doors that left it
// open again, and the incoming list becomes the one in force. A unit that
// is no longer listed is left standing here: the unit's own tick rule
// makes it die.
//
// Castle block: u8 count, i32 word, count x {u16 server id, u16 structure
// unit id, i32 value, u8 extra flag, 17 bytes when the flag is set}.
// Six-entry block: u8 count, count x {u16 server id, u16 value A, u8 value
// B, u8 extra flag, 17 bytes when the flag is set}, u8 byte.
// Main thread only (the world update's apply).
#pragma once

#include <cstdint>

struct CMemReader;

// The special unit of zone 35 and the action it starts in.
inline constexpr int SPECIAL_OBJECT_UNIT_ID = 19032;
inline constexpr int SPECIAL_OBJECT_START_ACTION = 2;
// The bytes of an entry's extra record, when its flag is set.
inline constexpr int STRUCTURE_EXTRA_SIZE = 17;

// The block's word after the castle count and the byte after the six
// entries, stored as received.
extern int32_t g_iCastleStructureBlockWord;
extern uint8_t g_bySpecialObjectBlockByte;

// Reads the castle block (at most ten entries are kept, every entry is
// consumed) and applies it. 0, with one log line and the lists as they
// were, when the block runs past the reader's end; else 1.
int ReadCastleStructureBlock(CMemReader* reader);
// Reads the six-entry block and applies it; 0 as above.
int ReadSpecialObjectBlock(CMemReader* reader);

// Applies g_castleDoorsIncoming against g_castleDoorsCurrent, then makes it
// the list in force.
void ApplyCastleStructureList();
// Applies g_specialObjectListIncoming against g_specialObjectList, then
// makes it the list in force.
void ApplySpecialObjectList();

// Empties the four lists (zone start).
void ClearStructureLists();

// Whether the list in force holds a castle structure unit's definition
// (the unit's tick rule), and a 19032 unit's server id.
int IsCastleStructureListed(int unitDefId);
int IsSpecialObjectListed(int serverId);
