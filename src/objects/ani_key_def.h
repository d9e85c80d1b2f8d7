// The animation-key definition (ids 2xxxx): the animation set of one kind of
// unit. It names the skeleton (.B3B) and base model (.B3R) and holds 40
// rows of keyed animations (.B3A), one row per action; a key carries a few
// attribute bytes by which the unit picks one that fits its state, and
// optionally a mirrored twin ("%s_r"). Rows 0 .. 2 come with the main
// KEYANI record; row 3, rows 4 .. 20 and rows 21 .. 39 each come from a
// continuation record in a file of its own.
#pragma once

#include <cstdint>

#include "objects/def_name_pool.h"
#include "objects/vo_object_def.h"

inline constexpr int ANIKEY_ROW_COUNT = 40;
inline constexpr int ANIKEY_MAX_KEYS = 122;
// Names longer than this are logged (they are kept).
inline constexpr int ANIKEY_NAME_LOG_OVER = 30;
// The longest name kept; a longer one is cut.
inline constexpr int ANIKEY_NAME_ROOM = 255;
// The rows that the main record carries, and the continuation records:
// file, key offset and the rows each carries.
inline constexpr int ANIKEY_MAIN_ROWS = 3;
inline constexpr uint32_t ANIKEY_ROW3_KEY_OFFSET = 90000;     // KEYANI3: row 3
inline constexpr uint32_t ANIKEY_ROWS4_KEY_OFFSET = 80000;    // KEYANI2: rows 4 .. 20
inline constexpr uint32_t ANIKEY_ROWS21_KEY_OFFSET = 100000;  // KEYANI4: rows 21 .. 39
// The mark of a box still to be taken from the base model.
inline constexpr float ANIKEY_BOX_UNSET = 3.4028235e38f;
inline constexpr float ANIKEY_BOX_UNSET_MAX = 1.1754944e-38f;
// The error code of a row query past the last row.
inline constexpr int ANIKEY_ROW_ERROR_CODE = 121243;

class CBTF;
class BCDefRecordReader;

class BCAniKeyDef : public BCVoObjectDef {
 public:
  using KeyEntry = DefNameRef;

  struct Row {
    uint8_t byKeyCount = 0;     // keys listed in the record, at most 122
    uint8_t byLoadedCount = 0;  // keys kept
    uint8_t abyAttrA[ANIKEY_MAX_KEYS] = {};
    uint8_t abyPair[ANIKEY_MAX_KEYS][2] = {};
    uint8_t abyAttrB[ANIKEY_MAX_KEYS] = {};
    uint8_t abyAttrC[ANIKEY_MAX_KEYS] = {};
    KeyEntry* pKeys = nullptr;          // byLoadedCount entries
    KeyEntry* pMirroredKeys = nullptr;  // same indexes; {0, null} without a mirror
  };

  BCAniKeyDef(BCVoDefMgr* defMgr, int id);
  ~BCAniKeyDef() override;

  // A new BCAniKey of this definition (plain allocation).
  BCVoObject* NewInstance() override;

  // The skeleton through the B3B cache; null without a name.
  CBTF* GetB3BModel(int mode);
  // The base model through the B3R cache; null without a name. The first
  // load of a base model whose box is still unset gives the box.
  CBTF* GetB3RModel(int ignored, int mode);
  // A key's animation (the mirrored twin when asked for) through the B3A
  // cache; null outside rows 0 .. 39, keys 0 .. 121 or the kept keys, or
  // for an entry without a name.
  CBTF* GetKeyAnimation(int row, int key, int mirrored, int mode);
  // A random kept key of the row with a name in the chosen list and the
  // attributes B and C asked for; 0 when none matches.
  int PickRandomKey(int row, int b, int mirrored, int c);
  // The first kept key with a name and attribute B; 0 when none.
  int FindKeyByAttr(int row, int b);
  int GetKeyAttrA(int row, int key);
  int GetKeyPair(int row, int key, int index);
  // The row's kept keys; a row past the last writes error code 121243.
  int GetRowKeyCount(int row);
  // The stored key entry, or null (for the caches and tests).
  const KeyEntry* GetKeyEntry(int row, int key, int mirrored) const;

  KeyEntry m_skeleton;
  KeyEntry m_baseModel;
  int32_t m_iSpecular = 0;
  float m_afBox[6] = {};  // min x, y, z, max x, y, z
  Row m_aRows[ANIKEY_ROW_COUNT];

 private:
  // Reads the keys of rows first .. last from r; 0 when the record ends
  // early (the rows read so far keep their keys).
  int ReadRows(BCDefRecordReader& r, int first, int last);
  // The keys of rows first .. last from a continuation record.
  void ReadContinuation(BCVoDefMgr* defMgr, int fileIndex, uint32_t key, int first, int last);
  void ClearRow(Row& row);

  // The counts as the record lists them, which may exceed what a row holds.
  uint8_t m_abyListed[ANIKEY_ROW_COUNT] = {};
};
