// The party record: who is in the player's party, its leader, the members'
// levels and the party mode, as the server's party messages give it. The
// connection's worker writes it whole under its lock (the party messages);
// the main thread's windows and the minimap read copies taken under the
// same lock, never the record itself. The requests that name party members
// or other players live here too, and the start-up reset of the party and
// trade globals.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/state/worker_record.h"

class BCVoUnit;

inline constexpr int PARTY_NAME_SIZE = 17;  // 16 bytes and the zero
inline constexpr int PARTY_MEMBER_MAX = 8;
inline constexpr int PARTY_INFO_SIZE = 163;
inline constexpr int PARTY_PANEL = 9;

#pragma pack(push, 1)
// The record as the server sends it (messages 26, 120 and 361).
struct BSPartyInfo {
  uint8_t byCount;  // 0: not in a party
  char szLeader[PARTY_NAME_SIZE];
  char aszMembers[PARTY_MEMBER_MAX][PARTY_NAME_SIZE];
  uint8_t abyClass[PARTY_MEMBER_MAX];  // +154, each member's class 0..3 (its icon)
  uint8_t byMode;                      // +162, the experience-sharing mode
};
#pragma pack(pop)
static_assert(sizeof(BSPartyInfo) == PARTY_INFO_SIZE, "the record is the message's 163 bytes");

// The record as it is written and copied: one piece under its lock.
struct BSPartyState {
  BSPartyInfo info;
};

extern BCWorkerRecord<BSPartyState> g_partyInfo;
// 1 tells the party window to refresh; set after every write.
extern std::atomic<int> g_bPartyChanged;
// Cleared by most party messages: no party request waits for its answer.
extern std::atomic<int> g_bPartyRequestPending;
// Set by every party request below: the party window awaits an answer.
extern std::atomic<int> g_partyWait;
// The party window's open flag: 1 while it is open (its Open sets it, its
// Close clears it), so the next zone load opens it again. It starts at 1.
extern int g_bReopenPartyPanel;

// The 163 bytes of a message made into a stored record: the count kept at
// most 8 and every name field cut to 16 bytes on a character boundary and
// ended with its zero; names past the count stay as they came.
BSPartyInfo MakePartyInfo(const uint8_t* bytes);
// Worker or main thread: replaces the record (the levels kept unless given)
// and raises the changed flags.
void StorePartyInfo(const BSPartyInfo& info);
// Empties the record, the levels and the members' status levels.
void ClearPartyInfo();
// A copy of the whole record, taken under its lock.
BSPartyState CopyPartyState();

// The queries (each on a copy).
int GetPartyMemberCount();
// The leader's name ("" when none); the copy lives until the next call on
// this thread.
const char* GetPartyLeaderName();
// 1 when the count is not 0 and name is the leader's (without regard to
// case).
int IsFirstPartyMemberName(const char* name);
// 1 when the unit's name is one of the first count member names.
int IsPartyMember(const BCVoUnit* unit);
// 1 when one of the first count members' levels (their status rows') is not
// 0 and below level.
int IsAnyPartyLevelBelow(int level);

// Opens the party window (9) and raises it.
void OpenPartyPanel();
// At start-up: the party record, its levels and the per-login flags
// cleared, the two bags of the player-to-player trade made empty grids of
// 8 x 18 and 8 x 3 cells.
void ResetPartyAndBagGlobals();

// The requests. Each answers 1 when sent and 0 without a player unit.
inline constexpr int PARTY_INVITE_BODY_SIZE = 46;
inline constexpr int NAME_NOTICE_BODY_SIZE = 55;
// Message 24: refused with chat line 10 when the player is in a party it
// does not lead, and in nation 3 with line 1037 while a party invitation
// box is open.
int SendPartyInvite(const char* name);
// Message 29 with that member's name, only for an index below the count.
int SendPartyMemberMessage29(int index);
// Message 119 with no body.
int SendPartyMessage119();
// Message 347 (167 in nation 3): 8 zero bytes, the own name, the name.
int SendPlayerNameRequest(const char* name);
// Messages 72 and 73: value at 0, the name at 38. They are sent from the
// worker, so the player's name is its published copy.
int SendNameNotice72(const char* name, int value);
int SendNameNotice73(const char* name);
