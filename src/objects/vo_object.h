// The base of everything that exists in the world: units, body parts,
// animation keys, items and money, projectiles, map props, glows and
// special effects.
//
// It carries the state every world object shares (liveness marker,
// definition id, registry index and serial, flags, position, facing, server
// id, navigation triangle, per-tick update entry) and one wide interface
// that is the union of what units, items, body parts and props need. Code
// holding a plain BCVoObject asks (AsUnit, AsEquipment, IsItem) instead of
// testing types: the base answers a neutral value (0, null, nothing) for
// every operation and each class answers what concerns it.
//
// The operations are declared in the game's slot order so that a reader can
// follow them against the unit and item sources; the order is not relied on
// for any binary layout. Each run of operations is tagged with its group:
//   [core]    behaviour the base gives itself, or that anyone calls
//   [unit]    unit state, commands, wearing, bags, skills, money, riding
//             and companions, server update blocks, stats (BCVoUnit)
//   [select]  the control-selection mark (BCVoUnit)
//   [itemdef] forwards to the item definition (BCBodyCompo, BCEquipment)
//   [itemval] item instance values (BCBodyCompo, BCEquipment)
//   [itemrule] item rules computed from those values
//   [name] [money] [bullet] [prop] [sfx]
//   [spare]   slots no class gives behaviour; units answer fixed values
//
// Main thread only, like the rest of the world.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

class BCVoObjectDef;
class BCVoUnit;
class BCBodyCompo;
class BCEquipment;
class BCGlow;
class BCBullet;
class BCSfx;
class BCVoDoodad;
class BCImage;
struct BCDelayedCall;
struct BSUnitUpdate;
struct BCQuadTreeNode;

inline constexpr uint32_t VO_LIVE_MARKER = 0x01F0E494u;
inline constexpr uint32_t VO_DEAD_MARKER = 0x0077595Eu;

// Low flag bits; the higher ones belong to the derived classes.
inline constexpr uint32_t VO_FLAG_REGISTERED = 0x1u;
inline constexpr uint32_t VO_FLAG_NAV_CHANGED = 0x10u;

// The state byte: 0 once the object has left the world; units use 2 for dead.
enum : uint8_t { VO_STATE_GONE = 0, VO_STATE_ACTIVE = 1, VO_STATE_DEAD = 2 };

// The cell grid's square edge that GetCellRect measures in.
inline constexpr int VO_CELL_SIZE = 32;

// An integer pair (grid cells, screen points).
struct VoIntPair {
  int x = 0;
  int z = 0;
};

class BCVoObject {
 public:
  BCVoObject();
  BCVoObject(const BCVoObject&) = delete;
  BCVoObject& operator=(const BCVoObject&) = delete;

