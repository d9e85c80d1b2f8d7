// The unit record and its life cycle: construction, InitFromDef, the owned
// records, Invalidate and the way back to the pool; the small accessors.
#include "Share/unit/vo_unit.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <new>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit_updates/unit_pool.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/util/id_predicates.h"
#include "core/util/unit_index_tables.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_area_list.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/unit_pd.h"

namespace {
constexpr uint32_t kDirty1AfterInit = 0x43F7000u;
constexpr uint32_t kPDTickLead = 54000;  // client ticks
constexpr uint64_t kPDMsLead = 1800000;  // milliseconds
constexpr float kRadiusCarrier = 9.0f;
constexpr float kRadiusOther = 16.0f;

// Summoned creatures share the player category, so the class test is what keeps them from getting
// a trade offer and persistent data. The category has to be settled before this is asked.
bool HasPlayerRecords(const BCVoUnitDef* def, int category) {
  return def != nullptr && category == UNIT_CATEGORY_PLAYER && UnitDefClass(def) != UNIT_CLASS_SOHWANSU;
}
}  // namespace

// InitFromDef takes the category from this list, and with it the persistent data and the trade
// offer. An id left out becomes an OTHER unit unless its class is 5 or 7.
bool IsPlayerCharacterKind(int id) {
  switch (id) {
    case 10000:
    case 10010:
    case 12000:
    case 12001:
    case 13000:
    case 13001:
    case 14000: return true;
    default: return false;
  }
}

bool IsCarrierKind(int id) { return IsMountUnitId(id); }

BCVoUnit::BCVoUnit() {
  std::memset(m_abyUpdateBlockA, 0, sizeof m_abyUpdateBlockA);
  m_updCur.Clear();
  m_updTaken.Clear();
  // The member initialisers have already made the owned pointers null, so the freeing step at the
  // start of InitFromDef finds nothing to delete on this first run.
  InitFromDef(nullptr);
}

// InitFromDef runs twice here: once without a definition through the default constructor, then
// with the given one.
BCVoUnit::BCVoUnit(BCVoUnitDef* def) : BCVoUnit() { InitFromDef(def); }

// On a unit already released the owned records are null, so this second Invalidate does not free
// them again.
BCVoUnit::~BCVoUnit() { Invalidate(); }

