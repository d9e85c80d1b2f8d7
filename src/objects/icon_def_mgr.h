// The icon list: the pictures and texts of unit name tags, status boxes
// and other interface places, by icon id, from ".\res\icon_list".
//
// Record body: name length L (32-bit, terminator included, at most 81),
// the L name bytes (at most 30 characters), then text A and text B, each
// five variants of a 32-bit length (below 2050) and the bytes.
#pragma once

#include <cstdint>
#include <map>

inline constexpr const char* ICON_LIST_FILE_NAME = ".\\res\\icon_list";
inline constexpr uint32_t ICON_NAME_LEN_MAX = 81;
inline constexpr uint32_t ICON_NAME_CHARS_MAX = 30;
inline constexpr uint32_t ICON_TEXT_LEN_LIMIT = 2050;  // lengths must stay below it

class BCImage;

class BCIconDef {
 public:
  struct Picture {
    int32_t iHash = 0;  // StringHash of the name, 7919 buckets
    int32_t iReserved = 0;
    char szName[ICON_NAME_CHARS_MAX + 1] = {};
  };

  // Reads the record body at pos (bounded by end): 1, or 0 with the load
  // stopped (a name or text too long, or a record that runs past the file).
  int Load(const uint8_t* pos, const uint8_t* end, int iconId, int nationCode);
  // The icon's picture from the item-icon cache; an icon has entry 0 only.
  BCImage* GetImage(int entryIndex);

  int32_t m_iIconId = 0;
  Picture m_picture;
  // The nation's texts, in the string pool; "NULL" gives the empty text.
  const char* m_pszTextA = nullptr;
  const char* m_pszTextB = nullptr;
};

class BCIconDefMgr {
 public:
  BCIconDefMgr() = default;
  ~BCIconDefMgr();
  BCIconDefMgr(const BCIconDefMgr&) = delete;
  BCIconDefMgr& operator=(const BCIconDefMgr&) = delete;

  // 1, or 0 when the file cannot be opened or a record fails (the records
  // before it stay loaded).
  int Load(const char* baseName, int nationCode);
  BCIconDef* Find(int iconId) const;
  int GetCount() const { return m_iLoaded; }
  void Clear();

 private:
  BCIconDef* m_pIcons = nullptr;  // in file order
  int m_iLoaded = 0;
  std::map<int, BCIconDef*> m_byId;
};

extern BCIconDefMgr g_bcIconDefMgr;
