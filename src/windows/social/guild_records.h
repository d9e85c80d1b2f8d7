// The guild windows' records as the server's guild, board, alliance, siege
// and war messages leave them. The connection's worker writes each one
// whole; the windows read copies, never the records themselves.
//
// The guild result mailbox and the expel answer share g_csPanelResult with
// the other window mailboxes: the creation, disbanding and leaving windows
// poll them under that lock. The lists are worker records (their own lock,
// ready and changed flags set inside it).
#pragma once

#include <cstdint>

#include "core/state/worker_record.h"

inline constexpr int GUILD_NAME_SIZE = 17;  // 16 bytes and the zero
inline constexpr int GUILD_RESULT_SIZE = 52;
inline constexpr int8_t GUILD_RESULT_NONE = -1;
inline constexpr int GUILD_MEMBER_MAX = 500;
inline constexpr int GUILD_MEMBER_NAME_SIZE = 20;
inline constexpr int GUILD_BOARD_MAX = 500;
inline constexpr int GUILD_BOARD_WRITER_SIZE = 20;
inline constexpr int GUILD_BOARD_DATE_SIZE = 16;
inline constexpr int GUILD_BOARD_TITLE_SIZE = 44;
inline constexpr int GUILD_MSG_TITLE_SIZE = 41;  // 40 bytes and the zero
inline constexpr int GUILD_MSG_TEXT_MAX = 512;
inline constexpr int GUILD_MSG_TEXT_SIZE = 515;
inline constexpr int ALLIANCE_PAIR_MAX = 3;
inline constexpr int SIEGE_NAME_MAX = 500;
inline constexpr int SIEGE_HEAD_SIZE = 16;
inline constexpr int WAR_NAME_SIZE = 20;

#pragma pack(push, 1)
// The 52-byte answer of messages 64, 66, 70, 264 and 77, as the server
// sends it. The first name's place holds a number for some codes.
struct BSGuildResult {
  int8_t chCode;  // GUILD_RESULT_NONE: nothing pending
  char szName[GUILD_NAME_SIZE];
  char szName2[GUILD_NAME_SIZE];
  char szName3[GUILD_NAME_SIZE];
};
#pragma pack(pop)
static_assert(sizeof(BSGuildResult) == GUILD_RESULT_SIZE, "the guild result is the message's 52 bytes");

// Both under g_csPanelResult (uimgr/input/ui_locks.h); before the UI manager made
// that lock, under a lock of their own.
// Code := GUILD_RESULT_NONE, names empty.
void ResetGuildResult();
void StoreGuildResult(const BSGuildResult& result);
BSGuildResult CopyGuildResult();
// The expel answer record (message 77).
void ResetGuildBreakInfo();
void StoreGuildBreakInfo(const BSGuildResult& result);
BSGuildResult CopyGuildBreakInfo();

// One member of the guild information (36 bytes).
struct BSGuildMember {
  int32_t iRank;
  int32_t iValue;
  char szName[GUILD_MEMBER_NAME_SIZE];
  int32_t iValue2;
  int32_t iValue3;
};
static_assert(sizeof(BSGuildMember) == 36, "a member record is 36 bytes");

// The guild information of message 75; the record's ready flag is the
// loaded flag.
struct BSGuildInfo {
  int32_t iResult;  // 0: valid
  char szName[GUILD_NAME_SIZE];
  uint8_t byA;
  uint8_t byB;
  int64_t i64Value;
  uint8_t byC;
  uint32_t dwD;
  uint32_t dwE;
  uint32_t dwF;
  uint8_t byG;
  uint32_t dwH;
  uint8_t byI;
  int32_t iMemberCount;
  BSGuildMember aMembers[GUILD_MEMBER_MAX];
};

// One row of the guild board list (84 bytes).
struct BSGuildBoardRow {
  uint32_t dwId;
  char szWriter[GUILD_BOARD_WRITER_SIZE];
  uint8_t abyDate[GUILD_BOARD_DATE_SIZE];
  char szTitle[GUILD_BOARD_TITLE_SIZE];
};
static_assert(sizeof(BSGuildBoardRow) == 84, "a board row is 84 bytes");

// The board list; the record's changed flag is the board changed flag.
struct BSGuildBoard {
  int32_t iCount;
  BSGuildBoardRow aRows[GUILD_BOARD_MAX];
};

// The opened board message (message 180); the ready flag marks it opened.
struct BSGuildBoardMessage {
  uint32_t dwId;
  char szWriter[GUILD_BOARD_WRITER_SIZE];
  uint8_t abyDate[GUILD_BOARD_DATE_SIZE];
  char szTitle[GUILD_MSG_TITLE_SIZE];
  char szText[GUILD_MSG_TEXT_SIZE];  // at most GUILD_MSG_TEXT_MAX bytes
};

// The alliance information (message 379); ready and changed are its two
// flags, set for every code.
struct BSAllianceInfo {
  int32_t iCode;
  char szName1[GUILD_NAME_SIZE];
  char szName2[GUILD_NAME_SIZE];
  char szName3[GUILD_NAME_SIZE];
  char aszPairs[ALLIANCE_PAIR_MAX][2][GUILD_NAME_SIZE];
  int32_t iPairCount;
};

// The siege information (message 367); the ready flag is its loaded flag.
struct BSSiegeInfo {
  uint8_t abyHead[SIEGE_HEAD_SIZE];
  char szAttacker[GUILD_NAME_SIZE];
  char szDefender[GUILD_NAME_SIZE];
  int32_t iCount;
  char aszNames[SIEGE_NAME_MAX][GUILD_NAME_SIZE];
};

// The two war names of messages 319 and 384.
struct BSWarNames {
  char aszNames[2][WAR_NAME_SIZE];
};

extern BCWorkerRecord<BSGuildInfo> g_guildInfo;
extern BCWorkerRecord<BSGuildBoard> g_guildBoard;
extern BCWorkerRecord<BSGuildBoardMessage> g_guildBoardMessage;
extern BCWorkerRecord<BSAllianceInfo> g_allianceInfo;
extern BCWorkerRecord<BSSiegeInfo> g_siegeInfo;
extern BCWorkerRecord<BSWarNames> g_szWarNames;

// Every record above emptied, the mailboxes reset (tests, log-out).
void ClearGuildRecords();
