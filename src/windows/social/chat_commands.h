// The chat line's commands: a line whose first character is a slash runs
// one row of the command table. Players ask for a party, a trade, a guild
// or alliance invitation, a talk, a duel or a gesture; game masters send
// their requests (messages 59 and 60) and a few developer words change the
// client's display switches. Main thread only.
#pragma once

#include <cstdint>

inline constexpr int CHAT_COMMAND_WORD_SIZE = 256;  // 255 bytes and the NUL
inline constexpr int GM_NAME_FIELD = 17;
inline constexpr int GM_COMMAND_RECORD_SIZE = 66;
inline constexpr int GM_ITEM_SPEC_SIZE = 71;
inline constexpr uint16_t MSG_GM_COMMAND = 59;
inline constexpr uint16_t MSG_GM_KICK = 60;
inline constexpr uint16_t MSG_ENDLESS_REQUEST = 39;
inline constexpr uint16_t MSG_GM_CHAT_BAN = 506;
inline constexpr uint32_t GESTURE_ACTION = 7025;
inline constexpr uint32_t GM_IMAGE_ACTION = 8027;

#pragma pack(push, 1)
// The body of messages 59 and 60; fields a row does not set are zero.
struct GmCommandRecord {
  int32_t iCode;
  int32_t iUnitId;
  int32_t iZero;
  int32_t iValue1;  // the low half when the row carries a 64-bit value
  int32_t iValue2;  // the high half then
  int32_t iValue3;
  uint8_t abyZero[8];
  char szName1[GM_NAME_FIELD];
  char szName2[GM_NAME_FIELD];
};

// The item spec that "//gm_mi" and "//gm_si" append to message 59.
struct GmItemSpec {
  int32_t iItemId;
  int32_t iSecond;
  int32_t iHu, iAu, iLu, iCh, iCa;
  uint8_t abyZero[3];
  // St, Ws, Co, In, De, Sp, Cr, Ar, Av, Hp, Mp, Bg, Sm, Sa, Ms, Ig, Ma, Un,
  // Jr, Lk.
  uint8_t abyStats[20];
  int32_t iSI;
  int32_t iSL;
  int64_t iSE;
  int32_t iIL;
};
#pragma pack(pop)
static_assert(sizeof(GmCommandRecord) == GM_COMMAND_RECORD_SIZE, "the GM request is 66 bytes");
static_assert(sizeof(GmItemSpec) == GM_ITEM_SPEC_SIZE, "the item spec is 71 bytes");

// Skips leading blanks and copies up to five blank-separated words, each
// cut to 255 bytes on a character boundary (each buffer
// CHAT_COMMAND_WORD_SIZE bytes); missing words are empty.
void SplitChatCommand(const char* line, char* w1, char* w2, char* w3, char* w4, char* w5);

// Parses "id,second,Key[value],..." into out (cleared, second number 1
// before parsing) and echoes the record as a system line. 1 when the item
// id names an item or a body component, else 0.
int ParseGmItemSpec(const char* spec, GmItemSpec* out);

// Unit action 8027 with the value and 255: refused (0) in zones 37 and 38,
// for a value other than 0 and 1, and without the GM flag.
int SendAction8027(int value);

// Runs the command of a line's text after its first slash; a line no row
// matches does nothing. 1 when a row ran.
int RunChatCommand(const char* rest);
