// The UI manager's start-up, zone entry and teardown over the pictures the
// sample world ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/files/file_checksum.h"
#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "net/duel_names.h"
#include "support/error_logs.h"
#include "support/hud_picture_writer.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "ui/shared_button_images.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/requests/pending_requests.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"
#include "windows/trade/skill_shop_list.h"

namespace {
class UIInitTest : public UIManagerTest {
 protected:
  void TearDown() override {
    // The manager is released before the base fixture is taken down, while what that fixture set
    // up is still in place.
    m_ui.Release();
    UIManagerTest::TearDown();
  }
  // Declaring InitAs here hides the base's two-argument version, which is why a test that starts a
  // second manager has to write UIManagerTest::InitAs.
  int InitAs(int nation) { return UIManagerTest::InitAs(m_ui, nation); }
  BCUI m_ui;
};

TEST_F(UIInitTest, TheShippedTargetBoxMatchesItsFingerprint) {
  WriteFile("img/inter/basic_info/mopbasic_info.tga", TargetBoxPictureBytes());
  EXPECT_EQ(ComputeFileChecksum(".\\img\\inter\\basic_info\\mopbasic_info.tga"), MOPBASIC_INFO_CHECKSUM);
  EXPECT_EQ(InitAs(0), 1);
}

TEST_F(UIInitTest, AnotherTargetBoxEndsTheKoreanStartWithItsOwnCode) {
  std::string bytes = TargetBoxPictureBytes();
  // One flipped bit near the end leaves the file's length and header alone, so the picture still
  // loads and only the checksum can tell the difference.
  bytes[bytes.size() - 5] ^= 0x01;  // one pixel byte changed
  WriteFile("img/inter/basic_info/mopbasic_info.tga", bytes);
  // EXPECT_EXIT runs the start in a child process, so m_ui in this process is still untouched
  // afterwards. The log line can be checked here because the child wrote it to disk.
  EXPECT_EXIT(InitAs(0), testing::ExitedWithCode(EXIT_CODE_CORRUPTED_PICTURE), "");
  EXPECT_TRUE(ErrorLogged("CORRUPTED mopbasic_info"));
  // Only the Korean edition checks it.
  EXPECT_EQ(InitAs(4), 1);
}

TEST_F(UIInitTest, EachRequiredPictureMissingRefusesTheStart) {
  struct Case {
    const char* file;
    const char* logLine;  // null: nothing logged
  };
  const Case cases[] = {
      {"img/inter/basic_info/mopbasic_info.tga", nullptr},
      {"img/inter/basic_info/mopbasic_info2.tga", nullptr},
      {"img/inter/guild/info_gwar.tga", nullptr},
      {"img/inter/pvp/pvpinfo.dds", "Cannot Load [.\\img\\inter\\pvp\\pvpinfo.dds]"},
      {"img/inter/pvp/pvp_kni.dds", "Cannot Load[.\\img\\inter\\pvp\\pvp_kni.dds]"},
      {"img/inter/pvp/pvp_eng.dds", "Cannot Load[.\\img\\inter\\pvp\\pvp_eng.dds]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Writes the whole set again, so only this case's picture is missing, and drops the old logs,
    // so a matching line can only come from this start.
    WriteStartPictures();
    RemoveErrorLogs();
    std::remove(c.file);
    EXPECT_EQ(InitAs(0), 0);
    // No window exists before the pictures are in.
    EXPECT_EQ(m_ui.GetPanel(8), nullptr);
    // A null logLine skips this check; it does not assert that the log is empty.
    if (c.logLine) {
      EXPECT_TRUE(ErrorLogged(c.logLine)) << JoinedErrorLogs();
    }
  }
  // The optional pictures do not hold the start up.
  WriteStartPictures();
  std::remove("img/inter/ballon_body.bmp");
  std::remove("img/inter/npc_dialog/npc_dialog.tga");
  std::remove("img/inter/guild/talk_1to1.tga");
  ASSERT_EQ(InitAs(0), 1);
  ASSERT_NE(g_pBalloonBodyImage, nullptr);
  // A missing balloon picture leaves an image object of width 0, while the dialog and talk windows
  // below leave a null slot. Code using these pictures has to be ready for both forms.
  EXPECT_EQ(g_pBalloonBodyImage->m_iWidth, 0);
  EXPECT_EQ(m_ui.m_apNpcDialogs[0]->m_apImages[0], nullptr);
  EXPECT_EQ(m_ui.m_talkWindows.m_apImages[0], nullptr);
  EXPECT_NE(m_ui.m_talkWindows.m_apImages[1], nullptr);
}

TEST_F(UIInitTest, MessageBoxesAndDialogsPerEdition) {
  for (int nation : {0, 1, 3}) {
    SCOPED_TRACE(nation);
    ASSERT_EQ(InitAs(nation), 1);
    // Box 3 is expected only for nation 1. With nation 0 and box 3 both halves of the condition
    // are false, so the pointer must be null; for any other box the first half is already true.
    for (int box = 0; box < UI_MSG_BOX_COUNT; ++box)
      EXPECT_EQ(m_ui.GetMsgBox(box) != nullptr, box != 3 || nation == 1) << box;
    ASSERT_NE(m_ui.m_apNpcDialogs[0], nullptr);
    EXPECT_NE(m_ui.m_apNpcDialogs[0]->m_apImages[0], nullptr);
    EXPECT_NE(m_ui.m_apNpcDialogs[0]->m_apImages[2], nullptr);
    EXPECT_EQ(m_ui.m_apNpcDialogs[0]->m_apImages[3] != nullptr, nation == 1);
    EXPECT_NE(m_ui.m_apNpcDialogs[1]->m_apImages[1], nullptr);
    EXPECT_NE(m_ui.m_apNpcDialogs[2]->m_apImages[0], nullptr);
  }
  // The third box's members do nothing where it does not exist.
  ASSERT_EQ(InitAs(0), 1);
  // There is no result to compare: the test passes if the call returns without touching the
  // missing box.
  m_ui.CloseMsgBox3();
}

TEST_F(UIInitTest, HudPicturesGiftRowsAndStatusBoxes) {
  BCImage basicInfo;
  // Only the size matters, so no file is loaded. Status box i is 170 by 60 and starts 100 * i
  // down, with its last pixel included: box 1 runs from (0, 100) to (169, 159).
  basicInfo.m_iWidth = 170;
  basicInfo.m_iHeight = 60;
  g_pSharedButtonImages[0] = &basicInfo;
  ASSERT_EQ(InitAs(0), 1);
  // The picture lives on the stack, so the shared slot must not keep pointing to it once the start
  // has used it.
  g_pSharedButtonImages[0] = nullptr;
  for (const BCImage* image : {m_ui.m_pTargetBoxImage, m_ui.m_pTargetBoxImage2, m_ui.m_pGuildWarInfoImage,
                               m_ui.m_pPvpInfoImage, m_ui.m_pPvpClassImage[0], m_ui.m_pPvpClassImage[3],
                               m_ui.m_pTargetHpImage, g_pTargetMpBarImage, g_pBalloonLineImage}) {
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->GetFrameTexture(0), nullptr);
  }
  for (int i = 0; i < UI_STATUS_BOX_COUNT; ++i) {
    EXPECT_EQ(m_ui.m_ptStatusBoxTopLeft[i].x, 0);
    EXPECT_EQ(m_ui.m_ptStatusBoxTopLeft[i].y, 100 * i);
    EXPECT_EQ(m_ui.m_ptStatusBoxBottomRight[i].x, 169);
    EXPECT_EQ(m_ui.m_ptStatusBoxBottomRight[i].y, 59 + 100 * i);
  }
  for (int i : {0, 19}) {
    const BCPanel* gift = m_ui.m_giftPanel[i].get();
    ASSERT_NE(gift, nullptr);
    // Each gift window is shifted 32 right and 16 down from the one before it: number 19 starts at
    // 136 + 608 = 744 and 64 + 304 = 368. The size stays 600 by 325.
    EXPECT_EQ(gift->m_iLeft, 136 + 32 * i);
    EXPECT_EQ(gift->m_iTop, 64 + 16 * i);
    EXPECT_EQ(gift->m_iRight - gift->m_iLeft, 600);
    EXPECT_EQ(gift->m_iBottom - gift->m_iTop, 325);
  }
  EXPECT_EQ(m_ui.m_countdown.iState, -1);
  EXPECT_EQ(m_ui.m_countdown.aiIds[9], -1);
  // The chat window's three pictures come from its row.
  const BCPanel* chat = m_ui.GetPanel(8);
  for (BCImage* image : chat->m_apImages) {
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_iWidth, 350);
  }
}

