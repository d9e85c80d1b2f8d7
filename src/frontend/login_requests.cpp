/*
 * Builds each request of the login phase in a stack buffer and hands it to one of two connections.
 * The Connect functions reopen the game connection through OpenConn and then send; the Send
 * functions use that connection as it stands. A login with strings goes through SendLogin, which
 * checks both lengths before anything is written, and SendBuilt finishes the game packets. The
 * status connection is separate: RequestServerStatus opens it, and after a successful send it
 * stays open until CloseStatusConn.
 */
#include "frontend/login_requests.h"

#include <cstring>

#include "core/state/app_globals.h"
#include "core/state/command_line.h"
#include "frontend/guild_mark_files.h"
#include "net/coder.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "uimgr/ui_events.h"

namespace {
// Creates a connection afresh and connects it; a connection still open is
// closed first, so its worker never runs on rings being replaced.
int OpenConn(BCVoMsgThread& conn, const char* pszAddress, int iPort, int iThreadMode) {
  if (conn.IsCreated()) conn.Close();
  // The dispatcher is installed before Connect, so a message arriving right after connecting
  // already finds its handlers.
  InstallMsgDispatcher(conn);
  if (!conn.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1)) return 0;
  return conn.Connect(pszAddress, iPort, iThreadMode);
}

// Answers max + 1 both for a null string and for one that is too long, so a single comparison with
// max refuses either. strnlen stops at that bound: with max 16, a 40-character string gives 17.
size_t BoundedLength(const char* psz, size_t max) {
  if (psz == nullptr) return max + 1;
  return strnlen(psz, max + 1);
}

int LoginStringsFit(const char* pszAccount, const char* pszSecond, int iSecondMax) {
  return BoundedLength(pszAccount, LOGIN_ACCOUNT_MAX) <= size_t(LOGIN_ACCOUNT_MAX) &&
         BoundedLength(pszSecond, size_t(iSecondMax)) <= size_t(iSecondMax);
}

// The two strings of every login, each a u8 length counting its zero byte,
// then its bytes and that zero byte. The caller has checked the lengths.
void PutLoginStrings(CCoder& out, const char* pszAccount, const char* pszSecond) {
  for (const char* psz : {pszAccount, pszSecond}) {
    // A 16-character account gives n = 17, and an empty string gives n = 1 and sends just its zero
    // byte. The longest string allowed, a 32-character digest, gives 33, which fits the u8.
    size_t n = std::strlen(psz) + 1;
    out.PutU8(uint8_t(n));
    out.PutBytes(psz, int(n));
  }
}

void PutMarkVersions(CCoder& out) {
  uint32_t first, second;
  ReadGuildMarkVersions(1, &first, &second);
  out.PutU32(first);
  out.PutU32(second);
}

int SendBuilt(uint8_t* pPacket, CCoder& out, int iMsgId) {
  // The header comes after the body. A body that overflowed the buffer is dropped here instead of
  // being sent cut short.
  if (!out.SetHeader(uint16_t(iMsgId)) || out.m_bOverflow) return 0;
  return SendGameMsg(pPacket, SEND_ORIGIN_OTHER) ? 1 : 0;
}

// The body order is fixed: account, second string, optional edition byte, optional mark versions.
// No caller asks for both optional parts at once.
int SendLogin(int iMsgId, const char* pszAccount, const char* pszSecond, int iSecondMax, int bMarks, int bEditionByte) {
  if (!LoginStringsFit(pszAccount, pszSecond, iSecondMax)) return 0;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  PutLoginStrings(out, pszAccount, pszSecond);
  if (bEditionByte) out.PutU8(uint8_t(g_iTestConnection & 0xFF));
  if (bMarks) PutMarkVersions(out);
  return SendBuilt(packet, out, iMsgId);
}
}  // namespace

int ConnectGameConn(const char* pszAddress, int iPort) {
  return OpenConn(g_bcMsgThread, pszAddress, iPort, NET_THREAD_MAIN);
}

