// BCMinimap's drawing: the window over the map picture, the marker lists of
// the small and the big map, the labels, and the passes that draw them.
#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/image/screen_vertex.h"
#include "engine/text/ui_fonts.h"
#include "net/map_mark_list.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/special_object_list.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/duel_opponent.h"
#include "rules/tables/unit_id_family.h"
#include "ui/button.h"
#include "ui/shared_button_images.h"
#include "ui/world_overlay/minimap.h"
#include "ui/world_overlay/minimap_records.h"
#include "uimgr/hud/minimap_zone_records.h"
#include "world/terrain.h"

namespace {

constexpr int kTile = 128;
constexpr int kBigMapUnit = 16384;                   // 128 x 128: one tile's world units x the marker scale
constexpr int kSquareHalf = MINIMAP_SQUARE / 2 - 1;  // 53: the octagon's centre in the square
constexpr int kDeadCmd = 1002;
constexpr int kQuestDef = 18422;
constexpr int kCoordFont = 6;
constexpr int kLabelFont = 3;
constexpr int kBigLabelFont = 6;
constexpr int kLabelRaise = 10;
constexpr int kOpaqueBigMapNation = 1;
constexpr int kStageWordNation = 4;
constexpr int kCoordBoxX = 82, kCoordBoxY = 156, kCoordBoxW = 52, kCoordBoxH = 12;
constexpr int kLabelBoxX = 4, kLabelBoxY = 4, kLabelBoxW = 132, kLabelBoxH = 18;

// The octagon's corners from its centre, clockwise from the top.
constexpr int kOctagon[8][2] = {{35, -54}, {53, -38}, {53, 34}, {35, 53}, {-37, 53}, {-54, 34}, {-54, -38}, {-37, -54}};

bool IsMineDef(int id) { return (id >= 19022 && id <= 19024) || (id >= 19086 && id <= 19088); }
bool IsMonsterZone(int zone) { return zone == 26 || zone == 28 || zone == 30; }
bool IsArenaZone(int zone) { return zone == 37 || zone == 38; }

const BCImage* Picture(int index) { return g_pSharedButtonImages[index]; }

int TerrainTilesX() { return g_bcTerrain.m_sceneHeader.iTilesX; }
int TerrainTilesZ() { return g_bcTerrain.m_sceneHeader.iTilesZ; }

// The first pass's marker of a unit on the small minimap, 0 for none.
int SmallFirstPicture(BCVoUnit* unit, int zone) {
  // The order of the tests decides the marker: in zones 26, 28 and 30 every player gets the
  // monster marker before the duel and party tests can tell them apart.
  if (unit->GetDefDrivenMode() == UNIT_CATEGORY_PLAYER) {
    if (IsMonsterZone(zone)) return MINIMAP_PIC_MON;
    if (IsDuelOpponent(unit)) return MINIMAP_PIC_PVP;
    if (IsPartyMemberUnit(unit)) return MINIMAP_PIC_PARTY;
    return MINIMAP_PIC_NONCHA;
  }
  const int def = unit->m_iDefId;
  // Mines and quest units are left to SmallSecondPicture, so they are not marked twice.
  // SPECIAL_MARKER_DEF is not in this test, so such a unit may also get a marker here, which the
  // second pass then covers.
  if (IsMineDef(def) || def == kQuestDef || IsCastleStructureUnitId(def)) return 0;
  if (unit->GetDefDrivenMode() == UNIT_CATEGORY_OTHER && unit->GetCmdCode() != kDeadCmd) return MINIMAP_PIC_MON;
  if (unit->GetDefDrivenMode() == UNIT_CATEGORY_CLASS7) return MINIMAP_PIC_NPC;
  return 0;
}

// The second pass (mines and quest units over the rest), 0 for none.
int SmallSecondPicture(BCVoUnit* unit) {
  const int def = unit->m_iDefId;
  // Testing the command first drops the marker of mines, special markers and quest units alike
  // once they carry kDeadCmd.
  if (unit->GetCmdCode() == kDeadCmd) return 0;
  if (IsMineDef(def) || def == SPECIAL_MARKER_DEF) return MINIMAP_PIC_MINE;
  if (def == kQuestDef) return MINIMAP_PIC_QUEST;
  return 0;
}

// The big map's marker of a collected unit, 0 for none.
int BigPicture(BCVoUnit* unit, int zone) {
  // The zones are treated differently from the small map: only zone 26 turns players into monster
  // markers. Arena zones give none here because CollectBigMarks takes their players from the map
  // mark list.
  if (unit->GetDefDrivenMode() == UNIT_CATEGORY_PLAYER) {
    if (zone == 26) return MINIMAP_PIC_MON;
    if (IsArenaZone(zone)) return 0;
    return MINIMAP_PIC_NONCHA;
  }
  const int def = unit->m_iDefId;
  if (IsMineDef(def)) return MINIMAP_PIC_MINE;
  // A quest unit with kDeadCmd must end here with 0; falling through could give it the monster
  // marker below.
  if (def == kQuestDef) return unit->GetCmdCode() != kDeadCmd ? MINIMAP_PIC_QUEST : 0;
  if (IsCastleStructureUnitId(def)) return 0;
  if (unit->GetDefDrivenMode() == UNIT_CATEGORY_OTHER) return MINIMAP_PIC_MON;
  // UNIT_CATEGORY_CLASS7 units end here without a marker, since the big map draws its NPCs from
  // the terrain's placement list.
  return 0;
}

// Needs a picture that exists, so callers must have passed IsUsable first. Halves are whole
// pixels: a 9-pixel-wide picture centred on x = 100 starts at 96.
MinimapMark Centred(int picture, int cx, int cy) {
  const BCImage* p = Picture(picture);
  return MinimapMark{picture, cx - p->m_iWidth / 2, cy - p->m_iHeight / 2};
}

void DrawMark(const MinimapMark& mark) {
  BCImage* picture = g_pSharedButtonImages[mark.iPicture];
  if (picture == nullptr) return;
  // The pictures are shared with the rest of the HUD, so the flags are put back after the draw;
  // otherwise the added alpha flags would stay set for other users.
  const uint32_t flags = picture->m_dwDrawFlags;
  picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND;
  if (mark.bTurned)
    picture->DrawRotated(float(mark.x), float(mark.y), mark.fAngle, 0);
  else
    picture->Draw(float(mark.x), float(mark.y), 0, 1.0f, 1.0f);
  picture->m_dwDrawFlags = flags;
}

const char* DefName(int defId) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(defId));
  return def ? def->GetName() : nullptr;
}

}  // namespace