// One object lives many lives, and member initialisers run only at construction. A field that
// neither this function nor a helper it calls resets keeps its value from the last life, so a new
// field needs a line here. The order counts as well: the category is set before the steps that ask
// for it.
int BCVoUnit::InitFromDef(BCVoUnitDef* def) {
  // A unit made again without being given back still owns the records of
  // its last life; the pointers below start over, so free those first.
  ClearOwnedRecords();
  BCVoObject::Init(def);
  m_dwInitMarker = UNIT_LIVE_MARKER;

  m_cmd = BSUnitCmd();
  m_model.Reset();
  m_substituteModel.Reset();
  std::memset(m_abyRuleBlock26, 0, sizeof m_abyRuleBlock26);
  m_bSliding = 0;
  m_fMoveHeading = m_fVelX = m_fVelZ = m_fDirX = m_fDirZ = 0.0f;

  m_pUnitDef = def;
  m_iScriptId = def ? def->m_iValue19 : 0;
  MarkForRefresh();
  m_byInitByte = 16;
  m_byAux77 = 0;
  m_byAction = 2;
  m_byFrame = m_byAnimAttr = m_byAnimKey = 0;
  m_iActionTicks = 0;
  m_iCmdStep = 0;
  std::memset(m_dwEffectTime, 0, sizeof m_dwEffectTime);
  std::memset(m_dwIndexedEffectTime, 0, sizeof m_dwIndexedEffectTime);
  std::memset(m_dwEffectTime2, 0, sizeof m_dwEffectTime2);
  // The pending records of the unit update start empty for every new unit.
  std::memset(m_abyPendingA, 0, sizeof m_abyPendingA);
  std::memset(m_abyPendingB, 0, sizeof m_abyPendingB);
  std::memset(m_aiPendingValue64, 0, sizeof m_aiPendingValue64);
  m_aiMoveRing[0] = m_aiMoveRing[1] = m_aiMoveRing[2] = 0;
  m_playerBlock = BSPlayerBlockUnitValues{};

  // The id is tested before the class, so a player character id wins whatever its class byte says.
  // Class 5 then joins the player category and is told apart by its class further down.
  if (def == nullptr)
    m_byUnitCategory = UNIT_CATEGORY_OTHER;
  else if (IsPlayerCharacterKind(def->m_iDefId))
    m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  else if (UnitDefClass(def) == UNIT_CLASS_SOHWANSU)
    m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  else if (UnitDefClass(def) == 7)
    m_byUnitCategory = UNIT_CATEGORY_CLASS7;
  else
    m_byUnitCategory = UNIT_CATEGORY_OTHER;

  // The handles are emptied through Set and not by clearing memory, because every write of a worn
  // handle is counted.
  for (BCWornHandle& h : m_hBodyCompo) h.Set(nullptr);
  for (BCWornHandle& h : m_hEquip) h.Set(nullptr);
  for (BCObjHandle& h : m_hDriverTemp) h.Set(nullptr);
  ResetUpdateApplyFields();

  m_dwUnitFlags = 0x2;
  m_dwStatus1 = 0;
  m_bySelectedAmmoSlot = 0;

  if (def) {
    m_i64MaxHP = def->m_iHP;
    m_iMaxMP = def->m_iMP;
    // std::clamp needs its upper bound to be no lower than the lower one, hence the inner maximum
    // with 0. A definition value of -5 gives a current value of 0, while the maximum keeps the -5.
    m_iMP = std::clamp(def->m_iMP, 0, std::max(m_iMaxMP, 0));
    m_i64HP = std::clamp<int64_t>(def->m_iHP, 0, std::max<int64_t>(m_i64MaxHP, 0));
  } else {
    m_i64MaxHP = m_iMaxMP = m_iMP = 1;
    m_i64HP = 1;
  }

  m_iSP = m_iMaxSP = 1;
  m_dwDirty3 = 0;
  m_iDefHPGap = 0;
  // The gap is what the unit's definition lacks against the reference: 5000 against 3000 gives
  // 2000. Without the flag or the reference, or with as much HP as the reference, it stays 0.
  if (def && UnitDefHasHPGapFlag(def) && g_pUnitHPReferenceDef && g_pUnitHPReferenceDef->m_iHP > def->m_iHP)
    m_iDefHPGap = int32_t(uint32_t(uint64_t(g_pUnitHPReferenceDef->m_iHP - def->m_iHP)));
  m_i64MaxHPBase = def ? def->m_iHP : 0;
  m_iMaxMPBase = def ? uint16_t(def->m_iMP) : 0;
  m_wMaxHPBonus = m_wMaxMPBonus = 0;
  SetUnitMode(0);

  m_hTarget.Set(nullptr);
  m_hMount.Set(nullptr);
  m_hLinkReserve.Set(nullptr);
  m_hSohwanMaster.Set(nullptr);
  m_iSohwanSlaveCount = 0;
  for (BCObjHandle& h : m_hSohwanSlave) h.Set(nullptr);
  m_vMoveDest = Vec3{};
  m_bAttacking = 0;
  std::memset(m_abyRuleBlock160, 0, sizeof m_abyRuleBlock160);
  // This is an assignment, so marks from the last life and from the calls above end here. Bits
  // that must survive are added with OR further down.
  m_dwDirty1 = kDirty1AfterInit;
  m_dwDirty2 = 0;
  m_bStatusChanged1 = m_bStatusChanged2 = m_bStatusChanged3 = m_bStatusChanged4 = m_bStatusChanged5 = 0;
  m_i64Exp = 0;
  m_wLevel = 1;
  std::memset(m_wStatBase, 0, sizeof m_wStatBase);
  m_wStatPoints = 0;
  std::memset(m_wStatBonus, 0, sizeof m_wStatBonus);
  m_iSpawnGroup = -1;
  m_i64Money = 0;

  m_fRadius = def && IsCarrierKind(def->m_iDefId) ? kRadiusCarrier : kRadiusOther;
  m_bPlaced = 1;
  m_byRiding = m_bRidingChanged = 0;
  m_dwCompanionFlags = 0;
  m_bMountBusy = 0;
  m_bActionLock = 0;
  std::memset(m_szNickName, 0, sizeof m_szNickName);
  m_byNickNameLength = 0;
  m_wAux4988 = m_wAux4990 = 0;
  m_byAux4992 = 0;
  m_vSlideFromDir = Vec3{};
  m_fSlideDirX = m_fSlideDirY = m_fSlideDirZ = FLT_MAX;

  // The nothrow form leaves the pointer null when memory runs out, so users of the record have to
  // test it even on a player character.
  if (HasPlayerRecords(def, m_byUnitCategory)) m_pTradeOffer = new (std::nothrow) BSP2PTradeOffer;

  // The counts must agree with the lists, which ClearOwnedRecords has just freed and set to null.
  m_bySkillCount = 0;
  m_wQuestCount = 0;
  m_bSkillsChanged = m_bQuestsChanged = 0;
  m_bEquipListChanged = m_bModelDirty = 0;
  m_bEquipDirty = m_bWornLevel1 = m_bWornLevel2 = m_bWornLevel3 = m_bWornGrade = 1;
  m_byStatAttr1 = m_byStatAttr2 = 0;
  m_iMoveWord = -1;
  m_bCreatureItemsChanged = m_bInWorld = m_bCmdChanged = m_bVelChanged = 0;
  m_iNavTriangle = 0;

  m_byCharacterKind = def && (IsPlayerCharacterKind(def->m_iDefId) || IsCarrierKind(def->m_iDefId)) ? 1 : 0;

  // A unit that matches none of these tests, such as a player character of class 0 to 3, keeps the
  // level 1 set above. The step stands after the resets of level, statistics and change words, so
  // they cannot undo it.
  if (def == nullptr)
    SetLevel(0);
  else if (m_byUnitCategory == UNIT_CATEGORY_OTHER || UnitDefClass(def) == UNIT_CLASS_SOHWANSU ||
           IsKemuCarrierKind(def->m_iDefId))
    SetLevel(UnitDefLevel(def));

  m_dwPDDirty = 0;
  m_dwStatus1 = m_dwStatus2 = m_dwStatus3 = m_dwStatus4 = m_dwStatus5 = 0;
  m_byGuildRank = m_byGuildGrade = 0;
  std::memset(m_szGuildName, 0, sizeof m_szGuildName);
  m_byGuildNameLength = 0;
  m_bStance = 0;
  m_bStandUpPending = 0;
  m_sPkProtectCount = 0;
  m_iRealmValue = 0;
  m_iSpecialState = 0;
  m_aiStandWords[0] = m_aiStandWords[1] = -1;
  SetTag(-1);
  m_iEffectValue0 = m_iEffectValue1 = m_iEffectValue2 = m_iEffectValue3 = 0;
  m_iEffectValue4 = m_iEffectValue5 = m_iEffectValue6 = m_iEffectValue7 = 0;
  m_cmdPrev = BSUnitCmd();
  m_dwWornOptionMask = 0xFFFFFFFFu;
  m_dwDirty1 |= 0x400;
  m_dwDirty2 |= 0x20;

  // A null m_unitPD can therefore mean a kind of unit that keeps no such data or a failed
  // allocation; the companion accessors below treat both alike.
  if (HasPlayerRecords(def, m_byUnitCategory)) {
    m_unitPD = new (std::nothrow) BSUnitPD;
    if (m_unitPD) {
      m_unitPD->Reset();
      m_unitPD->m_mainBag.Reset();
      m_unitPD->m_chango.Reset();
    }
  }

  m_iMountIndex = def && IsCarrierKind(def->m_iDefId) ? GetMountIndex(def->m_iDefId) : 0;
  m_iPlayerClassIndex = def && m_byUnitCategory == UNIT_CATEGORY_PLAYER && UnitDefClass(def) != UNIT_CLASS_SOHWANSU
                            ? GetPlayerClassIndex(def->m_iDefId)
                            : 0;
  m_byInvisible = 0;
  m_bGmRights = 0;

  // Both deadlines start now but run on separate clocks, one 54000 client ticks ahead and one
  // 1800000 milliseconds, which is 30 minutes.
  if (m_unitPD) {
    m_unitPD->m_iTickDeadline = g_iClientTick + kPDTickLead;
    m_unitPD->m_i64MsDeadline = GetMillisecondClock64() + kPDMsLead;
  }

  m_iSpawnTick = int32_t(g_iClientTick);
  m_byFadeOut = 0;
  m_bHiddenInZone30 = m_bNoZoneMark = 0;
  m_byZoneMark = 0;
  m_iGlowFrame = m_iFxFrame = 0;
  m_bAltAppearance = m_bLeaveSfxPending = 0;
  // These pointers lead back into this same object, so a unit must not be copied or moved byte by
  // byte. m_pModel returns to the held model because a caller may have pointed it elsewhere.
  m_model.m_pOwner = this;
  m_substituteModel.m_pOwner = this;
  m_pModel = &m_model;
  std::memset(m_szGuildYonhabName, 0, sizeof m_szGuildYonhabName);
  m_byGuildYonhabNameLength = 0;
  std::memset(m_abyUpdateBlockB, 0, sizeof m_abyUpdateBlockB);
  // ---- the worn-state values of the update ----
  std::memset(m_abyWornValueH, 0, sizeof m_abyWornValueH);
  std::memset(m_aiWornValueI, 0, sizeof m_aiWornValueI);
  std::memset(m_awWornDurability, 0, sizeof m_awWornDurability);
  m_bWornOptionsChanged = m_bWornValuesChanged = m_bWornDurabilityChanged = 0;
  std::memset(m_abyRuleCounters, 0, sizeof m_abyRuleCounters);
  for (int32_t& w : m_aiRuleWords) w = -1;
  m_iFishFxFrame = -1;
  m_fLastDrawScale = 0.5f;
  // Going through SetDefSfx also clears the matching bit of m_uDefSfxMask; clearing the array
  // alone would leave the mask claiming effects that are gone.
  for (int i = 0; i < UNIT_DEF_SFX_COUNT; ++i) SetDefSfx(i, nullptr);
  for (auto& record : m_abyRuleRecords) record[0] = 0;
  m_byRuleByte = 1;

  // Beside the record: what the rest of the client hangs on a unit.
  m_bLeftWorld = 0;
  m_bControlSelected = 0;
  m_byPairCount = 0;
  m_bBalloonChanged = 0;
  m_dwBalloonTime = 0;
  // A zero first byte is enough to make a line the empty string.
  for (auto& line : m_aszBalloonLines) line[0] = 0;
  return 1;
}

