// The friend window (panel 48): the player's friends as the server's list
// gives them, friends in the game first, nine rows at a time with class,
// level, rank and zone; a remove button per row, a right click that opens
// the friend menu (panel 50) on that friend, and the move to a friend's zone
// which that menu's first entry runs.
//
// The window owns no list of its own making: Poll takes a copy of the
// worker's record (g_chinguList) whole under its lock when it changed and
// reorders the copy, so the window never sees a half-written list and never
// reads past its 40 entries, whatever count the record holds.
#pragma once

#include <cstdint>

#include "ui/button_def.h"
#include "ui/panel.h"
#include "windows/social/friend_record.h"
#include "windows/social/thumb_drag_mouse.h"

class BCImage;

inline constexpr int FRIEND_PANEL_ID = 48;
inline constexpr int FRIEND_VISIBLE_ROWS = 9;
inline constexpr uint16_t FRIEND_ZONE_OFFLINE = 0x7fff;
inline constexpr uint16_t MSG_REQ_FRIEND_LIST = 169;
inline constexpr uint16_t MSG_REQ_FRIEND_REMOVE = 171;
inline constexpr int FRIEND_REMOVE_BODY_SIZE = 42;
inline constexpr uint32_t UNIT_CMD_GO_TO_FRIEND = 12001;
inline constexpr int FRIEND_RANK_COUNT = 8;
inline constexpr int FRIEND_CLASS_COUNT = 4;
inline constexpr int FRIEND_THUMB_TRAVEL = 167;
inline constexpr int FRIEND_ROW_CONTROLS = 3;  // close, up, down come before the rows

// The friend the menu acts on, filled by a right click on a row.
struct SelectedFriend {
  char szName[CHINGU_NAME_SIZE];
  int32_t iRow;
};
extern SelectedFriend g_selectedFriend;
extern int g_iSelectedFriendZone;
// The friend a remove confirmation names.
extern char g_szFriendToRemove[CHINGU_NAME_SIZE];

// The list ordered for the window: every friend in the game in received
// order, then the others in received order. The count is kept within 0..40.
BSChinguList OrderFriendsOnlineFirst(const BSChinguList& list);
// The rank's text (317 + rank) for 0..7, else null.
const char* FriendRankText(int rank);
// The class's text (17 + class) for 0..3, else null.
const char* FriendClassText(int charClass);
// The zone's display name, null for the offline mark or a zone outside the
// warp table.
const char* FriendZoneName(int zone);

// Sends 169 (empty), closes the NPC dialog, opens the window in front; 0
// without the player's unit.
int RequestFriendList();
// The friend key and button: nothing while the player-to-player trade
// (panel 11) is shown; closes the window when shown; else RequestFriendList.
int ToggleChinguInfoPanel();
// Yes of the remove box: closes the box and the window, sends 171.
int32_t OnFriendRemoveYes(intptr_t, intptr_t, BCButton*);
// Writes the 12001 command for the selected friend into a 37-byte body:
// the zone as first parameter, then the name (at most 16 bytes on a
// character boundary) and its zero.
void BuildGoToFriendCmd(uint32_t actorId, uint32_t serverTick, int zone, const char* name, uint8_t* body);

class BCShowChinguInfoPanel : public ThumbDragMouse<BCPanel> {
 public:
  BCShowChinguInfoPanel() : ThumbDragMouse(FRIEND_PANEL_ID) {}
  ~BCShowChinguInfoPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Draw() override;
  int Toggle() override;
  void Open() override;
  void Close() override;
  void ScrollDown() override;
  void ScrollUp() override;
  void Poll() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;

  // Right release over a row: the row's option menu.
  int OnRButtonUp(int x, int y) override;

  // The remove box for visible row k (first + k).
  void ConfirmFriendRow(int k) override;
  void ScrollTo(int n);
  // The thumb's offset below its track top, -1 with nine rows or fewer.
  int ThumbOffset() const;
  // The visible row index (0..8) under the point, -1 for none.
  int RowAt(int x, int y) const;
  static int EditionShift();

  BSChinguList m_list = {};
  int32_t m_iCount = 0;
  int32_t m_iFirst = 0;
  int32_t m_iLast = -1;
  int32_t m_bThumbDragging = 0;
  BCImage* m_pThumb = nullptr;
  // The global edition's rank pictures (rank 0 to 7), loaded in that
  // edition only; a rank outside them has none.
  BCImage* m_apRankPictures[FRIEND_RANK_COUNT] = {};
  BCImage* RankPicture(int rank) const;

 private:
  int OriginX() const { return m_iLeft + m_imageOffset[0].x; }
  int OriginY() const { return m_iTop + m_imageOffset[0].y; }
  int MouseShown() const override { return m_bVisible; }
  int ThumbAt(int x, int y) const override;
  int32_t& ThumbDragFlag() override { return m_bThumbDragging; }
  void DragThumbTo(int y) override;
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y) override;
};