// Centres a 108-pixel piece of the map picture on the unit and slides it back inside when it
// crosses an edge. With a 512-pixel picture of 256 tiles, x = 1000 lies at pixel 15.6, so the left
// edge would be at -38.4: left becomes 0 and shiftX becomes -38. The shift moves the unit's marker
// off the centre by as much as the window was held back.
int BCMinimap::ComputeWindow(float x, float z, MinimapWindow* out) const {
  if (!IsUsable()) return 0;
  const int w = m_pMapImage->m_iWidth, h = m_pMapImage->m_iHeight;
  const float sx = float(kTile * TerrainTilesX()), sz = float(kTile * TerrainTilesZ());
  const float span = float(MINIMAP_SQUARE) / float(w);
  MinimapWindow win;
  win.left = x / sx - span / 2.0f;
  // World z grows upwards on the picture while image fractions grow downwards, hence sz - z.
  win.top = (sz - z) / sz - span / 2.0f;
  win.right = win.left + span;
  win.bottom = win.top + span;
  if (win.left < 0.0f) {
    win.shiftX = int(win.left * float(w));
    win.left = 0.0f;
    win.right = span;
  } else if (win.right > 1.0f) {
    win.shiftX = int((win.right - 1.0f) * float(w));
    win.right = 1.0f;
    win.left = 1.0f - span;
  }
  if (win.top < 0.0f) {
    win.shiftZ = int(win.top * float(h));
    win.top = 0.0f;
    win.bottom = span;
  } else if (win.bottom > 1.0f) {
    win.shiftZ = int((win.bottom - 1.0f) * float(h));
    win.bottom = 1.0f;
    win.top = 1.0f - span;
  }
  *out = win;
  return 1;
}

