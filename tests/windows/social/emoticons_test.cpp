// The emoticons on the null device: the edition's tables and their row
// actions on the wire, the picker's grid (16 and 15 buttons), the tooltip,
// the drag strip, the drop onto the hot-slot bar and the ids without a row.
#include "windows/social/emoticons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "app/status_requests.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "net/unit_cmd.h"
#include "objects/my_unit_holder.h"
#include "rules/play_control_state.h"
#include "support/game_conn_capture.h"
#include "support/numbered_texts.h"
#include "ui/button.h"
#include "ui/tooltip_box.h"
#include "uimgr/hud/hud_layer_pictures.h"
#include "uimgr/ui.h"

namespace {

constexpr int kMyId = 4242;

// The hot-slot bar as the drop sees it: slot 3 lies at (500..531, 700..731).
class FakeHotSlotBar : public BCPanel {
 public:
  int GetHotSlotAt(int x, int y) override { return x >= 500 && x < 532 && y >= 700 && y < 732 ? 3 : -1; }
  // Kept in argument order, so a stored pair of (1, 3) reads as emoticon 1 dropped on slot 3.
  void SetHotSlot(int id, int slot) override { m_stored.push_back({id, slot}); }
  std::vector<std::pair<int, int>> m_stored;
};

// The globals (g_bcMyUnit, the two g_bcUI panel entries) point at members of this fixture, so
// TearDown has to detach them before the members are destroyed. Both SetUp and TearDown put
// g_iNationCode and g_dwMouseButtons back to 0, because several tests change them.
class EmoticonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_conn.Open(), 1);
    // Row 1 takes its name from text 236 and row 16 from 1217; the tooltip test expects an
    // inserted text to read "text 236".
    const int texts[] = {236, 240, 1217};
    InsertNumberedTexts(texts);
    m_me.m_iServerId = kMyId;
    m_me.SetNickName("Hero");
    g_bcMyUnit.Set(&m_me);
    g_iNationCode = 0;
    m_picture.m_iWidth = 32;
    m_picture.m_iHeight = 32;
    UseEdition(0);
    m_picker.m_iLeft = 100;
    m_picker.m_iTop = 50;
    // This offset is added to the panel's corner, so the button grid is measured from 100 + 2 =
    // 102 and 50 + 3 = 53.
    m_picker.m_imageOffset[0] = PanelImageOffset{2, 3};
    m_picker.Layout(0);  // the close button, as Init makes it
    g_bcUI.SetPanel(EMOTICON_PANEL, &m_picker);
    g_bcUI.SetPanel(5, &m_bar);
    g_dwMouseButtons = 0;
  }
  void TearDown() override {
    m_picker.Close();
    g_bcUI.SetPanel(EMOTICON_PANEL, nullptr);
    g_bcUI.SetPanel(5, nullptr);
    for (int i = 1; i <= EMOTICON_COUNT; ++i) g_emoticonTable.pRows[i].pImage = nullptr;
    g_iNationCode = 0;
    g_emoticonTable = EditionEmoticonTable();
    g_dwMouseButtons = 0;
    g_bcMyUnit.Reset();
    m_conn.Close();
    g_bcTextList.Release();
  }
  // The nation code must be set before EditionEmoticonTable, which takes no argument and picks the
  // table by it. The loop starts at 1 because ids do, and runs to EMOTICON_COUNT even where the
  // edition's iCount is 15.
  void UseEdition(int nation) {
    g_iNationCode = nation;
    g_emoticonTable = EditionEmoticonTable();
    for (int i = 1; i <= EMOTICON_COUNT; ++i) g_emoticonTable.pRows[i].pImage = &m_picture;
  }
  // Uses a keep-alive (353) as an end mark, so that "nothing was sent" is seen without waiting for
  // a timeout. If 353 comes first, nothing preceded it and the empty packet is returned, whose
  // iMsgId the tests read as -1. Otherwise the next packet must be the 353, which proves that
  // exactly one packet was sent since the last call.
  SentPacket NextOrNothing() {
    SendKeepAlive();
    SentPacket p = m_conn.Next();
    if (p.iMsgId == 353) return SentPacket{};
    EXPECT_EQ(m_conn.Next().iMsgId, 353);
    return p;
  }
  // A body shorter than UNIT_CMD_SIZE is not parsed, so the read cannot run past its end.
  static BSUnitCmd Cmd(const SentPacket& p) {
    BSUnitCmd cmd;
    if (p.body.size() >= UNIT_CMD_SIZE) ReadUnitCmd(reinterpret_cast<const uint8_t*>(p.body.data()), &cmd);
    return cmd;
  }
  // Counts from index 1 because index 0 holds the close button, which exists while the picker is
  // closed too.
  int ButtonCount() const {
    int n = 0;
    for (int i = 1; i < PANEL_BUTTON_COUNT; ++i) n += m_picker.m_apButtons[i] != nullptr;
    return n;
  }

  GameConnCapture m_conn;
  BCVoUnit m_me;
  BCImage m_picture;
  BCEmoticonPanel m_picker;
  FakeHotSlotBar m_bar;
};

