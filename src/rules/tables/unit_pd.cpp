/*
 * Returns a player's persistent unit data to its starting values in place and releases its bag
 * storage. The struct's copy assignment is deleted, so a fresh object cannot be assigned over an
 * old one; Reset names each field instead, and a field added to the struct keeps its old value
 * until it gets a line here.
 */
#include "rules/tables/unit_pd.h"

#include <cstring>

void BSUnitPD::Reset() {
  // Clears all 41 bytes, so the title becomes an empty string that agrees with the length of 0.
  std::memset(m_szShopTitle, 0, sizeof m_szShopTitle);
  m_iShopTitleLength = 0;
  std::memset(m_abyEntries, 0, sizeof m_abyEntries);
  std::memset(m_aiCounters, 0, sizeof m_aiCounters);
  m_iFlagWord = 1;
  std::memset(m_abyBlock9, 0, sizeof m_abyBlock9);
  m_mainBag.Reset();
  m_chango.Reset();
  m_bag2.Reset();
  m_hCompanion = BCObjHandle{};
  m_iHpPotionUses = m_iMpPotionUses = m_iThirdPotionUses = 0;
  std::memset(m_adwStatusCounters, 0, sizeof m_adwStatusCounters);
  std::memset(m_aiStatus2Params, 0, sizeof m_aiStatus2Params);
  std::memset(m_aiStatus3Params, 0, sizeof m_aiStatus3Params);
  m_iStatus4Value = m_iStatusExtra = 0;
  m_iValueA = m_iValueB = 0;
  m_i64Total = 0;
  m_iTickDeadline = 0;
  m_i64MsDeadline = 0;
  std::memset(m_awGroupValues, 0, sizeof m_awGroupValues);
  m_iGradeMark = 0;
  m_iPlayerDataCounter = 0;
  m_byOwnerFlag = 0;
  m_byAllianceState = 0;
  m_byMainBagFlag = m_byBag2Flag = 0;
  std::memset(m_abyAutoPotionPercent, 0, sizeof m_abyAutoPotionPercent);
  std::memset(m_aiAutoPotionDefId, 0, sizeof m_aiAutoPotionDefId);
  m_iFlagWord2 = 1;
  m_byAllianceFlag = m_byRefuseItemRequests = 0;
  m_iLimit = UNIT_PD_RESET_LIMIT;
}

void BSUnitPD::FreeBags() {
  m_bag2.Free();
  m_chango.Free();
  m_mainBag.Free();
}
