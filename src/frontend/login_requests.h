// Opening and closing the two server connections and the first requests on
// them: the login in each edition's form (with the guild-mark versions the
// client holds) and the server-status request. Called on the main thread by
// the front end and by the server move; the answers come back through the
// message dispatcher into the connection's reply fields.
#pragma once

#include <cstdint>

inline constexpr int LOGIN_ACCOUNT_MAX = 16;
inline constexpr int LOGIN_PASSWORD_MAX = 16;
inline constexpr int LOGIN_DIGEST_MAX = 32;
inline constexpr int LOGIN_TICKET_BLOCK_SIZE = 36;

// Creates and connects the game connection with its worker; sends nothing.
int ConnectGameConn(const char* pszAddress, int iPort);
// Connects, then sends message 0 with the plain password (at most 16) and,
// unless bNoMarks is set, the guild-mark versions. 1 when the request was
// handed to the connection; a string too long answers 0 with the connection
// left open and nothing sent.
int ConnectAndLogin(const char* pszAddress, int iPort, const char* pszAccount, const char* pszPassword, int bNoMarks);
// As ConnectAndLogin with a digest of up to 32 characters.
int ConnectAndLoginMd5(const char* pszAddress, int iPort, const char* pszAccount, const char* pszDigest, int bNoMarks);
// Connects, then sends message 333 with the ticket and the versions.
int ConnectAndLoginTicket(const char* pszAddress, int iPort, uint32_t ticket1, uint32_t ticket2,
                          const uint8_t* pTicketBlock);
// On the open connection: message 0 (441 with the edition byte on edition 1),
// no versions.
int SendLoginRequest(const char* pszAccount, const char* pszPassword);
// Message 0 with a digest of up to 32 characters.
int SendLoginMd5Request(const char* pszAccount, const char* pszDigest);
// Message 457 with a digest of up to 32 characters.
int SendLoginMd5Request2(const char* pszAccount, const char* pszDigest);
// Message 333 with an empty body.
int SendLoginTicketRequest();
// Message 5 with its one zero byte: the character list.
int SendCharListRequest();
// Message 114: the two guild-mark versions the client holds.
int SendGuildMarkVersions(uint32_t first, uint32_t second);
// Opens the status connection with its timed worker and sends message 269;
// 0 when a status request is still open or anything fails (the connection
// is then closed).
int RequestServerStatus(const char* pszAddress, int iPort);
int CloseStatusConn();
int CloseGameConn();
// Posts the server-notice UI event while a zone runs.
void PostServerNoticeEvent();
