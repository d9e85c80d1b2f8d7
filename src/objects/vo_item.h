// The item value set both kinds of wearable item object carry (the items of
// BCEquipment and the body parts of BCBodyCompo): item values 1 to 5 and G
// to L, the grade, the flag saying value L was set, the two labels, the item
// flags, the holder's definition, the tag, the aux value, pair B and the
// item byte and the option bytes, with the accessors the world-object interface names them by.
// A change of value 1, value 2 or the grade counts as a worn-part write.
// Each kind answers TestItemFlags itself and resets the set when it is made
// anew.
#pragma once

#include <cstdint>

#include "objects/vo_object.h"
#include "objects/worn_part_writes.h"
#include "rules/tables/item_value_set.h"

inline constexpr int ITEM_LABEL_SIZE = 20;  // 19 characters and the zero

class BCVoItem : public BCVoObject {
 public:
  BCVoObjectDef* GetHolderDef() override { return m_pHolderDef; }
  void SetHolderDef(BCVoObjectDef* def) override { m_pHolderDef = def; }
  int GetItemValue1() override { return m_aiItemValues[0]; }
  int GetItemValue2() override { return m_aiItemValues[1]; }
  int GetItemValue3() override { return m_aiItemValues[2]; }
  int GetItemValue4() override { return m_aiItemValues[3]; }
  int GetItemValue5() override { return m_aiItemValues[4]; }
  void SetItemValue1(int v) override {
    if (m_aiItemValues[0] != v) NoteWornPartWrite();
    m_aiItemValues[0] = v;
  }
  void SetItemValue2(int v) override {
    if (m_aiItemValues[1] != v) NoteWornPartWrite();
    m_aiItemValues[1] = v;
  }
  void SetItemValue3(int v) override { m_aiItemValues[2] = v; }
  void SetItemValue4(int v) override { m_aiItemValues[3] = v; }
  void SetItemValue5(int v) override { m_aiItemValues[4] = v; }
  int GetGrade() override { return m_byGrade; }
  void SetGrade(int grade) override {
    if (m_byGrade != uint8_t(grade)) NoteWornPartWrite();
    m_byGrade = uint8_t(grade);
  }
  int GetTag() override { return m_iTag; }
  void SetTag(int tag) override { m_iTag = tag; }
  void SetAux(int v) override { m_iAux = v; }
  int GetAux() override { return m_iAux; }
  void GetPairB(VoIntPair* out) override { *out = m_pairB; }
  VoIntPair* GetPairBAddress() override { return &m_pairB; }
  uint8_t GetItemByte() override { return m_byItemByte; }
  void SetItemByte(uint8_t v) override { m_byItemByte = v; }
  // The option bytes: single bytes (0 / ignored outside 0..22), a copy in,
  // whether any is set, emptying, their sum and halving (rounded up). How many there are, a
  // copy out and a copy from another object are each kind's own.
  const uint8_t* GetOptions() override { return m_abyOptions; }
  int GetOption(int index) override;
  void SetOption(int index, int value) override;
  void SetOptions(const uint8_t* options) override;
  // Any byte not 0.
  int HasOptions() override;
  void ClearOptions() override;
  int SumOptions() override;
  void HalveOptions() override;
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
  BCVoObjectDef* m_pHolderDef = nullptr;
  int32_t m_aiItemValues[5] = {};
  uint8_t m_byGrade = 0;
  uint8_t m_abyOptions[ITEM_OPTION_COUNT] = {};
  int32_t m_iAux = 0;
  int32_t m_iTag = -1;
  VoIntPair m_pairB;
  uint8_t m_byItemByte = 0;

 protected:
  // The set as a fresh item has it: values 0, L -1 and not set, labels
  // empty, no flags.
  void ResetItemValues();
};
