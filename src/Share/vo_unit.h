// The one class of every character: player characters, monsters, NPCs,
// summoned creatures and the carriers and mounts that others ride.
//
// A unit is built once by the unit pool, made a fresh unit of a definition
// by InitFromDef each time it is taken, given commands by the server's
// update blocks (SetCmd), carries the current command out tick by tick
// (Tick runs its handler) and goes back to the pool with ReleaseToPool.
// The record keeps the fields the shared rules with the server name, in
// their order; the blocks only those rules use are reserved fields here.
//
// The implementation is split by concern: vo_unit.cpp (record and life
// cycle), vo_unit_cmd.cpp (command dispatch), vo_unit_anim.cpp (actions),
// vo_unit_move.cpp (movement target, reach, speed, placing),
// vo_unit_bounds.cpp (scale, boxes, model points, name tag) and
// vo_unit_util.cpp (mode word, bags, ammunition, level). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Share/unit_stat_tables.h"
#include "Share/unit_update.h"
#include "core/util/obj_handle.h"
#include "net/unit_cmd.h"
#include "objects/unit_model.h"
#include "objects/vo_object.h"
#include "platform/math/math_types.h"

class BCAniKeyDef;
class BCEquipment;
class BCBodyCompo;
class BCSfx;
class BCVoObjectDef;
class BCVoUnitDef;
struct BSP2PTradeOffer;
struct BSUnitPD;

inline constexpr int UNIT_NICK_NAME_SIZE = 17;  // 16 characters and the zero
inline constexpr int UNIT_GUILD_NAME_SIZE = 17;
inline constexpr int UNIT_SOHWANSU_SLOTS = 2;
inline constexpr int UNIT_BODY_SLOTS = 11;
inline constexpr int UNIT_EQUIP_SLOTS = 23;
inline constexpr int UNIT_WORN_SLOTS = UNIT_BODY_SLOTS + UNIT_EQUIP_SLOTS;
inline constexpr int UNIT_DEF_SFX_COUNT = 20;
inline constexpr int UNIT_PAIR_LIST_SIZE = 20;

// The marker word: a unit made from a definition, and one given back.
inline constexpr uint32_t UNIT_LIVE_MARKER = 0x44D1F64u;
inline constexpr uint32_t UNIT_RELEASED_MARKER = 0xD9123u;

// Command codes the unit itself looks at.
inline constexpr uint32_t UNIT_CMD_IDLE = 1001;
inline constexpr uint32_t UNIT_CMD_DIE = 1002;
inline constexpr uint32_t UNIT_CMD_REST = 1009;
inline constexpr uint32_t UNIT_CMD_FISHING = 3011;
inline constexpr uint32_t UNIT_CMD_LEAVE_ZONE = 5012;
// The fishing action row.
inline constexpr uint8_t UNIT_ACTION_FISHING = 25;
// The stand-up action played when a resting unit takes another command.
inline constexpr int UNIT_ACTION_STAND_UP = 13;

// Status word 1: a status effect that holds the unit; the two size bits.
inline constexpr uint32_t UNIT_STATUS1_HELD = 0x400000u;
inline constexpr uint32_t UNIT_STATUS1_GROWN = 0x2000u;
inline constexpr uint32_t UNIT_STATUS1_SHRUNK = 0x8000u;

// Unit categories (GetDefDrivenMode).
enum : uint8_t { UNIT_CATEGORY_PLAYER = 0, UNIT_CATEGORY_OTHER = 1, UNIT_CATEGORY_CLASS7 = 3 };

// 1 for the player character kinds (10000, 10010, 12000, 12001, 13000,
// 13001, 14000).
bool IsPlayerCharacterKind(int unitDefId);
// 1 for the carrier and mount kinds (meca, horse, tiger and kemu carriers).
bool IsCarrierKind(int unitDefId);

class BCVoUnit : public BCVoObject {
 public:
  // Every pooled unit is built by the default constructor: a unit of no
  // definition.
  BCVoUnit();
  explicit BCVoUnit(BCVoUnitDef* def);
  ~BCVoUnit() override;

  // Makes the object a fresh unit of the definition (or of none). 1.
  int InitFromDef(BCVoUnitDef* def);
  // Frees the owned records and marks the unit released. 1.
  int Invalidate() override;
  // Invalidates and gives a pooled unit back (1). A unit already given back
  // is refused with one log line and changes nothing (1: the pool holds it,
  // the caller must not free it); a unit the pool does not hold answers 0.
  int ReleaseToPool() override;
  BCVoUnit* AsUnit() override { return this; }

