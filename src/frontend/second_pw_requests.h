// The second-password requests on the game connection. Text fields are
// fixed-width: the text, then zero bytes up to the width; a text as long as
// its field fills it without a terminator, a longer one is cut to the width.
// 1 when the request was handed to the connection.
#pragma once

inline constexpr int SECOND_PW_ACCOUNT_FIELD = 16;
inline constexpr int SECOND_PW_FIELD = 8;           // a second password: at most 8 digits
inline constexpr int SECOND_PW_DIGEST_FIELD = 128;  // 32 hex digits, then zero bytes
inline constexpr int SECOND_PW_DIGEST_LEN = 32;

// Message 467: account, new second password.
int SendSecondPwRegister(const char* pszAccount, const char* pszPassword);
// Message 469: account, second password.
int SendSecondPwCheck(const char* pszAccount, const char* pszPassword);
// Message 471: account, current and new second password.
int SendSecondPwChange(const char* pszAccount, const char* pszCurrent, const char* pszNew);
// Message 514: account, the identity text's digest, new second password.
int SendSecondPwReset(const char* pszAccount, const char* pszIdentityDigest, const char* pszNew);
// Message 539, the login with a second password: the account and the
// password digest as counted strings with their terminators, then the 32
// digest characters of the second password without one. 0 without sending
// when the account is over 16 characters, the digest over 32 or the second
// password's digest not 32.
int SendLoginWithSecondPw(const char* pszAccount, const char* pszPasswordDigest, const char* pszSecondDigest);
