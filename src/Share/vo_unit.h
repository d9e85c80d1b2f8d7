// The one class of every character.
//
// PLACEHOLDER until the units land: the unit stands on the real object base
// and answers AsUnit; beyond the fields the main loop reads (name, level,
// current command and its state byte) it keeps only what the registry, the
// control selection and their tests need of a unit: its definition, guild
// name and job, destination, class, the control-selected word, companion and riding
// flags, a box, the two summoned-creature handles and the balloon text. The
// unit code replaces all of it.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/obj_handle.h"
#include "objects/vo_object.h"

class BCUnitModel;
class BCVoUnitDef;

inline constexpr int UNIT_NICK_NAME_SIZE = 17;  // 16 characters and the zero
inline constexpr int UNIT_GUILD_NAME_SIZE = 17;
inline constexpr int UNIT_SOHWANSU_SLOTS = 2;
inline constexpr int UNIT_CLASS_SOHWANSU = 5;
inline constexpr uint32_t UNIT_CMD_FISHING = 3011;
inline constexpr uint8_t UNIT_STATE_FISHING = 25;

class BCVoUnit : public BCVoObject {
 public:
  BCVoUnit() = default;

  // Makes the unit a fresh one of the definition. 1.
  int InitFromDef(BCVoUnitDef* def);

  BCVoUnit* AsUnit() override { return this; }
  // Leaves the control selection, clears state and server id, and queues
  // its removal from the registry when it is registered.
  void LeaveWorld() override;
  void DetachFromWorld() override;
  // Gives a pooled unit back (1); a unit made otherwise answers 0.
  int ReleaseToPool() override;
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override;
  void GetDestination(Vec3* out) override { *out = m_vDestination; }
  int GetClass() override { return m_iClass; }
  int GetLevel() override { return m_iLevel; }
  int GetCmdCode() override { return int(m_iCmdCode); }
  int GetDefDrivenMode() override { return m_iDefDrivenMode; }
  int HasCompanion() override { return m_bCompanion; }
  int IsRiding() override { return m_bRiding; }
  void SetControlSelected() override { m_iControlSelected = 1; }
  void ClearControlSelected() override { m_iControlSelected = 0; }
  int IsControlSelected() override { return m_iControlSelected; }
  // The fixed answers of the spare slots.
  int QueryC() override { return 1; }
  int QueryF(BCVoObject*, int) override { return 1; }
  int QueryG() override { return 1; }
  int ApplyServerBlockD(const uint8_t*) override { return 1; }
  BCVoObject* GetMount() override { return m_pMount; }
  void SetMount(BCVoObject* mount) override { m_pMount = mount; }

  // PLACEHOLDER of what the special effects ask of their owner; the unit
  // code gives them their real sources.
  // The head point: the model frame "bip01_headnub" posed at the model's
  // world matrix, or 32 x the draw scale above the position without it.
  void GetAttachPoint(Vec3* out);
  // PLACEHOLDER of what a projectile asks of its target: the detonation
  // point, the model frame "detopoint" posed at the model's world matrix, or
  // the position without it.
  void GetBodyPoint(Vec3* out);
  // PLACEHOLDER: a projectile's fire points, the frames "fire_point1" and
  // "fire_point1_1" ("fire_point2", "fire_point2_1" when second is set) with
  // the equipment bound; 0 without them.
  int GetFirePoints(int second, Vec3* outOrigin, Vec3* outAim);
  // Status word A (0), B (1) or C (2); 0 for any other index.
  uint32_t GetStatusWord(int which) const { return which >= 0 && which < 3 ? m_auStatusWords[which] : 0; }
  // The first (0) and second (1) hide flags.
  int GetHideFlag(int which) const { return which >= 0 && which < 2 ? m_abHideFlags[which] : 0; }
  // The appearance model, null without one.
  BCUnitModel* GetUnitModel() const { return m_pModel; }
  // "b_fire1", "b_fire1_1", "b_fire2", "b_fire2_1" of the mesh worn in the
  // equipment slot, posed at the model's world matrix; 0 without them.
  int GetWeaponFirePoints(Vec3 out[4], int equipSlot);

  // The name, zero-terminated in its 17-byte field.
  const char* GetNickName() const { return m_szNickName; }
  const char* GetGuildName() const { return m_szGuildName; }
  // The model box in the world, for the view-frustum test of picking.
  int GetWorldBounds(Vec3* outMin, Vec3* outMax) { return GetBoundingBox(outMin, outMax); }
  void SetBalloonText(const char* text) { m_strBalloon = text ? text : ""; }

  // Summoned creatures: the creature of a slot (null when the slot's handle
  // does not resolve or the unit has none), 1 when the object is one of
  // them, and the creature in the slot after the given one (the first one
  // when the given unit is none of them; null when none follows).
  BCVoUnit* GetSohwansu(int slot) const;
  int IsMySohwansuSlave(const BCVoObject* object) const;
  BCVoUnit* GetNextSohwansu(const BCVoUnit* after) const;

  BCVoUnitDef* m_pDef = nullptr;
  char m_szNickName[UNIT_NICK_NAME_SIZE] = {};
  char m_szGuildName[UNIT_GUILD_NAME_SIZE] = {};
  int m_iLevel = 0;
  uint32_t m_iCmdCode = 0;
  uint8_t m_byCmdState = 0;
  int m_iClass = 0;
  int m_iDefDrivenMode = 0;
  int m_iControlSelected = 0;
  int m_bCompanion = 0;
  int m_bRiding = 0;
  Vec3 m_vDestination;
  // The box around the position, given as offsets; none while m_bHasBox is 0.
  int m_bHasBox = 0;
  Vec3 m_vBoxMin;
  Vec3 m_vBoxMax;
  BCObjHandle m_ahSohwansu[UNIT_SOHWANSU_SLOTS];
  int m_iSohwansuCount = 0;
  std::string m_strBalloon;
  // The guild job: 0 none, 1 master, 2 to 6 the other ranks.
  uint8_t m_byGuildJob = 0;
  uint32_t m_auStatusWords[3] = {};
  int m_abHideFlags[2] = {};
  BCUnitModel* m_pModel = nullptr;  // not owned
  BCVoObject* m_pMount = nullptr;
  int m_iPoseFrame = 0;  // the animation frame the unit is posed at
};

// 1 when the unit is fishing (command 3011 in its state 25).
int IsFishing(const BCVoUnit* unit);