  // [core] 1-3
  // Makes the object live and empty: marker, definition id (0 without a
  // definition), state 1, triangle -1, everything else cleared. 1.
  virtual int Init(BCVoObjectDef* def);
  // Marks the object dead and drops its per-tick entry. 1.
  virtual int Invalidate();
  virtual ~BCVoObject();
  virtual BCVoUnit* AsUnit() { return nullptr; }
  virtual BCBodyCompo* AsBodyCompo() { return nullptr; }
  virtual BCEquipment* AsEquipment() { return nullptr; }
  virtual BCGlow* AsGlow() { return nullptr; }
  virtual BCBullet* AsBullet() { return nullptr; }
  // [itemdef]
  virtual int IsTwoHanded() { return 0; }
  // [itemrule]
  virtual int IsDurabilityHigh() { return 0; }
  // [itemdef]
  virtual int GetItemAttrA() { return 0; }
  virtual int GetItemListA(int /*index*/) { return 1; }
  virtual int GetItemListB(int /*index*/) { return 0; }
  // [itemval]
  virtual int GetTag() { return 0; }
  virtual void SetTag(int /*tag*/) {}
  // [unit]
  virtual int GetCmdCode() { return 0; }
  virtual int EnterIdle(uint8_t /*flag*/) { return 0; }
  // The wearing slots answer 1 or 0 (the take-off ones the removed object);
  // the unit gives them their rules.
  virtual int WearBodyCompo(BCVoObject* /*part*/, BCVoObject** /*removedOut*/, int /*slot*/) { return 0; }
  virtual int WearBodyCompoById(int /*id*/) { return 0; }
  virtual int SetBodyCompo(int /*slot*/, int /*id*/, int /*level1*/, int /*level2*/, int /*level3*/,
                           const uint8_t* /*options*/, int /*last*/) {
    return 0;
  }
  virtual int PutInHandById(int /*id*/, int /*kind*/, int /*value*/) { return 0; }
  // Items made in the unit's bags; the new item or null.
  virtual BCVoObject* CreateItemAtCell(int /*id*/, int /*cell*/) { return nullptr; }
  virtual BCVoObject* CreateItemByLink2(int /*id*/) { return nullptr; }
  virtual BCVoObject* CreateItemAtCellInBag2(int /*id*/, int /*cell*/) { return nullptr; }
  virtual int WearEquipment(BCVoObject* /*item*/, BCVoObject** /*removedOut*/, BCVoObject** /*removed2Out*/,
                            int /*slot*/) {
    return 0;
  }
  virtual int WearEquipmentById(int /*id*/) { return 0; }
  virtual int SetEquip(int /*slot*/, int /*id*/, int /*count*/, int /*level1*/, int /*level2*/, int /*level3*/,
                       const uint8_t* /*options*/, int /*last*/) {
    return 0;
  }
  virtual int PutInHandWithCount(int /*id*/, int /*kind*/, int /*value*/, int /*count*/) { return 0; }
  virtual int RestoreDriverEquipAt(int /*slot*/, int /*id*/) { return 0; }
  virtual int RestoreDriverSet(int /*id*/) { return 0; }
  virtual BCVoObject* CreateItemAtCellWithCount(int /*id*/, int /*cell*/, int /*count*/) { return nullptr; }
  virtual BCVoObject* CreateItemByLink1(int /*id*/) { return nullptr; }
  virtual BCVoObject* CreateItemAtCellWithCountInBag2(int /*id*/, int /*cell*/, int /*count*/) { return nullptr; }
  virtual uint32_t GetChangeFlags() { return 0; }
  virtual int AddSkill(int /*skillId*/, int /*rank*/, int /*level*/) { return 0; }
  // Copies the skill entries out (6 bytes each); the count.
  virtual int GetSkills(uint8_t* /*outEntries*/) { return 0; }
  // [spare]
  virtual int Spare1() { return 0; }
  virtual int Spare2() { return 0; }
  // [unit]
  // The middle argument has no effect.
  virtual BCVoObject* TakeOffEquip(int /*slot*/, int /*unused*/, int /*noHand*/) { return nullptr; }
  virtual BCVoObject* TakeOffBodyCompo(int /*slot*/, int /*unused*/, int /*noHand*/) { return nullptr; }
  virtual BCVoObject* TakeOffCompanionEquip(int /*slot*/, int /*unused*/, int /*noHand*/) { return nullptr; }
  virtual BCVoObject* TakeOffCompanionBodyCompo(int /*slot*/, int /*unused*/, int /*noHand*/) { return nullptr; }
  // [spare]
  virtual int Spare3() { return 0; }
  // [unit]
  // Moves through the main bag's hand slot; 1 or 0.
  virtual int PickBag2ItemToHand(int /*cell*/) { return 0; }
  virtual int WearHandItem(int /*slot*/) { return 0; }
  virtual int DropHandInMainBag(int /*cell*/) { return 0; }
  virtual int DropHandInBag2(int /*cell*/) { return 0; }
  virtual int GetCounterA() { return 0; }
  virtual void SetCounterA(int /*value*/) {}
  virtual int GetCounterB() { return 0; }
  virtual void SetCounterB(int /*value*/) {}
  virtual int WearHandItemOnCompanion(int /*slot*/) { return 0; }
  // [core]
  virtual void SetPosF(float x, float y, float z);
  virtual void SetPos(Vec3 pos);
  // [unit]
  virtual BCVoObject* GetOwner() { return nullptr; }
  virtual BCVoUnit* GetOwnerUnit() { return nullptr; }
  virtual int GetCounterC() { return 0; }
  // [core] UpdateNavIndex(triangle), then SetPos. 1.
  virtual int SetPosition(Vec3 pos, int navTriangle, int ignored);
  // [itemdef]
  virtual int IsInventoryItem() { return 0; }
  // [itemval]
  virtual int TestItemFlags(uint32_t /*bits*/) { return 0; }
  virtual void SetItemFlags(uint32_t /*bits*/) {}
  virtual void ClearItemFlags(uint32_t /*bits*/) {}
  // [unit]
  virtual int GetModeFlag() { return 0; }
  // [core]
  virtual void SetAngle(float radians);
  // [prop]
  virtual float GetScale() { return 1.0f; }
  // [unit]
  virtual int GetRecordCount() { return 0; }
  virtual int CopyRecords(void* /*out*/, int /*max*/) { return 0; }
  // [core] Puts the object on the per-tick update list once. 1.
  virtual int RegisterUpdate();
  virtual int EnterWorld(float /*x*/, float /*y*/, float /*z*/, int /*navTriangle*/, int /*a*/, int /*b*/) { return 0; }
  virtual int EnterWorldAt(int /*a*/, int /*b*/, int /*c*/, int /*d*/, int /*e*/) { return 0; }
  virtual int Draw(int /*a*/, int /*b*/, int /*c*/) { return 0; }
  // [unit]
  virtual int DrawExtra() { return 0; }
  virtual int BuildMarker() { return 0; }
  // [core]
  virtual void LeaveWorld() {}
  virtual void DetachFromWorld() {}
  // One simulation step; 0 when the object needs no more. The base keeps
  // being called.
  virtual int Tick(BCDelayedCall* /*entry*/) { return 1; }
  // [spare]
  virtual int Spare4() { return 0; }
  virtual int Spare5() { return 0; }
  // [core]
  virtual uint8_t GetKindMask() { return 15; }
  // [spare]
  virtual int Spare6() { return 0; }
  // [core]
  virtual void GetOffsetA(VoIntPair* out);
  virtual void GetOffsetB(VoIntPair* out);
  // [unit]
  virtual int RestartCommand() { return 0; }
  // [core] The 32 x 32 square around the position in the cell grid's
  // flipped frame. 1.
  virtual int GetCellRect(VoIntPair* outMin, VoIntPair* outMax);
  // [unit]
  virtual int TestMarkFlag(uint32_t /*bits*/) { return 0; }
  virtual void SetMarkBits(uint32_t /*bits*/) {}
  virtual void ClearMarkBits(uint32_t /*bits*/) {}
  virtual uint32_t GetMarkBits() { return 0; }
  virtual int HasTargetPoint() { return 0; }
  // [spare]
  virtual int QueryA() { return 0; }
  virtual int QueryB() { return 0; }
  virtual int QueryC() { return 0; }
  // [bullet]
  virtual int Fire(BCVoObject* /*target*/, int /*a*/) { return 0; }
  // [spare]
  virtual int QueryD() { return 0; }
  // [unit]
  virtual int IsTargetInRange(float /*x*/, float /*y*/, float /*z*/, int /*extra*/) { return 0; }
  // [spare]
  virtual int QueryE() { return 0; }
  virtual int Spare7() { return 0; }
  // [unit] The blocks of a world update; E runs on every registered object
  // after each update.
  virtual int ApplyServerBlockA(const BSUnitUpdate& /*record*/) { return 0; }
  virtual int ApplyServerBlockB(const uint8_t* /*block*/) { return 0; }
  virtual int ApplyServerBlockC(const uint8_t* /*block*/) { return 0; }
  virtual int ApplyServerBlockD(const uint8_t* /*block*/) { return 0; }
  virtual int ApplyServerBlockE() { return 0; }
  // [prop]
  virtual BCVoDoodad* AsDoodad() { return nullptr; }
  // [itemval]
  virtual int GetAmount() { return 0; }
  virtual void SetAmount(int /*amount*/) {}
  virtual void AddAmount(int /*delta*/) {}
  virtual void SetItemValueG(int /*value*/) {}
  virtual int GetItemValueG() { return 0; }
  virtual int GetItemValueH() { return 0; }
  virtual void SetItemValueH(int /*value*/) {}
  virtual int GetItemValueI() { return 0; }
  virtual void SetItemValueI(int /*value*/) {}
  virtual int GetSortKey() { return 0; }
  // [unit]
  virtual uint8_t GetPoseByte() { return 0; }
  virtual void SetPoseByte(uint8_t /*value*/) {}
  virtual void SetDefDrivenMode(int /*mode*/) {}
  // [core] 0 characters, 1 monsters, 3 NPCs; 2 for everything not a unit.
  virtual int GetDefDrivenMode() { return 2; }
  virtual void GetPairA(VoIntPair* out);
  // [spare]
  virtual int QueryF(BCVoObject* /*other*/, int /*index*/) { return 0; }
  // [core] 0: no box.
  virtual int GetBoundingBox(Vec3* /*outMin*/, Vec3* /*outMax*/) { return 0; }
  // [prop]
  virtual int GetCollisionBox(Vec3* /*outMin*/, Vec3* /*outMax*/) { return 0; }
  virtual int GetFootprint(VoIntPair* /*outMin*/, VoIntPair* /*outMax*/) { return 0; }
  virtual int GetBoxKind() { return 0; }
  virtual int GetRadii(float* /*outA*/, float* /*outB*/) { return 0; }
  virtual float GetRadius() { return 0.0f; }
  virtual void SetCollisionBox(const Vec3& /*boxMin*/, const Vec3& /*boxMax*/) {}
  // [itemrule]
  virtual int HasExtraProperties() { return 0; }
  // [itemval]
  virtual void SetAux(int /*value*/) {}
  virtual int GetAux() { return 0; }
  // [unit]
  virtual int64_t GetMaxHP() { return 0; }
  virtual int64_t GetMaxMP() { return 0; }
  virtual int64_t GetHP() { return 0; }
  virtual int64_t GetMP() { return 0; }
  virtual void RefreshWornParts() {}
  virtual int GetBodyCompoIds(int* /*out*/, int /*max*/) { return 0; }
  virtual int GetEquipIds(int* /*out*/, int /*max*/) { return 0; }
  // [itemdef]
  virtual uint8_t GetCellWidth() { return 0; }
  virtual uint8_t GetCellHeight() { return 0; }
  // [unit]
  virtual int StoreBagItem(BCVoObject* /*item*/, int /*cell*/) { return 0; }
  virtual int RemoveFromBag(BCVoObject* /*item*/) { return 0; }
  // [itemval]
  virtual BCVoObjectDef* GetHolderDef() { return nullptr; }
  virtual void SetHolderDef(BCVoObjectDef* /*def*/) {}
  // [spare]
  virtual int QueryG() { return 0; }
  // [unit]
  virtual int GetPDValueA() { return 0; }
  virtual int GetPDValueB() { return 0; }
  // [itemdef]
  virtual int GetPartSlot(int /*part*/, int /*ignored*/) { return 0; }
  virtual int GetBodySlot() { return 0; }
  // [itemval]
  virtual int IsItem() { return 0; }
  // [itemdef]
  virtual int GetWearSlot() { return 0; }
  // [itemval]
  virtual int IsPlaced() { return 0; }
  virtual void SetPlaced(int /*placed*/) {}
  // [spare]
  virtual int QueryH() { return 0; }
  // [sfx]
  virtual BCSfx* AsSfx() { return nullptr; }
  // [unit]
  virtual void GetDestination(Vec3* /*out*/) {}
  virtual BCVoObject* GetBodyCompo(int /*slot*/) { return nullptr; }
  virtual BCVoObject* GetEquip(int /*slot*/) { return nullptr; }
  virtual int64_t GetExperience() { return 0; }
  virtual int GetLevel() { return 0; }
  virtual int GetStatA() { return 0; }
  virtual int GetStatB() { return 0; }
  virtual int GetStatC() { return 0; }
  virtual int GetStatD() { return 0; }
  virtual int GetStatE() { return 0; }
  virtual int GetStatF() { return 0; }
  virtual int GetDefStat() { return 0; }
  virtual int64_t GetValue64() { return 0; }
  virtual void SetGroupId(int /*id*/) {}
  // [core]
  virtual int GetGroupId() { return -1; }
  // [money]
  virtual int IsMoney() { return 0; }
  virtual void SetMoneyAmount(int64_t /*amount*/) {}
  virtual int64_t GetMoney() { return 0; }
  // [unit]
  virtual int HasCompanion() { return 0; }
  virtual void SetCompanionFlag(int /*on*/) {}
  virtual void SetMount(BCVoObject* /*mount*/) {}
  virtual BCVoObject* GetMount() { return nullptr; }
  virtual int IsRiding() { return 0; }
  virtual void SetRiding(int /*on*/) {}
  virtual void SetCompanion(BCVoObject* /*companion*/) {}
  virtual BCVoObject* GetCompanion() { return nullptr; }
  virtual BCVoUnit* GetCompanionUnit() { return nullptr; }
  // [itemdef]
  virtual int GetItemAttrB() { return 0; }
  virtual int GetItemAttrC() { return 0; }
  virtual int GetItemAttrD() { return 0; }
  virtual int GetItemAttrE() { return 0; }
  virtual int GetItemAttrF() { return 0; }
  virtual int GetItemAttrG() { return 0; }
  virtual int GetItemAttrH() { return 0; }
  // [itemrule]
  virtual int GetWornValue(int /*index*/) { return 0; }
  // [bullet]
  virtual int GetBulletValueA() { return 0; }
  virtual int64_t GetBulletValueB() { return 0; }  // a projectile's 64-bit hit bonus
  // [itemval]
  virtual int GetItemValue1() { return 0; }
  virtual int GetItemValue2() { return 0; }
  virtual int GetItemValue3() { return 0; }
  virtual int GetItemValue4() { return 0; }
  virtual int GetItemValue5() { return 0; }
  virtual int GetGrade() { return 0; }
  virtual void SetGrade(int /*grade*/) {}
  virtual void SetItemValue1(int /*value*/) {}
  virtual void SetItemValue2(int /*value*/) {}
  virtual void SetItemValue3(int /*value*/) {}
  virtual void SetItemValue4(int /*value*/) {}
  virtual void SetItemValue5(int /*value*/) {}
  // [itemrule]
  virtual float GetGradeValue() { return 0.0f; }
  virtual int GetGradeValueInt() { return 0; }
  virtual int GetGradeBonus() { return 0; }
  virtual int GetGradeBonusB() { return 0; }
  virtual int GetGradeBonusC(int /*value*/) { return 0; }
  // [itemval] The 23 option bytes.
  virtual const uint8_t* GetOptions() { return nullptr; }
  virtual int GetOption(int /*index*/) { return 0; }
  virtual void SetOptions(const uint8_t* /*options*/) {}
  virtual void SetOption(int /*index*/, int /*value*/) {}
  virtual int HasOptions() { return 0; }
  virtual int CountOptions() { return 0; }
  virtual int GetOptionBytes(uint8_t* /*out*/) { return 0; }
  virtual void CopyOptionsFrom(BCVoObject* /*other*/) {}
  virtual void ClearOptions() {}
  virtual int SumOptions() { return 0; }
  virtual void HalveOptions() {}
  // [itemdef]
  virtual int64_t GetPriceA() { return 0; }
  virtual int64_t GetPriceB() { return 0; }
  // [unit] (word B is also a prop's)
  virtual void SetUnitWordA(int /*value*/) {}
  virtual int GetUnitWordA() { return 0; }
  virtual void SetUnitWordB(int /*value*/) {}
  virtual int GetUnitWordB() { return 0; }
  virtual int GetUnitWordC() { return 0; }
  virtual void SetUnitWordD(int /*value*/) {}
  virtual int GetUnitWordD() { return 0; }
  virtual int PayPrice(int64_t /*price*/) { return 0; }
  // [itemdef]
  virtual int GetClassMask() { return 0; }
  virtual int CanWear(int /*classIndex*/, int /*unitLevel*/, int /*levelOffset*/, int /*tier*/, int* /*error*/) {
    return 0;
  }
  // [unit] 5 for a summoned creature.
  virtual int GetClass() { return 0; }
  // [itemdef]
  virtual int GetRequiredLevel() { return 0; }
  virtual int GetItemClass() { return 0; }
  virtual int GetItemAttrI() { return 0; }
  virtual int GetItemAttrJ() { return 0; }
  virtual int GetItemAttrK() { return 0; }
  virtual int GetItemAttrL() { return 0; }
  virtual int GetUpgradeDefId() { return 0; }
  virtual int GetNextGradeDefId() { return 0; }
  // [core] The serial of the object's update entry, 0 without one.
  virtual int GetUpdateSerial();
  // [spare]
  virtual void NotifyPair(BCVoObject* /*other*/) {}
  // [unit]
  virtual void SetPDValueC(int /*value*/) {}
  virtual void SetPDValueD(int /*value*/) {}
  virtual void* GetPDRecord() { return nullptr; }
  // [name]
  virtual const char* GetName() { return nullptr; }
  // [itemdef]
  virtual const char* GetItemAttrM() { return nullptr; }
  // [itemval]
  virtual void SetLabelA(const char* /*text*/) {}
  virtual const char* GetLabelA() { return nullptr; }
  virtual void ClearLabelA() {}
  virtual int GetItemValueJ() { return 0; }
  virtual void SetItemValueJ(int /*value*/) {}
  virtual void SetLabelB(const char* /*text*/) {}
  virtual const char* GetLabelB() { return nullptr; }
  virtual void ClearLabelB() {}
  virtual int GetItemValueK() { return 0; }
  virtual void SetItemValueK(int /*value*/) {}
  // The owner's server id of an item on the ground (-1: anyone may take it).
  virtual int GetItemValueL() { return 0; }
  virtual void SetItemValueL(int /*value*/) {}
  virtual int IsItemValueLSet() { return 0; }
  virtual void SetItemValueLSet(int /*on*/) {}
  virtual int GetEquipValueA() { return 0; }
  virtual int GetEquipWord() { return 0; }
  virtual int64_t GetEquipValue64() { return 0; }
  // [unit]
  virtual int CheckWarehouse() { return 0; }
  // [itemdef]
  virtual int HasNoModel() { return 0; }
  virtual int GetItemAttrN() { return 0; }
  // [core]
  virtual int Spare8() { return -1; }
  // [itemdef]
  virtual int GetItemAttrO() { return 0; }
  // [core] The unit's head on the screen; the base writes zeros.
  virtual void GetScreenAnchor(int* outX, int* outY);
  // [itemval]
  virtual int GetItemValueM() { return 1; }
  virtual void SetItemValueM(int /*value*/) {}
  virtual int AddCharge(int /*amount*/) { return 0; }
  // [itemdef]
  virtual int IsStackable() { return 0; }
  virtual int GetMaxDurability() { return 0; }
  virtual int GetItemAttrP() { return 0; }
  // [itemval]
  virtual int NeedsRepair() { return 1; }
  virtual int GetDurability() { return 0; }
  virtual void SetDurability(int /*value*/) {}
  virtual void AddDurability(int /*delta*/) {}
  virtual void IncDurability() {}
  virtual void SubDurability(int /*delta*/) {}
  virtual void ClearDurability() {}
  virtual void SetItemValueN(int /*value*/) {}
  virtual int GetItemValueN() { return 0; }
  // [unit]
  virtual int HasUnitFlagB() { return 0; }
  virtual int HasUnitFlagC() { return 0; }
  // [itemdef]
  virtual int GetItemType() { return 0; }
  // [itemrule]
  virtual int IsItemType1000() { return 0; }
  // [core] 1 when the object gave itself back to its pool (the registry then
  // does not delete it); 0: the caller deletes it.
  virtual int ReleaseToPool() { return 0; }
  // [itemrule]
  virtual int GetItemCategory() { return 0; }
  // [itemval]
  virtual BCImage* GetTexture() { return nullptr; }
  virtual void GetPairB(VoIntPair* out);
  virtual VoIntPair* GetPairBAddress() { return nullptr; }
  virtual uint8_t GetItemByte() { return 0; }
  virtual void SetItemByte(uint8_t /*value*/) {}
  // [select]
  virtual void SetControlSelected() {}
  virtual void ClearControlSelected() {}
  virtual int IsControlSelected() { return 0; }