// Each pointer is set to null after its delete, so a repeated call does nothing; InitFromDef and
// Invalidate both rely on that. The skill and quest counts are left as they are, so the lists must
// not be walked by count until InitFromDef has run.
void BCVoUnit::ClearOwnedRecords() {
  delete[] m_pSkills;
  m_pSkills = nullptr;
  delete[] m_pQuests;
  m_pQuests = nullptr;
  if (m_pTradeOffer) {
    // The bags are freed through the record, so this has to come before the delete.
    m_pTradeOffer->FreeBags();
    delete m_pTradeOffer;
    m_pTradeOffer = nullptr;
  }
  if (m_unitPD) {
    m_unitPD->FreeBags();
    delete m_unitPD;
    m_unitPD = nullptr;
  }
}

int BCVoUnit::Invalidate() {
  BCVoObject::Invalidate();
  // Freed or handed out again by the pool, the unit must no longer be
  // reachable from an area list.
  g_areaEffectListA.RemoveAreaEffectUnit(this);
  g_areaEffectListB.RemoveAreaEffectUnit(this);
  // ReleaseToPool tests this marker before it calls Invalidate. Give a pooled unit back through
  // ReleaseToPool: after a direct Invalidate it would be taken for one already returned and would
  // not reach the pool.
  m_dwInitMarker = UNIT_RELEASED_MARKER;
  ClearOwnedRecords();
  m_model.FreeMergedModel();
  m_substituteModel.FreeMergedModel();
  return 1;
}

