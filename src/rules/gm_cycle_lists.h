// The game master's cycling keys: in GM key mode each of the letter keys
// A, B, D, E, F, G, K, L, M, N, P, Q, R, S, T, U, W and Z steps through a
// list of definition ids picked by the player's kind and riding state and
// sends one request per press with the next id: a unit command about the
// character or its carrier, or the GM command message 59.
#pragma once

#include <cstdint>

// One list index per key.
inline constexpr int GM_CYCLE_KEY_COUNT = 32;
extern int32_t g_aiGmCycleIndex[GM_CYCLE_KEY_COUNT];

// The keys' slots in g_aiGmCycleIndex.
enum GmCycleKey : int {
  GM_KEY_A = 0,
  GM_KEY_B,
  GM_KEY_D,
  GM_KEY_E,
  GM_KEY_F,
  GM_KEY_G,
  GM_KEY_K,
  GM_KEY_L,
  GM_KEY_M,
  GM_KEY_N,
  GM_KEY_P,
  GM_KEY_Q,
  GM_KEY_R,
  GM_KEY_S,
  GM_KEY_T,
  GM_KEY_U,
  GM_KEY_W,
  GM_KEY_Z,
  GM_KEY_COUNT
};

// The request codes: character next / last, the carrier's two pairs, the
// direct style, and message 59's command number.
inline constexpr uint32_t GM_CMD_CHAR_NEXT = 5001;
inline constexpr uint32_t GM_CMD_DIRECT = 5002;
inline constexpr uint32_t GM_CMD_CHAR_LAST = 5003;
inline constexpr uint32_t GM_CMD_CARRIER_NEXT = 5030;
inline constexpr uint32_t GM_CMD_CARRIER_LAST = 5031;
inline constexpr uint32_t GM_CMD_CARRIER2_NEXT = 5035;
inline constexpr uint32_t GM_CMD_CARRIER2_LAST = 5036;
inline constexpr uint16_t GM_COMMAND_MSG_ID = 59;
inline constexpr int GM_COMMAND_BODY_SIZE = 66;
inline constexpr int GM_COMMAND_CODE_OFFSET = 49;
inline constexpr uint32_t GM_COMMAND_NUMBER = 5;

// The access code: 7 letters or digits, read from this file at start-up
// and never logged or shown.
inline constexpr int GM_ACCESS_CODE_LENGTH = 7;
inline constexpr const char* GM_ACCESS_CODE_FILE = ".\\gm.ini";

// Reads the code from GM_ACCESS_CODE_FILE (section GM, key CODE). A
// missing or malformed code leaves none set; answers 1 when one is set.
int LoadGmAccessCode();
// 1 while a valid code is set.
int HasGmAccessCode();

// Removes from the whole lists each id whose definition is missing or
// disabled, keeping the order (after the definitions load).
void PruneGmCycleLists();
// Every list whole again, as before any pruning.
void ResetGmCycleLists();
// Clears the cycling indices (each zone load).
void ResetGmCycleIndices();

// The key's press as the key rows call it: nothing while the chat line is
// active or the UI blocks hot keys, outside GM key mode, or without a
// player unit; W steps backwards while the left Shift key is held.
void RunGmCycleKey(GmCycleKey key);

// The ids before the end marker -1.
int GmListLength(const int32_t* list);
// For tests: the list the key would use now (the player's kind and riding
// state), its length, and 0 when the key has none.
const int32_t* GetGmCycleList(GmCycleKey key, int* length);
