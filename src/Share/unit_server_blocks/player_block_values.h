// What the player block of a world update leaves behind besides the unit's
// own HP, MP, level, money and statistics: the values the head-up display,
// the windows and the world frame of later waves read. Most of them the
// server names only by their width, so they are kept as they were read.
//
// BSPlayerBlockUnitValues lives in each unit (the player's unit is the one
// the block reaches); its player-record part is written only for a unit
// that carries persistent data. BSPlayerBlockValues is the one process-wide
// record (g_playerBlockValues). Main thread only: the block is applied by
// the world-update apply.
#pragma once

#include <cstdint>

// The process ends with this code after a world update whose protocol
// version is not the edition's (the error log names both).
inline constexpr int PLAYER_BLOCK_VERSION_EXIT_CODE = 9;

// The protocol version the edition accepts (nations 0 to 4); 0 for another.
int GetPlayerBlockProtocolVersion(int nation);

// How a version mismatch ends the process: PlatExitProcess unless a fuzz
// target installs an end that returns (the block is then left unread).
struct PlayerBlockHooks {
  void (*pfnEndProcess)(int exitCode) = nullptr;
};
extern PlayerBlockHooks g_playerBlockHooks;

inline constexpr int PB_EQUIP_RECORDS = 23;
inline constexpr int PB_WORN_SLOTS = 34;  // 11 body slots, then 23 equipment slots
inline constexpr int PB_NAMED_RECORD_SIZE = 17;
inline constexpr int PB_PARTY_MEMBERS_MAX = 8;
inline constexpr int PB_PARTY_MARKERS_MAX = 8;
// The ranking shown from the zone name tables has ten rows; each name is at
// most 23 characters with its zero.
inline constexpr int PB_ZONE_NAMES_MAX = 10;
inline constexpr int PB_ZONE_NAME_SIZE = 24;
inline constexpr int PB_ZONE_VALUES = 4;
// The unit destinations and value pairs a block names at most.
inline constexpr int PB_OTHER_UNITS = 3;

// The one-on-one match record with the owner's place and level when it came.
struct BSMatchRecord {
  uint16_t wA = 0;
  uint32_t dwB = 0;
  uint32_t dwC = 0;
  uint16_t wD = 0;
  uint16_t wE = 0;
  int32_t iX = 0;
  int32_t iZ = 0;
  int32_t iLevel = 0;
};

// The values kept in the player record (persistent data) of the unit.
struct BSPlayerRecordValues {
  uint32_t dwP = 0;
  uint8_t bPSet = 0;
  uint32_t dwQ = 0;
  uint8_t byQ = 0;
  uint32_t dwR1 = 0, dwR2 = 0, dwR3 = 0;
  uint16_t wR4 = 0;
  uint16_t wCopy78 = 0, wCopy79 = 0;
  uint8_t abyValues80[3] = {};
  // The three table indexes of the same section, as received.
  uint8_t abyIndexes80[3] = {};
  // Changed marks, one per value that has one.
  uint8_t bR1Changed = 0, bR2Changed = 0, bR3Changed = 0, bCopy78Changed = 0, bCopy79Changed = 0, bValues80Changed = 0;
};

struct BSPlayerBlockUnitValues {
  // The per-slot 16-bit values (body slots first).
  uint16_t awSlotValues[PB_WORN_SLOTS] = {};
  uint8_t bStatPointsChanged = 0;
  BSMatchRecord match;
  uint8_t byEventEntryCount = 0;  // the event entries the player made (section 40)
  int32_t iValue41 = 0;
  uint32_t dwValue42 = 0;
  uint8_t bValue42Changed = 0;
  uint16_t wValue43 = 0;
  uint8_t bValue43Changed = 0;
  uint32_t dwSiegeEntryWord = 0;  // non-zero once the player entered the siege (section 44)
  uint8_t byValue56 = 0, byValue57 = 0;
  uint8_t bValue56Changed = 0, bValue57Changed = 0;
  char szNamedRecord[PB_NAMED_RECORD_SIZE] = {};
  uint32_t dwNamedRecordValue = 0;
  uint32_t dwValue61 = 0;
  uint8_t byValue75 = 0;
  BSPlayerRecordValues record;
};

struct BSPartyMemberPos {
  uint16_t wKey = 0;
  uint32_t adwValues[4] = {};  // the map position and values
  uint16_t awValues[2] = {};
};

struct BSPartyMarker {
  uint8_t byKind = 0;
  uint16_t wValue = 0;
  uint32_t adwValues[2] = {};
  uint8_t bPresent = 0;
};

struct BSZoneNameEntry {
  char szName[PB_ZONE_NAME_SIZE] = {};
  uint16_t wValue = 0;
};

struct BSZoneNameTable {
  int iCount = 0;
  BSZoneNameEntry aEntries[PB_ZONE_NAMES_MAX];
};

struct BSPlayerBlockValues {
  // Section 42's process-wide copy.
  uint32_t dwValue42 = 0;
  uint16_t awValues62[3] = {};
  uint32_t adwValues65[3] = {};
  // The timed state: its flags, value and byte; text 822 is shown when it
  // goes off after having been on.
  uint8_t byTimedFlags = 0;
  uint16_t wTimedValue = 0;
  uint8_t byTimedByte = 0;
  uint8_t bTimedOn = 0;
  // The zone block: the zone values (-1 when the zone-26 or zone-30 block is
  // absent), the three words of zones 26 and 30, the three castle-structure
  // values of zone 31, the zone byte of zone 31 and the name table.
  int32_t aiZoneValues[PB_ZONE_VALUES] = {};
  uint32_t adwZoneWords[3] = {};
  uint8_t abyCastleValues[3] = {};
  uint8_t byZoneByte = 0;
  BSZoneNameTable names;
  uint16_t wValue78 = 0, wValue79 = 0, wValue81 = 0, wValue82 = 0, wValue84 = 0;
  uint8_t byValue85 = 0;
  int16_t sValue85 = 0;
  uint32_t adwValues86[3] = {};
  int32_t iValue87 = 0;
  uint8_t byValue90 = 0;
  // Bit 0x20000000 of the first flag word of the player's own block.
  uint8_t bMatchFlag = 0;
  // The party's member positions in arrival order and its markers.
  int iPartyMemberCount = 0;
  BSPartyMemberPos aPartyMembers[PB_PARTY_MEMBERS_MAX];
  BSPartyMarker aPartyMarkers[PB_PARTY_MARKERS_MAX];
  uint32_t dwPartyQuestPoint = 0;
  uint16_t wPartyQuestValue = 0;
};

extern BSPlayerBlockValues g_playerBlockValues;
// The party's quest (0: none).
extern int g_iPartyQuest;

// Everything back to its start (a new zone, the tests), the marked units
// of the zone block to none (-1).
void ResetPlayerBlockValues();
