/*
 * Reads an animation set from its records at construction and afterwards answers lookups by row
 * and key. The constructor takes the model names and the key counts of all rows from the main
 * record, and ReadRows then fills the rows from that record and the continuation records. Names
 * are stored as pooled references, and a cache is asked for a model only when a getter is called.
 * Key indexes count the kept keys, so they can differ from positions in the record.
 */
#include "objects/ani_key_def.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/defs/def_files.h"
#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "engine/cache/btf_manager.h"
#include "engine/model/btf.h"
#include "objects/ani_key.h"
#include "objects/vo_def_mgr.h"

namespace {
// The model types the three animation caches are asked for.
constexpr int MODEL_TYPE_B3A = 1;
constexpr int MODEL_TYPE_B3R = 2;
constexpr int MODEL_TYPE_B3B = 3;

int ValidRow(int row) { return row >= 0 && row < ANIKEY_ROW_COUNT; }
// Checks the bounds of the fixed tables only; GetKeyEntry also compares the key with the row's
// kept count.
int ValidKey(int key) { return key >= 0 && key < ANIKEY_MAX_KEYS; }

BCAniKeyDef::KeyEntry ReadModelName(BCDefRecordReader& r) {
  DefText name = r.ReadText();
  if (name.pszBytes && !IsNullText(name) && name.TextLength() > uint32_t(ANIKEY_NAME_LOG_OVER))
    WriteErrorLog("BTF SIZE BIG[%d]\n", int(name.TextLength()));
  return PoolDefName(name, ANIKEY_NAME_ROOM);
}
}  // namespace

BCAniKeyDef::BCAniKeyDef(BCVoDefMgr* defMgr, int id) : BCVoObjectDef(defMgr, id) {
  BCResFile* file = defMgr ? defMgr->GetMemLoadPtr(DEF_FILE_KEYANI, uint32_t(id)) : nullptr;
  if (file == nullptr) {
    WriteErrorLog("BCAniKeyDef::BCAniKeyDef GetMemLoadPtr Error[%d]\n", id);
    m_bValid = 0;
    return;
  }
  BCDefRecordReader r(file->GetCursor(), file->GetCursorEnd());
  m_iSpecular = r.ReadI32();
  m_skeleton = ReadModelName(r);
  m_baseModel = ReadModelName(r);
  // With both names the box is fixed at once. With a base model alone it is marked unset, and
  // GetB3RModel fills it in. Without a base model it stays all zero.
  if (m_baseModel.pszName && m_skeleton.pszName) {
    const float box[6] = {-11.0f, 0.0f, -11.0f, 11.0f, 50.0f, 11.0f};
    for (int i = 0; i < 6; ++i) m_afBox[i] = box[i];
  } else if (m_baseModel.pszName) {
    m_afBox[0] = ANIKEY_BOX_UNSET;
    m_afBox[3] = ANIKEY_BOX_UNSET_MAX;
  }
  // The main record lists the counts of all 40 rows, though it carries the keys of the first three
  // only, so this loop must run before any continuation is read. The listed count is stored before
  // the cut: for 130 listed keys m_abyListed holds 130 and byKeyCount 122, and ReadRows still
  // steps over the last 8 to stay aligned with the next row.
  for (int i = 0; i < ANIKEY_ROW_COUNT; ++i) {
    uint8_t listed = r.ReadU8();
    m_abyListed[i] = listed;
    if (listed > ANIKEY_MAX_KEYS) {
      // The row's tables hold 122 keys: the rest are read past and dropped.
      WriteErrorLog("BCAniKeyDef::BCAniKeyDef Key Count Big[%d,%d,%d]", id, i, int(listed));
      listed = uint8_t(ANIKEY_MAX_KEYS);
    }
    m_aRows[i].byKeyCount = listed;
  }
  if (r.Failed() || !ReadRows(r, 0, ANIKEY_MAIN_ROWS - 1)) {
    WriteErrorLog("BCAniKeyDef::BCAniKeyDef Damaged Record[%d]", id);
    m_bValid = 0;
    return;
  }
  // From here on a missing or damaged record costs only its own rows, and the definition stays
  // valid. For id 20001 the three keys are 110001, 100001 and 120001.
  ReadContinuation(defMgr, DEF_FILE_KEYANI3, uint32_t(id) + ANIKEY_ROW3_KEY_OFFSET, 3, 3);
  ReadContinuation(defMgr, DEF_FILE_KEYANI2, uint32_t(id) + ANIKEY_ROWS4_KEY_OFFSET, 4, 20);
  ReadContinuation(defMgr, DEF_FILE_KEYANI4, uint32_t(id) + ANIKEY_ROWS21_KEY_OFFSET, 21, ANIKEY_ROW_COUNT - 1);
}

