// The front end's login and server-selection records: the server list of
// the login answer, the chosen row, the account and the flags the login
// answers raise. The connection's worker fills them while the screens read
// them on the main thread, so the tables are read and written under
// g_csLoginState and the flags are atomic.
//
// The login screens' own values (the typed password, the digest switch,
// the age check) are main-thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

inline constexpr int MAX_SERVER_ROWS = 255;
inline constexpr int SERVER_NAME_SIZE = 33;     // with the terminator
inline constexpr int SERVER_ADDRESS_SIZE = 17;  // with the terminator
inline constexpr int ACCOUNT_NAME_SIZE = 17;    // 16 characters and the terminator
inline constexpr int LOGIN_NOTICE_SIZE = 51;    // 50 characters and the terminator

struct ServerInfo {
  char szName[SERVER_NAME_SIZE];
  char szAddress[SERVER_ADDRESS_SIZE];
  uint16_t iPort;
  uint8_t byUnused[4];
};
static_assert(sizeof(ServerInfo) == 56, "a server row is 56 bytes");

// Guards the tables and texts below (not the atomic flags).
extern std::recursive_mutex g_csLoginState;

extern ServerInfo g_serverTable[MAX_SERVER_ROWS];
extern int32_t g_iServerCount;
extern int32_t g_aiServerGroup[MAX_SERVER_ROWS];
extern int32_t g_aiServerLoad[MAX_SERVER_ROWS];
extern int32_t g_aiServerClosed[MAX_SERVER_ROWS];
// Folder number of each row's guild marks (".\GMARK\<n>\").
extern int32_t g_aiServerMarkDir[MAX_SERVER_ROWS];
extern char g_szAccount[ACCOUNT_NAME_SIZE];
// The password digest the login screen keeps for a later server move (32
// hexadecimal characters and the terminator).
inline constexpr int PASSWORD_DIGEST_SIZE = 33;
extern char g_szPasswordDigest[PASSWORD_DIGEST_SIZE];
extern char g_szLoginNotice[LOGIN_NOTICE_SIZE];
// The password as typed on the login screen (main thread only).
extern char g_szPassword[ACCOUNT_NAME_SIZE];
// 1: the Korean edition's logins send the password's digest.
extern int g_bLoginWithMd5;
// The result of the age-check form.
extern int g_bUnder18;
// The login server when none is given on the command line, and its port.
extern const char* const g_pszDefaultLoginAddress;
inline constexpr int DEFAULT_LOGIN_PORT = 9907;

// The chosen row of g_serverTable, -1 before one is chosen.
extern std::atomic<int32_t> g_iSelectedServer;
// 1 while the pending login was sent by the login screen (its answer brings
// the server list), 0 when sent by server selection (its answer brings the
// guild marks).
extern std::atomic<int32_t> g_bLoginFromLoginScreen;
// Set when a login answer or a guild-mark answer delivered new marks.
extern std::atomic<int32_t> g_bGuildMarksReady;
// Non-zero: the character list refused entering the game.
extern std::atomic<int32_t> g_bEnterGameRefused;
// Play-time notice mode and limit flag, and the account value the cash-trade
// window shows, from the login answer.
extern std::atomic<int32_t> g_iPlayTimeMode;
extern std::atomic<int32_t> g_bPlayTimeLimited;
extern std::atomic<int32_t> g_iCashTradeAccountValue;