// Each division drops its remainder, so the order of the steps is part of the result. With w = 512
// and 256 tiles, x = 6500 gives 3328000 / 16384 = 203, then 203 * 128 / 256 = 101. The vertical
// value is taken from h because z runs upwards: z = 0 gives h itself, one row below the picture's
// last.
int BCMinimap::BigMapPoint(float x, float z, int* px, int* pz) const {
  if (!IsUsable()) return 0;
  const int64_t w = m_pMapImage->m_iWidth, h = m_pMapImage->m_iHeight;
  *px = int((w * int64_t(x)) / kBigMapUnit * kTile / TerrainTilesX());
  *pz = int(h - (h * int64_t(z)) / kBigMapUnit * kTile / TerrainTilesZ());
  return 1;
}

int BCMinimap::CollectSmallMarks(BCVoUnit* focus, std::vector<MinimapMark>* out) const {
  out->clear();
  MinimapWindow win;
  // The null test must come first, as the window is computed from the focus unit's position.
  if (focus == nullptr || !ComputeWindow(focus->m_vPos.x, focus->m_vPos.z, &win)) return 0;
  const int tx = TerrainTilesX(), tz = TerrainTilesZ();
  const int sx = kTile * tx, sz = kTile * tz;
  // The window's fractions become world limits. Vertically they swap: the bottom of the window is
  // the smallest z and its top the largest.
  const int xMin = int(win.left * float(sx)), xMax = int(win.right * float(sx));
  const int zMin = int((1.0f - win.bottom) * float(sz)), zMax = int((1.0f - win.top) * float(sz));
  // Positions are cut to whole tiles and scaled so that the map spans 128 marker pixels, or 512
  // screen pixels after MINIMAP_MARK_STEP. With 256 tiles and xMin = 4544, the tile start 4480
  // gives ox = 17; a unit at x = 6464 gives 6400 / 256 = 25, so it is placed (25 - 17) * 4 = 32
  // pixels from the square's left edge. Unit and origin must be rounded the same way to stay on
  // one grid.
  const int ox = (xMin / kTile * kTile) / tx;
  const int oz = ((sz - zMax) / kTile * kTile) / tz;
  const int zone = g_iCurrentZone;
  const BCInstFrameLists& lists = g_bcInstMgr.GetFrameLists();
  std::vector<MinimapMark> second;
  // The count is also held to INST_NEAR_UNIT_MAX, so a larger count cannot index beyond that
  // limit.
  for (int i = 0; i < lists.m_iNearUnitCount && i < INST_NEAR_UNIT_MAX; ++i) {
    BCVoUnit* unit = lists.m_apNearUnits[i];
    // Riding units get no marker of their own, and the focus unit is left for the turned marker at
    // the end.
    if (unit == nullptr || unit == focus || unit->IsRiding()) continue;
    const int ux = int(unit->m_vPos.x), uz = int(unit->m_vPos.z);
    if (ux < xMin || ux > xMax || uz < zMin || uz > zMax) continue;
    const int px = (ux / kTile * kTile) / tx;
    const int pz = ((sz - uz) / kTile * kTile) / tz;
    const int cx = m_iX + m_iMapOffsetX + MINIMAP_MARK_STEP * (px - ox);
    const int cy = m_iY + m_iMapOffsetY + MINIMAP_MARK_STEP * (pz - oz);
    if (const int first = SmallFirstPicture(unit, zone)) out->push_back(Centred(first, cx, cy));
    if (const int over = SmallSecondPicture(unit)) second.push_back(Centred(over, cx, cy));
  }
  // Later entries are painted over earlier ones, so mines and quest units stay visible in a crowd
  // and the followed unit lies on top of everything.
  out->insert(out->end(), second.begin(), second.end());
  const int cx = m_iX + m_iMapOffsetX + kSquareHalf, cy = m_iY + m_iMapOffsetY + kSquareHalf;
  // The marker sits at 53 in the square unless the window was clamped: a shiftX of -38 puts it at
  // 15, which is where the unit really is on the map piece shown.
  MinimapMark me = Centred(MINIMAP_PIC_CHA, cx + win.shiftX, cy + win.shiftZ);
  me.fAngle = -focus->m_fAngle;
  me.bTurned = true;
  out->push_back(me);
  return 1;
}