  // ---- definition values ------------------------------------------------
  BCVoUnitDef* GetUnitDef() const { return m_pUnitDef; }
  int GetClass() override;
  int GetBodyType();
  int GetDefLevel() const;
  BCAniKeyDef* GetAniKeyDef() const;

  // ---- the group tag, category and small values ---------------------------
  int GetTag() override { return m_iGroupTag; }
  void SetTag(int tag) override { m_iGroupTag = tag; }
  int GetDefDrivenMode() override { return m_byUnitCategory; }
  void SetDefDrivenMode(int category) override { m_byUnitCategory = uint8_t(category); }
  uint8_t GetPoseByte() override { return m_byAux77; }
  void SetPoseByte(uint8_t value) override { m_byAux77 = value; }
  void SetAux(int value) override { m_iAux127 = value; }
  int GetAux() override { return m_iAux127; }
  int GetGroupId() override { return m_iSpawnGroup; }
  void SetGroupId(int group) override { m_iSpawnGroup = group; }

  // ---- commands (vo_unit_cmd.cpp) -------------------------------------------
  // Offers a command; refused silently or taken with its start action.
  void SetCmd(const BSUnitCmd& cmd, int unused = 0);
  // Flag 1: the idle command 1001 through SetCmd; any other flag nothing.
  int EnterIdle(uint8_t flag) override;
  int GetCmdCode() override { return int(m_cmd.m_iCmdCode); }
  // One simulation tick: the structure rule, the stand-up wait, then the
  // handler of the current code. 1.
  int Tick(BCDelayedCall* entry) override;
  // 1 when no stand-up action is pending or it has just wrapped.
  int WaitStandUp();
  // A special structure the server no longer lists dies on the client.
  void CheckListedStructure();
  // Kept from the shared rules (no caller here): rest or stand through SetCmd.
  void ToggleRestCmd(BSUnitCmd& cmd);
  // Kept from the shared rules (no caller here): passes some commands on to
  // the companion with their substitute codes.
  void RelayCmdToCompanion(const BSUnitCmd& cmd);
  // The turning rule of the handlers: the facing after one turn step toward
  // the wanted angle (the wanted angle itself when it is nearer than a
  // step), and that turn applied through SetAngle.
  float TurnStepToward(float wanted);
  void TurnToward(float wanted);

  // ---- actions (vo_unit_anim.cpp) -----------------------------------------
  int SetAction(int row, int force, int variantAdd, int moveRider, int attr, int attrB);
  int SetActionReverse(int row, int force);
  int RefreshActionKey(int force);
  int RefreshActionKeyReverse(int force);
  int AdvanceFrame(int newKeyAtWrap);
  int StepFrameOnce();
  int StepFrameBack(int newKeyAtWrap);
  int SetFrame(uint8_t frame);
  void ResetFrame();
  int SetLastFrame();
  int IsAtHitFrame();
  int IsAtKeyFrame(int n);
  int GetWeaponAnimAttr(int row, uint8_t* outAttr);
  int HasActionAnimation(int row, int useWeapon, int variant, uint8_t* outAttr);
  int HasActionAnimationForItem(int row, int itemId, int variant, uint8_t* outAttr);

  // ---- movement, reach and small operations (vo_unit_move.cpp) -------------
  void SetMoveTarget(float x, float y, float z);
  void SetVelocity(float vx, float vz);
  void StopMovement();
  int RestartCommand() override;  // the start-move: to the command's point
  int IsCmdTargetValid();
  void StartStanceOff();
  int IsTargetInRange(float x, float y, float z, int extra) override;  // the attack reach
  int IsInAttackRangeWide(float x, float y, float z, int extra);
  int IsInSelectedAmmoRange(float x, float y, float z, int extra);
  int IsInBulletRange(int bulletDefId, float x, float y, float z);
  BCVoObject* GetBodyCompo(int index) override;
  BCVoObject* GetEquip(int index) override;
  BCEquipment* GetEquipAt(int index);
  int GetEquipOption22(unsigned index);
  int GetBodyCompoIds(int* out, int max) override;
  int GetEquipIds(int* out, int max) override;
  int UpdateCreatureItemDef(BCVoUnit* creature);
  float SetDrawScaleFromDef();
  uint8_t GetKindMask() override { return 15; }
  void GetOffsetA(VoIntPair* out) override { *out = VoIntPair{}; }
  void GetOffsetB(VoIntPair* out) override { *out = VoIntPair{}; }
  int GetCellRect(VoIntPair* outMin, VoIntPair* outMax) override;
  int TestMarkFlag(uint32_t bits) override;
  void SetMarkBits(uint32_t bits) override { m_dwUnitFlags |= bits; }
  void ClearMarkBits(uint32_t bits) override { m_dwUnitFlags &= ~bits; }
  uint32_t GetMarkBits() override { return m_dwUnitFlags; }
  int HasTargetPoint() override;
  int QueryC() override { return 1; }
  int QueryF(BCVoObject*, int) override { return 1; }
  int QueryG() override { return 1; }
  int ApplyServerBlockD(const uint8_t*) override { return 1; }
  int IsSameGuild(BCVoObject* other);
  int IsSameParty(BCVoObject*) { return 0; }
  int GetStatPointsForLevel();
  int GetStatPointsForLevelB();
  // Move speed and placing.
  float GetMoveSpeed();
  int GetMoveSpeedValue();
  int SetPosition(Vec3 pos, int navTriangle, int extra) override;
  void SetPosF(float x, float y, float z) override;
  void SetPos(Vec3 pos) override;
  int CopyPairList(void* out);
  void SetControlSelected() override { m_bControlSelected = 1; }
  void ClearControlSelected() override { m_bControlSelected = 0; }
  int IsControlSelected() override { return m_bControlSelected; }

