// Stand-ins for the game windows whose classes are not built yet: a plain
// window that runs the base Init with its layout row, so it draws its
// background when open and takes part in hit tests and depth.
//
// PLACEHOLDER for the window classes of the inventory, options, chat, guild
// and social, quest and help, summoned-creature, trade and crafting
// subsystems, and for the UI manager's own members of later subsystems (the
// gift popups, the fishing gauge, the instant-message input and the list of
// talk windows): each row names the class that replaces it and who builds it.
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
  UI_MEMBER_TALK_WINDOWS,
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

class BCImage;

// A one-to-one talk window: its partner's name and the lines it was given;
// it draws nothing. The list links the windows both ways.
inline constexpr int TALK_NAME_SIZE = 17;
struct BCOne2OneTalkPanel {
  char m_szName[TALK_NAME_SIZE] = {};
  int m_iLineCount = 0;
  BCOne2OneTalkPanel* m_pPrev = nullptr;
  BCOne2OneTalkPanel* m_pNext = nullptr;
  // Frees what the window holds before it is deleted.
  void Release() { m_iLineCount = 0; }
};

// The list of one-to-one talk windows (stand-in windows, above) and the two
// pictures the windows share (".\img\inter\guild\talk_1to1.tga" and
// ".\img\inter\common\sc_bar.dds").
class BCOne2OneTalkList {
 public:
  BCOne2OneTalkList() = default;
  ~BCOne2OneTalkList() { Release(); }
  BCOne2OneTalkList(const BCOne2OneTalkList&) = delete;
  BCOne2OneTalkList& operator=(const BCOne2OneTalkList&) = delete;
  // Loads the two pictures again; one that fails is dropped and left null.
  void Init();
  // Frees the talk windows and the pictures.
  void Release();
  // The window of that player (names compared as typed), or null.
  BCOne2OneTalkPanel* Find(const char* name) const;
  // A new window for the player at the end of the list, or the one open.
  BCOne2OneTalkPanel* OpenByName(const char* name);
  // Takes the window out of the list, fixing its neighbours and the head.
  void Unlink(BCOne2OneTalkPanel* window);
  BCOne2OneTalkPanel* m_pHead = nullptr;
  // What the UI manager's routers ask of the list. Until the talk windows
  // land, m_bInputFocused stands for "an open window's input has the
  // focus": the keyboard handlers take the input (1) only then, the mouse
  // operations take nothing, and each reports its call.
  int HasActiveInput() const { return m_bInputFocused; }
  int OnChar(int ch);
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  int OnKeyDown(int virtualKey);
  int OnLButtonUp(int x, int y);
  int OnLButtonDown(int x, int y);
  int OnRButtonUp(int x, int y);
  int OnRButtonDown(int x, int y);
  int OnMouseMove(int x, int y);
  // Takes the focus from every window's input box.
  void DeactivateInputs();
  int m_bInputFocused = 0;
  BCImage* m_apImages[2] = {};
  const PanelStandInRow* m_pRow = &GetMemberStandInRow(UI_MEMBER_TALK_WINDOWS);
};
