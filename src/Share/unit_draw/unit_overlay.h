// The effects a unit's overlay draw shows on top of its model: the tables
// of grade, set, zone-mark and class effects, and the list the overlay
// gathers for one frame before it draws (built on the stack).
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "platform/math/math_types.h"

class BCVoObjectDef;

inline constexpr int UNIT_GRADE_TABLE_SIZE = 80;
inline constexpr int UNIT_LEVEL_GLOW_COUNT = 16;

// The effect id of an item's grade by its effect kind; 0 for a grade past
// the 80-entry table.
int GetUnitGradeEffectId(int kind, int grade);
// The full-set effect of a set grade (meca carriers their own table); 0
// outside 0 .. 79.
int GetUnitSetEffectId(int grade, int mecaCarrier);
// The level-glow index of a first level value (> 0).
int GetUnitLevelGlowIndex(int level);
// The level-effect index of a first level value: (L - 220) / 20, -1 below
// 220 or past the definition's list of count entries.
int GetUnitLevelEffectIndex(int level, int count);
// The zone-30 mark effect of a mark value 1 .. 7, 0 for others.
int GetUnitZoneMarkEffectId(int mark);

inline constexpr int UNIT_FX_MARKED_A = 82510;
inline constexpr int UNIT_FX_MARKED_B = 82511;
inline constexpr int UNIT_FX_ZONE_MARKED = 82522;
inline constexpr int UNIT_FX_ZONE_MARKED_B = 82523;
inline constexpr int UNIT_FX_TRAIL_CLASS8 = 82500;
inline constexpr int UNIT_FX_TRAIL_CLASS10 = 82501;

enum UnitOverlayKind : uint8_t {
  UNIT_OVERLAY_LEVEL_GLOW = 0,  // a glow definition on an item part
  UNIT_OVERLAY_FRAME_FX = 1,    // an effect at a frame of an item part mesh
  UNIT_OVERLAY_POINT_FX = 2,    // an effect at a point
};

enum UnitOverlayDraw : uint8_t {
  UNIT_OVERLAY_DRAW_AT = 0,    // drawn with the given (frame or identity) matrix
  UNIT_OVERLAY_DRAW_SELF = 1,  // its draw flag cleared, drawn by itself
};

struct BSUnitOverlayEntry {
  uint8_t byKind = 0;
  uint8_t byDraw = UNIT_OVERLAY_DRAW_AT;
  int8_t bySlot = 0;        // equipment slot of the item
  int8_t byPart = 0;        // the item's part (its mesh)
  uint8_t byGlowPoint = 1;  // "glow1" or "glow2"
  uint8_t bSecond = 0;      // glow drawn with the second-part flags
  int32_t iDefId = 0;       // effect definition id (glow: its index)
  int32_t iFrame = 0;
  Vec3 vPoint;
  BCVoObjectDef* pGlowDef = nullptr;
};

inline constexpr int UNIT_OVERLAY_MAX = 23 * 8 + 16;

struct BSUnitOverlay {
  int32_t iCount = 0;
  int32_t bFishing = 0;
  // Room for the entries, each made by Add: a list is made on the stack for
  // every overlay draw of every unit, and only its first iCount entries are
  // ever read, so the room is left as it is until then.
  struct Entries {
    alignas(BSUnitOverlayEntry) unsigned char room[UNIT_OVERLAY_MAX * sizeof(BSUnitOverlayEntry)];
    BSUnitOverlayEntry& operator[](int i) { return reinterpret_cast<BSUnitOverlayEntry*>(room)[i]; }
    const BSUnitOverlayEntry& operator[](int i) const { return reinterpret_cast<const BSUnitOverlayEntry*>(room)[i]; }
  };
  static_assert(std::is_trivially_copyable_v<BSUnitOverlayEntry>);
  Entries aEntries;
  // A new entry with every field at its default; null once the list is full.
  BSUnitOverlayEntry* Add() {
    if (iCount >= UNIT_OVERLAY_MAX) return nullptr;
    return new (&aEntries[iCount++]) BSUnitOverlayEntry();
  }
  int Has(int defId) const {
    for (int i = 0; i < iCount; ++i)
      if (aEntries[i].byKind != UNIT_OVERLAY_LEVEL_GLOW && aEntries[i].iDefId == defId) return 1;
    return 0;
  }
};

class BCVoUnit;

// 1 when the unit's server id is one of the three marked ids.
int IsUnitMarked(const BCVoUnit* unit);
// The zone-26 marks of a marked unit (82510 then 82511 above its head).
void AddUnitMarkedEffects(BCVoUnit* unit, BSUnitOverlay* list);
// The zone-30 mark; answers 0 when the unit is not to be marked at all.
int AddUnitZoneMark(BCVoUnit* unit, BSUnitOverlay* list);
// Draws one entry as a glow or an effect made on the stack for this draw;
// a missing definition, mesh or frame skips it.
void DrawUnitOverlayEntry(BCVoUnit* unit, const BSUnitOverlayEntry& entry);