  // ---- scale, boxes, model points, name tag (vo_unit_bounds.cpp) ------------
  float GetDrawScale();
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override;
  int GetCollisionBox(Vec3* outMin, Vec3* outMax) override;  // forwards; 1
  using BCVoObject::GetFootprint;
  int GetFootprint(float outMin[2], float outMax[2]);
  float GetRadius() override { return m_fRadius; }
  // The model box in the world (virtual: test fakes give a box of their own).
  virtual int GetWorldBounds(Vec3* outMin, Vec3* outMax);
  void GetAttachPoints(Vec3* firePoint1, Vec3* firePoint2, Vec3* detonation, Vec3* sfxPoint1, Vec3* sfxPoint2,
                       Vec3* bullet1, Vec3* firePoint1b, Vec3* firePoint2b, Vec3* upPoint, Vec3* saddle,
                       int updateEquipment, int ridingNames);
  int GetWeaponFirePoints(Vec3 out[4], int equipSlot);
  void GetEffectAttachPoint(int index, Vec3* out);
  void GetRidePoint(Vec3* out);
  void GetSaddlePoint(Vec3* out);
  // The head point (bip01_headnub).
  void GetAttachPoint(Vec3* out);
  void GetFigureHeadPoint(Vec3* out);
  void GetCameraPoint(Vec3* out);
  // The detonation point a projectile aims at (detopoint), the position
  // without it.
  void GetBodyPoint(Vec3* out);
  // A projectile's fire points: fire_point1 and fire_point1_1 (second:
  // fire_point2, fire_point2_1) with the equipment bound; 0 without them.
  int GetFirePoints(int second, Vec3* outOrigin, Vec3* outAim);
  void GetScreenAnchor(int* outX, int* outY) override;  // the name-tag position
  void GetScreenPosAtHeight(int* outX, int* outY, BCVoUnitDef* def);

  // ---- utility operations, ammunition, level (vo_unit_util.cpp) -----------
  void SetUnitMode(int mode);
  int InitPlayerBags();
  int CountBagItem(int itemId);
  int IsOtherPlayersUnit();
  BCEquipment* GetSelectedEquip();
  BCEquipment* FindWornItemOfDef(BCVoObjectDef* def);
  BCEquipment* FindWornItemById(int id);
  // The reach of the current attack's ammunition, or null; the item and
  // definition it came from go to the outputs.
  BCVoObjectDef* GetAttackBullet(BCEquipment** outItem, BCVoObjectDef** outDef);
  BCVoObjectDef* GetAttackBulletDef();
  int GetBulletDefs(BCVoObjectDef** out, int max);
  int SetLevel(int level);