int ConnectAndLogin(const char* pszAddress, int iPort, const char* pszAccount, const char* pszPassword, int bNoMarks) {
  if (!ConnectGameConn(pszAddress, iPort)) return 0;
  return SendLogin(MSG_REQ_LOGIN, pszAccount, pszPassword, LOGIN_PASSWORD_MAX, !bNoMarks, 0);
}

int ConnectAndLoginMd5(const char* pszAddress, int iPort, const char* pszAccount, const char* pszDigest, int bNoMarks) {
  if (!ConnectGameConn(pszAddress, iPort)) return 0;
  return SendLogin(MSG_REQ_LOGIN, pszAccount, pszDigest, LOGIN_DIGEST_MAX, !bNoMarks, 0);
}

int ConnectAndLoginTicket(const char* pszAddress, int iPort, uint32_t ticket1, uint32_t ticket2,
                          const uint8_t* pTicketBlock) {
  // The block is tested before connecting, so a call without one leaves an open game connection
  // untouched.
  if (pTicketBlock == nullptr || !ConnectGameConn(pszAddress, iPort)) return 0;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutU32(ticket1);
  out.PutU32(ticket2);
  out.PutBytes(pTicketBlock, LOGIN_TICKET_BLOCK_SIZE);
  PutMarkVersions(out);
  return SendBuilt(packet, out, MSG_REQ_LOGIN_TICKET);
}

int SendLoginRequest(const char* pszAccount, const char* pszPassword) {
  if (g_iNationCode == 1) return SendLogin(MSG_REQ_LOGIN_EX, pszAccount, pszPassword, LOGIN_PASSWORD_MAX, 0, 1);
  return SendLogin(MSG_REQ_LOGIN, pszAccount, pszPassword, LOGIN_PASSWORD_MAX, 0, 0);
}

int SendLoginMd5Request(const char* pszAccount, const char* pszDigest) {
  return SendLogin(MSG_REQ_LOGIN, pszAccount, pszDigest, LOGIN_DIGEST_MAX, 0, 0);
}

int SendLoginMd5Request2(const char* pszAccount, const char* pszDigest) {
  return SendLogin(MSG_REQ_LOGIN_MD5, pszAccount, pszDigest, LOGIN_DIGEST_MAX, 0, 0);
}

int SendLoginTicketRequest() {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  return SendBuilt(packet, out, MSG_REQ_LOGIN_TICKET);
}

int SendCharListRequest() {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutU8(0);
  return SendBuilt(packet, out, MSG_REQ_CHAR_LIST);
}

int SendGuildMarkVersions(uint32_t first, uint32_t second) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutU32(first);
  out.PutU32(second);
  return SendBuilt(packet, out, MSG_REQ_GUILD_MARK);
}

int RequestServerStatus(const char* pszAddress, int iPort) {
  // A status request still open refuses the new one, so the close inside OpenConn never cuts off
  // an answer being waited for.
  if (g_bcStatusMsgThread.IsCreated()) return 0;
  if (OpenConn(g_bcStatusMsgThread, pszAddress, iPort, NET_THREAD_TIMED)) {
    uint8_t packet[PACKET_BUFFER_SIZE];
    CCoder out;
    out.AttachWriter(packet);
    if (out.SetHeader(MSG_REQ_SERVER_STATUS) && SendStatusMsg(packet)) return 1;
  }
  // Reached when opening, the header or the send failed; closing here lets a later request start
  // afresh.
  g_bcStatusMsgThread.Close();
  return 0;
}

int CloseStatusConn() {
  g_bcStatusMsgThread.Close();
  return 1;
}

int CloseGameConn() {
  g_bcMsgThread.Close();
  return 1;
}

void PostServerNoticeEvent() {
  if (g_bZoneActive) g_bcUI.PostUIEventKind(UIE_BLACKHOLE_INFO_CLOSE);
}
