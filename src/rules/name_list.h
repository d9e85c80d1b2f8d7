// A small list of named entries with counters, kept in nodes drawn from a
// pool of its own, as the rule code shared with the server carries it.
// Each entry is keyed by one or two names of at most 16 characters (longer
// ones are cut) and a kind 0 to 3; names compare without regard to ASCII
// case. New nodes go in at the head. One thread owns a list.
//
// Two server messages of the same family are handled here as well: 531
// reports a result byte, 533 is taken and ignored.
#pragma once

#include <cstdint>

#include "core/pool/free_list_mgr.h"
#include "net/msg_dispatcher.h"

inline constexpr int NAME_LIST_NAME_SIZE = 17;  // 16 characters and the zero
inline constexpr int NAME_LIST_BLOCK_SIZE = 10;
// The code whose references a kind-3 entry counts.
inline constexpr int NAME_LIST_REF_CODE = 19008;
inline constexpr int NAME_LIST_RESULT_TEXT = 1726;

enum NameListKind : int32_t { NAME_LIST_ENTRY = 0, NAME_LIST_AMOUNT = 1, NAME_LIST_VALUES = 2, NAME_LIST_REF = 3 };

struct NameListNode {
  int32_t kind = 0;
  int32_t counterA = 0;
  int32_t counterB = 0;
  int32_t counterC = 0;
  char name1[NAME_LIST_NAME_SIZE] = {};
  char name2[NAME_LIST_NAME_SIZE] = {};
  NameListNode* prev = nullptr;
  NameListNode* next = nullptr;
};

// The nodes' pool: up to 200 blocks. It is built with the process; its
// blocks exist only after InitNameListPool (which the client does not
// run: nothing in it uses a list), and until then every add answers none.
extern BCFreeListMgr<NameListNode> g_nameListPool;
// Blocks of NAME_LIST_BLOCK_SIZE nodes. 1, or 0 when memory is short.
int InitNameListPool();

class NameList {
 public:
  NameList() = default;
  ~NameList() { FreeAll(); }
  NameList(const NameList&) = delete;
  NameList& operator=(const NameList&) = delete;

  // The first node of the kind whose first name is name; null for a null
  // name or none.
  NameListNode* FindByName(const char* name, int kind);
  // With a non-empty first: the first node of the kind whose second name is
  // first; otherwise one whose first name is second. Null when either
  // argument is null or none matches.
  NameListNode* FindByNames(const char* first, const char* second, int kind);
  // A kind-0 node of the two names, counters 0; null when a kind-0 node of
  // name1 is listed already, an argument is null or the pool is empty.
  NameListNode* AddEntry(const char* name1, const char* name2);
  // Raises the counter B of the kind-1 node of the names by amount, or adds
  // one (first name second, second name first, counter B amount). 1; 0 for
  // a null argument or an empty pool.
  int AddAmount(const char* first, const char* second, int amount);
  // The kind-2 node of name takes counters A and B (a new one also C); the
  // node, or null for a null name or an empty pool.
  NameListNode* SetValues(int a, int b, const char* name, int c);
  // Removes the kind-2 node of name when there is one.
  void RemoveEntry(const char* name);
  // The kind-3 node of name (added when missing); a reference of code
  // NAME_LIST_REF_CODE raises its counter A. Null for a null name or an
  // empty pool.
  NameListNode* AddRef(const char* name, int code);
  // Drops a reference of code NAME_LIST_REF_CODE from the kind-3 node of
  // name, and removes the node once none of its counters is above 0.
  void Release(const char* name, int code);
  // Unlinks the node and gives it back to the pool.
  void Remove(NameListNode* node);
  // Gives every node back.
  void FreeAll();

  NameListNode* GetHead() const { return m_pHead; }
  int GetCount() const { return m_iCount; }

 private:
  NameListNode* NewNode(int kind, const char* name1, const char* name2);

  NameListNode* m_pHead = nullptr;
  int m_iCount = 0;
};

// The kind-1 node with the largest counter B (the first of equal ones);
// null when the list holds none.
NameListNode* FindBestKind1(const NameList& list);

// Message 531: a result byte; 0 shows text 1726 as a system line.
void OnServerMsgNameListResult(MsgContext& ctx);
// Message 533: taken, nothing done.
void OnServerMsgIgnored(MsgContext& ctx);
// Enters both into the dispatcher's table (start-up).
void RegisterNameListMsgHandlers(MsgHandlerTable& table);