BCAniKeyDef::~BCAniKeyDef() {
  for (Row& row : m_aRows) ClearRow(row);
}

// Nulling the pointers lets the destructor clear the row again without a double delete. With a
// kept count of zero, the lookups never touch the missing lists.
void BCAniKeyDef::ClearRow(Row& row) {
  delete[] row.pKeys;
  delete[] row.pMirroredKeys;
  row.pKeys = row.pMirroredKeys = nullptr;
  row.byLoadedCount = 0;
}

void BCAniKeyDef::ReadContinuation(BCVoDefMgr* defMgr, int fileIndex, uint32_t key, int first, int last) {
  BCResFile* file = defMgr->GetMemLoadPtr(fileIndex, key);
  if (file == nullptr) {
    WriteErrorLog("**BCAniKeyDef::BCAniKeyDef GetMemLoadPtr Error2[%d]**\n", int(key));
    return;
  }
  BCDefRecordReader r(file->GetCursor(), file->GetCursorEnd());
  if (!ReadRows(r, first, last)) {
    // A record cut short keeps none of its rows, as if it were missing.
    WriteErrorLog("BCAniKeyDef::BCAniKeyDef Damaged Record2[%d]", int(key));
    for (int i = first; i <= last; ++i) ClearRow(m_aRows[i]);
  }
}

// Expects rows whose lists are not yet allocated, since it overwrites the pointers without freeing
// them. A row that lists no keys keeps null lists.
int BCAniKeyDef::ReadRows(BCDefRecordReader& r, int first, int last) {
  for (int index = first; index <= last; ++index) {
    Row& row = m_aRows[index];
    int listed = m_abyListed[index];
    int room = row.byKeyCount;
    if (room > 0) {
      row.pKeys = new (std::nothrow) KeyEntry[room];
      row.pMirroredKeys = new (std::nothrow) KeyEntry[room];
      if (row.pKeys == nullptr || row.pMirroredKeys == nullptr) {
        ClearRow(row);
        return 0;
      }
    }
    // Counts the keys stored so far, while k counts those read. If the second of three keys has no
    // name, the first and third end up at indexes 0 and 1.
    int kept = 0;
    for (int k = 0; k < listed; ++k) {
      uint8_t attrB = r.ReadU8();
      uint8_t attrA = r.ReadU8();
      uint8_t pair0 = r.ReadU8();
      uint8_t pair1 = r.ReadU8();
      uint8_t mirror = r.ReadU8();
      uint8_t attrC = r.ReadU8();
      DefText name = r.ReadText();
      // Tested before anything is stored, so a key cut short is not counted, while the earlier
      // keys of the row are.
      if (r.Failed()) {
        row.byLoadedCount = uint8_t(kept);
        return 0;
      }
      // The bytes go to the next kept key's place, so a dropped key's bytes
      // are overwritten by the key after it.
      if (kept >= room) continue;
      row.abyAttrB[kept] = attrB;
      row.abyAttrA[kept] = attrA;
      row.abyPair[kept][0] = pair0;
      row.abyPair[kept][1] = pair1;
      row.abyAttrC[kept] = attrC;
      if (IsNullText(name)) continue;
      if (name.TextLength() > uint32_t(ANIKEY_NAME_LOG_OVER))
        WriteErrorLog("BTF SIZE BIG[%d]\n", int(name.TextLength()));
      row.pKeys[kept] = PoolDefName(name, ANIKEY_NAME_ROOM);
      // The twin is built from the pooled name, which is already cut to 255 characters; the two of
      // the suffix and the terminator bring it to 258, the buffer's size.
      if (mirror && row.pKeys[kept].pszName) {
        char mirrored[ANIKEY_NAME_ROOM + 3];
        std::snprintf(mirrored, sizeof mirrored, "%s_r", row.pKeys[kept].pszName);
        row.pMirroredKeys[kept] = PoolDefNameText(mirrored, ANIKEY_NAME_ROOM + 2);
      }
      ++kept;
    }
    row.byLoadedCount = uint8_t(kept);
  }
  return 1;
}

