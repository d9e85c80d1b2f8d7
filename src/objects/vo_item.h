// The item value set both kinds of wearable item object carry (the items of
// BCEquipment and the body parts of BCBodyCompo): item values G to L, the
// flag saying value L was set, the two labels and the item flags, with the
// accessors the world-object interface names them by. Each kind answers
// TestItemFlags itself.
#pragma once

#include <cstdint>

#include "objects/vo_object.h"

inline constexpr int ITEM_LABEL_SIZE = 20;  // 19 characters and the zero

class BCVoItem : public BCVoObject {
 public:
  int GetItemValueG() override { return m_iValueG; }
  void SetItemValueG(int v) override { m_iValueG = v; }
  int GetItemValueH() override { return m_iValueH; }
  void SetItemValueH(int v) override { m_iValueH = v; }
  int GetItemValueI() override { return m_iValueI; }
  void SetItemValueI(int v) override { m_iValueI = v; }
  int GetItemValueJ() override { return m_iValueJ; }
  void SetItemValueJ(int v) override { m_iValueJ = v; }
  int GetItemValueK() override { return m_iValueK; }
  void SetItemValueK(int v) override { m_iValueK = v; }
  int GetItemValueL() override { return m_iValueL; }
  void SetItemValueL(int v) override {
    m_iValueL = v;
    m_iValueLSet = 1;
  }
  int IsItemValueLSet() override { return m_iValueLSet; }
  void SetItemValueLSet(int on) override { m_iValueLSet = on; }
  // A label keeps its first 19 characters; null clears it.
  void SetLabelA(const char* text) override;
  const char* GetLabelA() override { return m_szLabelA; }
  void ClearLabelA() override { m_szLabelA[0] = 0; }
  void SetLabelB(const char* text) override;
  const char* GetLabelB() override { return m_szLabelB; }
  void ClearLabelB() override { m_szLabelB[0] = 0; }
  void SetItemFlags(uint32_t bits) override { m_uItemFlags |= bits; }
  void ClearItemFlags(uint32_t bits) override { m_uItemFlags &= ~bits; }

  int32_t m_iValueG = 0;
  int32_t m_iValueI = 0;
  int32_t m_iValueH = 0;
  char m_szLabelA[ITEM_LABEL_SIZE] = {};
  int32_t m_iValueJ = 0;
  char m_szLabelB[ITEM_LABEL_SIZE] = {};
  int32_t m_iValueK = 0;
  int32_t m_iValueL = -1;
  int32_t m_iValueLSet = 0;
  uint32_t m_uItemFlags = 0;

 protected:
  // The set as a fresh item has it: values 0, L -1 and not set, labels
  // empty, no flags.
  void ResetItemValues();
};