// The index returned counts into the terrain's NPC placements and is valid for that list only.
int BCMinimap::FindNpcUnderPointer(int mouseX, int mouseY) const {
  int bx = 0, by = 0;
  if (!GetBigMapOrigin(&bx, &by)) return -1;
  const BCImage* npc = Picture(MINIMAP_PIC_NPC);
  const NpcPlacementList& list = g_bcTerrain.m_npcPlacements;
  for (int i = 0; i < list.m_iCount && i < NPC_PLACEMENT_MAX; ++i) {
    int px = 0, pz = 0;
    BigMapPoint(list.m_entries[i].fX, list.m_entries[i].fZ, &px, &pz);
    // NPC markers have their bottom-right corner on the map point, so the centre is half a picture
    // up and to the left. For a 12 x 12 picture on point (300, 200) the centre is (294, 194): the
    // pointer at (298, 196) gives 16 + 4 = 20 and hits, while (298, 197) gives 25 and misses.
    const float dx = float(mouseX) - (float(bx + px) - float(npc->m_iWidth) / 2.0f);
    const float dy = float(mouseY) - (float(by + pz) - float(npc->m_iHeight) / 2.0f);
    if (dx * dx + dy * dy < BIG_MAP_NPC_PICK_SQ) return i;
  }
  return -1;
}

