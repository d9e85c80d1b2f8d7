/*
 * Makes game definitions from record files on request, keeps them by id and owns both the
 * definitions and the files. GetDef looks in the hash buckets, then constructs the definition and
 * files it through AddDef; ids that no file holds are remembered so that later requests fail
 * quickly. The preload methods run GetDef over a whole file, some also filling the give-user-item
 * list. ResFileOpen has to come first, and Clear drops everything, including the global pointers
 * into the definitions. A recursive mutex guards the buckets and the missing ids, because
 * constructing one definition may request another.
 */
#include "objects/vo_def_mgr.h"

#include <algorithm>
#include <new>

#include <strings.h>

#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/cache/asset_generation.h"
#include "objects/def_factory.h"
#include "objects/equipment_def.h"
#include "objects/vo_doodad_def.h"
#include "objects/vo_object_def.h"
#include "rules/tables/give_user_item_list.h"

BCVoDefMgr g_bcVoDefMgr;
BCVoObjectDef* g_pItemDef48003 = nullptr;

namespace {
// The give-user-item rule's level limit.
constexpr int GIVE_USER_ITEM_MAX_LEVEL = 50;
// Both list kinds fill the same list and differ only in the number logged when it is full;
// GIVE_LIST_NONE keeps a file's definitions out of it.
constexpr int GIVE_LIST_ITEMS = 0;
constexpr int GIVE_LIST_BODY_PARTS = 1;
constexpr int GIVE_LIST_NONE = -1;
constexpr uint32_t ITEM_DEF_48003 = 48003;

uint32_t BucketOf(uint32_t id) { return id % DEF_BUCKET_COUNT; }
}  // namespace

BCVoDefMgr::BCVoDefMgr()
    : m_apBuckets(), m_pDoodadList(nullptr), m_apFiles(), m_iActorPreloadCount(0), m_ppActorPreloads(nullptr) {}

BCVoDefMgr::~BCVoDefMgr() { Clear(); }

// Replaces every file object, so pointers obtained earlier from GetFile become invalid, while
// definitions already made stay. Remembered misses are dropped because the new files may hold
// those ids.
int BCVoDefMgr::ResFileOpen() {
  NoteAssetChange();
  {
    std::lock_guard<std::recursive_mutex> lock(m_csDefs);
    m_missing.clear();
  }
  for (BCResFile*& file : m_apFiles) {
    delete file;
    file = new (std::nothrow) BCResFile();
    if (file == nullptr) return 0;
  }
  // A nation code outside 0 to 4 counts as success, but leaves the new file objects unopened.
  if (g_iNationCode < 0 || g_iNationCode > 4) return 1;
  for (int i = 0; i < DEF_FILE_COUNT; ++i)
    if (!m_apFiles[i]->OpenRes(GetDefFileName(i, g_iNationCode))) return 0;
  return 1;
}

// Closes the files but keeps their objects and the definitions made from them; Clear is what
// deletes those.
int BCVoDefMgr::ResFileClose() {
  {
    std::lock_guard<std::recursive_mutex> lock(m_csDefs);
    m_missing.clear();
  }
  for (BCResFile* file : m_apFiles)
    if (file) file->Close();
  return 1;
}

BCResFile* BCVoDefMgr::GetFile(int fileIndex) const {
  if (fileIndex < 0 || fileIndex >= DEF_FILE_COUNT) return nullptr;
  return m_apFiles[fileIndex];
}

HANDLE BCVoDefMgr::LocateByKey(int fileIndex, uint32_t key) {
  BCResFile* file = GetFile(fileIndex);
  return file ? file->LocateByKey(key) : INVALID_HANDLE_VALUE;
}

BCResFile* BCVoDefMgr::GetMemLoadPtr(int fileIndex, uint32_t id) {
  BCResFile* file = GetFile(fileIndex);
  if (file == nullptr || file->LocateMemByKey(id) == nullptr) return nullptr;
  return file;
}

BCVoObjectDef* BCVoDefMgr::GetDefNamedByServer(uint32_t id) {
  if (BCVoObjectDef* def = FindDef(id)) return def;
  // An id that no definition file holds is refused before any constructor
  // looks for it (and logs the miss).
  for (BCResFile* file : m_apFiles)
    if (file != nullptr && file->HasKey(id)) return GetDef(id);
  return nullptr;
}

// Searches the buckets only and never constructs; doodad definitions sit in their own list, which
// FindDoodadDef walks.
BCVoObjectDef* BCVoDefMgr::FindDef(uint32_t id) const {
  std::lock_guard<std::recursive_mutex> lock(m_csDefs);
  for (const Node* node = m_apBuckets[BucketOf(id)]; node; node = node->pNext)
    if (uint32_t(node->pDef->m_iDefId) == id) return node->pDef;
  return nullptr;
}

