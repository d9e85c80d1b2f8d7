// The two summoned-creature evolution windows: the evolution window (45,
// request 158, answer 159) and the second evolution window (97, request 548,
// answer 549). Both hold one creature in slot B, picked from the main bag,
// the second bag or (for a kind-14000 character) the worn items of the
// equipment page; what a window accepts is its only rule of its own. The
// UI manager's requests check materials and money; the answer arrives in
// g_sohwansuResult, which Poll shows and then empties both creature slots.
//
// A slot record holds the creature's unit id (not the carrying item's) in
// its item id and its second value, the anchor cell or equipment slot, and
// the source (0 main bag, 1 equipment page, 3 second bag).
//
// The body the evolutions share is also the revival window's (its own
// picks, the held creature drawn at the pointer itself) and, without the
// one-creature part, the transfer window's.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

class BCInvBag;

inline constexpr int SOHWANSU_JINHWA_PANEL_ID = 45;
inline constexpr int SOHWANSU_RJINHWA_PANEL_ID = 97;
// The NPC that serves only kind-14000 characters; others get its dialog.
inline constexpr int SOHWANSU_KEMU_NPC = 18302;
inline constexpr int SOHWANSU_KEMU_NPC_SCRIPT = 512;

extern const ItemProcSpec g_sohwansuJinhwaSpec;
extern const ItemProcSpec g_sohwansuRJinhwaSpec;

// The creature whose record a bag's anchor cell keeps: 1 and the record's
// unit id, level and (signed) hit points when the cell lies inside the bag
// and carries one.
int ReadBagCreature(BCInvBag* bag, int column, int row, int* creatureId, int* level, int* anchor, int* hp);

// The body every summoned-creature window shares: the two creature slots
// and their rectangles, the NPC-18302 opening rule, the companion frame
// freed on Close, the kind-14000 page drawn for that kind only, and no
// page input of the other kinds nor quick place on the right button.
class SohwansuPanelBase : public ItemProcPanel {
 public:
  explicit SohwansuPanelBase(const ItemProcSpec& spec) : ItemProcPanel(spec) {}

  int Init(const PanelDef* def, int ignored) override;
  void Layout(int moveOnly) override;
  void Close() override;
  int Deactivate() override { return 0; }
  int Toggle() override;
  void* GetCreatureSlotA() override { return &m_creatureSlotA; }
  void* GetCreatureSlotB() override { return &m_creatureSlotB; }

  // The kind-14000 page gets the left click, with no hand item, whatever
  // the player's kind.
  void ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) override;
  // No quick place: only the controls hear the right button.
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  int OnCharPageInput1(int, int, void*, int) override { return 1; }
  int OnCharPageInput2(int, int, void*, int) override { return 1; }
  int OnCharPageInput4(int, int, void*, int) override { return 1; }
  int OnCompanionPageInput1(int, int, int, void*, int) override { return 1; }
  int OnCompanionPageInput2(int, int, int, void*, int) override { return 1; }
  void DrawEquipPages() override;

  ItemSlotRecord m_creatureSlotA;
  ItemSlotRecord m_creatureSlotB;
  ItemProcRect m_rcCreatureSlotA;
  ItemProcRect m_rcCreatureSlotB;

 protected:
  // Needs the player's unit and keeps arg; 18302 for a character not of
  // kind 14000 opens that NPC's dialog instead. True when the window may
  // open: the held record and both slots are then empty.
  bool OpenForNpc(int arg);
  // Where Layout puts the two creature slots; the base gives both the
  // first input rectangle.
  virtual void LayoutCreatureSlots();
};

// The windows that hold one creature in slot B (evolution, second
// evolution, revival): the creature's icon drawn at the pointer and in the
// slot, the answer from g_sohwansuResult emptying both slots.
class SohwansuJinhwaPanelBase : public SohwansuPanelBase {
 public:
  // heldIconOffset: how far up and left of the pointer the held creature
  // is drawn.
  explicit SohwansuJinhwaPanelBase(const ItemProcSpec& spec, int heldIconOffset = 12)
      : SohwansuPanelBase(spec), m_iHeldIconOffset(heldIconOffset) {}

  // 18302 for a character not of kind 14000 opens that NPC's dialog and
  // leaves the window hidden; otherwise empty slots and visible.
  void OpenWith(int arg) override;
  // Only a kind-14000 player's page gets the left click.
  void ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  // The worn items of the kind-14000 page; the body-part rows are ignored.
  int OnCharPageInput3(int x, int y, void* unit, int handItemId) override;

  void Draw() override;
  void DrawTooltip() override;
  // The answer's text, then both creature slots empty; the held one stays.
  void Poll() override;

  // The window's rule for a creature of that unit id, level and hit points.
  virtual bool AcceptsCreature(int creatureId, int level, int hp) const = 0;

 private:
  int m_iHeldIconOffset;
};

class BCSohwansuJinhwaPanel : public SohwansuJinhwaPanelBase {
 public:
  BCSohwansuJinhwaPanel() : SohwansuJinhwaPanelBase(g_sohwansuJinhwaSpec) {}
  // A creature with a next evolution step at its level.
  bool AcceptsCreature(int creatureId, int level, int) const override;
};

class BCSohwansuRJinhwaPanel : public SohwansuJinhwaPanelBase {
 public:
  BCSohwansuRJinhwaPanel() : SohwansuJinhwaPanelBase(g_sohwansuRJinhwaSpec) {}
  // A known creature of a known stage whose level is still below that
  // stage's minimum.
  bool AcceptsCreature(int creatureId, int level, int) const override;
};

// The stage number of a creature's unit definition, 0 when it has none.
int SohwansuStageOf(int creatureId);