int BCVoUnit::ReleaseToPool() {
  if (!IsPooledUnit(this)) return 0;
  if (m_dwInitMarker == UNIT_RELEASED_MARKER) {
    // A second give-back would put the address on the stack twice and the
    // pool would hand one object out to two owners.
    WriteErrorLog("BCVoUnit::ReleaseToPool Error[released %d]", m_iDefId);
    return 1;
  }
  // The clean-up comes before FreeInstance, since the pool may hand the object to a new owner from
  // then on.
  Invalidate();
  return g_unitPool.FreeInstance(this);
}

int BCVoUnit::GetClass() { return UnitDefClass(m_pUnitDef); }

int BCVoUnit::GetBodyType() { return UnitDefBodyType(m_pUnitDef); }

int BCVoUnit::GetDefLevel() const { return UnitDefLevel(m_pUnitDef); }

BCAniKeyDef* BCVoUnit::GetAniKeyDef() const { return m_pUnitDef ? m_pUnitDef->m_pAniKeyDef : nullptr; }

// Summoned creatures are in the player category and so answer their own m_wLevel too. For any
// other unit with a definition the field is ignored: 50 stored on a definition of level 30 answers
// 30.
int BCVoUnit::GetLevel() {
  if (m_byUnitCategory == UNIT_CATEGORY_PLAYER || m_pUnitDef == nullptr) return m_wLevel;
  return GetDefLevel();
}