BCVoObjectDef* BCVoDefMgr::FindDoodadDef(uint32_t id) const {
  for (const Node* node = m_pDoodadList; node; node = node->pNext)
    if (uint32_t(node->pDef->m_iDefId) == id) return node->pDef;
  return nullptr;
}

BCVoObjectDef* BCVoDefMgr::FindDoodadDefByName(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const Node* node = m_pDoodadList; node; node = node->pNext) {
    BCVoDoodadDef* doodad = node->pDef->AsDoodadDef();
    if (doodad && strcasecmp(doodad->GetName(), name) == 0) return node->pDef;
  }
  return nullptr;
}

// The lock is held throughout construction, so a nested GetDef on the same thread must be able to
// take it again. The caller gets a borrowed pointer, valid until the definition is removed or
// cleared.
BCVoObjectDef* BCVoDefMgr::GetDef(uint32_t id) {
  std::lock_guard<std::recursive_mutex> lock(m_csDefs);
  if (BCVoObjectDef* def = FindDef(id)) return def;
  uint32_t kind = DefKindOf(id);
  if (kind < DEF_KIND_FIRST || kind > DEF_KIND_LAST) return nullptr;
  if (m_missing.count(id) != 0) return nullptr;
  // If A's construction asks for B and B's asks for A, the list holds A and B, so the inner
  // request for A gets null instead of recursing without end.
  if (std::find(m_constructing.begin(), m_constructing.end(), id) != m_constructing.end()) {
    WriteErrorLog("BCVoDefMgr::GetDef Cyclic Link[%d]", int(id));
    return nullptr;
  }

  m_constructing.push_back(id);
  BCVoObjectDef* def = CreateObjectDef(this, id);
  m_constructing.pop_back();
  if (def == nullptr || def->m_bValid == 0) {
    delete def;
    // Only an id absent from every file is remembered. One whose record exists but gave no valid
    // definition is tried again on the next request.
    NoteIfMissing(id);
    return nullptr;
  }
  if (!AddDef(def, id)) {
    delete def;
    return nullptr;
  }
  return def;
}

int BCVoDefMgr::CopyDefName(uint32_t id, char* out, int outSize) {
  if (out == nullptr || outSize <= 0) return 0;
  out[0] = '\0';
  // Held until the name is copied, so that another thread cannot remove the definition in between.
  // On failure the caller is left with an empty string.
  std::lock_guard<std::recursive_mutex> lock(m_csDefs);
  BCVoObjectDef* def = id ? GetDef(id) : nullptr;
  if (def == nullptr) return 0;
  const char* name = def->GetName();
  SafeCopyDbcs(out, name ? name : "", outSize - 1);
  return 1;
}