  // ---- small accessors -------------------------------------------------------
  int GetLevel() override;
  int64_t GetExperience() override { return m_i64Exp; }
  // The maxima with the status effects that scale them (vo_unit_hp.cpp).
  int64_t GetMaxHP() override;
  int64_t GetMaxMP() override;
  int64_t GetHP() override { return m_i64HP; }
  int64_t GetMP() override { return m_iMP; }
  int64_t GetMoney() override { return m_i64Money; }
  void GetDestination(Vec3* out) override { *out = m_updCur.m_vServerPos; }
  int HasCompanion() override { return int(m_dwCompanionFlags & 0x1u); }
  void SetMount(BCVoObject* mount) override { m_hMount.Set(mount); }
  BCVoObject* GetMount() override { return m_hMount.Get(); }
  int IsRiding() override { return m_byRiding; }
  void SetRiding(int on) override;
  void SetCompanion(BCVoObject* companion) override;
  BCVoObject* GetCompanion() override;
  BCVoUnit* GetCompanionUnit() override;
  int IsCharacterKind() const { return m_byCharacterKind; }
  int GetUnitCategory() const { return m_byUnitCategory; }
  void SetActionLock(int on) { m_bActionLock = uint8_t(on ? 1 : 0); }
  int IsActionLocked() const { return m_bActionLock; }
  int GetPairCount() const { return m_byPairCount; }
  // The five statistics: base plus bonus.
  int GetStatA() override { return m_wStatBase[0] + m_wStatBonus[0]; }
  int GetStatB() override { return m_wStatBase[1] + m_wStatBonus[1]; }
  int GetStatC() override { return m_wStatBase[2] + m_wStatBonus[2]; }
  int GetStatD() override { return m_wStatBase[3] + m_wStatBonus[3]; }
  int GetStatE() override { return m_wStatBase[4] + m_wStatBonus[4]; }
  int HasCompanion2() const { return (m_dwCompanionFlags & 0x2u) != 0; }
  int HasCompanion4() const { return (m_dwCompanionFlags & 0x4u) != 0; }
  int GetAux47() const { return m_iAux47; }
  void SetAux47(int value) { m_iAux47 = value; }
  int GetAux49() const { return m_iAux49; }
  void SetAux49(int value) { m_iAux49 = value; }
  int GetAux4988() const { return m_wAux4988; }
  void SetAux4988(int value) { m_wAux4988 = uint16_t(value); }
  int GetAux4990() const { return m_wAux4990; }
  int GetAux4992() const { return m_byAux4992; }
  void SetAux4992(int value) { m_byAux4992 = uint8_t(value); }
  int IsSkillListChanged() const { return m_bSkillsChanged; }
  // Status word A (word 1), B (word 2) or C (word 4) of the effects that
  // follow a status bit; 0 for any other index.
  uint32_t GetStatusWord(int which) const;
  // The first hide flag (invisible) and the second (hidden from other
  // players in zone 30).
  int GetHideFlag(int which) const;
  // The appearance model (the one held in the unit unless a caller points
  // it elsewhere), null without one.
  BCUnitModel* GetUnitModel() const { return m_pModel; }
  const char* GetNickName() const { return m_szNickName; }
  const char* GetGuildName() const { return m_szGuildName; }

  // Summoned creatures: the creature of a slot (null when the slot's handle
  // does not resolve or the unit has none), 1 when the object is one of
  // them, and the creature in the slot after the given one (the first one
  // when the given unit is none of them; null when none follows).
  BCVoUnit* GetSohwansu(int slot) const;
  int IsMySohwansuSlave(const BCVoObject* object) const;
  BCVoUnit* GetNextSohwansu(const BCVoUnit* after) const;

  // ---- HP, MP, SP, their maxima, the PK count (vo_unit_hp.cpp) --------------
  // Each change marks the HP, MP, SP or PK bits of the change words; a
  // summoned creature also marks its own HP and MP bits.
  int64_t AddHP(int64_t delta);
  int AddMP(int delta);
  int AddSP(int delta);
  // From the server the value is stored as it comes; otherwise it is held
  // between 0 and the maximum.
  int64_t SetHP(int64_t value, int fromServer);
  int SetMP(int value, int fromServer);
  int SetSP(int value, int fromServer);
  void RecalcMaxHP();
  void RecalcMaxMP();
  void SetPkCount(int value);
  int AddPkCount(int delta);
  // Kept from the shared rules (no caller here): one bit of m_dwDirty2 each.
  void SetDirty2Bit20(int on);
  void SetDirty2Bit1(int on);
  void SetDirty2Bit4(int on);
  void SetDirty2Bit8(int on);
  void SetDirty2Bit10(int on);
  // Statistics 1 to 5 by number (base plus bonus).
  int GetStat1() { return GetStatA(); }
  int GetStat2() { return GetStatB(); }
  int GetStat3() { return GetStatC(); }
  int GetStat4() { return GetStatD(); }
  int GetStat5() { return GetStatE(); }
  // 1 when the definition gives HP, MP and SP from the class tables.
  int HasClassStats() const;
  // The level byte of a skill command (low byte of param3), 0 otherwise.
  int GetCmdLevelByte();
  int HoldsFishingRod();
  int HoldsHoeQuestItem();
  const char* GetDefName();
  // The unit's base value of its audit lines and PK penalty.
  int GetAuditBaseValue() const { return m_iPDValue1; }

  // Loads the animation-key definition's two models and makes them the
  // appearance model's sources. 1 in any case.
  int AttachModelSources();