TEST_F(EmoticonsTest, TheEditionsTablesHoldSixteenAndFifteenRows) {
  EXPECT_NE(FindEmoticonRow(16), nullptr);
  EXPECT_EQ(FindEmoticonRow(16)->iTextId, 1217);
  EXPECT_EQ(FindEmoticonRow(17), nullptr);
  EXPECT_EQ(FindEmoticonRow(0), nullptr);
  UseEdition(3);
  EXPECT_EQ(g_emoticonTable.iCount, 15);
  EXPECT_EQ(FindEmoticonRow(16), nullptr) << "the Kel edition has no sixteenth emoticon: its hot slot is inert";
  EXPECT_NE(FindEmoticonRow(15), nullptr);
}

TEST_F(EmoticonsTest, EachRowPerformsItsGestureAndRestSendsTheRestAction) {
  // id -> gesture number (-1: rest, -2: the shop set-up, which sends nothing).
  const int gestures[EMOTICON_COUNT + 1] = {0, 2, 1, 5, -1, 0, 4, 3, -2, 6, 7, 8, 9, 11, 10, 12, 13};
  // Entry 0 of the array is filler, as ids start at 1. Id and gesture number differ: id 3 must
  // send gesture 5, and id 13 sends 11 while id 14 sends 10.
  for (int id = 1; id <= EMOTICON_COUNT; ++id) {
    const EmoticonRow* row = FindEmoticonRow(id);
    ASSERT_NE(row, nullptr) << id;
    row->pfnAction(0, 0, 0);
    const SentPacket p = NextOrNothing();
    if (gestures[id] == -2) {
      EXPECT_EQ(p.iMsgId, -1) << id;
      continue;
    }
    ASSERT_EQ(p.iMsgId, 201) << id;
    const BSUnitCmd cmd = Cmd(p);
    // The unary plus hands EXPECT_EQ a plain value instead of a reference to the struct's field.
    EXPECT_EQ(+cmd.m_iActorId, uint32_t(kMyId)) << id;
    if (gestures[id] == -1) {
      EXPECT_EQ(+cmd.m_iCmdCode, 1010u) << "rest is not a gesture";
    } else {
      EXPECT_EQ(+cmd.m_iCmdCode, 7025u) << id;
      EXPECT_EQ(+cmd.m_iParam1, uint32_t(gestures[id])) << id;
      EXPECT_EQ(+cmd.m_iParam2, 1u) << id;
    }
  }
  g_bcMyUnit.Reset();
  FindEmoticonRow(1)->pfnAction(0, 0, 0);
  EXPECT_EQ(NextOrNothing().iMsgId, -1) << "no unit, no gesture";
}

TEST_F(EmoticonsTest, ThePickerLaysOutItsButtonsInRowsOfSix) {
  struct Case {
    int nation;
    int buttons;
  } cases[] = {{0, 16}, {4, 16}, {3, 15}};
  for (const Case& c : cases) {
    UseEdition(c.nation);
    m_picker.Open();
    ASSERT_EQ(m_picker.m_bVisible, 1);
    EXPECT_EQ(ButtonCount(), c.buttons) << c.nation;
    // Offsets of the six columns and three rows from (102, 53). The rows are 35 and then 36 apart,
    // hence a table and not a fixed step. Button i = 7 is in column 1, row 1: left 102 + 60 = 162,
    // top 53 + 86 = 139.
    const int xs[] = {24, 60, 96, 132, 168, 204};
    const int ys[] = {51, 86, 122};
    for (int i = 0; i < c.buttons; ++i) {
      const BCButton* b = m_picker.m_apButtons[i + 1];
      ASSERT_NE(b, nullptr) << i;
      EXPECT_EQ(b->m_iLeft, 102 + xs[i % 6]) << i;
      EXPECT_EQ(b->m_iTop, 53 + ys[i / 6]) << i;
      EXPECT_EQ(b->m_iLArg1, i + 1) << "the button names its emoticon";
    }
    m_picker.Close();
    EXPECT_EQ(ButtonCount(), 0) << "the emoticon buttons exist only while the picker is open";
  }
  g_bcMyUnit.Reset();
  m_picker.Open();
  EXPECT_EQ(m_picker.m_bVisible, 0) << "no picker without the player's unit";
}

