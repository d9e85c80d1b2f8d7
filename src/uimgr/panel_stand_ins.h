// Stand-ins for the game windows whose classes are not built yet: a plain
// window that runs the base Init with its layout row, so it draws its
// background when open and takes part in hit tests and depth.
//
// PLACEHOLDER for the window classes of the inventory, options, chat, guild
// and social, quest and help, summoned-creature, trade and crafting
// subsystems, and for the UI manager's own members of later subsystems (the
// gift popups, the fishing gauge and the instant-message input): each row
// names the class that replaces it and who builds it.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/panel.h"

struct PanelStandInRow {
  int iPanelId;
  const char* pszClass;
  const char* pszSubsystem;
};

// One row per slot of the window table, in slot order.
const PanelStandInRow& GetPanelStandInRow(int index);

// The UI manager's own members of later subsystems.
enum UIMemberStandIn {
  UI_MEMBER_GIFT_POPUP = 0,
  UI_MEMBER_FISHING_GAUGE,
  UI_MEMBER_INSTANT_MSG_INPUT,
  UI_MEMBER_STAND_IN_COUNT,
};
const PanelStandInRow& GetMemberStandInRow(UIMemberStandIn member);

// A stand-in window of that slot; it keeps its row for whoever asks what
// it stands for.
class BCStandInPanel : public BCPanel {
 public:
  explicit BCStandInPanel(int index) : BCPanel(index), m_pRow(&GetPanelStandInRow(index)) {}
  explicit BCStandInPanel(UIMemberStandIn member) : BCPanel(0), m_pRow(&GetMemberStandInRow(member)) {}
  // Shown and hidden, nothing more.
  void Open() override { StoreVisible(1); }
  void Close() override { StoreVisible(0); }
  // Escape's closing of the windows that close their top layer first.
  void CloseTopmost() override { StoreVisible(0); }
  // Opens and keeps what it was opened with and how often.
  void OpenWith(int id) override {
    m_iOpenedWith = id;
    ++m_iOpenWithCount;
    StoreVisible(1);
  }
  int m_iOpenedWith = -1;
  int m_iOpenWithCount = 0;
  const PanelStandInRow* m_pRow;
};
