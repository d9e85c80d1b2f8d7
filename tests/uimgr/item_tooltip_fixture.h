// What the item-description tests share: a text table in which every text
// reads as its own id, an item definition whose values a test sets, and the
// tooltip box's parts and colours read back as strings and numbers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/text/text_list.h"
#include "objects/bullet_def.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "ui/tooltip_box.h"

// Every id below maxText reads as its own number ("23" for text 23).
inline void InsertSelfNamedTexts(int maxText = 2000) {
  static std::map<int, std::string> texts;
  g_bcTextList.Init(maxText);
  for (int id = 1; id < maxText; ++id) {
    std::string& text = texts[id];
    if (text.empty()) text = std::to_string(id);
    g_bcTextList.Insert(id, text.c_str());
  }
}

// An item definition with the values the description reads.
class TooltipItemDef : public BCVoObjectDef {
 public:
  explicit TooltipItemDef(int id) : BCVoObjectDef(nullptr, id) {}
  const char* GetName() override { return m_name.c_str(); }
  int GetClassMask() override { return m_iClassFlags; }
  int GetRequiredLevel() override { return m_iRequiredLevel; }
  int GetItemListA(int index) override { return index == 0 ? m_iFirstParam : 0; }
  BCVoObjectDef* IsAmmunition() override { return m_pAttack; }
  int GetItemAttrQ() override { return m_iDefence; }
  int GetMaxDurability() override { return m_iMaxDurability; }
  int GetItemAttrP() override { return m_iRepairPrice; }
  int64_t GetPriceA() override { return m_iPrice1; }
  int64_t GetPriceB() override { return m_iPrice2; }
  int GetItemAttrB() override { return m_iExtraStat1; }
  int GetItemAttrC() override { return m_iExtraStat2; }
  int GetItemClass() override { return m_iKind; }
  int GetTradeKind() override { return m_iCategory; }
  int IsStackable() override { return m_iStackable; }
  int GetGradeValueInt(int grade) override { return m_iGradeAttackBonusPerGrade * grade; }
  float GetGradeValue(int grade) override { return m_fGradeDefenceFactorPerGrade * float(grade); }
  int GetGradeBonus(int grade) override { return m_iGradeAttackPerGrade * grade; }
  int GetGradeBonusB(int grade) override { return m_iGradeDefencePerGrade * grade; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }

  // Gives the item an attack record: bounds scaled by the percentage.
  void SetAttack(int percent, int low, int high) {
    if (m_pAttack == nullptr) m_pAttack = new BCBulletDef(nullptr, 60001);
    m_pAttack->m_aiValues[0] = percent;
    m_pAttack->m_aiValues[7] = low;
    m_pAttack->m_aiValues[8] = high;
  }
  ~TooltipItemDef() override { delete m_pAttack; }

  std::string m_name = "Sword";
  int m_iClassFlags = 0, m_iRequiredLevel = 0, m_iFirstParam = 0, m_iDefence = 0, m_iMaxDurability = 0;
  int m_iRepairPrice = 0, m_iExtraStat1 = 0, m_iExtraStat2 = 0, m_iKind = 0, m_iCategory = 0, m_iStackable = 0;
  int64_t m_iPrice1 = 0, m_iPrice2 = 0;
  int m_iGradeAttackBonusPerGrade = 0, m_iGradeAttackPerGrade = 0, m_iGradeDefencePerGrade = 0;
  float m_fGradeDefenceFactorPerGrade = 0.0f;
  BCBulletDef* m_pAttack = nullptr;
  BCImage* m_pIcon = nullptr;
};

inline std::string BoxPart(int line, int part) { return g_tooltipBox.m_aszText[line][part]; }
inline uint32_t BoxColour(int line, int part) { return g_tooltipBox.m_adwColors[part][line]; }
// The four parts of a line joined, as the box draws them.
inline std::string BoxLine(int line) {
  std::string s;
  for (int p = 0; p < TOOLTIP_PART_COUNT; ++p) s += g_tooltipBox.m_aszText[line][p];
  return s;
}
