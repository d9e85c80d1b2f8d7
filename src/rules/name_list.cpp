/*
 * Keeps linked lists of named nodes whose storage comes from one shared pool, which has to be
 * initialised before the first node is added. Kind and name together pick a node, so one name can
 * have a separate node under each kind. The adding methods search first, then update the match,
 * refuse the duplicate or put a new node at the head. Removal unlinks a node and gives it back to
 * the pool.
 */
#include "rules/name_list.h"

#include <strings.h>

#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"

BCFreeListMgr<NameListNode> g_nameListPool;

namespace {

constexpr int kNameChars = NAME_LIST_NAME_SIZE - 1;

// A stored name against a given one cut to 16 characters.
bool SameName(const char* stored, const char* name) { return strncasecmp(stored, name, kNameChars) == 0; }

// A null name is stored as an empty string, which SetValues and AddRef use for name2. Longer names
// are cut at the length SameName compares, so a cut name is still found by its full form.
void CopyName(char* out, const char* name) {
  int i = 0;
  for (; name && name[i] && i < kNameChars; ++i) out[i] = name[i];
  out[i] = 0;
}

}  // namespace

int InitNameListPool() { return g_nameListPool.Init(NAME_LIST_BLOCK_SIZE, NAME_LIST_BLOCK_SIZE, 0); }

NameListNode* NameList::FindByName(const char* name, int kind) {
  if (name == nullptr) return nullptr;
  NameListNode* node = m_pHead;
  for (int i = 0; node && i < m_iCount; ++i, node = node->next)
    if (node->kind == kind && SameName(node->name1, name)) return node;
  return nullptr;
}

// A non-empty first is compared with name2 alone and second is ignored; only an empty first falls
// back to comparing second with name1.
NameListNode* NameList::FindByNames(const char* first, const char* second, int kind) {
  if (first == nullptr || second == nullptr) return nullptr;
  NameListNode* node = m_pHead;
  for (int i = 0; node && i < m_iCount; ++i, node = node->next) {
    if (node->kind != kind) continue;
    if (first[0] ? SameName(node->name2, first) : SameName(node->name1, second)) return node;
  }
  return nullptr;
}

NameListNode* NameList::NewNode(int kind, const char* name1, const char* name2) {
  NameListNode* node = g_nameListPool.NewInstance();
  if (node == nullptr) return nullptr;
  *node = NameListNode{};
  node->kind = kind;
  CopyName(node->name1, name1);
  CopyName(node->name2, name2);
  node->next = m_pHead;
  // The old head needs its back link before m_pHead moves on, since Remove unlinks through prev.
  if (m_pHead) m_pHead->prev = node;
  m_pHead = node;
  ++m_iCount;
  return node;
}

// Null means a null argument, a name1 already present or no node from the pool; name2 plays no
// part in the duplicate test.
NameListNode* NameList::AddEntry(const char* name1, const char* name2) {
  if (name1 == nullptr || name2 == nullptr || FindByName(name1, NAME_LIST_ENTRY)) return nullptr;
  return NewNode(NAME_LIST_ENTRY, name1, name2);
}

int NameList::AddAmount(const char* first, const char* second, int amount) {
  if (first == nullptr || second == nullptr) return 0;
  if (NameListNode* node = FindByNames(first, second, NAME_LIST_AMOUNT)) {
    node->counterB += amount;
    return 1;
  }
  // The names are stored swapped, as FindByNames expects. Adding 5 and then 3 for the same
  // non-empty first leaves one node with counterB 8.
  NameListNode* node = NewNode(NAME_LIST_AMOUNT, second, first);
  if (node == nullptr) return 0;
  node->counterB = amount;
  return 1;
}

NameListNode* NameList::SetValues(int a, int b, const char* name, int c) {
  if (name == nullptr) return nullptr;
  NameListNode* node = FindByName(name, NAME_LIST_VALUES);
  if (node == nullptr) {
    node = NewNode(NAME_LIST_VALUES, name, nullptr);
    if (node == nullptr) return nullptr;
    // Set on creation only; a later call for the same name replaces a and b but ignores c.
    node->counterC = c;
  }
  node->counterA = a;
  node->counterB = b;
  return node;
}

// Looks only among the nodes SetValues makes; one made by AddEntry under the same name stays.
void NameList::RemoveEntry(const char* name) {
  if (NameListNode* node = FindByName(name, NAME_LIST_VALUES)) Remove(node);
}

// Other codes still find or create the node but leave its count alone.
NameListNode* NameList::AddRef(const char* name, int code) {
  if (name == nullptr) return nullptr;
  NameListNode* node = FindByName(name, NAME_LIST_REF);
  if (node == nullptr) node = NewNode(NAME_LIST_REF, name, nullptr);
  if (node && code == NAME_LIST_REF_CODE) ++node->counterA;
  return node;
}

void NameList::Release(const char* name, int code) {
  NameListNode* node = FindByName(name, NAME_LIST_REF);
  if (node == nullptr) return;
  if (code == NAME_LIST_REF_CODE) --node->counterA;
  // Two counted AddRef calls take two counted releases, counterA going 2, 1, 0; a positive
  // counterB or counterC keeps the node beyond that.
  if (node->counterA <= 0 && node->counterB <= 0 && node->counterC <= 0) Remove(node);
}

// The node must belong to this list, because this list's head and count are adjusted.
void NameList::Remove(NameListNode* node) {
  if (node == nullptr) return;
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  if (m_pHead == node) m_pHead = node->next;
  node->prev = node->next = nullptr;
  g_nameListPool.FreeInstance(node);
  --m_iCount;
}

void NameList::FreeAll() {
  while (m_pHead) Remove(m_pHead);
  m_iCount = 0;
}

NameListNode* FindBestKind1(const NameList& list) {
  NameListNode* best = nullptr;
  NameListNode* node = list.GetHead();
  // The strict comparison lets the node nearer the head, the newer one, win a tie.
  for (int i = 0; node && i < list.GetCount(); ++i, node = node->next)
    if (node->kind == NAME_LIST_AMOUNT && (best == nullptr || node->counterB > best->counterB)) best = node;
  return best;
}

void OnServerMsgNameListResult(MsgContext& ctx) {
  uint8_t result = 0;
  ctx.m_in.GetU8(&result);
  // result starts at 0, the very value that shows the text, so a failed read has to leave before
  // the test.
  if (ctx.m_in.m_bOverflow) return;
  if (result == 0) AddSystemChatMsg(g_bcTextList.GetText(NAME_LIST_RESULT_TEXT));
}

void OnServerMsgIgnored(MsgContext& /*ctx*/) {}

void RegisterNameListMsgHandlers(MsgHandlerTable& table) {
  table.Set(MSG_NAME_LIST_RESULT, OnServerMsgNameListResult);
  table.Set(MSG_IGNORED_533, OnServerMsgIgnored);
}