CBTF* BCAniKeyDef::GetB3BModel(int mode) {
  if (m_skeleton.pszName == nullptr) return nullptr;
  return g_bcAniB3BMgr.LoadBTF(m_skeleton.pszName, m_skeleton.iHash, MODEL_TYPE_B3B, mode);
}

CBTF* BCAniKeyDef::GetB3RModel(int /*ignored*/, int mode) {
  if (m_baseModel.pszName == nullptr) return nullptr;
  CBTF* model = g_bcAniB3RMgr.LoadBTF(m_baseModel.pszName, m_baseModel.iHash, MODEL_TYPE_B3R, mode);
  // The mark is replaced by the model's own minimum, so later loads leave the box alone. If the
  // load fails the mark stays, and the next call tries again.
  if (model && m_afBox[0] == ANIKEY_BOX_UNSET) {
    const float box[6] = {model->m_vMin.x, model->m_vMin.y, model->m_vMin.z,
                          model->m_vMax.x, model->m_vMax.y, model->m_vMax.z};
    for (int i = 0; i < 6; ++i) m_afBox[i] = box[i];
  }
  return model;
}

// The kept count is tested before the lists are indexed, because a row without keys has none. A
// key without a twin gives null when the mirrored one is asked for; it does not fall back to the
// plain one.
const BCAniKeyDef::KeyEntry* BCAniKeyDef::GetKeyEntry(int row, int key, int mirrored) const {
  if (!ValidRow(row) || !ValidKey(key) || key >= m_aRows[row].byLoadedCount) return nullptr;
  const KeyEntry& entry = mirrored ? m_aRows[row].pMirroredKeys[key] : m_aRows[row].pKeys[key];
  return entry.pszName ? &entry : nullptr;
}

CBTF* BCAniKeyDef::GetKeyAnimation(int row, int key, int mirrored, int mode) {
  const KeyEntry* entry = GetKeyEntry(row, key, mirrored);
  return entry ? g_bcAniB3AMgr.LoadBTF(entry->pszName, entry->iHash, MODEL_TYPE_B3A, mode) : nullptr;
}

int BCAniKeyDef::PickRandomKey(int row, int b, int mirrored, int c) {
  if (!ValidRow(row)) return 0;
  const Row& r = m_aRows[row];
  const KeyEntry* list = mirrored ? r.pMirroredKeys : r.pKeys;
  auto matches = [&](int k) { return list[k].pszName && r.abyAttrB[k] == b && r.abyAttrC[k] == c; };
  // Counted first and then walked to the chosen one, so every matching key
  // of a row stays a candidate however many there are.
  int found = 0;
  for (int k = 0; k < r.byLoadedCount; ++k) found += matches(k);
  if (found == 0) return 0;
  // The pick is lowered at matching keys only. With matches at 1, 4 and 6 and a random value of 7,
  // pick is 1: key 1 lowers it to 0 and key 4 is returned.
  int pick = std::rand() % found;
  for (int k = 0; k < r.byLoadedCount; ++k)
    if (matches(k) && pick-- == 0) return k;
  return 0;
}

// Key 0 is a possible match as well as the answer for none, so the result alone does not tell the
// two apart; the same holds for PickRandomKey.
int BCAniKeyDef::FindKeyByAttr(int row, int b) {
  if (!ValidRow(row)) return 0;
  const Row& r = m_aRows[row];
  for (int k = 0; k < r.byLoadedCount; ++k)
    if (r.pKeys[k].pszName && r.abyAttrB[k] == b) return k;
  return 0;
}

int BCAniKeyDef::GetKeyAttrA(int row, int key) {
  return ValidRow(row) && ValidKey(key) ? m_aRows[row].abyAttrA[key] : 0;
}

int BCAniKeyDef::GetKeyPair(int row, int key, int index) {
  if (!ValidRow(row) || !ValidKey(key) || index < 0 || index > 1) return 0;
  return m_aRows[row].abyPair[key][index];
}

int BCAniKeyDef::GetRowKeyCount(int row) {
  if (!ValidRow(row)) {
    WriteErrorCode(ANIKEY_ROW_ERROR_CODE);
    return 0;
  }
  return m_aRows[row].byLoadedCount;
}

BCVoObject* BCAniKeyDef::NewInstance() { return new (std::nothrow) BCAniKey(this); }