  // Pending records of the unit update (no writer in this client): taking
  // one copies its bytes out and clears it. A 64-bit value of -1 in its low
  // word also clears the word after it.
  void SetPendingRecordA(uint8_t value, int32_t word1, int32_t word2);
  void TakePendingRecordA(uint8_t out[9]);
  void TakePendingRecordB(uint8_t out[17]);
  void SetPendingValue64(int32_t low, int32_t high);
  uint8_t m_abyPendingA[9] = {};
  uint8_t m_abyPendingB[17] = {};
  int32_t m_aiPendingValue64[3] = {};  // low, high, the following word

  // ---- worn-item sums, set grades, item counts (vo_unit_worn.cpp) ----------
  int64_t SumWornGradeValue();
  int64_t SumWornGradeValueSet();
  int64_t SumWornGradeValueHalf();
  int64_t SumWornGradeValueHalfSet();
  int SumWornGradeBonus();
  int SumWornGradeBonusSet();
  int SumWornGradeValueInt();
  int SumWornGradeExtra();
  int SumWornGradeExtraSet();
  int SumWornGradeExtra2();
  int SumWornLevels();
  int SumWornLevelPercent();
  int SumWornLevelHalfSet();
  int SumOption11Half();
  int SumOption11();
  int GetDefence(BCVoUnit* owner);
  int GetWornHPBonus();
  int GetFullSetGrade();
  int GetFullSetGrade2();
  int GetFullSetGrade14000();
  int GetFullSetLevel();
  int GetFullSetLevel2();
  int GetFullSetLevel14000();
  int CountItemById(int id);
  int CountExactItem(int id, int level1, int level2, int level3, int grade, const uint8_t* options,
                     int withCompanion, int levelSum);
  int64_t GetRepairCost();
  void RepairAllWornItems();
  int HasWornOutItem();
  // 1 when a worn item answers its slot-58 operation (IsInventoryItem).
  int HasEquipFlag58();
  int GetStatBonus11();
  // The worn item of a slot 0..33 (body parts first), null when empty.
  BCVoObject* GetWornItem(int slot);

  // ---- money, experience, maximum SP, setters (vo_unit_money.cpp) ----------
  int PlusMoneyAmount(int64_t amount, int audit);
  int MinusMoneyAmount(int64_t amount, int audit);
  void AddMoney(int64_t delta, int audit);
  void SetMoney(int64_t value, int audit);
  int SetExp(int64_t value);
  int AddExp(int64_t delta);
  int SetMaxHP(int64_t value);
  int SetMaxMP(int value);
  int SetMaxHPBase(int64_t value);
  int SetMaxMPBase(int value);
  void SetStat1(int value);
  void SetStat2(int value);
  void SetStat3(int value);
  void SetStat4(int value);
  void SetStat5(int value);
  int SetPDValue1(int value);
  int SetPDValue2(int value);
  void SetDefenceBonus(int value) { m_iDefenceBonus = value; }
  void AddDefenceBonus(int delta);
  int GetPkProtectBand() const;
  int64_t GetExpForOwnLevelA();
  int64_t GetExpForOwnLevelB();
  int GetMaxSP();
  void UpdateMaxSP();

  // ---- levels, experience, statistic points (vo_unit_level.cpp) ------------
  virtual int64_t GetLevelUpExp();
  int SetLevelWithShare(int level, int percent);
  int SetLevelWithExp(int level, int64_t exp, int keepStats);
  int64_t LoseExp(int64_t amount, int allowLevelDown, int keepStats);
  int SetSlaveLevel(int level, int percent);
  int EvolveDefinition(int defId, BCVoUnit* master);
  void SpendStatPoints(const uint8_t* record);
  // Kept from the shared rules (no caller here): the starting statistics,
  // the definition's bases, the level's points and the maxima again.
  void ResetBaseStats();
  void ApplyLevelDownStatLoss(int oldLevel);
  void OnLevelDown(int /*oldLevel*/) {}
  void LoseStatPoints(int n);
  float GetFootprintHalfSize(float* outX, float* outZ);
  // The name the level audit lines go under: a summoned creature's master's.
  const char* GetAuditName();

  // ---- summoned-creature slaves (vo_unit_slaves.cpp) ------------------------
  int AddSohwansuSlave(BCVoUnit* creature);
  int SubSohwansuSlave(BCVoUnit* creature);
  int SubDeadSohwansuSlave(BCVoUnit* creature);
  BCVoUnit* GetFirstSlave();
  BCVoUnit* GetNextSlave(BCVoUnit* creature);
  BCVoUnit* GetOtherSlave(BCVoUnit* creature);
  int GetSlaves(BCVoUnit* out[UNIT_SOHWANSU_SLOTS]);
  void SetMaster(BCVoUnit* master) { m_hSohwanMaster.Set(master); }

