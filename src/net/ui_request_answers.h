// The answers to the two requests whose boxes the UI request list raises
// itself: a party invitation (message 25) and a match request (message
// 79). Both are the 22-byte record {u8 answer, u32 value, char name[17]}.
#pragma once

#include <cstdint>

inline constexpr int UI_REQUEST_ANSWER_SIZE = 22;

enum PartyInviteAnswer { PARTY_INVITE_NO = 0, PARTY_INVITE_YES = 1, PARTY_INVITE_REFUSED = 11 };
enum MatchRequestAnswer { MATCH_REQUEST_YES = 2, MATCH_REQUEST_NO = 3 };

// The record, the name cut to 16 bytes on a character boundary and the
// rest of its field zero.
void BuildUIRequestAnswer(uint8_t out[UI_REQUEST_ANSWER_SIZE], int answer, uint32_t value, const char* name);
// Send on the game connection; the result of SendGameMsg.
int SendPartyInvitationAnswer(int answer, uint32_t value, const char* name);
int SendMatchRequestAnswer(int answer, uint32_t value, const char* name);