// Takes ownership only when it returns 1; on 0 the caller must still delete def. The list is
// chosen by id but searches compare m_iDefId, so the two must agree. Duplicates are not checked: a
// newer entry goes to the head and hides an older one.
int BCVoDefMgr::AddDef(BCVoObjectDef* def, uint32_t id) {
  if (def == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> lock(m_csDefs);
  Node* node = new (std::nothrow) Node{def, nullptr};
  if (node == nullptr) return 0;
  Node*& head = DefKindOf(id) == DEF_KIND_DOODAD ? m_pDoodadList : m_apBuckets[BucketOf(id)];
  node->pNext = head;
  head = node;
  return 1;
}

int BCVoDefMgr::RemoveDef(BCVoObjectDef* def) {
  if (def == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> lock(m_csDefs);
  uint32_t id = uint32_t(def->m_iDefId);
  // Walking the addresses of the links lets the head and a middle node be unlinked the same way.
  // The match is by id, and the definition held by the node is deleted.
  for (Node** link = &m_apBuckets[BucketOf(id)]; *link; link = &(*link)->pNext) {
    Node* node = *link;
    if (uint32_t(node->pDef->m_iDefId) != id) continue;
    *link = node->pNext;
    NoteAssetChange();
    delete node->pDef;
    delete node;
    return 1;
  }
  return 0;
}

void BCVoDefMgr::DeleteList(Node*& head) {
  while (head) {
    Node* node = head;
    // The head moves on before the node is freed, so it never points at freed memory and ends
    // null.
    head = node->pNext;
    delete node->pDef;
    delete node;
  }
}

void BCVoDefMgr::ClearDoodadDefs() {
  std::lock_guard<std::recursive_mutex> lock(m_csDefs);
  DeleteList(m_pDoodadList);
}

void BCVoDefMgr::NoteIfMissing(uint32_t id) {
  for (BCResFile* file : m_apFiles)
    if (file != nullptr && file->HasKey(id)) return;
  m_missing.insert(id);
}

void BCVoDefMgr::Clear() {
  std::lock_guard<std::recursive_mutex> lock(m_csDefs);
  NoteAssetChange();
  m_missing.clear();
  for (Node*& head : m_apBuckets) DeleteList(head);
  DeleteList(m_pDoodadList);
  for (BCResFile*& file : m_apFiles) {
    delete file;
    file = nullptr;
  }
  // Frees just the array: its entries were borrowed from the lists deleted above.
  delete[] m_ppActorPreloads;
  m_ppActorPreloads = nullptr;
  m_iActorPreloadCount = 0;
  // What pointed at the deleted definitions must not outlive them.
  g_giveUserItemList.iCount = 0;
  g_pItemDef48003 = nullptr;
}

void BCVoDefMgr::OfferGiveUserItem(BCVoObjectDef* def, int giveListKind) {
  if (def == nullptr || giveListKind == GIVE_LIST_NONE) return;
  // The limit is inclusive: level 50 is accepted and 51 is refused.
  if (!def->IsGiveUserItem() || def->GetRequiredLevel() > GIVE_USER_ITEM_MAX_LEVEL || def->HasNoModel()) return;
  if (g_giveUserItemList.iCount >= GIVE_USER_ITEM_LIST_CAPACITY) {
    WriteErrorLog("GIVE USER ITEM LIST BIG%d", giveListKind);
    return;
  }
  g_giveUserItemList.apDefs[g_giveUserItemList.iCount++] = def;
}

void BCVoDefMgr::PreloadFile(int fileIndex, int giveListKind) {
  BCResFile* file = GetFile(fileIndex);
  if (file == nullptr) return;
  // The count is taken once: a definition made here may open nothing new,
  // but it may look up further records of the same file.
  uint32_t count = file->GetCount();
  // GetDef gives null for a record that cannot be made, which OfferGiveUserItem ignores.
  for (uint32_t i = 0; i < count; ++i) OfferGiveUserItem(GetDef(file->GetKey(i)), giveListKind);
}

// Gives an upper bound. With 100 records, 30 of them made, the result is 70 if the first is among
// the made ones, but 100 if it is not.
uint32_t BCVoDefMgr::CountUnmade(const BCResFile* file) const {
  const uint32_t count = file->GetCount();
  // A first preload finds none made; only a later one counts them.
  if (count == 0 || FindDef(file->GetKey(0)) == nullptr) return count;
  uint32_t unmade = 0;
  for (uint32_t i = 0; i < count; ++i) unmade += FindDef(file->GetKey(i)) == nullptr;
  return unmade;
}

void BCVoDefMgr::PreloadBodyCompoDefs() { PreloadFile(DEF_FILE_BODYCOMPO, GIVE_LIST_BODY_PARTS); }

void BCVoDefMgr::PreloadEquipmentDefs() {
  // The items of the file not made yet are made now: one block holds them
  // (and the money and item 48003 asked for after).
  if (BCResFile* file = GetFile(DEF_FILE_EQUIPMENT)) BCEquipmentDef::ReserveSlots(CountUnmade(file) + 2);
  PreloadFile(DEF_FILE_EQUIPMENT, GIVE_LIST_ITEMS);
  // Borrowed from the manager, and null if the item cannot be made.
  g_pItemDef48003 = GetDef(ITEM_DEF_48003);
}

void BCVoDefMgr::PreloadSfxDefs() { PreloadFile(DEF_FILE_SFX, GIVE_LIST_NONE); }
void BCVoDefMgr::PreloadKeyAniDefs() { PreloadFile(DEF_FILE_KEYANI, GIVE_LIST_NONE); }
void BCVoDefMgr::PreloadDoodadDefs() { PreloadFile(DEF_FILE_DOODAD, GIVE_LIST_NONE); }

void BCVoDefMgr::PreloadActorDefs() {
  BCResFile* file = GetFile(DEF_FILE_ACTOR);
  delete[] m_ppActorPreloads;
  m_ppActorPreloads = nullptr;
  m_iActorPreloadCount = 0;
  if (file == nullptr || file->GetCount() == 0) return;
  uint32_t count = file->GetCount();
  // The trailing parentheses zero the array, so a record that is skipped or fails leaves null at
  // its own index and later entries do not shift: if record 3 is damaged, record 4 is still at
  // index 4.
  m_ppActorPreloads = new (std::nothrow) BCVoObjectDef*[count]();
  if (m_ppActorPreloads == nullptr) return;
  m_iActorPreloadCount = int(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* body = file->LocateMemByIndex(i);
    // The end is taken right after locating the record, because GetDef below may look up other
    // records in the same file.
    BCDefRecordReader r(body, file->GetCursorEnd());
    uint32_t id = r.ReadU32();
    // A record too short to hold its id is refused rather than read past.
    if (body == nullptr || r.Failed()) {
      WriteErrorLog("BCVoDefMgr::PreloadActorDefs Damaged Record[%u]", i);
      continue;
    }
    m_ppActorPreloads[i] = GetDef(id);
  }
}

// Null can mean an index out of range or a record whose definition could not be made.
BCVoObjectDef* BCVoDefMgr::GetActorPreload(int index) const {
  if (index < 0 || index >= m_iActorPreloadCount) return nullptr;
  return m_ppActorPreloads[index];
}