// The change is marked even when the value stays the same.
void BCVoUnit::SetRiding(int on) {
  m_byRiding = uint8_t(on);
  m_bRidingChanged = 1;
}

void BCVoUnit::SetCompanion(BCVoObject* companion) {
  if (m_unitPD) m_unitPD->m_hCompanion.Set(companion);
}

BCVoObject* BCVoUnit::GetCompanion() { return m_unitPD ? m_unitPD->m_hCompanion.Get() : nullptr; }

BCVoUnit* BCVoUnit::GetCompanionUnit() { return m_unitPD ? m_unitPD->m_hCompanion.GetUnit() : nullptr; }

// The argument is an index and not the word's number: asking for 4 answers 0, because word 4 sits
// at index 2.
uint32_t BCVoUnit::GetStatusWord(int which) const {
  switch (which) {
    case 0: return m_dwStatus1;
    case 1: return m_dwStatus2;
    case 2: return m_dwStatus4;
    default: return 0;
  }
}

int BCVoUnit::GetHideFlag(int which) const {
  if (which == 0) return m_byInvisible != 0;
  if (which == 1) return m_bHiddenInZone30 != 0;
  return 0;
}

// The creature count only tells whether there are any; it does not bound the slot. A single
// creature in slot 1 is found there although the count is 1.
BCVoUnit* BCVoUnit::GetSohwansu(int slot) const {
  if (m_iSohwanSlaveCount <= 0 || slot < 0 || slot >= UNIT_SOHWANSU_SLOTS) return nullptr;
  return m_hSohwanSlave[slot].GetUnit();
}

int BCVoUnit::IsMySohwansuSlave(const BCVoObject* object) const {
  // An empty slot gives null, so without this test a null object would count as one of the
  // creatures.
  if (object == nullptr) return 0;
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (GetSohwansu(i) == object) return 1;
  return 0;
}

// With creatures A and B in the slots, null gives A, A gives B and B gives null, which ends a
// walk. Ask for the next creature before removing the current one: once out of its slot it is no
// longer recognised and the walk starts again at slot 0.
BCVoUnit* BCVoUnit::GetNextSohwansu(const BCVoUnit* after) const {
  int from = 0;
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (after != nullptr && GetSohwansu(i) == after) from = i + 1;
  for (int i = from; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (BCVoUnit* next = GetSohwansu(i)) return next;
  return nullptr;
}

// Command and action are tested together, because the fishing command can be current while the
// unit still plays another action.
int IsFishing(const BCVoUnit* unit) {
  return unit && unit->m_cmd.m_iCmdCode == UNIT_CMD_FISHING && unit->m_byAction == UNIT_ACTION_FISHING;
}
