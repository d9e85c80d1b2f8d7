/*
 * Defines the login records with their starting values: tables and texts without an initialiser
 * start zeroed, and the selected server starts at -1 because 0 is a real row.
 */
#include "frontend/login_state.h"

// Recursive, so code holding it may call a function that locks it again on the same thread.
std::recursive_mutex g_csLoginState;

ServerInfo g_serverTable[MAX_SERVER_ROWS];
int32_t g_iServerCount = 0;
int32_t g_aiServerGroup[MAX_SERVER_ROWS];
int32_t g_aiServerLoad[MAX_SERVER_ROWS];
int32_t g_aiServerClosed[MAX_SERVER_ROWS];
int32_t g_aiServerMarkDir[MAX_SERVER_ROWS];
char g_szAccount[ACCOUNT_NAME_SIZE];
char g_szPasswordDigest[PASSWORD_DIGEST_SIZE];
char g_szLoginNotice[LOGIN_NOTICE_SIZE];
char g_szPassword[ACCOUNT_NAME_SIZE];
int g_bLoginWithMd5 = 1;
int g_bUnder18 = 0;
const char* const g_pszDefaultLoginAddress = "127.0.0.1";

std::atomic<int32_t> g_iSelectedServer{-1};
std::atomic<int32_t> g_bLoginFromLoginScreen{0};
std::atomic<int32_t> g_bGuildMarksReady{0};
std::atomic<int32_t> g_bEnterGameRefused{0};
std::atomic<int32_t> g_iPlayTimeMode{0};
std::atomic<int32_t> g_bPlayTimeLimited{0};
std::atomic<int32_t> g_iCashTradeAccountValue{0};
