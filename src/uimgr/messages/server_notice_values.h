// The values the server notice keeps for the rest of the client: the
// castle's state, owners, tax rates, flag and tax total (notices 69 and 74)
// and the warehouse password state (notices 26 and 27; the password entry
// sets 1 while it waits). The notice handler writes them on the main
// thread; each number is one atomic value, so a reader on any thread sees
// it whole.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int CASTLE_NAME_SIZE = 17;  // 16 bytes and the terminator
inline constexpr int CASTLE_TAX_RATES = 3;

extern std::atomic<int32_t> g_iCastleState;
// The owning guild and its alliance (main thread only).
extern char g_szCastleGuild[CASTLE_NAME_SIZE];
extern char g_szCastleAlliance[CASTLE_NAME_SIZE];
extern std::atomic<int32_t> g_aiCastleTaxRate[CASTLE_TAX_RATES];
extern std::atomic<int32_t> g_iCastleFlag;
extern std::atomic<int64_t> g_iCastleTaxTotal;

enum WarehousePwState : int32_t {
  WAREHOUSE_PW_NONE = 0,
  WAREHOUSE_PW_WAITING = 1,
  WAREHOUSE_PW_ANSWER_A = 2,  // notice 26
  WAREHOUSE_PW_ANSWER_B = 3,  // notice 27
};
extern std::atomic<int32_t> g_iWarehousePwState;

// True when the player's unit exists and its main or second bag holds the
// remote-warehouse item (49492).
bool HasRemoteWarehouseItem();
// True when the player's guild is the castle's owning guild or its alliance
// the owning alliance (without regard to case; an empty owner name matches
// nothing): the castle's own side pays no castle tax. False without a
// player unit or before the castle's owners are known.
bool IsCastleOwnerSide();