// Both lists are emptied before the usability test, so a 0 answer leaves no markers from an
// earlier call. The blocks below run from background to foreground: DrawBig paints the list in
// order, and a later marker covers an earlier one at the same place.
int BCMinimap::CollectBigMarks(BCVoUnit* focus, int mouseX, int mouseY, std::vector<MinimapMark>* marks,
                               std::vector<MinimapLabel>* labels) const {
  marks->clear();
  labels->clear();
  int bx = 0, by = 0;
  if (!GetBigMapOrigin(&bx, &by)) return 0;
  const int zone = g_iCurrentZone;
  // The marker with its bottom-right corner on the point of (x, z).
  auto at = [&](int picture, float x, float z) {
    int px = 0, pz = 0;
    BigMapPoint(x, z, &px, &pz);
    const BCImage* p = Picture(picture);
    marks->push_back(MinimapMark{picture, bx + px - p->m_iWidth, by + pz - p->m_iHeight});
    // The lambda returns a copy, not a reference, so a caller may keep the mark while further
    // push_backs move the vector's storage.
    return marks->back();
  };
  // A label centred on the point and 10 pixels above the marker's top.
  auto label = [&](const MinimapMark& mark, const char* text) {
    if (text == nullptr || text[0] == '\0') return;
    const BCImage* p = Picture(mark.iPicture);
    MinimapLabel l;
    // Adding the width to the marker's left edge gives back the map point, because the marker's
    // right edge lies on it.
    l.x = mark.x + p->m_iWidth;
    l.y = mark.y - kLabelRaise;
    // Text longer than the label is cut to 127 bytes and still terminated.
    std::snprintf(l.szText, sizeof l.szText, "%s", text);
    labels->push_back(l);
  };

  const BCInstFrameLists& lists = g_bcInstMgr.GetFrameLists();
  for (int i = 0; i < lists.m_iNearUnitCount && i < INST_NEAR_UNIT_MAX; ++i) {
    BCVoUnit* unit = lists.m_apNearUnits[i];
    // Units with SPECIAL_MARKER_DEF are skipped because their markers come from the terrain's
    // fixed points in the block for SPECIAL_MARKER_ZONE.
    if (unit == nullptr || unit == focus || unit->IsRiding() || unit->m_iDefId == SPECIAL_MARKER_DEF) continue;
    // A player who is the duel opponent gets no ordinary marker; the PVP marker on this map comes
    // from GetDuelMatchPoint.
    if (unit->GetDefDrivenMode() == UNIT_CATEGORY_PLAYER && IsDuelOpponent(unit)) continue;
    if (const int picture = BigPicture(unit, zone)) at(picture, unit->m_vPos.x, unit->m_vPos.z);
  }
  if (zone == SPECIAL_MARKER_ZONE)
    for (int i = 0; i < SPECIAL_OBJECT_MAX; ++i) {
      // The value is an index into the terrain's special markers and must pass the range test
      // before it is used. Entries with server id -1 are passed over.
      const int marker = g_specialObjectList.m_aiValuesB[i];
      if (g_specialObjectList.m_aiServerIds[i] == -1 || marker < 0 || marker >= SPECIAL_MARKER_COUNT) continue;
      at(MINIMAP_PIC_MINE, g_bcTerrain.m_vSpecialMarkers[marker][0], g_bcTerrain.m_vSpecialMarkers[marker][2]);
    }
  const NpcPlacementList& npcs = g_bcTerrain.m_npcPlacements;
  for (int i = 0; i < npcs.m_iCount && i < NPC_PLACEMENT_MAX; ++i)
    at(MINIMAP_PIC_NPC, npcs.m_entries[i].fX, npcs.m_entries[i].fZ);
  // Map marks are stored as tiles, and multiplying by 128 gives the tile's corner: tile 50 becomes
  // 6400.
  if (zone == 24 || zone == 25)
    for (int i = 0; i < g_bcMapMarkList.GetCount(); ++i)
      at(MINIMAP_PIC_NONCHA, float(kTile * g_bcMapMarkList.GetX(i)), float(kTile * g_bcMapMarkList.GetZ(i)));
  if (!IsMonsterZone(zone))
    for (int i = 0, n = GetPartyMapPointCount(); i < n; ++i) {
      MinimapPartyPoint p;
      if (GetPartyMapPoint(i, &p)) label(at(MINIMAP_PIC_PARTY, p.fX, p.fZ), p.szName);
    }
  // Starting at -1 makes the test below reject coordinates that were not filled in.
  int tileX = -1, tileZ = -1;
  if (zone == 26 && GetZoneEventPoint(&tileX, &tileZ) && tileX >= 0 && tileZ >= 0) {
    // Worked in floating point, without the integer steps of BigMapPoint.
    const BCImage* p = Picture(MINIMAP_PIC_PARTY);
    const float w = float(m_pMapImage->m_iWidth), h = float(m_pMapImage->m_iHeight);
    // The half tile aims at the tile's middle: tile 50 gives 6400 + 64 = 6464, which is pixel 101
    // on a 512-pixel map of 256 tiles.
    const float px = w * float(kTile * tileX + kTile / 2) / float(kTile * TerrainTilesX());
    const float pz = h - h * float(kTile * tileZ + kTile / 2) / float(kTile * TerrainTilesZ());
    marks->push_back(MinimapMark{MINIMAP_PIC_PARTY, bx + int(px) - p->m_iWidth, by + int(pz) - p->m_iHeight});
  }
  for (int i = 0, n = GetPartyQuestPointCount(); i < n; ++i) {
    MinimapQuestPoint q;
    if (!GetPartyQuestPoint(i, &q)) continue;
    const MinimapMark mark = at(MINIMAP_PIC_PARTY, q.fX, q.fZ);
    // Zone 26 keeps the quest marker but shows no text for it.
    if (zone == 26) continue;
    const char* target = DefName(q.iTargetDefId);
    char text[MINIMAP_LABEL_SIZE];
    // An unknown target leaves just the member's name in brackets, so the label is still shown.
    std::snprintf(text, sizeof text, "%s[%s]", target ? target : "", q.szMember);
    label(mark, text);
  }
  float matchX = 0.0f, matchZ = 0.0f;
  if (GetDuelMatchPoint(&matchX, &matchZ)) at(MINIMAP_PIC_PVP, matchX, matchZ);
  if (IsArenaZone(zone)) {
    // The player's group; without a player unit no entry is the player's.
    const BCVoUnit* me = g_bcMyUnit.GetUnit();
    // The -1 stands for no group, so the marks take the other characters' picture as long as no
    // mark has group -1.
    const int mine = me ? me->m_iZone3738Value : -1;
    for (int i = 0; i < g_bcMapMarkList.GetCount(); ++i)
      at(g_bcMapMarkList.GetGroup(i) == mine ? MINIMAP_PIC_PARTY : MINIMAP_PIC_NONCHA,
         float(kTile * g_bcMapMarkList.GetX(i)), float(kTile * g_bcMapMarkList.GetZ(i)));
  }
  // Draw calls the big map even when no unit is followed, so the focus may be null here. Its
  // marker is centred on the point, unlike the others, because it is turned about its centre.
  if (focus != nullptr) {
    int px = 0, pz = 0;
    BigMapPoint(focus->m_vPos.x, focus->m_vPos.z, &px, &pz);
    MinimapMark me = Centred(MINIMAP_PIC_CHA, bx + px, by + pz);
    me.fAngle = -focus->m_fAngle;
    me.bTurned = true;
    marks->push_back(me);
  }
  const int npc = FindNpcUnderPointer(mouseX, mouseY);
  if (npc >= 0) {
    const NpcPlacement& e = npcs.m_entries[npc];
    int px = 0, pz = 0;
    BigMapPoint(e.fX, e.fZ, &px, &pz);
    const BCImage* p = Picture(MINIMAP_PIC_NPC);
    // The marker itself is already in the list from the placement loop; this one is built just to
    // position the label. Being added last, the name is drawn over the other labels.
    label(MinimapMark{MINIMAP_PIC_NPC, bx + px - p->m_iWidth, by + pz - p->m_iHeight}, DefName(e.iDefId));
  }
  return 1;
}

