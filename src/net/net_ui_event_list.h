// The UI requests the server-message dispatcher posts for the UI manager
// (invitations, confirmations, notices, sounds), drained on the main thread
// after every simulation tick.
//
// Contracts:
// - Producers (any thread) link a node in front of the head under the
//   lock; the count is read under it too.
// - Drain takes the whole list out under the lock and handles it outside,
//   newest first, through g_netDrainHooks; a request a handler posts waits
//   for the next drain.
// - A type 0 or 7 request drained while the player has no unit is dropped
//   and ends the drain; the requests behind it wait for the next one.
#pragma once

#include <cstdint>
#include <mutex>

inline constexpr int UI_REQUEST_NAME_SIZE = 17;
inline constexpr int TEXT_PARTY_INVITATION = 46;
inline constexpr int TEXT_TRADE_CLOSED = 48;
inline constexpr int TEXT_REQUEST_NOTICE_183 = 183;
inline constexpr int TEXT_MATCH_REQUEST = 210;
inline constexpr int TEXT_TALK_REFUSED = 565;

enum UIRequestType {
  UI_REQUEST_PARTY_INVITE = 0,
  UI_REQUEST_TRADE_INVITE = 1,
  UI_REQUEST_TRADE_START = 2,
  UI_REQUEST_TRADE_DONE = 3,
  UI_REQUEST_TRADE_CANCELLED = 4,
  UI_REQUEST_NOTICE_183 = 5,
  UI_REQUEST_GUILD_INVITE = 6,
  UI_REQUEST_MATCH = 7,
  UI_REQUEST_ITEM_47709 = 8,
  UI_REQUEST_SOUND_0 = 9,
  UI_REQUEST_167 = 10,
  UI_REQUEST_TALK = 11,
  UI_REQUEST_GUILD_WAR = 12,
  UI_REQUEST_YONHAB_INVITE = 13,
  UI_REQUEST_SOUND_1 = 14,
  UI_REQUEST_TYPE_COUNT = 15,
};

struct NetUIRequest {
  uint8_t byType;
  uint32_t a;
  uint32_t b;
  char szName1[UI_REQUEST_NAME_SIZE];
  char szName2[UI_REQUEST_NAME_SIZE];
  char szName3[UI_REQUEST_NAME_SIZE];
  uint16_t wShortA;  // type 0
  uint16_t wShortB;  // type 0
  uint32_t c;        // type 8
  uint8_t byD;       // type 12
  uint32_t e, f, g;  // type 12
  NetUIRequest* pNext;
};

// The most requests the list holds; the main loop drains it every tick, so
// a server that fills it is faulty (its connection ends, see Push).
inline constexpr int NET_UI_EVENT_MAX = 32768;

class BCNetUIEventList {
 public:
  BCNetUIEventList() = default;
  ~BCNetUIEventList();
  BCNetUIEventList(const BCNetUIEventList&) = delete;
  BCNetUIEventList& operator=(const BCNetUIEventList&) = delete;

  // Empty list, count 0 (each login pass); 1.
  int Init();
  void Release();

  // One producer per type; each answers 1 when a request was queued.
  int AddType0(uint32_t a, uint32_t b, const char* name1, uint16_t shortA, uint16_t shortB);
  int AddType1(uint32_t a, uint32_t b, const char* name1);
  int AddType2();
  int AddType3();
  int AddType4();
  int AddType5();
  int AddType6(uint32_t a, uint32_t b, const char* name1, const char* name2, const char* name3);
  int AddType7(uint32_t a, uint32_t b, const char* name1, const char* name2);
  int AddType8(uint32_t a, uint32_t b, uint32_t c, const char* name1, const char* name2);
  int AddType9(uint32_t a, uint32_t b);
  int AddType10(uint32_t a, uint32_t b, const char* name1, const char* name2);
  // A talk request from a refused name queues nothing: the system line
  // "%s%s%s%s." of texts 1494, the name, 1495 and 565 instead (0).
  int AddType11(uint32_t a, uint32_t b, const char* name1, const char* name2);
  int AddType12(uint32_t a, uint32_t b, const char* name1, const char* name2, const char* name3, uint8_t d, uint32_t e,
                uint32_t f, uint32_t g);
  int AddType13(uint32_t a, uint32_t b, const char* name1, const char* name2, const char* name3);
  int AddType14(uint32_t a, uint32_t b);

  // Copies the newest request into *out and frees it; 0 when none waits.
  int PopEvent(NetUIRequest* out);
  // Handles every queued request, newest first; answers the requests
  // handled.
  int Drain();
  int GetCount();

 private:
  // A zeroed node of the type with its names cut to their fields.
  static NetUIRequest* NewNode(int type, uint32_t a, uint32_t b, const char* name1, const char* name2,
                               const char* name3);
  int Push(NetUIRequest* node);
  // Handles one request; 0 when the drain must stop (type 0 or 7 without
  // a player unit).
  int Handle(const NetUIRequest& request);

  std::mutex m_cs;
  NetUIRequest* m_pHead = nullptr;
  uint16_t m_wCount = 0;
};

extern BCNetUIEventList g_bcNetUIEventList;
