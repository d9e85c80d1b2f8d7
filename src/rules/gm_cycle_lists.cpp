/*
 * Turns a game master's key press into at most one request. RunGmCycleKey classifies the player's
 * unit, lets Pick map key and state to a style and an id list, sends the id at the key's index,
 * and then moves that index. The index belongs to the key and not to the list, so it carries over
 * when the player mounts, dismounts or changes kind. The lists are built on first use and can be
 * cut down by PruneGmCycleLists once the definitions are loaded. Message 59 goes out only after
 * LoadGmAccessCode has found a valid code.
 */
#include "rules/gm_cycle_lists.h"

#include <cstring>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/util/id_predicates.h"
#include "engine/input/input_facade.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/ini_file.h"
#include "platform/system/little_endian.h"
#include "rules/player_unit_action.h"
#include "rules/text_entry_keys.h"
#include "ui/ui_requests.h"
#include "windows/social/gm_switches.h"

// The 18 keys take the first of the 32 slots; keys added to GmCycleKey must stay within that size.
int32_t g_aiGmCycleIndex[GM_CYCLE_KEY_COUNT] = {};

namespace {
constexpr int32_t kEnd = -1;
constexpr int kKindSoldier = 14000;
constexpr uint8_t kLeftShift = 0x2A;

// The id lists. Each starts with three chosen ids and counts up from the
// third to its length.
enum ListId : int {
  A12,
  A14,
  A_MECA_HI,
  A_MECA_OTHER,
  B_MECA_HI,
  B_MECA_LO,
  B_MECA_FOOT,
  B13,
  B14_RIDE,
  D12,
  E12_HORSE,
  E12_TIGER,
  E13,
  E14_FOOT,
  E14_RIDE,
  F12_HORSE,
  F12_TIGER,
  F13,
  F14_RIDE,
  G13,
  K_MECA,
  L12,
  L_MECA,
  L13,
  L14,
  M12,
  M_MECA,
  M13,
  M14,
  N13,
  N14,
  N_MECA,
  P12,
  P_MECA_RIDE,
  P_MECA_FOOT,
  P13,
  P14,
  Q12,
  Q14,
  Q13,
  Q_MECA_HI,
  Q_MECA_OTHER,
  R12_HORSE,
  R12_TIGER,
  R13,
  R14_FOOT,
  R14_RIDE,
  S13,
  S14,
  S12,
  S_MECA,
  T12,
  T13,
  U12,
  U13,
  U14,
  U_MECA,
  W12,
  W13,
  W14,
  W_MECA_HI,
  W_MECA_OTHER,
  W_MECA_FOOT,
  Z12,
  Z_MECA,
  Z14,
  LIST_COUNT
};

// count includes the three chosen ids, and a count below 3 would still yield all three.
struct ListSpec {
  int32_t a, b, c;
  int count;
};

// The rows stand in the order of ListId. A list inserted in only one of the two places shifts the
// later keys to wrong ids, and a row left out at the end would be zero-filled and give the ids 0,
// 0, 0.
constexpr ListSpec kSpecs[LIST_COUNT] = {
    {45543, 45544, 45500, 42}, {44031, 44032, 44033, 40}, {31203, 31205, 31207, 11}, {31003, 31005, 31007, 11},
    {31403, 31405, 31407, 3},  {31103, 31105, 31107, 3},  {47193, 47194, 47150, 3},  {33845, 33846, 33805, 3},
    {44231, 44232, 44233, 3},  {43000, 43001, 43002, 3},  {33901, 33902, 33903, 3},  {33941, 33942, 33943, 3},
    {43632, 43633, 43600, 3},  {44062, 44063, 44064, 3},  {34201, 34202, 34203, 3},  {34061, 34062, 34063, 3},
    {34101, 34102, 34103, 3},  {46721, 46723, 46763, 3},  {34141, 34142, 34143, 3},  {33704, 33706, 33705, 3},
    {47356, 47357, 47358, 3},  {32035, 32037, 32003, 3},  {32101, 32102, 32103, 3},  {32206, 32208, 32210, 3},
    {32401, 32402, 32403, 3},  {45601, 45602, 45603, 3},  {47601, 47602, 47603, 3},  {42000, 42001, 42002, 45},
    {42800, 42801, 42802, 10}, {43532, 43533, 43500, 3},  {44000, 44001, 44002, 3},  {47531, 47532, 47500, 3},
    {32020, 32021, 32022, 3},  {41654, 41655, 43312, 3},  {30166, 30167, 30133, 3},  {32309, 32301, 32306, 3},
    {32595, 32551, 32552, 3},  {40001, 40002, 40003, 3},  {40901, 40902, 40903, 3},  {40701, 40702, 40703, 3},
    {31603, 31605, 31607, 3},  {31503, 31505, 31507, 3},  {33981, 33982, 33983, 3},  {34021, 34022, 34023, 3},
    {43700, 43701, 43702, 3},  {44093, 44094, 44095, 3},  {34181, 34182, 34183, 3},  {43801, 43802, 43803, 3},
    {44200, 44201, 44202, 3},  {42400, 42401, 42402, 9},  {42500, 42501, 42502, 6},  {45101, 45102, 45103, 3},
    {45151, 45152, 45153, 3},  {32034, 32036, 32002, 3},  {32251, 32252, 32253, 3},  {32489, 32491, 32401, 3},
    {32151, 32152, 32153, 3},  {40013, 40102, 40046, 3},  {40500, 40503, 40536, 3},  {41000, 41001, 41002, 3},
    {41532, 41534, 41536, 3},  {41508, 41510, 41512, 3},  {41581, 41582, 41583, 3},  {35001, 35002, 35003, 3},
    {35101, 35102, 35103, 3},  {35201, 35202, 35203, 3},
};

// Every list as built in, whole.
void FillLists(std::vector<int32_t>* all) {
  for (int i = 0; i < LIST_COUNT; ++i) {
    const ListSpec& s = kSpecs[i];
    std::vector<int32_t>& l = all[i];
    l = {s.a, s.b, s.c};
    // The fourth id is c + 1. A_MECA_HI with count 11 holds 31203, 31205, 31207 and then 31208 to
    // 31215.
    for (int n = 3; n < s.count; ++n) l.push_back(s.c + (n - 2));
    l.push_back(kEnd);
  }
}

// Every list ends with kEnd.
std::vector<int32_t>* Lists() {
  // Built once, on the first call, and kept for the life of the process; later resets and prunes
  // change the same vectors in place.
  static std::vector<int32_t>* lists = [] {
    auto* all = new std::vector<int32_t>[LIST_COUNT];
    FillLists(all);
    return all;
  }();
  return lists;
}

enum Style : int {
  kNothing,     // no list: the key does nothing
  kEmpty,       // no list: a unit command with code 0
  kPair,        // P: next code, the last id again with the last code
  kDirect,      // D: code 5002, wrapping to the first id
  kCodeMsg,     // C: message 59
  kComputed6,   // T of kind 14000: 45200 + (index mod 6)
  kComputed13,  // T of meca drivers: 45300 + (index mod 13)
};

// list is a ListId, or -1 for a style without one. next also carries the single code of kDirect,
// and kCodeMsg uses neither code.
struct Choice {
  Style style = kNothing;
  int list = -1;
  uint32_t next = 0, last = 0;
};

Choice P(int list, uint32_t next, uint32_t last) { return {kPair, list, next, last}; }
Choice PChar(int list) { return P(list, GM_CMD_CHAR_NEXT, GM_CMD_CHAR_LAST); }
Choice PCarrier(int list) { return P(list, GM_CMD_CARRIER_NEXT, GM_CMD_CARRIER_LAST); }
Choice PCarrier2(int list) { return P(list, GM_CMD_CARRIER2_NEXT, GM_CMD_CARRIER2_LAST); }
Choice D(int list) { return {kDirect, list, GM_CMD_DIRECT, 0}; }
Choice C(int list) { return {kCodeMsg, list, 0, 0}; }
constexpr Choice kNone{};
constexpr Choice kZero{kEmpty, -1, 0, 0};

struct Who {
  bool animal = false, meca = false, k13 = false, soldier = false;
  bool riding = false, hiCarrier = false, loCarrier = false, horse = false, tiger = false;
};

// Reduces the unit to the flags Pick tests. With no carrier unit ck stays 0, which lies in neither
// carrier range, so riding can be true while hiCarrier and loCarrier are both false.
Who Classify(BCVoUnit* me) {
  Who w;
  const int kind = me->m_iDefId;
  w.animal = IsAnimalDriverKind(kind);
  w.meca = IsMecaDriverKind(kind);
  w.k13 = IsUnitKind13000(kind);
  w.soldier = kind == kKindSoldier;
  w.riding = me->HasCompanion() != 0;
  BCVoUnit* carrier = w.riding ? me->GetCompanionUnit() : nullptr;
  const int ck = carrier ? carrier->m_iDefId : 0;
  w.hiCarrier = ck >= 10006 && ck <= 10009;
  w.loCarrier = ck >= 10001 && ck <= 10005;
  w.horse = IsHorseCarrierKind(ck);
  w.tiger = IsTigerCarrierKind(ck);
  return w;
}

// The animal drivers' carrier lists (horse or tiger) and the nothing of
// any other state.
Choice AnimalCarrier(const Who& w, int horse, int tiger) {
  if (!w.riding) return kNone;
  if (w.horse) return PCarrier2(horse);
  if (w.tiger) return PCarrier2(tiger);
  return kNone;
}

// For each key the first matching kind decides. kNone ends the press with no request and no index
// change, while kZero sends a command with code 0 and still moves the index.
Choice Pick(GmCycleKey key, const Who& w) {
  switch (key) {
    case GM_KEY_A:
      if (w.animal) return PChar(A12);
      if (w.soldier) return PChar(A14);
      // The second list serves every carrier outside 10006 to 10009, not just those of loCarrier;
      // key B is stricter and answers kZero for a carrier in neither range.
      if (w.meca) return w.riding ? PCarrier2(w.hiCarrier ? A_MECA_HI : A_MECA_OTHER) : kZero;
      return kNone;
    case GM_KEY_B:
      if (w.meca) {
        if (!w.riding) return PChar(B_MECA_FOOT);
        if (w.hiCarrier) return PCarrier(B_MECA_HI);
        if (w.loCarrier) return PCarrier(B_MECA_LO);
        return kZero;
      }
      if (w.k13) return D(B13);
      if (w.soldier && w.riding) return PCarrier(B14_RIDE);
      return kNone;
    case GM_KEY_D: return w.animal ? PChar(D12) : kZero;
    case GM_KEY_E:
      if (w.animal) return AnimalCarrier(w, E12_HORSE, E12_TIGER);
      if (w.k13) return PChar(E13);
      if (w.soldier) return w.riding ? PCarrier2(E14_RIDE) : PChar(E14_FOOT);
      return kNone;
    case GM_KEY_F:
      if (w.animal) return AnimalCarrier(w, F12_HORSE, F12_TIGER);
      if (w.k13) return PChar(F13);
      if (w.soldier && w.riding) return PCarrier2(F14_RIDE);
      return kNone;
    case GM_KEY_G: return w.k13 ? D(G13) : kZero;
    case GM_KEY_K: return w.meca ? PChar(K_MECA) : kNone;
    case GM_KEY_L:
      if (w.animal) return D(L12);
      if (w.meca) return D(L_MECA);
      if (w.k13) return D(L13);
      if (w.soldier) return D(L14);
      return kZero;
    case GM_KEY_M:
      if (w.animal) return PChar(M12);
      if (w.meca) return (!w.riding || w.hiCarrier) ? PChar(M_MECA) : kZero;
      if (w.k13) return C(M13);
      if (w.soldier) return C(M14);
      return kNone;
    case GM_KEY_N:
      if (w.k13) return PChar(N13);
      if (w.soldier) return PChar(N14);
      if (w.meca) return PChar(N_MECA);
      return kNone;
    case GM_KEY_P:
      if (w.animal) return D(P12);
      if (w.meca) return w.riding ? PCarrier(P_MECA_RIDE) : D(P_MECA_FOOT);
      if (w.k13) return D(P13);
      if (w.soldier) return D(P14);
      return kNone;
    case GM_KEY_Q:
      if (w.animal) return D(Q12);
      if (w.soldier) return D(Q14);
      if (w.k13) return PChar(Q13);
      if (w.meca && w.riding) return PCarrier2(w.hiCarrier ? Q_MECA_HI : Q_MECA_OTHER);
      return kNone;
    case GM_KEY_R:
      if (w.animal) return AnimalCarrier(w, R12_HORSE, R12_TIGER);
      if (w.k13) return PChar(R13);
      if (w.soldier) return w.riding ? PCarrier2(R14_RIDE) : PChar(R14_FOOT);
      return kNone;
    case GM_KEY_S:
      if (w.k13) return PChar(S13);
      if (w.soldier) return PChar(S14);
      if (w.animal) return C(S12);
      if (w.meca) return C(S_MECA);
      return kNone;
    case GM_KEY_T:
      if (w.animal) return PChar(T12);
      if (w.k13) return PChar(T13);
      // The two computed styles have no list, so GetGmCycleList answers null for them although the
      // key does send ids.
      if (w.soldier) return {kComputed6, -1, GM_CMD_CHAR_NEXT, GM_CMD_CHAR_LAST};
      if (w.meca) return {kComputed13, -1, GM_CMD_CHAR_NEXT, GM_CMD_CHAR_LAST};
      return kZero;
    case GM_KEY_U:
      if (w.animal) return D(U12);
      if (w.k13) return D(U13);
      if (w.soldier) return D(U14);
      if (w.meca) return D(U_MECA);
      return kZero;
    case GM_KEY_W:
      if (w.animal) return PChar(W12);
      if (w.k13) return PChar(W13);
      if (w.soldier) return PChar(W14);
      if (w.meca) {
        if (!w.riding) return PChar(W_MECA_FOOT);
        return PCarrier(w.hiCarrier ? W_MECA_HI : W_MECA_OTHER);
      }
      return kZero;
    case GM_KEY_Z:
      if (w.animal) return D(Z12);
      if (w.meca) return D(Z_MECA);
      if (w.soldier) return D(Z14);
      return kNone;
    default: return kNone;
  }
}

char s_szAccessCode[GM_ACCESS_CODE_LENGTH + 1] = {};

bool IsValidCode(const char* code, int length) {
  if (length != GM_ACCESS_CODE_LENGTH) return false;
  for (int i = 0; i < length; ++i) {
    const char c = code[i];
    // Plain ASCII ranges keep the test independent of the locale.
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

void SendCodeMessage(BCVoUnit* me, int32_t id) {
  // Without a code nothing is sent, yet the caller still moves its index.
  if (!HasGmAccessCode()) return;
  uint8_t body[GM_COMMAND_BODY_SIZE] = {};
  StoreU32(body + 0, GM_COMMAND_NUMBER);
  StoreU32(body + 4, uint32_t(me->m_iServerId));
  StoreU32(body + 12, uint32_t(id));
  // Copies the closing zero too, so the code fills bytes 49 to 56 of the 66. Bytes that are not
  // stored here, such as 8 to 11, go out as 0.
  std::memcpy(body + GM_COMMAND_CODE_OFFSET, s_szAccessCode, GM_ACCESS_CODE_LENGTH + 1);
  SendRequestBody(GM_COMMAND_MSG_ID, body, GM_COMMAND_BODY_SIZE);
  std::memset(body, 0, sizeof(body));
}

// As the text entries were when the row's key went down.
bool KeysGuarded() { return KeyRowKeysHeld(); }
}  // namespace

int GmListLength(const int32_t* list) {
  int n = 0;
  if (list)
    while (list[n] != kEnd) ++n;
  return n;
}

int LoadGmAccessCode() {
  char buffer[64] = {};
  // The buffer is much larger than the code so that an overlong entry shows its real length and is
  // refused, instead of being cut to 7 characters and accepted.
  const int length = PlatGetPrivateProfileString("GM", "CODE", "", buffer, int(sizeof(buffer)), GM_ACCESS_CODE_FILE);
  // Cleared before the check, so a failed reload also drops the code set earlier. It also supplies
  // the closing zero that the 7-byte copy below leaves out.
  std::memset(s_szAccessCode, 0, sizeof(s_szAccessCode));
  const bool ok = IsValidCode(buffer, length);
  if (ok) std::memcpy(s_szAccessCode, buffer, GM_ACCESS_CODE_LENGTH);
  std::memset(buffer, 0, sizeof(buffer));
  return ok ? 1 : 0;
}

// The first character is enough to test: a valid code never starts with 0, and without one the
// whole array is zero.
int HasGmAccessCode() { return s_szAccessCode[0] != 0; }

void ResetGmCycleLists() { FillLists(Lists()); }

void PruneGmCycleLists() {
  // From the whole lists: what is kept depends on these definitions alone,
  // not on what an earlier load took out.
  ResetGmCycleLists();
  std::vector<int32_t>* lists = Lists();
  for (int i = 0; i < LIST_COUNT; ++i) {
    std::vector<int32_t>& l = lists[i];
    size_t keep = 0;
    // Compacts in place: keep never passes j, so no id is overwritten before it is read. The bound
    // leaves out the old end marker, which is written again after the loop. With 43001 missing,
    // 43000, 43001, 43002, -1 becomes 43000, 43002, -1.
    for (size_t j = 0; j + 1 < l.size(); ++j) {
      BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(l[j]));
      if (def && !def->HasNoModel()) l[keep++] = l[j];
    }
    // A list that lost all its ids still holds the marker, so its length reads 0 and its key
    // returns without sending.
    l[keep++] = kEnd;
    l.resize(keep);
  }
}

void ResetGmCycleIndices() { std::memset(g_aiGmCycleIndex, 0, sizeof(g_aiGmCycleIndex)); }

// Chooses as RunGmCycleKey does but leaves the index alone. The pointer leads into the list's own
// storage, so don't keep it across a reset or a prune, which rewrite that storage.
const int32_t* GetGmCycleList(GmCycleKey key, int* length) {
  *length = 0;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return nullptr;
  const Choice c = Pick(key, Classify(me));
  if (c.list < 0) return nullptr;
  const int32_t* list = Lists()[c.list].data();
  *length = GmListLength(list);
  return list;
}

void RunGmCycleKey(GmCycleKey key) {
  if (KeysGuarded() || !g_bGmMode) return;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  // The range test has to come before the index slot is taken below, because key is used directly
  // as the subscript.
  if (!me || key < 0 || key >= GM_KEY_COUNT) return;
  const Choice c = Pick(key, Classify(me));
  int32_t& index = g_aiGmCycleIndex[key];
  const int32_t* list = c.list >= 0 ? Lists()[c.list].data() : nullptr;
  const int length = GmListLength(list);
  // An index left over from another list of the same key counts as the end.
  const bool atEnd = index < 0 || index >= length;
  switch (c.style) {
    case kNothing: return;
    case kEmpty: SendPlayerUnitAction(0, 0); break;
    case kPair:
      if (length == 0) return;
      // The end is a press of its own: with three ids, four presses send next with the first,
      // second and third id, then last with the third id again. Returning here skips the step at
      // the bottom, so the following press starts at the first id.
      if (atEnd) {
        SendPlayerUnitAction(c.last, uint32_t(list[length - 1]));
        index = 0;
        return;
      }
      SendPlayerUnitAction(c.next, uint32_t(list[index]));
      break;
    case kDirect:
      if (length == 0) return;
      // No separate end press here: after the third of three ids the next press sends the first
      // again and leaves the index at 1.
      if (atEnd) index = 0;
      SendPlayerUnitAction(c.next, uint32_t(list[index]));
      break;
    case kCodeMsg:
      if (length == 0) return;
      if (atEnd) index = 0;
      SendCodeMessage(me, list[index]);
      break;
    case kComputed6:
    case kComputed13: {
      const int m = c.style == kComputed6 ? 6 : 13;
      const int32_t base = c.style == kComputed6 ? 45200 : 45300;
      // The index keeps growing for these styles, so it is folded into 0 to m - 1; adding m keeps
      // a negative index in range as well. For m = 6, r = 0 sends the last code with 45204, and r
      // = 1 to 5 send the next code with 45200 to 45204. For m = 13 the ids run from 45300 to
      // 45311.
      const int r = ((index % m) + m) % m;
      if (r == 0)
        SendPlayerUnitAction(c.last, uint32_t(base + m - 2));
      else
        SendPlayerUnitAction(c.next, uint32_t(base + r - 1));
      break;
    }
  }
  // The id has already been sent, so Shift affects only the press after this one. With three ids
  // and index 0, this press sends the first id and leaves index 2, and the next sends the third.
  if (key == GM_KEY_W && IsKeyDown(kLeftShift)) {
    // Backwards, wrapping to the last index of the list.
    index = index > 0 ? index - 1 : (length > 0 ? length - 1 : 0);
  } else {
    ++index;
  }
}