// Whole tiles are printed, so the world point (6464, 1000) reads "50,7". The answer depends on the
// length the text would have, so a text cut to fit still answers 1.
int BCMinimap::FormatCoords(float x, float z, char* out, size_t size) {
  if (out == nullptr || size == 0) return 0;
  out[0] = '\0';
  const int n = std::snprintf(out, size, "%d,%d", int(x) / kTile, int(z) / kTile);
  return n > 0 ? 1 : 0;
}

int BCMinimap::FormatZoneLabel(int zone, char* out, size_t size) {
  if (out == nullptr || size == 0) return 0;
  out[0] = '\0';
  if (zone < 0 || zone >= ZONE_COUNT) return 0;
  // Zone names are consecutive texts: zone 26 uses text 131 + 26 = 157.
  const char* name = g_bcTextList.GetText(ZONE_NAME_FIRST_TEXT + zone);
  if (name == nullptr || name[0] == '\0') return 0;
  int state = 0, stage = 0;
  GetDungeonStage(&state, &stage);
  // The stage is added for states 1 and 2, and in the arena zones whatever the state. Stages count
  // from 0 but are shown from 1: stage 2 reads "name word 3" for kStageWordNation and "name 3word"
  // for the others.
  if (state != 1 && state != 2 && !IsArenaZone(zone)) {
    std::snprintf(out, size, "%s", name);
    return 1;
  }
  const char* word = g_bcTextList.GetText(MINIMAP_STAGE_TEXT);
  if (word == nullptr) return 0;
  if (g_iNationCode == kStageWordNation)
    std::snprintf(out, size, "%s %s %d", name, word, stage + 1);
  else
    std::snprintf(out, size, "%s %d%s", name, stage + 1, word);
  return 1;
}

// Without a followed unit the small map is skipped, but the big map, the button and the zone label
// are still drawn. The button and the label come after the big map, so they stay on top where they
// overlap.
void BCMinimap::Draw() {
  if (!m_bShowMinimap && !m_bShowBigMap) return;
  if (!IsUsable()) return;
  BCVoUnit* focus = g_bcControlUnitSel.GetFocusUnit();
  if (m_bShowMinimap && focus != nullptr) DrawSmall(focus);
  if (m_bShowBigMap) DrawBig(focus);
  if (m_bShowMinimap) {
    for (BCButton* button : m_apButtons)
      if (button) button->Draw();
    DrawZoneLabel();
  }
}