TEST_F(EmoticonsTest, APressSelectsWithoutPerformingAndTheDropFillsTheHotSlot) {
  m_bar.m_bVisible = 1;
  m_picker.Open();
  const BCButton* clap = m_picker.m_apButtons[1];
  // The handlers get only coordinates; whether the button is still held is read from this global,
  // so the test has to set it by hand.
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  EXPECT_EQ(m_picker.OnLButtonDown(clap->m_iLeft + 5, clap->m_iTop + 5), 1);
  EXPECT_EQ(m_picker.GetSelectedId(), 1);
  EXPECT_EQ(NextOrNothing().iMsgId, -1) << "a click in the picker performs nothing";
  m_picker.OnMouseMove(510, 710);
  EXPECT_EQ(m_picker.GetSelectedId(), 1) << "held while the left button is down";
  // The point lies outside the picker and inside slot 3's rectangle, so the bar is asked for the
  // slot and then given emoticon 1.
  m_picker.OnLButtonUp(510, 710);
  ASSERT_EQ(m_bar.m_stored.size(), 1u);
  EXPECT_EQ(m_bar.m_stored[0], std::make_pair(1, 3));
  EXPECT_EQ(m_picker.GetSelectedId(), 0) << "a release no control takes ends the drag";
  // A release where no slot lies stores nothing.
  m_picker.OnLButtonDown(clap->m_iLeft + 5, clap->m_iTop + 5);
  // GetHotSlotAt answers -1 here, and the count stays at the one entry from the first drop.
  m_picker.OnLButtonUp(900, 900);
  EXPECT_EQ(m_bar.m_stored.size(), 1u);
  // A move with the button up drops the selection.
  m_picker.OnLButtonDown(clap->m_iLeft + 5, clap->m_iTop + 5);
  g_dwMouseButtons = 0;
  m_picker.OnMouseMove(300, 300);
  EXPECT_EQ(m_picker.GetSelectedId(), 0);
  // A press on nothing selects nothing.
  m_picker.SetSelectedId(4);
  m_picker.OnLButtonDown(5, 700);
  EXPECT_EQ(m_picker.GetSelectedId(), 0);
}

TEST_F(EmoticonsTest, TheStripMovesThePickerWithItsButtonsUntilTheRelease) {
  m_picker.Open();
  ASSERT_NE(m_picker.m_apButtons[0], nullptr);
  const int closeLeft = m_picker.m_apButtons[0]->m_iLeft;
  const int lastLeft = m_picker.m_apButtons[16]->m_iLeft;
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  m_picker.OnLButtonDown(100 + 217, 50 + 26);  // the strip's far corner
  // The pointer moves by (30, 40) from the press, which takes the panel from (100, 50) to (130,
  // 90).
  m_picker.OnMouseMove(100 + 217 + 30, 50 + 26 + 40);
  EXPECT_EQ(m_picker.m_iLeft, 130);
  EXPECT_EQ(m_picker.m_iTop, 90);
  EXPECT_EQ(m_picker.m_apButtons[0]->m_iLeft, closeLeft + 30);
  EXPECT_EQ(m_picker.m_apButtons[16]->m_iLeft, lastLeft + 30);
  m_picker.OnLButtonUp(100 + 217 + 30, 50 + 26 + 40);
  // g_dwMouseButtons still says the left button is down, so it is OnLButtonUp and not the button
  // state that ended the drag.
  m_picker.OnMouseMove(0, 0);
  EXPECT_EQ(m_picker.m_iLeft, 130) << "the release ends the move";
  // A press just outside the strip moves nothing.
  m_picker.OnLButtonDown(130 + 218, 90 + 5);
  m_picker.OnMouseMove(130 + 260, 90 + 5);
  EXPECT_EQ(m_picker.m_iLeft, 130);
}

TEST_F(EmoticonsTest, HoveringAButtonShowsTheEmoticonsName) {
  m_picker.Open();
  const BCButton* clap = m_picker.m_apButtons[1];
  // Emptied first, so that a visible box afterwards is the work of DrawTooltip.
  g_tooltipBox.Clear();
  g_wMouseX = uint16_t(clap->m_iLeft + 3);
  g_wMouseY = uint16_t(clap->m_iTop + 3);
  m_picker.DrawTooltip();
  ASSERT_NE(g_tooltipBox.m_bVisible, 0);
  EXPECT_STREQ(g_tooltipBox.m_aszText[0][0], "text 236");
}

TEST_F(EmoticonsTest, LoadingChoosesTheEditionAndSharesTheDragPictures) {
  for (int i = 1; i <= EMOTICON_COUNT; ++i) g_emoticonTable.pRows[i].pImage = nullptr;
  // Only the nation code changes here; g_emoticonTable still has 16 rows until LoadEmoticonImages
  // itself switches it to the 15-row table. That is also why GetEmoticonImage(16) finds nothing.
  g_iNationCode = 3;
  LoadEmoticonImages();
  EXPECT_EQ(g_emoticonTable.iCount, 15);
  EXPECT_NE(g_emoticonTable.pRows[1].pImage, nullptr) << "a failed load keeps the image object";
  EXPECT_EQ(GetEmoticonImage(1), g_emoticonTable.pRows[1].pImage);
  EXPECT_EQ(GetEmoticonImage(16), nullptr);
  ReleaseEmoticonImages();
  EXPECT_EQ(g_emoticonTable.pRows[1].pImage, nullptr);
  EXPECT_EQ(GetEmoticonImage(1), nullptr);
}

}  // namespace