  // Stores the triangle and raises VO_FLAG_NAV_CHANGED when it differs from
  // the stored one and lies inside the zone's navigation mesh; otherwise
  // changes nothing. Answers 1 when it stored.
  int UpdateNavIndex(int navTriangle);
  // 1 while m_uMarker holds the live value.
  bool IsLive() const { return m_uMarker == VO_LIVE_MARKER; }
  // The update entry, or null when there is none or the update list has
  // been started over since it was made (zone change).
  BCDelayedCall* GetUpdateEntry() const;

  uint32_t m_uMarker = VO_LIVE_MARKER;
  int32_t m_iDefId = 0;
  int32_t m_iRegIndex = 0;  // 0: not registered
  uint32_t m_uSerial = 0;
  uint32_t m_uFlags = 0;
  uint8_t m_byState = VO_STATE_ACTIVE;
  float m_fAngle = 0.0f;
  Vec3 m_vPos;              // x, y (height), z in world units
  int32_t m_iServerId = 0;  // the server's id of the object; 0: none
  BCQuadTreeNode* m_pQuadNode = nullptr;
  int32_t m_iNavTriangle = -1;
  BCDelayedCall* m_pUpdateEntry = nullptr;
  BCVoObject* m_pNodePrev = nullptr;
  BCVoObject* m_pNodeNext = nullptr;

 private:
  // The update list's generation when m_pUpdateEntry was made: the list
  // frees every entry when it is started over, so an older entry is gone.
  uint32_t m_uUpdateGeneration = 0;
  // Marks the update entry for removal so that a freed or pooled object is
  // never called again.
  void DropUpdateEntry();
};

// The two per-tick callbacks of RegisterUpdate: the direct one finds the
// object in the entry's data, the registered one resolves the entry's handle.
// 1: call again next tick; 0: the entry is done (the object's entry cleared).
int VoObjectUpdateDirect(BCDelayedCall* entry);
int VoObjectUpdateRegistered(BCDelayedCall* entry);

// 1 when any of the change bits 0x10, 0x100, 0x200, 0x400, 0x800 is set.
int IsChangePending(BCVoObject* object);

// The audit-record fields of the shared unit code; the client keeps no audit
// log, so they are constants.
int AuditFieldA();
int AuditFieldB();
int AuditFieldC();