void BCMinimap::DrawSmall(BCVoUnit* focus) {
  MinimapWindow win;
  if (!ComputeWindow(focus->m_vPos.x, focus->m_vPos.z, &win)) return;
  // The octagon: a fan of eight triangles whose texture coordinates map
  // the 108-pixel square onto the window.
  const float x0 = float(m_iX + m_iMapOffsetX), y0 = float(m_iY + m_iMapOffsetY);
  const float cx = x0 + float(kSquareHalf), cy = y0 + float(kSquareHalf);
  const float us = m_pMapImage->m_fUScale, vs = m_pMapImage->m_fVScale;
  auto vertex = [&](float x, float y) {
    // The position inside the square picks the same position inside the window: with left = 0 on a
    // 512-pixel picture, an offset of 88 gives 88 / 108 * 108 / 512 = 88 / 512, so one screen
    // pixel covers one picture pixel across. The picture's own U and V scales are applied last, to
    // the finished fractions.
    const float u = win.left + (x - x0) / float(MINIMAP_SQUARE) * (win.right - win.left);
    const float v = win.top + (y - y0) / float(MINIMAP_SQUARE) * (win.bottom - win.top);
    return ScreenVertex{x, y, 0.5f, 1.0f, 0xFFFFFFFFu, u * us, v * vs};
  };
  ScreenVertex fan[8 * 3];
  for (int i = 0; i < 8; ++i) {
    const int* a = kOctagon[i];
    // The modulo joins the last corner to the first, which closes the octagon with the eighth
    // triangle.
    const int* b = kOctagon[(i + 1) % 8];
    fan[i * 3 + 0] = vertex(cx, cy);
    fan[i * 3 + 1] = vertex(cx + float(a[0]), cy + float(a[1]));
    fan[i * 3 + 2] = vertex(cx + float(b[0]), cy + float(b[1]));
  }
  m_pMapImage->DrawTriangles(fan, 8, 0, 1.0f, 0xFFFFFFFFu);

  // The frame goes over the map's edge and under the coordinates and markers. It is optional:
  // IsUsable does not ask for it.
  if (BCImage* frame = g_pSharedButtonImages[MINIMAP_PIC_FRAME]) {
    const uint32_t flags = frame->m_dwDrawFlags;
    frame->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND;
    frame->Draw(float(m_iX), float(m_iY), 0, 1.0f, 1.0f);
    frame->m_dwDrawFlags = flags;
  }
  if (FormatCoords(focus->m_vPos.x, focus->m_vPos.z, m_szLastCoords, sizeof m_szLastCoords))
    if (BCDxFont* font = g_pDxFonts[kCoordFont]) {
      PlatTextSize size;
      font->GetTextExtent(m_szLastCoords, &size);
      // The text is centred in its box: a 30-pixel-wide text starts (52 - 30) / 2 = 11 pixels in,
      // at m_iX + 93.
      font->DrawText(m_iX + kCoordBoxX + (kCoordBoxW - size.cx) / 2, m_iY + kCoordBoxY + (kCoordBoxH - size.cy) / 2,
                     0xFFFFFFFFu, m_szLastCoords, 0);
    }
  std::vector<MinimapMark> marks;
  CollectSmallMarks(focus, &marks);
  for (const MinimapMark& mark : marks) DrawMark(mark);
}

void BCMinimap::DrawBig(BCVoUnit* focus) {
  int bx = 0, by = 0;
  if (!GetBigMapOrigin(&bx, &by)) return;
  // The fallback is the picture the small minimap also draws, so the blend flags set below must be
  // taken off again before its next use.
  BCImage* picture = m_pBigMapImage ? m_pBigMapImage : m_pMapImage;
  const uint32_t flags = picture->m_dwDrawFlags;
  // kOpaqueBigMapNation draws the picture at full strength; the others draw it at half alpha, so
  // the world shows through.
  if (g_iNationCode == kOpaqueBigMapNation) {
    picture->Draw(float(bx), float(by), 0, 1.0f, 1.0f);
  } else {
    picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND | IMAGE_DRAW_CONSTANT_ALPHA;
    picture->Draw(float(bx), float(by), 0, 0.5f, 1.0f);
  }
  picture->m_dwDrawFlags = flags;
  std::vector<MinimapMark> marks;
  std::vector<MinimapLabel> labels;
  CollectBigMarks(focus, g_wMouseX, g_wMouseY, &marks, &labels);
  for (const MinimapMark& mark : marks) DrawMark(mark);
  BCTextureFont* font = g_pTextureFonts[kBigLabelFont];
  // The markers are already drawn by now, so a missing font costs only the labels.
  if (font == nullptr) return;
  for (const MinimapLabel& l : labels) {
    PlatTextSize size;
    font->GetTextExtent(l.szText, &size);
    font->DrawText(float(l.x - size.cx / 2), float(l.y), BIG_MAP_LABEL_COLOR, l.szText);
  }
}

void BCMinimap::DrawZoneLabel() {
  char text[MINIMAP_LABEL_SIZE];
  if (!FormatZoneLabel(g_iCurrentZone, text, sizeof text)) return;
  BCDxFont* font = g_pDxFonts[kLabelFont];
  if (font == nullptr) return;
  PlatTextSize size;
  font->GetTextExtent(text, &size);
  // A text wider than the box stays centred and sticks out on both sides: 152 pixels in the
  // 132-pixel box start 10 pixels left of the box.
  font->DrawText(m_iX + kLabelBoxX + (kLabelBoxW - size.cx) / 2, m_iY + kLabelBoxY + (kLabelBoxH - size.cy) / 2,
                 MINIMAP_LABEL_COLOR, text, 0);
  // Set only once a label has really been drawn; Load sets it back to 0 for the next zone.
  m_bLabelDrawn = 1;
}
