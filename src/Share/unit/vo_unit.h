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

#include "Share/unit/unit_stat_tables.h"
#include "Share/unit_draw/unit_frame_record.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "Share/unit_updates/unit_pending_update.h"
#include "Share/unit_worn/unit_look_cache.h"
#include "core/util/obj_handle.h"
#include "net/unit_cmd.h"
#include "net/unit_update_record.h"
#include "objects/unit_model.h"
#include "objects/vo_object.h"
#include "objects/worn_part_writes.h"
#include "platform/math/math_types.h"

class BCAniKeyDef;
class BCBullet;
class BCEquipment;
class BCBodyCompo;
class BCSfx;
class BCVoObjectDef;
class BCVoUnitDef;
struct BSP2PTradeOffer;
struct BSUnitPD;
struct BSUnitLook;
struct BSUnitOverlay;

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
  // The NPC script whose dialog a click on this unit opens (0: none).
  int GetScriptId() const { return m_iScriptId; }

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
  // Kept from the shared rules (no caller here): loads every worn body
  // part's five part models and every worn equipment item's twelve.
  void PreloadWornModels();
  // Kept from the shared rules (no caller here): 1 when a worn equipment
  // item's owner link gives an object lying in the world.
  int HasActiveEquipLink();
  // Slots 240 to 242: the first does nothing; the other two store into the
  // persistent data's two values (nothing without persistent data).
  void NotifyPair(BCVoObject* /*other*/) override {}
  void SetPDValueC(int value) override;
  void SetPDValueD(int value) override;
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
  int CountExactItem(int id, int level1, int level2, int level3, int grade, const uint8_t* options, int withCompanion,
                     int levelSum);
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

  // ---- walking, standing, dying, stance, fishing, zone leaving ------------
  // One movement step toward (x, z) on the zone's navigation mesh, its
  // destination triangle given (vo_unit_nav_move.cpp): the running action,
  // footsteps, turning, the walk across triangles and the wall slides.
  // 1 finished (arrived, destination unusable or stuck), 2 moved. The entry
  // and y are not read: heights come from the mesh.
  int DoMoveNavMesh(BCDelayedCall* entry, float x, float y, float z, int navTriangle);
  // The dust, splash and trail effects and footstep sounds of a frame of
  // the running action where a foot lands (vo_unit_footsteps.cpp). 1.
  int FootstepEffects();
  // The handlers of the walking and approach commands (vo_unit_walk_cmds.cpp).
  void ProcessCmdMove(BCDelayedCall* entry);
  void ProcessCmdFollow(BCDelayedCall* entry);
  void ProcessCmdWalkToMount(BCDelayedCall* entry);
  void ProcessCmdWalkToItem(BCDelayedCall* entry);
  void ProcessCmdPickUp(BCDelayedCall* entry);
  void ProcessCmdPickUpRiding(BCDelayedCall* entry);
  void ProcessCmdPickUpMount(BCDelayedCall* entry);
  void ProcessCmdWalkToWarpUnit(BCDelayedCall* entry);
  void ProcessCmdWalkToPortal(BCDelayedCall* entry);
  void ProcessCmdNearPortal(BCDelayedCall* entry);
  void ProcessCmdWaitNearPortal(BCDelayedCall* entry);
  void ProcessCmdCarryToAttack(BCDelayedCall* entry);
  // Standing, resting and dying (vo_unit_stand_cmds.cpp).
  void ProcessCmdStand(BCDelayedCall* entry);
  void ProcessCmdRest(BCDelayedCall* entry);
  void ProcessCmdDie(BCDelayedCall* entry);
  void StartDieCmd();
  // 1 when the unit stands too far from the server's position and should
  // be put there.
  int IsFarFromServerPos();
  // Stance, gesture, fishing, warp and zone leaving (vo_unit_stance_cmds.cpp).
  void ProcessCmdDisappear(BCDelayedCall* entry);
  void ProcessCmdStanceOn(BCDelayedCall* entry);
  void ProcessCmdStanceOff(BCDelayedCall* entry);
  void ProcessCmdClassPose(BCDelayedCall* entry);
  void ProcessCmdEffectAndEnd(BCDelayedCall* entry);
  void ProcessCmdWarp(BCDelayedCall* entry);
  void ProcessCmdFishing(BCDelayedCall* entry);
  void StepFishing();
  void ProcessCmdFishingPull(BCDelayedCall* entry);
  void ProcessCmdGesture(BCDelayedCall* entry);
  void ProcessCmdCelebrate(BCDelayedCall* entry);
  void ProcessCmdLeaveZone(BCDelayedCall* entry);
  // The zone-26/30 rule: 1 when the local player must not see the unit.
  int IsHiddenFromPlayer();
  // The team look drawn in place of the unit in the team zones: its
  // definition id (0 for a riding unit without mount), the definition and
  // the attack effect of that definition (its default bullet link).
  int GetTeamLookDefId();
  BCVoObjectDef* GetTeamLookDef();
  BCVoObjectDef* GetTeamLookEffect();
  void PlayAppearEffect();
  void UpdateCameraTarget();
  int IsFishingIdle();
  // Set when a movement step gave up after its hop limit and logged it;
  // SetCmd clears it, so each command logs the condition once.
  uint8_t m_bNavLoopLogged = 0;

  // ---- riding, the special tool, one-shot effects and zone travel ---------
  // Mounting and dismounting (vo_unit_ride_cmds.cpp), run on the rider: the
  // walk to the mount's ride point, the two units' actions, then the link
  // made or undone. A kneeling mount serves one rider at a time
  // (m_bMountBusy).
  void ProcessCmdUpHorseAnim(BCDelayedCall* entry);
  void ProcessCmdUpHorseKneel(BCDelayedCall* entry);
  void ProcessCmdDownHorse(BCDelayedCall* entry);
  void ProcessCmdDownHorseKneel(BCDelayedCall* entry);
  // The riding bit (0x1) of the companion flags, marked changed in
  // m_dwDirty2 (0x100).
  void SetHasCompanion(int on);
  // Releasing the companion and the special tool (vo_unit_tool_cmds.cpp).
  void ProcessCmdReleaseCompanion(BCDelayedCall* entry);
  void ProcessCmdUseTool(BCDelayedCall* entry);
  void ProcessCmdUseToolWithCompanion(BCDelayedCall* entry);
  void ProcessCmdApproachToolTarget(BCDelayedCall* entry);
  // The commands that play the definition's transition effect once, and
  // the zone-travel commands (vo_unit_effect_cmds.cpp).
  void ProcessCmdDefEffect(BCDelayedCall* entry);
  void ProcessCmdZoneTravel(BCDelayedCall* entry);
  void ProcessCmdZoneEnterAt(BCDelayedCall* entry);
  void ProcessCmdZone44(BCDelayedCall* entry);
  // Set once a riding or zone-travel handler has logged a refusal; the
  // first tick of each command clears it, so a command logs it once.
  uint8_t m_bRideCmdLogged = 0;

  // ---- world entry, worn slots, bag, skill and quest operations ----------
  // Entering and leaving the world (vo_unit_world.cpp). EnterWorld places a
  // unit coming into view: side, triangle, ground height, the quadtree, the
  // first action, the definition's default parts, worn items and attached
  // effects. PlaceInWorld is the world update's placement (created: the
  // instance was just made). LeaveWorld undoes all of it and releases what
  // the unit owns; DetachFromWorld is the light removal.
  int EnterWorld(float x, float y, float z, int navIndex, int enterArg, int side) override;
  int PlaceInWorld(float x, float y, float z, int navIndex, int created);
  void LeaveWorld() override;
  void DetachFromWorld() override;
  // A new definition for a unit that stays in the world; nothing for an id
  // without a definition.
  void ChangeDefinition(int defId);

  // Worn slots (vo_unit_slots.cpp). Slots are compared unsigned, so a
  // negative slot other than -1 (the item's own slot) is refused and logged.
  using BCVoObject::SetBodyCompo;
  using BCVoObject::SetEquip;
  int WearBodyCompo(BCVoObject* part, BCVoObject** removedOut, int slot) override;
  int WearBodyCompoById(int id) override;
  int SetBodyCompo(int slot, int id, int level1, int level2, int level3, const uint8_t* options, int last) override;
  int PutInHandById(int id, int kind, int value) override;
  int WearEquipment(BCVoObject* item, BCVoObject** removedOut, BCVoObject** removed2Out, int slot) override;
  int WearEquipmentById(int id) override;
  int SetEquip(int slot, int id, int count, int level1, int level2, int level3, const uint8_t* options,
               int last) override;
  int PutInHandWithCount(int id, int kind, int value, int count) override;
  int RestoreDriverEquipAt(int slot, int id) override;
  int RestoreDriverSet(int id) override;
  BCVoObject* TakeOffEquip(int slot, int unused, int noHand) override;
  BCVoObject* TakeOffBodyCompo(int slot, int unused, int noHand) override;
  BCVoObject* TakeOffCompanionEquip(int slot, int unused, int noHand) override;
  BCVoObject* TakeOffCompanionBodyCompo(int slot, int unused, int noHand) override;
  BCVoObject* ClearCompo(int slot);
  BCVoObject* ClearEquip(int slot);
  BCVoObject* GetDriversTempInvCompoByBodyInv(int slot);
  BCVoObject* GetDriversTempInvEquipByBodyInv(int slot);
  virtual int ApplyDriverTempSet();
  // The worn-state flags of the object in a slot; they only set.
  void RecalcBodyFlags(int slot);
  void RecalcEquipFlags(int slot);
  // The equipment slot whose item makes the stance (-1: none).
  int GetStanceSlot() const;
  // 1 for a player or summoned creature held by a status effect.
  int IsActionBlocked() const;

  // Worn-item operations nothing in the client calls (vo_unit_drops.cpp):
  // random drops on the ground and the death drop by PK count.
  BCVoObject* DropRandomWornBodyCompo();
  BCVoObject* DropRandomWornEquip();
  BCVoObject* DropRandomBagItem();
  BCVoObject* DropOnDeath();

  // Bag, warehouse, skill and quest operations (vo_unit_bag_ops.cpp).
  int HasItemAnywhere(int id);
  int HasItemMatchingAnywhere(bool (*predicate)(int itemId));
  int GetAttackBulletFlags();
  int RegisterPeriodicEntry();
  int RegisterLivingEntry();
  int DropHandInMainBag(int cell) override;
  int DropHandInBag2(int cell) override;
  // The main bag's hand item worn in the equipment slot by the unit, or by
  // its companion; the replaced item comes into the hand.
  int WearHandItem(int slot) override;
  int WearHandItemOnCompanion(int slot) override;
  int PickBag2ItemToHand(int cell) override;
  int PutHandInWarehouse(int cell, int page);
  int PickWarehouseItemToHand(int cell, int page);
  void MoveStackToWarehouse(int id, int count, int page);
  void MoveBag2StackToWarehouse(int id, int count, int page);
  void TakeStackFromWarehouse(int id, int count, int page);
  BCVoObject* CreateItemAtCell(int id, int cell) override;
  BCVoObject* CreateItemAtCellInBag2(int id, int cell) override;
  BCVoObject* CreateItemAtCellWithCount(int id, int cell, int count) override;
  BCVoObject* CreateItemAtCellWithCountInBag2(int id, int cell, int count) override;
  // A new item of the definition's first form (an item) or second form (a
  // body part) in the main bag's first free area; the first is locked.
  BCVoObject* CreateItemByLink1(int id) override;
  BCVoObject* CreateItemByLink2(int id) override;
  BCVoObject* CreateWarehouseItemAt(int id, int cell, int page);
  BCVoObject* CreateWarehouseItemAtWithCount(int id, int cell, int count, int page);
  virtual int LearnSkillFromShop(int skillId, int value);
  int LearnSkillFromBook(int itemId, int cell);
  int AddSkillIfMissing(const uint8_t* entry);
  void CopySkillsTo(BCVoUnit* unit);
  int AdvanceQuestStep(int questId, int step, int amount);
  int TakeQuestStepItems(int questId, int step, int amount);
  int RemoveItemsEverywhere(int id, int count, int flag);
  void SetStatAttrFromCmd(const BSUnitCmd& cmd);
  void SetPDValuesFromCmd(const BSUnitCmd& cmd);

  // Quest conditions, the quest list and the skill list
  // (vo_unit_quests.cpp). Both lists are replaced on every change, never
  // resized in place.
  int CheckQuestCondition(int questId, unsigned step, int amount);
  uint8_t* FindQuestEntry(int questId);
  int SetQuestList(int count, const uint8_t* entries);
  int UpdateQuestEntry(const uint8_t* entry);
  int AppendQuestEntry(const uint8_t* entry);
  int RemoveQuestEntry(int questId);
  int GetQuestList(uint8_t* outEntries);
  int AddSkill(int skillId, int rank, int level) override;
  uint8_t* FindSkill(int skillId);
  uint8_t* GetSkillEntry(int skillId) { return FindSkill(skillId); }
  int SetSkills(int count, const uint8_t* entries);
  void SetSkillRank(int skillId, int rank);
  int GetSkills(uint8_t* outEntries) override;

  // ---- the unit update apply (vo_unit_update_apply*.cpp) ------------------
  // A record (a BSUnitUpdate) and an appearance entry (70 bytes) go to the
  // pending area; ApplyServerBlockE, called for every registered object
  // after each world update, applies it: position, body parts, equipment,
  // per-slot values, command and status word. 0 while not in the world.
  int ApplyServerBlockA(const BSUnitUpdate& record) override;
  int ApplyServerBlockB(const uint8_t* entry) override;
  int ApplyServerBlockE() override;
  // The player block's masked appearance: a 40-bit mask of the 34 slots
  // (body slots first, most significant bit first), then a u16 id per
  // present slot. Fills the pending ids, clears the value sets of absent
  // slots and answers the bytes read; 0 (nothing changed) when the section
  // runs past length.
  int ReadMaskedAppearance(const uint8_t* bytes, int length);
  // A record's value pair as floating numbers over the unit.
  void ShowValuePair(uint8_t kind, const int64_t values[2]);
  // Every field below and the pending areas as a new unit has them.
  void ResetUpdateApplyFields();
  // Tells the registry the unit's next refresh has work: its pending data
  // changed, or a value the refresh keeps (SP, the PK count, what the SP
  // maximum follows, being in the world) may differ from what it would
  // set. Ignored while the refresh itself sets those values.
  void MarkForRefresh();
  uint8_t m_bKeepingServerValues = 0;
  // The parts of ApplyServerBlockE's pending pass.
  void ApplyPendingSlots();
  void ApplyPendingCmd();
  void ApplyPendingValues();
  // 0 when the zone-26/30 rule keeps the unit's new status effects unseen.
  int StatusEffectsShown();
  // A pending id that may not go into its slot (no definition, or one of
  // another kind) leaves the slot as it is, logged once per unit and id.
  int RefuseWornId(int slot, int id);
  uint16_t m_awRefusedWornId[UNIT_WORN_SLOTS] = {};
  uint8_t m_byRefusedWornNext = 0;
  // Set directly by a record.
  int32_t m_bServerFlag80 = 0;
  int32_t m_bServerFlag100 = 0;
  int32_t m_bServerFlag400 = 0;
  int32_t m_iZone30Value = 0;
  int32_t m_iZone30Marker = 0;
  int32_t m_iZone26Value = 0;
  int32_t m_iTimedValue = 0;
  int32_t m_bTimedValueSet = 0;
  int32_t m_bByteASet = 0;
  int32_t m_iByteA = 0;
  int32_t m_iByteBZone31 = 0;
  int32_t m_iByteB = 0;
  // The guild block's rank and grade go to m_byGuildRank and m_byGuildGrade.
  uint8_t m_bGuildChanged = 0;
  uint16_t m_wGuildWord = 0;
  uint8_t m_byByteF = 0;
  uint8_t m_byByteFHigh = 0;  // zone 30: byte F's upper three bits
  int32_t m_iUpdateMoveValue = 0;
  // Applied from the pending area (the display word goes to the PK count,
  // m_sPkProtectCount, which the name tags colour by; the zone-37/38 value
  // to m_iZone3738Value).
  int32_t m_iWornTotal = 0;  // the worn parts' and items' value G
  // The per-slot blocks of the player block and the unit messages, each
  // with its flag; the options are kept in m_abyUpdateBlockA (11 x 23,
  // body slots) and m_abyUpdateBlockB (23 x 23, equipment slots).
  uint8_t m_bWornOptionsChanged = 0;
  uint8_t m_abyWornValueH[UNIT_WORN_SLOTS] = {};
  int32_t m_aiWornValueI[UNIT_WORN_SLOTS] = {};
  uint8_t m_bWornValuesChanged = 0;
  uint16_t m_awWornDurability[UNIT_WORN_SLOTS] = {};
  uint8_t m_bWornDurabilityChanged = 0;
  // Per equipment slot: creature definition id, HP, MP (i32 each), level
  // (i16), experience (2 x i32); then one more value per slot.
  uint8_t m_abyWornCreature[UNIT_EQUIP_SLOTS][22] = {};
  int32_t m_aiWornCreatureExtra[UNIT_EQUIP_SLOTS] = {};
  uint8_t m_bWornCreatureChanged = 0;

  // ---- the record -----------------------------------------------------------
  uint8_t m_byInitByte = 0;  // 16 after InitFromDef
  uint8_t m_byAux77 = 0;
  uint8_t m_byAnimAttr = 0;
  uint32_t m_dwUnitFlags = 0;
  // The status words the passes do not read (the first sits below).
  uint32_t m_dwStatus2 = 0;
  uint32_t m_dwStatus3 = 0;
  uint32_t m_dwStatus4 = 0;
  uint32_t m_dwStatus5 = 0;
  BCUnitModel m_model;
  int32_t m_bIdleMotion = 0;
  // What the unit passes of a frame read of every unit, side by side
  // and beside the end of the held model, the world matrix and the worn
  // handles, so that each pass brings in a few neighbouring lines of the
  // large record rather than one line per field (the marker, definition
  // and animation bytes among them).
  uint8_t m_byFadeOut = 0;
  uint8_t m_byUnitCategory = 0;
  BCObjHandle m_hMount;
  int32_t m_byInvisible = 0;
  uint32_t m_dwStatus1 = 0;
  uint8_t m_byRiding = 0;
  uint8_t m_byAction = 0;
  uint8_t m_byFrame = 0;
  uint32_t m_dwCompanionFlags = 0;
  uint8_t m_bInWorld = 0;
  uint8_t m_byAnimKey = 0;
  float m_fGroundY = 0.0f;
  BSUnitCmd m_cmd;
  uint32_t m_dwDrawFlags = 0;
  uint32_t m_dwInitMarker = 0;
  // Bit i: the definition's attached effect i is held (GetDefSfx).
  uint32_t m_uDefSfxMask = 0;
  int32_t m_bAltAppearance = 0;
  float m_fLastDrawScale = 0.0f;
  int32_t m_bHiddenInZone30 = 0;
  int32_t m_iGlowFrame = 0;
  int32_t m_iFxFrame = 0;
  // The model the draw and point code use (the held one by default).
  BCUnitModel* m_pModel = &m_model;
  BCVoUnitDef* m_pUnitDef = nullptr;
  // The player data (its companion handle is read by the passes).
  BSUnitPD* m_unitPD = nullptr;  // owned
  BCUnitLookCache m_lookCache;
  // The passes' decisions and the look held, for the frame being drawn
  // (Share/unit_draw/unit_frame_record.h, made by UnitFrameRecord).
  BSUnitFrameRecord m_frameRecord;
  // What m_matWorld was last made from (SetUnitWorldMatrix, the only
  // writer of it): scale, height, heading, x and z.
  float m_afWorldKey[5] = {};
  uint8_t m_bWorldKept = 0;
  Mat4 m_matWorld;
  // Every write of a worn handle counts (objects/worn_part_writes.h).
  BCWornHandle m_hBodyCompo[UNIT_BODY_SLOTS];
  BCWornHandle m_hEquip[UNIT_EQUIP_SLOTS];
  // The pending areas sit beside the worn handles: a refresh reads both,
  // and neighbouring lines of the large record come in together.
  BSUnitPendingUpdate m_updCur;    // the pending area
  BSUnitPendingUpdate m_updTaken;  // the pending area as its command was last taken
  // What a record's update and the refresh read and write besides the
  // pending areas (SP and the level and stats its limit comes from, the
  // dirty word, the PK count, the last update's tick) sit beside them too:
  // elsewhere they were lines of a page of their own for every unit.
  int32_t m_iMaxSP = 0;
  int32_t m_iSP = 0;
  uint16_t m_wLevel = 0;
  uint16_t m_wStatBase[5] = {};
  uint16_t m_wStatBonus[5] = {};
  uint32_t m_dwDirty2 = 0;
  int16_t m_sPkProtectCount = 0;
  int32_t m_iAux127 = 0;
  int32_t m_iActionTicks = 0;
  BCUnitModel m_substituteModel;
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
  int32_t m_iDefenceBonus = 0;
  uint16_t m_wStatPoints = 0;
  int32_t m_iCreatureDefence = 0;
  int32_t m_iMoveSpeedMod = 0;
  // The speed a shared haste (0) and a shared +300 (1) gave this unit as a
  // summoned creature; the effect's end takes back what was given, so a
  // creature that took the bit out of the world loses nothing.
  int32_t m_aiSharedSpeedGiven[2] = {};
  int32_t m_iWornSpeedBonus = 0;
  int32_t m_iAttackBonus = 0;
  int32_t m_bGmRights = 0;
  uint32_t m_dwDirty1 = 0;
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
  uint8_t m_bRidingChanged = 0;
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
  uint8_t m_bCmdChanged = 0;
  int32_t m_iFullPDCountA = 0;
  uint8_t m_byFullPDA[2][75] = {};
  int32_t m_iFullPDCountB = 0;
  uint8_t m_byFullPDB[2][75] = {};
  uint8_t m_bPeriodicEntryAdded = 0;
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
  int32_t m_iRealmValue = 0;
  int32_t m_iSpecialState = 0;
  int32_t m_bStance = 0;
  int32_t m_bStandUpPending = 0;
  int32_t m_iMountIndex = 0;
  int32_t m_iPlayerClassIndex = 0;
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
  // The NPC script id (0: none), the unit definition's value 19, which the
  // record leaves free: the key of the NPC's page in the script table.
  int32_t m_iScriptId = 0;
  int32_t m_bControlSelected = 0;
  uint8_t m_abyRuleBlock160[160] = {};
  uint8_t m_aPairList[UNIT_PAIR_LIST_SIZE][8] = {};
  uint8_t m_byRuleByte = 0;  // 1 after InitFromDef
  uint8_t m_abyRuleRecords[3][81] = {};
  int32_t m_aiRuleWords[8] = {};  // -1 after InitFromDef
  int32_t m_bLeaveSfxPending = 0;
  char m_szGuildYonhabName[UNIT_GUILD_NAME_SIZE] = {};
  uint8_t m_byGuildYonhabNameLength = 0;
  int32_t m_iFishFxFrame = 0;
  int32_t m_bNoZoneMark = 0;
  uint8_t m_byZoneMark = 0;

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

  // ---- area-effect lists ------------------------------------------------------
  // The links of the two area-effect lists (objects/unit_area_list.h), index
  // 0 for list A and 1 for list B, null while not linked; the effect's
  // radius and its second value.
  BCVoUnit* m_apAreaEffectPrev[2] = {};
  BCVoUnit* m_apAreaEffectNext[2] = {};
  int32_t m_iAreaEffectRadius = 0;
  int32_t m_iAreaEffectValue = 0;
  int GetAreaEffectRadius() const { return m_iAreaEffectRadius; }
  int GetAreaEffectValue() const { return m_iAreaEffectValue; }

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

  // ---- status words, status blocks, names, item notices --------------------
  // What the server says about a unit. The status words and their counters
  // (vo_unit_status.cpp): each GetStatusTimeN tests the bits of its word in
  // a fixed order and answers the counter of the first bit the mask holds;
  // STATUS_NO_TIME for a bit without a counter or a mask of none.
  static constexpr uint32_t STATUS_NO_TIME = 0x7FFFFFFFu;
  uint32_t GetStatusTime1(uint32_t mask);
  uint32_t GetStatusTime2(uint32_t mask);
  uint32_t GetStatusTime3(uint32_t mask);
  uint32_t GetStatusTime4(uint32_t mask);
  uint32_t GetStatusTime5(uint32_t mask);
  // Each sets or clears the bits, marks the word changed and answers the
  // mask (clear: its complement).
  uint32_t SetStatus1Bits(uint32_t mask);
  uint32_t ClearStatus1Bits(uint32_t mask);
  uint32_t ClearStatus2Bits(uint32_t mask);
  uint32_t SetStatus3Bits(uint32_t mask);
  uint32_t ClearStatus3Bits(uint32_t mask);
  // The 38 indexed counters: 0 outside 0..37; a decrement outside does
  // nothing.
  uint32_t GetEffectTimeByIndex(int index);
  void DecEffectTimeByIndex(uint32_t index);
  // The counters kept in the persistent data, named by word (1 to 4) and
  // bit: 0 and nothing done for a bit kept elsewhere or a unit without the
  // record.
  uint32_t GetPDStatusTime(int word, uint32_t bit);
  void SetPDStatusTime(int word, uint32_t bit, uint32_t value);
  void DecPDStatusTime(int word, uint32_t bit);
  // The parameters of word 2 bits 0x40000 to 0x4000000 (which 0 or 1) and
  // of word 3 bits 0x10000 and 0x20000, and the further value; nothing for
  // another bit or without the record.
  void SetPDStatus2Param(uint32_t bit, int which, int32_t value);
  void SetPDStatus3Param(uint32_t bit, int32_t value);
  void SetPDStatusExtra(int32_t value);

  // The status blocks of the unit update (vo_unit_status_blocks.cpp). Each
  // reads one block from cursor up to end and advances cursor past it: 1.
  // A block the bytes left cannot hold is malformed: 0, and the unit's word,
  // counters and values stay as they were and the cursor where it was.
  int ReadStatusTimes1(const uint8_t*& cursor, const uint8_t* end);
  int ReadStatusBlock2(const uint8_t*& cursor, const uint8_t* end);
  int ReadStatusBlock3(const uint8_t*& cursor, const uint8_t* end);
  int ReadStatusBlock4(const uint8_t*& cursor, const uint8_t* end);
  int ReadStatusBlock5(const uint8_t*& cursor, const uint8_t* end);
  // The visual effects of the word 1 bits set in newWord and clear in oldWord.
  void StartStatus1Effects(uint32_t oldWord, uint32_t newWord);
  // The command copy of the update never forces a refresh.
  int IsCmdRefreshForced() { return 0; }

  // Names, shop title and guild mark (vo_unit_names.cpp). A text longer than
  // its field empties the field with one log line; only as many bytes as
  // the field holds are ever looked at.
  void SetNickName(const char* name);
  void SetPShopName(const char* title);
  void SetGuildName(const char* name);
  void SetGuildYonhabName(const char* name);
  const char* GetGuildYonhabName() const { return m_szGuildYonhabName; }
  int GetGuildYonhabNameLength() const { return m_byGuildYonhabNameLength; }
  // The guild's mark from the guild-mark cache (possibly still loading);
  // null without a guild or for a guild name that is no plain file name.
  class BCImage* GetGuildMarkTexture();

  // The system chat line of an item event of the player's unit
  // (vo_unit_item_notice.cpp): value is the count of a stackable item, the
  // used durability of an item of class 12, else its main-bag cell.
  void AddBagItemNotice(int itemId, int value);

  // ---- the zone-31 cell move ------------------------------------------------
  // Non-zero while the player may not move by cells in zone 31: the UI
  // manager will not open the move box and the box's OK refuses.
  int32_t m_iZone31MoveFlag = 0;

  // ---- the item-slot painters ----------------------------------------------
  // While 0 a two-slot item is shown in both of its equipment slots.
  uint8_t m_byPairedSlotFlag = 0;
  int GetPairedSlotFlag() const { return m_byPairedSlotFlag; }

  // ---- drawing: model, costumes, shadows, head marks, overlay ---------------
  // (vo_unit_draw*.cpp, vo_unit_overlay*.cpp). The object base's draw slot
  // is the model draw and its extra slot the ground-shadow draw; the
  // argument-less Draw is the effects overlay of the units drawn this frame.
  // The registry's cascade pass draws a unit through DrawByCascadeSM and its
  // shadow-map pass through DrawShadowMapCaster (these and the overlay are
  // virtual: the registry's pass tests watch them).
  int Draw(int technique, int a, int b) override { return DrawModel(technique, a, b); }
  int DrawExtra() override { return DrawShadowCaster(); }
  virtual void Draw();
  // 1 when drawn (also as a side model), 0 when not to be seen.
  int DrawModel(int technique, int a, int b);
  int DrawSubstitute(int technique, int a, int b);
  int DrawShadowCaster();
  int DrawBoundingBox();
  // 0 not drawn, 1 drawn as itself, 2 as a team side model.
  int GetDrawMode();
  // pass non-zero: the model goes through the begun effect technique.
  virtual int DrawByCascadeSM(int pass);
  static int DrawByCascadeSMAfter(int /*pass*/) { return 1; }
  // technique non-zero: into the shadow map through the begun shadow pass.
  virtual int DrawShadowMapCaster(int technique, int a, int b);
  int DrawSubstituteShadow();
  int DrawMarkedEffects();
  int DrawZoneMark();
  int GetZoneMark() const { return m_byZoneMark; }
  void SetZoneMark(int mark) { m_byZoneMark = uint8_t(mark); }
  int GetNoZoneMark() const { return m_bNoZoneMark; }
  void SetNoZoneMark(int on) { m_bNoZoneMark = on; }
  // The appearance build every model pass shares: what goes into the model
  // (written to out), then the model filled from it. mode: UnitLookMode.
  // ApplyLook right after BuildLook with the same look replays what the
  // unit's look cache kept while nothing the build reads has changed.
  // clearParts: the model's part slots are cleared first.
  void BuildLook(int mode, BSUnitLook* out);
  void ApplyLook(const BSUnitLook& look, BCUnitModel* model, int level, bool clearParts = false);
  // The effects the overlay shows this frame (the preconditions included:
  // an empty list when it shows nothing), without drawing them.
  int CollectOverlay(BSUnitOverlay* out);
  // The distance level of detail from the camera eye: 0, 1 or 2.
  int GetDrawLevel() const;

  // ---- kept appearance build -----------------------------------------------
  // The build and apply without the cache; the cache BuildLook and
  // ApplyLook keep is m_lookCache, among the fields the unit passes read
  // (Share/unit_worn/unit_look_cache.h).
  void BuildLookNow(int mode, BSUnitLook* out);
  void ApplyLookNow(const BSUnitLook& look, BCUnitModel* model, int level);
  // The apply with every write into out's model made through out (the
  // parts' own apply operations).
  void WriteLook(const BSUnitLook& look, const BCUnitModelWriter& out, int level);

  // ---- name-tag values ------------------------------------------------------
  // What the name tags show besides the names (world/name_tags.cpp); the
  // server's updates fill them. The zone-28 side and the zone-26 disguise
  // are read from m_iSide, the game-master badge from m_bGmRights, the
  // karma from the PK count (m_sPkProtectCount).
  uint8_t m_byRankBadge = 0;  // 0 to 23; a larger byte shows no badge
  uint8_t m_bHasTitle = 0;
  uint8_t m_byTitleKind = 0;
  int32_t m_iZone3738Value = 0;
  int32_t m_iZone30ItemCount = 0;
  // The status icons over the tag (bits 0x1 to 0x800).
  uint32_t m_dwNameTagBits = 0;
  // The own maximum health of definitions 19022-19024 and 19086-19088.
  int64_t m_i64OwnMaxHP = 0;
  // The guild war and the enemy guild's name are the process-wide
  // g_bGuildWarActive and g_szWarEnemyGuild (rules/pk_war_state.h).

  // ---- server-side rules: change records, trade, refills, timed effects ----
  // The halves of the unit rules the game server runs; nothing in the client
  // calls them (vo_unit_server_*.cpp, vo_unit_skill_effects.cpp,
  // unit_timed_effects.*, rules/unit_trade_completion.cpp,
  // rules/unit_money_refills.cpp).
  // Block writers into a persistent-data change record; masks most
  // significant bit first (slot i: bit 0x80 >> (i % 8) of byte i / 8).
  int WriteAppearanceBlock(struct BSMyPD* pd);
  int HasTimedEquip();
  // The timed-equipment list into a caller's buffer of capacity bytes: the
  // bytes written (0 when no item qualifies or the list does not fit).
  int WriteTimedEquipList(uint8_t* out, int capacity);
  int WriteCreatureItemBlock(struct BSMyPD* pd);
  int WriteCreatureChangeBlock(struct BSMyPD* pd);
  int GetSohwansuListPDs(struct BSMyPD* pd);
  // The two full-data pair lists (75 pairs each).
  void AddFullPD(int a, int b);
  int HasFullPD(int a, int b) const;
  void CommitFullPD();
  void ClearFullPDA() { m_iFullPDCountA = 0; }
  void ClearFullPDB() { m_iFullPDCountB = 0; }
  // Forwarders to the persistent data's bags and warehouse (0 without it).
  int LoadMainBagRecords(const uint8_t* data, int length);
  int WriteMainBagSpecialItems(struct BSMyPD* pd);
  int LoadMainBagTimes(const uint8_t* data, int length);
  int ReadBag2Packed(const uint8_t* data, int length);
  int LoadBag2Records(const uint8_t* data, int length);
  int WriteBag2Changed(struct BSMyPD* pd);
  int WriteBag2SpecialItems(struct BSMyPD* pd);
  int LoadBag2Times(const uint8_t* data, int length);
  int WriteBag2Stub(int a, int b);
  int WriteChangoPD(struct BSMyPD* pd, int a);
  int WriteChangoStub(int a, int b);
  int ReadChangoPages(const uint8_t* data, int length);
  int LoadChangoPages(const uint8_t* data, int length);
  int WriteChangoMoney(struct BSMyPD* pd);
  int ReadChangoMoney(const uint8_t* data, int length);
  // Wear of the worn items: what the worn-out ones no longer give (<= 0).
  int WearWornItems(int budget);
  int WearCreatureItems(int budget);
  static int RollLevelChance(int flag, BCVoUnit* attacker, BCVoUnit* target);
  static int64_t DrawPrizeMoney();
  int SumCreatureSetOption8();
  int64_t GetDefScaledValue();
  void LeaveQuadTree();
  // The worn-item change records (34 worn slots, body parts first).
  int WriteWornOptionsA(struct BSMyPD* pd);
  int WriteWornOptionsB(struct BSMyPD* pd);
  int WriteWornSpecialA(struct BSMyPD* pd);
  int WriteWornSpecialB(struct BSMyPD* pd);
  int WriteWornDurabilityA(struct BSMyPD* pd);
  int WriteWornDurabilityB(struct BSMyPD* pd);
  // Server-side bag operations.
  int ConsumeItem49007(int a, int b, int c);
  int CreateItemsInMainBag(int defId, int count, int levelValue);
  int StowHandItem();
  // The item-effect hook of the bag operations: 1 (the server's work).
  int ItemEffectHook(uint8_t* record, int flag);
  // Ammunition refills, warehouse money and trade completion.
  int RefillSelectedAmmo(int itemId, int amount, BCVoUnit* payer);
  int RefillWornAmmo(int itemId, int amount, BCVoUnit* payer);
  int RefillCompanionSelectedAmmo(int itemId, int amount);
  int RefillCompanionWornAmmo(int itemId, int amount);
  void DepositChangoMoney(int64_t amount);
  void WithdrawChangoMoney(int64_t amount);
  int CompleteP2PTrade(BCVoUnit* other, int* outResult);
  int TakeP2PTradeItems(BSP2PTradeOffer* offer, int* outCount, BCVoObject** outList);
  int PutP2PTradeItems(BCVoUnit* giver, int count, BCVoObject** list);
  // The trade offer record: snapshot, picks, the message, the check.
  void SnapshotTradeOffer(uint32_t value);
  int WriteTradeOffer(int flag, struct CCoder& coder);
  int PickEquipFromP2PInvPanel(int slot);
  int PickCompoFromP2PInvPanel(int slot);
  int PickCarrierEquipFromP2PInvPanel(int slot);
  int PickCarrierCompoFromP2PInvPanel(int slot);
  int PickTradeBagItem(int cell, int count, int secondBag);
  int CheckTradeOfferItems(BSP2PTradeOffer* offer);
  int ResetTradeOffer();
  int SetTradeMoney(uint32_t low, uint32_t high);
  int SetTradeConfirm(int value);
  // Timed effects: the countdown of one row of the timed-effect table
  // (unit_timed_effects.h): 1 to stay in the delayed-call list, 0 to end.
  int TickTimedEffect(BCDelayedCall* entry, int row);
  // Timed skill effects put on by a hitting skill bullet: 1 when started,
  // 0 when only refreshed or not started.
  int ApplyDefenceUp(class BCBullet* bullet);
  int ApplyDefenceUp2(class BCBullet* bullet);
  int ApplyDefenceUp3(class BCBullet* bullet);
  int ApplySharedDefenceUp(class BCBullet* bullet);
  int ApplySharedStatBoost(class BCBullet* bullet);
  int ApplyAttackUp(class BCBullet* bullet);
  int ApplySharedAttackUp(class BCBullet* bullet);
  int ApplyPersistentEffectA(class BCBullet* bullet);
  int ApplyPersistentEffectB(class BCBullet* bullet);
  void ResetBagHooks(int value);

  // ---- server-side rules: the offer grid wrappers, the word block ---------
  // The offer grid of the unit's active trade record (0 without one): the
  // whole item covering the slot into the hand (a stack's whole count),
  // and the hand's item into the grid at the slot, count being the count
  // the hand holds (a stack whose count differs is refused).
  int TakeTradeEquipSlot(int slot);
  int AddTradeEquipSlot(int slot, int count);
  // Clears the process-wide seven-word block (vo_unit_server_rules.h).
  void ClearServerWords();

  // ---- worn-state blocks, the fight (u6) -----------------------------------
  static constexpr int WORN_OPTION_RECORD_SIZE = 23;
  // The worn-item state blocks of the unit update (vo_unit_worn_blocks.cpp).
  // Slots run over the 11 body parts, then the 23 equipment slots. Each
  // reader takes one block from cursor up to end and advances cursor past
  // it: 1. A block the bytes left cannot hold: 0, nothing stored, cursor
  // unchanged. Slots a block leaves out read as 0.
  // Option block: a flag byte per slot, a 23-byte option record after a
  // non-zero flag (into m_abyUpdateBlockA / m_abyUpdateBlockB).
  int ReadSlotOptionBlock(const uint8_t*& cursor, const uint8_t* end);
  // Value block: a flag byte per slot, a 32-bit value after a non-zero flag;
  // the flags are kept too (the items' values H and I).
  int ReadSlotValueBlock(const uint8_t*& cursor, const uint8_t* end);
  // Word block: a 5-byte set of present slots (slot i is bit 0x80 >> i % 8
  // of byte i / 8), then a 16-bit value per present slot (the durability).
  int ReadSlotWordBlock(const uint8_t*& cursor, const uint8_t* end);
  // The option record of a worn slot 0..33, null outside.
  const uint8_t* GetWornOptionRecord(int slot) const;
  // Status word 1 as four little-endian bytes; clears its changed marker. 4.
  int WriteStatus1(uint8_t out[4]);
  // The readers fill the update's per-slot arrays: the option records,
  // m_abyWornValueH / m_aiWornValueI (value block) and m_awWornDurability
  // (word block), each with its changed flag.

  // The attack commands (vo_unit_attack.cpp). Starts of 9003, 9004, 9005,
  // 9011 and 9012: the target of param1 is followed, or the command ends.
  void StartAttackCmd();
  void ProcessCmdAttack(BCDelayedCall* entry);          // 9002, 9008
  void ProcessCmdAttackHold(BCDelayedCall* entry);      // 9003, 9005
  void ProcessCmdAttackHoldSolo(BCDelayedCall* entry);  // 9012
  void ProcessCmdSkillTarget(BCDelayedCall* entry);     // 9007, 9009
  // One swing step at the target: 1 while the attack goes on, 0 when a
  // single-shot swing has ended.
  int AttackStep(BCDelayedCall* entry, BCVoUnit* target);
  // One swing step of the skill named by param2: 0 when the swing ended
  // (the command with it).
  int SkillTargetStep(BCDelayedCall* entry, BCVoUnit* target);
  // 1 when the attack of the item definition is one swing only.
  int IsSingleShotAttack(BCVoObjectDef* itemDef);
  // 1 for 9005, 9008 and 9012 naming 49295 or 49733.
  int IsRaceSkillItemCmd();
  // The MP a repeated attack with the item needs.
  int GetAttackMPCost(BCVoObjectDef* itemDef);
  // The ground attack 9006 (vo_unit_ground_attack.cpp): swings at the
  // command's point while it is in range, never walks to it.
  void ProcessCmdAttackGround(BCDelayedCall* entry);
  int AimAndFireAtPoint(BCDelayedCall* entry, const Vec3& point);
  // The volley of a hit frame at a unit (vo_unit_attack_volley.cpp) and at
  // a ground point: 0 without a projectile definition (or a missing
  // replacement projectile), else 1.
  int ExecuteAttack(BCVoObjectDef* bulletDef, BCVoUnit* target, BCVoObjectDef* itemDef, BCEquipment* worn);
  int ExecuteGroundAttack(BCVoObjectDef* bulletDef, const Vec3& aim, BCVoObjectDef* itemDef, BCEquipment* worn);
  // One projectile of a definition id from a point to a point, carrying
  // value: 1 when it flies.
  int LaunchAreaBullet(int bulletDefId, const Vec3& from, const Vec3& to, int value);
  // The countdowns of status word 1 bits 0x40000, 0x80000 and 0x100000:
  // projectiles 63000, 63001 and 63002 dropped at the unit every 30 steps,
  // carrying the entry's first amount (m_iWord0). 1 to continue, 0 when
  // the bit ended.
  int TickAreaBullets1(BCDelayedCall* entry);
  int TickAreaBullets2(BCDelayedCall* entry);
  int TickAreaBullets3(BCDelayedCall* entry);
  // The character window's attack value and one summand of its bonus
  // (vo_unit_attack_value.cpp).
  int GetAttackValue(BCVoUnit* master, int level);
  int GetAttackBonusPart();
  // The character sheet's names for its values (vo_unit_sheet.cpp): the
  // weapon rating is the attack value and its bonus the bonus part; the two
  // worn bonus sums are the worn items' extra attack and, for a summoned
  // creature, its creature items' extra; the worn base value is the
  // defence; the stat-2 rating stat 2 / 40 plus half the worn items' option
  // 11; the class title the definition's name.
  int GetWeaponRating(BCVoUnit* master, int level, int flag = 0);
  int GetWeaponBonus();
  int SumWornBonusA();
  int SumWornBonusB();
  int GetWornBaseValue(BCVoUnit* other);
  int GetStat2Rating();
  const char* GetClassTitle();
  // The realm the character belongs to, which the character sheet marks (1
  // one realm, any other non-zero value the other); 0 draws no mark. The
  // server's records carry no realm field, so it stays 0 unless set here.
  int GetRealmValue() const { return m_iRealmValue; }
  void SetRealmValue(int value) { m_iRealmValue = value; }
  // The unit's special state (0: not in it), which the target box and the
  // play control only test; no record the server sends sets it.
  int GetSpecialState() const { return m_iSpecialState; }
  void SetSpecialState(int value) { m_iSpecialState = value; }
  // The attack value a ground-attack projectile carries.
  int64_t GetGroundAttackValue(BCVoObjectDef* itemDef, BCEquipment* worn, BCBullet* bullet, BCVoUnit* aura);
  // The numbers of a damage or healing event of the unit update float over
  // the unit (vo_unit_floating_numbers.cpp): kind byte, then one or two
  // signed 64-bit values.
  void ShowFloatingNumbers(const uint8_t* record);
  // The worn items' ranged values (vo_unit_worn.cpp).
  int SumWornRangedValues();
  // Unit-definition values: the companion attack byte, a stat byte and a
  // further value (shown by the character window).
  int GetDefAttackByte();
  int GetDefStatByte();
  int GetDefValueA();

  // Unit rules (unit_rule_tables.cpp): skills, worn requirements, creature
  // look-ups and relays.
  int GetSkillPoints(int skillId);
  int TotalSkillPoints();
  int SpendSkillPoints(int skillId, int n, int* outTotal);
  int CanSpendSkillPoints(int skillId, int n);
  int GetWornItemLevelRequirement();
  int64_t SumWornTradeValue();
  BCVoObject* FindSlaveByServerId(int serverId);
  BCVoUnit* FindSlaveUnitByServerId(int serverId);
  BCEquipment* FindWornItemByKey(int key);
  void RelayAttack(const BSUnitCmd& cmd);
  void RelaySkill(const BSUnitCmd& cmd);
  void RelayMove(const BSUnitCmd& cmd);
  void RelayRide(const BSUnitCmd& cmd);
  int ApplyProjectileMPGain(BCBullet* bullet);

  // ---- small accessors the shared rules carry (vo_unit_accessors.cpp) -------
  // Nothing in the client calls these; they keep the rule set whole. The
  // indexed ones answer 0 and change nothing outside their arrays.
  // Remaining times: the 34 per-bit counters and the two of word 2.
  uint32_t GetEffectTime(int index) const;
  void SetEffectTime(int index, uint32_t value);
  uint32_t GetEffectTime2(int index) const;
  void SetEffectTime2(int index, uint32_t value);
  // The values the effects change while they last: m_iEffectValue0 to 7.
  int32_t GetEffectValue(int n) const;
  void SetEffectValue(int n, int32_t value);
  // Bits of the companion-flag word.
  void SetCompanionFlagBits(uint32_t bits) { m_dwCompanionFlags |= bits; }
  void ClearCompanionFlagBits(uint32_t bits) { m_dwCompanionFlags &= ~bits; }
  int TestCompanionFlagBits(uint32_t bits) const { return (m_dwCompanionFlags & bits) != 0; }
  void AddAttackBonus(int32_t delta) { m_iAttackBonus += delta; }
  void AddCreatureDefence(int32_t delta) { m_iCreatureDefence += delta; }
  void AddEffectValue0(int32_t delta) { m_iEffectValue0 += delta; }
  // The move speed changes mark the speed changed (m_dwDirty1 bit 0x80000000).
  void AddMoveSpeedMod(int32_t delta) {
    m_iMoveSpeedMod += delta;
    m_dwDirty1 |= 0x80000000u;
  }
  uint16_t GetMoveSpeedModLow() const { return uint16_t(uint32_t(m_iMoveSpeedMod) & 0xFFFFu); }
  // The trade offer record and its offered money (0 without a record).
  BSP2PTradeOffer* GetTradeOffer() const { return m_pTradeOffer; }
  int64_t GetTradeOfferMoney() const;
  // The unit definition's speed as a float and as the stored integer (0
  // without a definition).
  float GetDefSpeed() const;
  int GetDefSpeedValue() const;
  // Adds to the persistent data's 64-bit total (nothing without it).
  void AddPDTotal(int64_t amount);
  void CopyPosition(Vec3* out) const { *out = m_vPos; }
  // 1 when the pair (a, b) differs from (c, d).
  static int IsPairDifferent(int32_t a, int32_t b, int32_t c, int32_t d) { return a != c || b != d ? 1 : 0; }
  // A packed nine-byte record of a byte and two little-endian 32-bit words:
  // set, and or bits into the first or the second word.
  static void InitPackedRecord9(uint8_t out[9], uint8_t value, int32_t word1, int32_t word2);
  static void OrPackedRecord9Word1(uint8_t record[9], uint32_t bits);
  static void OrPackedRecord9Word2(uint8_t record[9], uint32_t bits);

  // ---- the player block (vo_unit_player_block*.cpp) ------------------------
  // Reads the player's own block of a world update (its length word first)
  // section by section into the unit, its player record and the process-wide
  // records, every read bounded by the length word; a block that ends inside
  // a section stops there with one log line, the sections before it kept.
  // A protocol version that is not the edition's ends the process. 1 when
  // the block was read to its end, 0 when it was cut.
  int ApplyServerBlockC(const uint8_t* block) override;
  BSPlayerBlockUnitValues m_playerBlock;

  // The definition's attached effects at the model's frames "sfx1" to
  // "sfx20" (null: none); index outside them: null, and nothing set.
  BCSfx* GetDefSfx(int index) const {
    return unsigned(index) < unsigned(UNIT_DEF_SFX_COUNT) ? m_apDefSfx[index] : nullptr;
  }
  void SetDefSfx(int index, BCSfx* sfx) {
    if (unsigned(index) >= unsigned(UNIT_DEF_SFX_COUNT)) return;
    m_apDefSfx[index] = sfx;
    m_uDefSfxMask = sfx ? m_uDefSfxMask | (1u << index) : m_uDefSfxMask & ~(1u << index);
  }

 private:
  static_assert(UNIT_DEF_SFX_COUNT <= 32);
  // Set only through SetDefSfx, which keeps m_uDefSfxMask beside the fields
  // the unit passes read: the overlay reads the slots only when the mask
  // says one is held, so they lie here, away from those fields.
  BCSfx* m_apDefSfx[UNIT_DEF_SFX_COUNT] = {};
  void ClearOwnedRecords();
  // The world matrix of the model points: scale, the facing turn and the
  // position at height h.
  Mat4 PointMatrix(float scale, float h) const;
};

// The highest level of a character, and of a summoned creature.
inline constexpr int UNIT_LEVEL_MAX = 1500;
inline constexpr int UNIT_LEVEL_MAX_SOHWANSU = 1300;

// The experience a level needs: table A of the editions other than Kel,
// table B (floating, truncated) of the Kel edition, and the one of the
// current edition. Defined for every level a server or a record can name:
// far past the highest level table A wraps round in 64 bits and table B
// holds at its largest value.
uint64_t GetExpTableA(uint32_t level);
int64_t GetExpTableB(uint32_t level);
int64_t GetLevelUpExp(int level);
// Plugs the value rules' command steps into the command table (start-up).
// 1 when every row took its routine.
int InstallUnitValueCmdSteps();

// 1 when the unit is fishing: command 3011 in its fishing action.
int IsFishing(const BCVoUnit* unit);
