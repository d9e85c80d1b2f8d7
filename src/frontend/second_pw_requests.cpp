/*
 * Builds the second-password requests and hands them to the game connection. Each sender fills a
 * Request on its stack: the fields go through the coder in wire order, then Send sets the header
 * with the message id and passes the packet on. Four requests use zero-padded fixed fields; the
 * login request checks its arguments first and uses counted strings.
 */
#include "frontend/second_pw_requests.h"

#include <cstring>

#include "frontend/login_requests.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"

namespace {
// The width must not exceed the 128 bytes of the local buffer. A null text goes out as a field of
// zeros.
void PutField(CCoder& out, const char* psz, int width) {
  char field[SECOND_PW_DIGEST_FIELD] = {};
  if (psz) std::memcpy(field, psz, strnlen(psz, size_t(width)));
  out.PutBytes(field, width);
}

// The count includes the terminator: a 16-character account is sent as the count 17 and 17 bytes.
void PutCounted(CCoder& out, const char* psz) {
  const size_t n = std::strlen(psz) + 1;
  out.PutU8(uint8_t(n));
  out.PutBytes(psz, int(n));
}

struct Request {
  Request() { out.AttachWriter(packet); }
  int Send(int msgId) {
    // The senders do not check their puts one by one; overflow is tested once, here, before
    // anything is sent.
    if (!out.SetHeader(uint16_t(msgId)) || out.m_bOverflow) return 0;
    return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
  }
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
};
}  // namespace

int SendSecondPwRegister(const char* pszAccount, const char* pszPassword) {
  Request r;
  PutField(r.out, pszAccount, SECOND_PW_ACCOUNT_FIELD);
  PutField(r.out, pszPassword, SECOND_PW_FIELD);
  return r.Send(MSG_REQ_SECOND_PW_REGISTER);
}

int SendSecondPwCheck(const char* pszAccount, const char* pszPassword) {
  Request r;
  PutField(r.out, pszAccount, SECOND_PW_ACCOUNT_FIELD);
  PutField(r.out, pszPassword, SECOND_PW_FIELD);
  return r.Send(MSG_REQ_SECOND_PW_CHECK);
}

int SendSecondPwChange(const char* pszAccount, const char* pszCurrent, const char* pszNew) {
  Request r;
  PutField(r.out, pszAccount, SECOND_PW_ACCOUNT_FIELD);
  PutField(r.out, pszCurrent, SECOND_PW_FIELD);
  PutField(r.out, pszNew, SECOND_PW_FIELD);
  return r.Send(MSG_REQ_SECOND_PW_CHANGE);
}

int SendSecondPwReset(const char* pszAccount, const char* pszIdentityDigest, const char* pszNew) {
  Request r;
  PutField(r.out, pszAccount, SECOND_PW_ACCOUNT_FIELD);
  PutField(r.out, pszIdentityDigest, SECOND_PW_DIGEST_FIELD);
  PutField(r.out, pszNew, SECOND_PW_FIELD);
  return r.Send(MSG_REQ_SECOND_PW_RESET);
}

int SendLoginWithSecondPw(const char* pszAccount, const char* pszPasswordDigest, const char* pszSecondDigest) {
  if (pszAccount == nullptr || pszPasswordDigest == nullptr || pszSecondDigest == nullptr) return 0;
  // Measuring to one past the limit tells a full text from an overlong one without reading on: a
  // 40-character second digest measures 33 and is refused.
  if (strnlen(pszAccount, LOGIN_ACCOUNT_MAX + 1) > size_t(LOGIN_ACCOUNT_MAX) ||
      strnlen(pszPasswordDigest, LOGIN_DIGEST_MAX + 1) > size_t(LOGIN_DIGEST_MAX) ||
      strnlen(pszSecondDigest, SECOND_PW_DIGEST_LEN + 1) != size_t(SECOND_PW_DIGEST_LEN))
    return 0;
  Request r;
  PutCounted(r.out, pszAccount);
  PutCounted(r.out, pszPasswordDigest);
  r.out.PutBytes(pszSecondDigest, SECOND_PW_DIGEST_LEN);
  return r.Send(MSG_REQ_LOGIN_SECOND_PW);
}
