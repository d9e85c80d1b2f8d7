// The world update (message 200) in two steps that touch no world object:
// ParseWorldUpdate checks the body and copies its parts into a block (the
// worker thread does this when the message arrives), DecodeWorldUpdate
// turns a block into unit update records, appearance entries, ground
// objects and chat lines (the main thread, when the block's tick is due).
//
// The server's counts are checked against what the message holds: a body
// whose counts ask for more than it carries is refused whole; a record that
// runs past the record area ends the records, and the other areas still
// decode; a chat line running past the chat area ends the lines.
#pragma once

#include <cstdint>
#include <vector>

#include "net/unit_update_record.h"

// Update flag bits.
enum : uint8_t {
  UPD_HAS_TICK = 0x01,
  UPD_HAS_COUNT8 = 0x02,
  UPD_HAS_COUNT16 = 0x04,
  UPD_HAS_BYTES16 = 0x08,
  UPD_HAS_BYTES32 = 0x10,
  UPD_HAS_GROUND = 0x20,
  UPD_HAS_APPEAR = 0x40,
  UPD_HAS_CHAT = 0x80,
};

inline constexpr int UPD_APPEAR_ENTRY_SIZE = 70;
inline constexpr int UPD_GROUND_ENTRY_SIZE = 24;
inline constexpr int UPD_EMPTY_PLAYER_BLOCK_SIZE = 14;
inline constexpr int UPD_PLAYER_ID_OFFSET = 18;
inline constexpr int UPD_CHAT_LINES_MAX = 200;
inline constexpr int UPD_CHAT_NAME_SIZE = 17;  // 16 characters and the zero
inline constexpr int UPD_CHAT_TEXT_SIZE = 81;  // 80 characters and the zero
inline constexpr int UPD_RECORD_MIN_SIZE = 4;  // the flag word

// One message 200 as queued: its header and owned copies of its areas.
struct BSWorldUpdateBlock {
  uint8_t byFlags = 0;
  uint32_t dwServerTick = 0;  // 0: the update carries none
  uint16_t wRecordCount = 0;
  uint32_t dwRecordBytes = 0;
  uint16_t wGroundCount = 0;
  uint16_t wAppearCount = 0;
  uint16_t wChatCount = 0;
  uint16_t wChatBytes = 0;
  std::vector<uint8_t> playerBlock;  // with its length word
  std::vector<uint8_t> records;
  std::vector<uint8_t> appear;
  std::vector<uint8_t> ground;
  std::vector<uint8_t> chat;
};

// A 70-byte appearance entry: the record it names and the slot ids.
struct BSAppearEntry {
  uint16_t wRecordIndex = 0;
  uint16_t awBody[UNIT_UPDATE_BODY_SLOTS] = {};
  uint16_t awEquip[UNIT_UPDATE_EQUIP_SLOTS] = {};
  uint8_t abyRaw[UPD_APPEAR_ENTRY_SIZE] = {};
};

// A 24-byte ground-object entry (items, money, body parts on the ground).
struct BSGroundEntry {
  int32_t iServerId = 0;
  int32_t iDefId = 0;
  float fX = 0.0f;
  float fZ = 0.0f;
  int16_t sNavTriangle = 0;
  uint32_t dwValue1 = 0;
  uint32_t dwValue2 = 0;
};

struct BSUpdateChatLine {
  char szName[UPD_CHAT_NAME_SIZE] = {};
  char szText[UPD_CHAT_TEXT_SIZE] = {};
  int iFlag = 0;
};

// A block decoded.
struct BSWorldUpdate {
  uint32_t dwServerTick = 0;
  int32_t iPlayerServerId = 0;  // 0 unless the player block names the unit
  std::vector<uint8_t> playerBlock;
  std::vector<BSUnitUpdate> records;
  std::vector<BSAppearEntry> appear;
  std::vector<BSGroundEntry> ground;
  std::vector<BSUpdateChatLine> chat;
};

// Checks a message 200 body and copies its parts into out. 0 (with one log
// line) when a count or length asks for more than the body holds.
int ParseWorldUpdate(const uint8_t* body, int length, BSWorldUpdateBlock* out);

// Decodes every area of the block into out, replacing what out held (its
// lists keep their memory, so one update can be reused for every block).
// The records out already holds are taken again and put back to fresh
// records by the flags they were decoded with: a caller that writes into
// out's records itself clears them before the next decode.
void DecodeWorldUpdate(const BSWorldUpdateBlock& block, BSWorldUpdate* out);

// A record or chat line running past its area is logged once per process;
// this lets the next of each be logged again (for the tests).
void RearmWorldUpdateDecodeLogs();

// The pieces of DecodeWorldUpdate, for the tests: each reads at most `left`
// bytes at data and answers the bytes it consumed, or 0 when the piece runs
// past them (out is then incomplete).
int DecodeUnitUpdateRecord(const uint8_t* data, int left, BSUnitUpdate* out);
int DecodeUpdateValuePair(const uint8_t* data, int left, uint8_t* outKind, int64_t outValues[2]);
int DecodeUpdateCmdBlock(const uint8_t* data, int left, BSUnitCmd* out);
