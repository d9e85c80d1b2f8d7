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
};

// 1 when the unit is fishing (command 3011 in its state 25).
int IsFishing(const BCVoUnit* unit);
