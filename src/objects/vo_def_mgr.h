// The definition database: opens the thirteen definition files, makes a
// definition the first time its id is asked for (the kind follows from the
// id alone) and keeps it until the process ends. Map props are kept apart
// in a list of their own, since one prop id may stand for several props.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "core/defs/def_files.h"
#include "platform/file/file_system.h"

class BCResFile;
class BCVoObjectDef;

class BCVoDefMgr {
 public:
  struct Node {
    BCVoObjectDef* pDef;
    Node* pNext;
  };

  BCVoDefMgr();
  ~BCVoDefMgr();
  BCVoDefMgr(const BCVoDefMgr&) = delete;
  BCVoDefMgr& operator=(const BCVoDefMgr&) = delete;

  // Makes a fresh set of file objects and opens them in index order (the
  // global edition's names for nation code 4); 0 at the first file that
  // fails, the earlier ones staying open. A nation code outside 0 .. 4
  // opens nothing and answers 1.
  int ResFileOpen();
  // Closes all files; the objects stay. Answers 1.
  int ResFileClose();
  // The file object of an index, or null.
  BCResFile* GetFile(int fileIndex) const;

  // The file handle behind the leading word of the key's record, or
  // INVALID_HANDLE_VALUE.
  HANDLE LocateByKey(int fileIndex, uint32_t key);
  // The file with its memory cursor at the body of the id's record, or null
  // when the id is not there (the file logs the miss) or the file is closed.
  BCResFile* GetMemLoadPtr(int fileIndex, uint32_t id);

  // The definition of an id, made on first use; null for kinds outside
  // 1 .. 8 (not logged), for a kind whose class is not there, and for a
  // definition whose record is missing or damaged (its constructor logs).
  BCVoObjectDef* GetDef(uint32_t id);
  // GetDef for an id a server named: a record missing from the files is
  // the server's fault, which its caller logs, so the miss of that id
  // itself is not written to the error log.
  BCVoObjectDef* GetDefNamedByServer(uint32_t id);
  // The definition when it is in the hash; never makes one.
  BCVoObjectDef* FindDef(uint32_t id) const;
  // For the network thread: copies the name of the id's definition (made
  // on first use) into out, cut to outSize - 1 bytes on a character
  // boundary, and answers 1; 0 and an empty out when there is none. It
  // holds the database's lock, which making, finding, adding, removing and
  // clearing also take, so a definition is never made twice or freed while
  // its name is copied.
  int CopyDefName(uint32_t id, char* out, int outSize);
  // The same definition seen as its base.
  BCVoObjectDef* FindDefBase(uint32_t id) const { return FindDef(id); }
  // The newest map-prop definition of that id, or null.
  BCVoObjectDef* FindDoodadDef(uint32_t id) const;
  // The newest map-prop definition whose name equals name without regard
  // to case, or null.
  BCVoObjectDef* FindDoodadDefByName(const char* name) const;
  // The map-prop list, newest first.
  const Node* GetDoodadList() const { return m_pDoodadList; }

  // A new node at the head of the id's bucket, or of the map-prop list for
  // kind 5. Answers 0 without a definition or memory.
  int AddDef(BCVoObjectDef* def, uint32_t id);
  // Unlinks and deletes the first node of the definition's bucket with the
  // definition's id, and its definition; 0 for null or when there is none.
  int RemoveDef(BCVoObjectDef* def);
  // Deletes every map-prop definition.
  void ClearDoodadDefs();
  // Deletes every definition, the file objects and the actor preloads, and
  // empties the give-user-item list that points at them.
  void Clear();

  // Each walks one file's keys in file order and asks for each definition.
  void PreloadBodyCompoDefs();
  void PreloadEquipmentDefs();
  void PreloadSfxDefs();
  void PreloadKeyAniDefs();
  void PreloadDoodadDefs();
  // One definition per ACTOR record, whose body begins with the id.
  void PreloadActorDefs();

  int GetActorPreloadCount() const { return m_iActorPreloadCount; }
  BCVoObjectDef* GetActorPreload(int index) const;

 private:
  void DeleteList(Node*& head);
  void PreloadFile(int fileIndex, int giveListKind);
  // How many of the file's records have no definition made yet.
  uint32_t CountUnmade(const BCResFile* file) const;
  // Appends a qualifying body part (kind 1) or item (kind 0) to the
  // give-user-item list.
  void OfferGiveUserItem(BCVoObjectDef* def, int giveListKind);

  // Remembers an id that failed to construct when no open file holds it.
  void NoteIfMissing(uint32_t id);

  Node* m_apBuckets[DEF_BUCKET_COUNT];
  Node* m_pDoodadList;
  BCResFile* m_apFiles[DEF_FILE_COUNT];
  int m_iActorPreloadCount;
  BCVoObjectDef** m_ppActorPreloads;
  // Ids whose constructors are running: a definition that links, directly
  // or not, back to itself gets null for the link instead of recursing
  // without end.
  std::vector<uint32_t> m_constructing;
  // Ids that no open definition file holds, asked for once: a unit that
  // looks such an id up every frame logs the miss once, not every frame.
  // Forgotten when the files are opened again or cleared.
  std::unordered_set<uint32_t> m_missing;
  // Recursive: making a definition asks for the definitions it links to.
  mutable std::recursive_mutex m_csDefs;
};

extern BCVoDefMgr g_bcVoDefMgr;

// The item-code definition 48003, kept by the item preload.
extern BCVoObjectDef* g_pItemDef48003;