  // ---- potions (vo_unit_potions.cpp) ----------------------------------------
  // Drinks a carried potion: a refill sets HP, MP or SP to the maximum, any
  // other potion starts a heal over time on the delayed-call list. One item
  // is consumed. 1 when the potion was used.
  int UsePotion(int itemId);
  // The heal-over-time entry's callback: the item id in the first scratch
  // word, the amount given so far in the second; 0 when the entry ends.
  static int TickPotionHeal(BCDelayedCall* entry);

  // Entering and leaving the world.
  // PLACEHOLDER until the unit's world entry lands: leaving takes the unit
  // out of the control selection, clears state and server id and queues
  // its removal from the registry when it is registered.
  void LeaveWorld() override;
  void DetachFromWorld() override;

  // ---- the record -----------------------------------------------------------
  uint32_t m_dwInitMarker = 0;
  BCVoUnitDef* m_pUnitDef = nullptr;
  uint8_t m_byInitByte = 0;  // 16 after InitFromDef
  uint8_t m_byAux77 = 0;
  uint8_t m_byAction = 0;
  uint8_t m_byFrame = 0;
  uint8_t m_byAnimAttr = 0;
  uint8_t m_byAnimKey = 0;
  uint32_t m_dwUnitFlags = 0;
  BCUnitModel m_model;
  int32_t m_bIdleMotion = 0;
  Mat4 m_matWorld;
  BCObjHandle m_hBodyCompo[UNIT_BODY_SLOTS];
  BCObjHandle m_hEquip[UNIT_EQUIP_SLOTS];
  int32_t m_iActionTicks = 0;
  BCUnitModel m_substituteModel;
  uint8_t m_byFadeOut = 0;
  uint8_t m_abyUpdateBlockA[253] = {};
  uint8_t m_abyUpdateBlockB[529] = {};
  uint8_t m_abyRuleCounters[292] = {};  // the shared rules' counters
  int32_t m_iBattleTeam = 0;
  int32_t m_iSiegeSide = 0;
  int32_t m_iArenaTeam = 0;
  BCObjHandle m_hDriverTemp[UNIT_WORN_SLOTS];
  uint8_t m_bEquipListChanged = 0;
  uint8_t m_bModelDirty = 0;
  uint8_t m_bEquipDirty = 0;
  uint8_t m_bWornLevel1 = 0;
  uint8_t m_bWornLevel2 = 0;
  uint8_t m_bWornLevel3 = 0;
  uint8_t m_bWornGrade = 0;
  uint8_t m_byStatAttr1 = 0;
  uint8_t m_byStatAttr2 = 0;
  uint32_t m_dwWornOptionMask = 0;
  uint32_t m_iCmdStep = 0;
  uint8_t m_byUnitCategory = 0;
  uint8_t m_byPairCount = 0;
  // Movement state.
  uint8_t m_bSliding = 0;
  float m_fMoveHeading = 0.0f;
  float m_fVelX = 0.0f;
  float m_fVelZ = 0.0f;
  float m_fDirX = 0.0f;
  float m_fDirZ = 0.0f;
  uint8_t m_bVelChanged = 0;
  BCObjHandle m_hTarget;
  BCObjHandle m_hMount;
  BCObjHandle m_hLinkReserve;
  BCObjHandle m_hSohwanMaster;
  int32_t m_iSohwanSlaveCount = 0;
  BCObjHandle m_hSohwanSlave[UNIT_SOHWANSU_SLOTS];
  Vec3 m_vMoveDest;
  int8_t m_bySelectedAmmoSlot = 0;
  int32_t m_iMP = 0;
  int64_t m_i64HP = 0;
  uint16_t m_wMaxHPBonus = 0;
  uint16_t m_wMaxMPBonus = 0;
  int64_t m_i64MaxHPBase = 0;
  uint16_t m_iMaxMPBase = 0;
  int64_t m_i64MaxHP = 0;
  int32_t m_iMaxMP = 0;
  int32_t m_iMaxSP = 0;
  int32_t m_iSP = 0;
  int32_t m_iDefHPGap = 0;
  uint32_t m_dwDirty3 = 0;
  uint32_t m_dwUnitModeTick = 0;
  Vec3 m_vEnterPos;
  int32_t m_iUnitMode = 0;
  int32_t m_iEnterNavIndex = 0;
  uint8_t m_bAttacking = 0;
  BSP2PTradeOffer* m_pTradeOffer = nullptr;  // owned
  int32_t m_aiMoveRing[3] = {};
  int64_t m_i64Exp = 0;
  uint16_t m_wLevel = 0;
  int32_t m_iDefenceBonus = 0;
  uint16_t m_wStatBase[5] = {};
  uint16_t m_wStatPoints = 0;
  uint16_t m_wStatBonus[5] = {};
  int32_t m_iCreatureDefence = 0;
  int32_t m_iMoveSpeedMod = 0;
  int32_t m_iWornSpeedBonus = 0;
  int32_t m_iAttackBonus = 0;
  int32_t m_bGmRights = 0;
  int32_t m_byInvisible = 0;
  uint32_t m_dwDirty1 = 0;
  uint32_t m_dwDirty2 = 0;
  uint32_t m_dwStatus1 = 0;
  uint32_t m_dwStatus2 = 0;
  uint32_t m_dwStatus3 = 0;
  uint32_t m_dwStatus4 = 0;
  uint32_t m_dwStatus5 = 0;
  int32_t m_bStatusChanged1 = 0;
  int32_t m_bStatusChanged2 = 0;
  int32_t m_bStatusChanged3 = 0;
  int32_t m_bStatusChanged4 = 0;
  int32_t m_bStatusChanged5 = 0;
  int32_t m_iSpawnGroup = 0;
  int64_t m_i64Money = 0;
  int32_t m_bRandomIdleFrame = 0;
  float m_fRadius = 0.0f;
  uint8_t m_bPlaced = 0;
  uint8_t m_byRiding = 0;
  uint8_t m_bRidingChanged = 0;
  uint32_t m_dwCompanionFlags = 0;
  uint8_t m_bMountBusy = 0;
  uint8_t m_bActionLock = 0;
  uint16_t m_wAux4988 = 0;
  uint16_t m_wAux4990 = 0;
  uint8_t m_byAux4992 = 0;
  char m_szNickName[UNIT_NICK_NAME_SIZE] = {};
  uint8_t m_byNickNameLength = 0;
  Vec3 m_vSlideFromDir;
  float m_fSlideDirX = 0.0f;
  float m_fSlideDirY = 0.0f;
  float m_fSlideDirZ = 0.0f;
  int32_t m_iMoveWord = 0;  // -1 after InitFromDef
  uint8_t m_bySkillCount = 0;
  uint8_t* m_pSkills = nullptr;  // owned, 6 bytes an entry
  uint8_t m_bSkillsChanged = 0;
  uint16_t m_wQuestCount = 0;
  uint8_t* m_pQuests = nullptr;  // owned, 40 bytes an entry
  uint8_t m_bQuestsChanged = 0;
  uint8_t m_bLinkReserved = 0;
  uint8_t m_abyRuleBlock26[26] = {};
  int32_t m_aiStandWords[2] = {};  // -1, -1 after InitFromDef
  int32_t m_iWeaponSwapState = 0;
  int32_t m_iWeaponSwapOld = 0;
  int32_t m_iWeaponSwapNew = 0;
  uint8_t m_byEnterFlag = 0;
  uint8_t m_bCreatureItemsChanged = 0;
  uint8_t m_bInWorld = 0;
  uint8_t m_bCmdChanged = 0;
  int32_t m_iFullPDCountA = 0;
  uint8_t m_byFullPDA[2][75] = {};
  int32_t m_iFullPDCountB = 0;
  uint8_t m_byFullPDB[2][75] = {};
  uint8_t m_bPeriodicEntryAdded = 0;
  float m_fGroundY = 0.0f;
  uint32_t m_dwPDDirty = 0;
  int32_t m_iWearLock = 0;
  int32_t m_iPkProtect = 0;
  int32_t m_bFastMove = 0;
  // The rank in the guild: 0 none, 1 master, 2 to 6 the other ranks (the
  // guild menus and the quests read it).
  uint8_t m_byGuildRank = 0;
  // The guild's level, read by the NPC actions.
  uint8_t m_byGuildGrade = 0;
  char m_szGuildName[UNIT_GUILD_NAME_SIZE] = {};
  uint8_t m_byGuildNameLength = 0;
  uint8_t m_byUpdateByte = 0;
  uint8_t m_byCharacterKind = 0;
  int16_t m_sPkProtectCount = 0;
  int32_t m_bStance = 0;
  int32_t m_bStandUpPending = 0;
  BSUnitPD* m_unitPD = nullptr;  // owned
  int32_t m_iMountIndex = 0;
  int32_t m_iPlayerClassIndex = 0;
  int32_t m_iAux127 = 0;
  int32_t m_iPDValue1 = 0;
  int32_t m_iPDValue2 = 0;
  int32_t m_iEffectValue0 = 0;
  int32_t m_iAux47 = 0;
  int32_t m_iAux49 = 0;
  BSUnitCmd m_cmdPrev;
  int32_t m_iEffectValue1 = 0;
  int32_t m_iEffectValue2 = 0;
  int32_t m_iEffectValue3 = 0;
  int32_t m_iEffectValue4 = 0;
  int32_t m_iEffectValue5 = 0;
  uint32_t m_iPkPenalty = 0;
  uint32_t m_dwEffectTime[34] = {};
  uint32_t m_dwIndexedEffectTime[38] = {};
  uint32_t m_dwEffectTime2[2] = {};
  int32_t m_iEffectValue6 = 0;
  int32_t m_aiMasterLink[2] = {};
  int32_t m_bLeftWorld = 0;
  int32_t m_iSpawnTick = 0;
  int32_t m_iEnterArg = 0;
  int32_t m_iSide = 0;
  int32_t m_iGroupTag = 0;
  int32_t m_iEffectValue7 = 0;
  BSUnitCmd m_cmd;
  int32_t m_bControlSelected = 0;
  uint32_t m_dwDrawFlags = 0;
  uint8_t m_abyRuleBlock160[160] = {};
  uint8_t m_aPairList[UNIT_PAIR_LIST_SIZE][8] = {};
  BCSfx* m_pDefSfx[UNIT_DEF_SFX_COUNT] = {};
  uint8_t m_byRuleByte = 0;  // 1 after InitFromDef
  uint8_t m_abyRuleRecords[3][81] = {};
  BSUnitUpdate m_updCur;
  BSUnitUpdate m_updNext;
  int32_t m_aiRuleWords[8] = {};  // -1 after InitFromDef
  int32_t m_bAltAppearance = 0;
  int32_t m_bLeaveSfxPending = 0;
  char m_szGuildYonhabName[UNIT_GUILD_NAME_SIZE] = {};
  uint8_t m_byGuildYonhabNameLength = 0;
  int32_t m_iFishFxFrame = 0;
  float m_fLastDrawScale = 0.0f;
  int32_t m_bHiddenInZone30 = 0;
  int32_t m_bNoZoneMark = 0;
  uint8_t m_byZoneMark = 0;
  int32_t m_iGlowFrame = 0;
  int32_t m_iFxFrame = 0;

