// An item or money lying in the world or carried in a bag.
//
// PLACEHOLDER until the items land: only what the registry's item passes
// read (placed byte, owner, pick-up byte, item class) with the ground box,
// the leaving and the per-tick answer that every item has. The item code
// replaces it, and its values then come from the definition.
#pragma once

#include <cstdint>

#include "objects/vo_object.h"

class BCEquipment : public BCVoObject {
 public:
  BCEquipment() = default;

  BCEquipment* AsEquipment() override { return this; }
  int IsItem() override { return 1; }
  int IsPlaced() override { return m_bPlaced; }
  void SetPlaced(int placed) override { m_bPlaced = placed; }
  uint8_t GetItemByte() override { return m_byItemByte; }
  void SetItemByte(uint8_t value) override { m_byItemByte = value; }
  int GetItemValueL() override { return m_iOwnerId; }
  void SetItemValueL(int value) override { m_iOwnerId = value; }
  int GetItemClass() override { return m_iItemClass; }
  // A box of half-width 5 and height 10, both times the unit draw scale,
  // standing on the position. 1.
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override;
  // A registered item queues its removal from the registry and stops being
  // registered; then its state and server id are cleared.
  void LeaveWorld() override;
  void DetachFromWorld() override { m_bPlaced = 0; }
  // Keeps ticking while it lies on the ground.
  int Tick(BCDelayedCall*) override { return m_bPlaced; }

  int m_bPlaced = 0;
  uint8_t m_byItemByte = 0;
  int m_iOwnerId = -1;  // the owner's server id; -1: anyone
  int m_iItemClass = 0;
};