// How many lines of out name the picture.
int LinesNaming(const std::string& out, const std::string& name) {
  // Counts lines, not occurrences: "x x\nx" gives 2 for "x". A last line without a newline counts
  // too, since its end is taken as the end of the text.
  int count = 0;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    if (out.substr(start, end - start).find(name) != std::string::npos) ++count;
    start = end + 1;
  }
  return count;
}

TEST_F(UIInitTest, ADamagedTargetBarPictureIsReportedOnTheConsoleAndInTheErrorLogAndDrawsNothing) {
  struct Case {
    const char* file;
    const char* name;
    // The address of the global pointer and not its value, because the start sets the pointer
    // later and the check must read it after that.
    BCImage** image;
    std::string bytes;
  };
  const Case cases[] = {
      {"img/inter/atk_target_hp_bar.jpg", ".\\img\\inter\\atk_target_hp_bar.jpg", &g_pTargetHpBarImage,
       std::string("\xFF\xD8\xFF\xE0 cut short")},
      // Through the scaling loader, and missing altogether.
      {"img/inter/atk_target_mp_bar.jpg", ".\\img\\inter\\atk_target_mp_bar.jpg", &g_pTargetMpBarImage, ""},
      {"img/inter/ballon_body.bmp", ".\\img\\inter\\ballon_body.bmp", &g_pBalloonBodyImage, "BM damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A failed picture is named on the console only once, so without this reset one already
    // reported by an earlier start would give 0 lines instead of 1.
    ForgetPictureFailures();
    if (c.bytes.empty())
      std::remove(c.file);
    else
      WriteFile(c.file, c.bytes);
    RemoveErrorLogs();
    testing::internal::CaptureStdout();
    // Two starts in a row separate the two reports: the console names the picture once in total,
    // the error log once per start.
    ASSERT_EQ(InitAs(4), 1);
    ASSERT_EQ(InitAs(4), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(LinesNaming(out, c.name), 1) << out;
    // The error log holds the window's line too, once for each start.
    const std::vector<std::string> logs = ReadErrorLogs();
    EXPECT_EQ(std::count(logs.begin(), logs.end(), std::string("Cannot Load[") + c.name + "]"), 2) << JoinedErrorLogs();
    ASSERT_NE(*c.image, nullptr);
    // The image object exists but has no texture, so drawing code can follow the pointer and finds
    // nothing to draw.
    EXPECT_EQ((*c.image)->GetFrameTexture(0), nullptr);
  }
}

TEST_F(UIInitTest, SecondInitKeepsTheLocksAndBuildsTheRestAnew) {
  ASSERT_EQ(InitAs(0), 1);
  std::recursive_mutex* const locks[] = {g_csSohwansuResult, g_csPanelResult, g_csPrivateShop, g_csGiftPanel};
  for (std::recursive_mutex* lock : locks) ASSERT_NE(lock, nullptr);
  EXPECT_EQ(m_ui.m_bEventCsCreated, 1);
  m_ui.ShowMsgBox("first", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(InitAs(0), 1);
  // Reads the globals a second time. Equal pointers mean the second start kept the same mutexes,
  // so anything that held one across it still shares the lock with everyone else.
  const std::recursive_mutex* const again[] = {g_csSohwansuResult, g_csPanelResult, g_csPrivateShop, g_csGiftPanel};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again[i], locks[i]) << i;
  // A fresh box 0, not the one that was showing.
  EXPECT_NE(m_ui.GetMsgBox(0)->m_iState, MENU_STATE_OPEN);
  m_ui.Release();
  // Release is what ends the locks' life, unlike a second start; the global pointers go back to
  // null with them.
  EXPECT_EQ(g_csPanelResult, nullptr);
  EXPECT_EQ(m_ui.GetMsgBox(0), nullptr);
  EXPECT_EQ(g_pTargetHpBarImage, nullptr);
}

TEST_F(UIInitTest, RelayoutGivesTheRowsInitGivesAtThatSize) {
  for (int nation : {0, 3}) {
    SCOPED_TRACE(nation);
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    ASSERT_EQ(InitAs(nation), 1);
    // Only the size changes between the start and the relayout. A manager started directly at 1280
    // by 1024 then gives the expected rows, so no coordinates have to be written down here.
    g_iScreenWidth = 1280;
    g_iScreenHeight = 1024;
    m_ui.RelayoutPanels();
    BCUI fresh;
    ASSERT_EQ(UIManagerTest::InitAs(fresh, nation), 1);
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
      const BCPanel* a = m_ui.GetPanel(i);
      const BCPanel* b = fresh.GetPanel(i);
      // Both must have the same empty slots before their positions can be compared.
      ASSERT_EQ(a == nullptr, b == nullptr) << i;
      if (!a) continue;
      EXPECT_EQ(a->m_iLeft, b->m_iLeft) << i;
      EXPECT_EQ(a->m_iTop, b->m_iTop) << i;
      EXPECT_EQ(a->m_iRight, b->m_iRight) << i;
      EXPECT_EQ(a->m_iBottom, b->m_iBottom) << i;
      for (int k = 0; k < PANEL_IMAGE_COUNT; ++k) EXPECT_EQ(a->m_imageOffset[k].x, b->m_imageOffset[k].x) << i;
    }
    // Release also clears globals that both managers use, such as the locks, so m_ui is started
    // again at the top of the next pass before it is used.
    fresh.Release();
  }
}

TEST_F(UIInitTest, ZoneEntryHandsOutTheSkinsAndCloses) {
  BCImage frame, tip, classFrames[4], cashFrames[4];
  g_pPanelSkinFrame = &frame;
  g_pTipImage = &tip;
  for (int c = 0; c < 4; ++c) {
    g_pPanelSkinClassFrames[c] = &classFrames[c];
    g_pPanelSkinCashFrames[c] = &cashFrames[c];
  }
  ASSERT_EQ(InitAs(0), 1);
  m_ui.ShowMsgBox("q", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  m_ui.GetPanel(80)->Open();
  m_ui.m_szLastTargetName[0] = 'x';
  uint8_t duel[36] = {'A', 'n', 'n'};
  // The second name starts at byte 17 of the record. The remaining bytes are zero, which ends both
  // names.
  duel[17] = 'B';
  SetDuelNames(duel);
  // Confirms that the names were stored, so that the empty name after SetPanelSkins shows they
  // were cleared.
  ASSERT_STREQ(CopyDuelNames().szNames[1], "B");
  // The argument picks the entry in the class and cash frames: with 1, the windows below must hold
  // classFrames[1] and window 35 cashFrames[1].
  EXPECT_EQ(m_ui.SetPanelSkins(1), 1);
  EXPECT_STREQ(CopyDuelNames().szNames[0], "") << "a new zone starts without a match";
  for (int id : {0, 16, 32, 97, 78}) {
    const BCPanel* p = m_ui.GetPanel(id);
    EXPECT_EQ(p->m_apImages[0], &frame) << id;
    EXPECT_EQ(p->m_apImages[1], &classFrames[1]) << id;
    // This mark tells the window that the picture is borrowed. Without it, Release would free a
    // frame that other windows share.
    EXPECT_EQ(p->m_abImageNotOwned[0], 1) << id;
  }
  EXPECT_EQ(m_ui.GetPanel(35)->m_apImages[1], &cashFrames[1]);
  EXPECT_EQ(m_ui.GetPanel(71)->m_apImages[0], &tip);
  // Not a docked window: its own pictures stay.
  EXPECT_NE(m_ui.GetPanel(4)->m_apImages[0], &frame);
  EXPECT_EQ(m_ui.GetPanel(80)->m_bVisible, 0);
  EXPECT_EQ(m_ui.GetMsgBox(0)->m_iState, MENU_STATE_CLOSING);
  EXPECT_EQ(m_ui.m_szLastTargetName[0], 0);
  // The windows let go of the skins without freeing them (the frames here
  // live on the stack).
  m_ui.Release();
  // The release above cannot be left to TearDown, which runs after the test body, when the frames
  // on the stack are gone.
  g_pPanelSkinFrame = g_pTipImage = nullptr;
  for (int c = 0; c < 4; ++c) g_pPanelSkinClassFrames[c] = g_pPanelSkinCashFrames[c] = nullptr;
}

// The packed entries' fields, copied out (a reference to them would be
// misaligned).
int32_t OfferId(int i) { return g_skillShopList[i].iSkillId; }
int OfferValue(int i) { return g_skillShopList[i].byValue; }

// What a previous session or zone left: a guild box waiting for its answer
// and a skill shop's offers.
void LeavePendingRecords() {
  // Emptied first, because adding an id that is already in the list is refused and the leftovers
  // would then depend on earlier tests.
  ClearSkillShopList();
  AddSkillShopEntry(7001, 0);
  AddSkillShopEntry(7002, 0);
  g_guildRequest.a = 9;
  std::snprintf(g_guildRequest.szName3, sizeof g_guildRequest.szName3, "Guild");
}

TEST_F(UIInitTest, StartAndZoneEntryForgetTheSkillOffersAndTheGuildRequest) {
  LeavePendingRecords();
  ASSERT_EQ(IsGuildRequestPending(), 1);
  ASSERT_EQ(InitAs(0), 1);
  EXPECT_EQ(g_skillShopCount, 0);
  // Reads the entries directly, past the count of 0, to show that they were wiped and not merely
  // left uncounted.
  EXPECT_EQ(OfferId(0), 0);
  EXPECT_EQ(OfferId(1), 0);
  EXPECT_EQ(IsGuildRequestPending(), 0);
  EXPECT_EQ(g_guildRequest.a, 0u);

  // Filled again, because the start has just cleared the records and zone entry has to be shown to
  // clear them by itself.
  LeavePendingRecords();
  EXPECT_EQ(m_ui.SetPanelSkins(0), 1);
  EXPECT_EQ(g_skillShopCount, 0);
  EXPECT_EQ(OfferId(1), 0);
  EXPECT_EQ(IsGuildRequestPending(), 0);
  EXPECT_EQ(g_guildRequest.a, 0u);
}

TEST(SkillShopListTest, KeepsEachIdOnceAndStopsAtItsSize) {
  ClearSkillShopList();
  EXPECT_EQ(AddSkillShopEntry(5, 0), 1);
  EXPECT_EQ(AddSkillShopEntry(5, 0), 0);
  EXPECT_EQ(AddSkillShopEntry(6, 3), 1);
  // The refused second 5 used no slot, so 6 sits at index 1.
  EXPECT_EQ(g_skillShopCount, 2);
  EXPECT_EQ(OfferId(1), 6);
  EXPECT_EQ(OfferValue(1), 3);
  // Ids from 100 up cannot repeat the 5 and 6 already stored. The ASSERT also ends the loop if an
  // add is refused early, as the count would then stop growing.
  for (int id = 100; g_skillShopCount < SKILL_SHOP_LIST_SIZE; ++id) ASSERT_EQ(AddSkillShopEntry(id, 0), 1);
  EXPECT_EQ(AddSkillShopEntry(99999, 0), 0) << "a full list takes no more";
  EXPECT_EQ(g_skillShopCount, SKILL_SHOP_LIST_SIZE);
  ClearSkillShopList();
  EXPECT_EQ(g_skillShopCount, 0);
  EXPECT_EQ(AddSkillShopEntry(5, 0), 1) << "a cleared list takes an id again";
}
}  // namespace