  // Beside the record: the model the draw and point code use (the held one
  // by default).
  BCUnitModel* m_pModel = &m_model;

  // ---- speech balloon (vo_unit_balloon.cpp) ---------------------------------
  // The balloon over the name tag: the name, ": " and the text (the bare
  // name for null), at most 243 characters wrapped into three lines of up to
  // 80 bytes, each narrower than 256 pixels in the balloon font; no line
  // ends inside a double-byte character. The time stamp is the client tick
  // of a text (0 for the bare name); the changed flag is set on every call.
  static constexpr int BALLOON_LINES = 3;
  static constexpr int BALLOON_LINE_SIZE = 81;  // 80 bytes and the zero
  void SetBalloonText(const char* text);
  // A line of the balloon ("" past the last one).
  const char* GetBalloonLine(int line) const;
  uint8_t m_bBalloonChanged = 0;
  uint32_t m_dwBalloonTime = 0;
  char m_aszBalloonLines[BALLOON_LINES][BALLOON_LINE_SIZE] = {};

  // --- What the player carries (vo_unit_bags.cpp): the bags of the unit's
  // persistent data and the rules over them. Each answers 0 or null for a
  // unit without persistent data.
  class BCInvBag* GetInvBag();   // the main bag
  class BCInvBag* GetInvBag3();  // the second bag
  // 1 when the second bag or the main bag holds the id / an id the
  // predicate accepts.
  int HasItemInBags(int itemId);
  int HasItemMatchingInBags(bool (*predicate)(int itemId));
  void AddHpPotionUseCount(int delta);
  void AddMpPotionUseCount(int delta);
  void AddThirdPotionUseCount(int delta);
  // The first field of the unit's trade offer record, 0 without one.
  int GetTradeOfferState();
  // ChangoPageUnlocked on the unit's two bags.
  static int CheckChangoPageKey(BCVoUnit* unit, int page);

 private:
  void ClearOwnedRecords();
  // The world matrix of the model points: scale, the facing turn and the
  // position at height h.
  Mat4 PointMatrix(float scale, float h) const;
};

// The experience a level needs: table A of the editions other than Kel,
// table B (floating, truncated) of the Kel edition, and the one of the
// current edition.
uint64_t GetExpTableA(uint32_t level);
// Plugs the value rules' command steps into the command table (start-up).
// 1 when every row took its routine.
int InstallUnitValueCmdSteps();
int64_t GetExpTableB(uint32_t level);
int64_t GetLevelUpExp(int level);

// 1 when the unit is fishing: command 3011 in its fishing action.
int IsFishing(const BCVoUnit* unit);
