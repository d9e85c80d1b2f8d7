// The item base's walk over the equipment and companion pages: the rows
// under the point in table order, the two-handed slot-1 rule (cell 0), the
// companion page with source 2 only for the page's family, the horse's
// slot 18 that takes no click, both objects of the meca's shared box (slot
// 5 first), and the three page policies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "support/numbered_texts.h"
#include "support/open_counter.h"
#include "support/quad_recording_device.h"
#include "support/temp_dir.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/item_proc_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kCompanionY = kPageY + 300;
constexpr int kRefusal = 1290;

struct Handed {
  int itemId, slot;
  uint8_t source;
  bool operator==(const Handed&) const = default;
};

ItemProcSpec PageSpec(ItemProcPagePolicy policy) {
  ItemProcSpec spec;
  spec.iPanelId = 90;
  spec.pagePolicy = policy;
  spec.iPageRefusalText = kRefusal;
  spec.bFailedFrameKeepsHidden = 0;
  return spec;
}
const ItemProcSpec kPick = PageSpec(ITEM_PROC_PAGE_PICK);
const ItemProcSpec kRefuse = PageSpec(ITEM_PROC_PAGE_REFUSE);
const ItemProcSpec kIgnore = PageSpec(ITEM_PROC_PAGE_IGNORE);

// Records every object the walk hands over, then lets the base act.
class WalkWindow : public ItemProcPanel {
 public:
  explicit WalkWindow(const ItemProcSpec& spec) : ItemProcPanel(spec) {
    m_iLeft = kWindowX;
    m_iTop = kWindowY;
    m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
  }
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override {
    m_handed.push_back({item->m_iDefId, slot, source});
    return ItemProcPanel::OnPageItem(item, slot, source);
  }
  std::vector<Handed> m_handed;
};

class ItemProcPageWalkTest : public TempDirTest, public EquipPageWorld {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The recording null device: a picture is read only with a device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    g_iNationCode = 0;
    InitUILayout();
    const int texts[] = {kRefusal};
    InsertNumberedTexts(texts);
    InitChatQueues();
    g_bZoneActive = 1;
  }
  void TearDown() override {
    StopWorld();
    g_bZoneActive = 0;
    if (g_pD3DDevice) {
      for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
      g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    }
    GfxReleaseSharedQuadBuffers();
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    TempDirTest::TearDown();
  }
};

TEST_F(ItemProcPageWalkTest, TwoHandedItemAnswersTheEmptySlotOneBox) {
  StartWorld(12000);
  Wear(m_me, 0, 40200, nullptr, {.twoHanded = 1});
  WalkWindow window(kPick);
  EXPECT_EQ(window.OnCharPageInput1(kPageX + 200, kPageY + 150, &m_me, 0), 1);
  EXPECT_EQ(window.m_handed, (std::vector<Handed>{{40200, 0, 1}}));
  EXPECT_EQ(window.m_heldSlot.iItemId, 40200);
  EXPECT_EQ(window.m_heldSlot.iCell, 0);
  EXPECT_EQ(window.m_heldSlot.bySource, 1);
  // A one-handed item in slot 0 leaves the slot-1 box empty.
  StopWorld();
  StartWorld(12000);
  Wear(m_me, 0, 40201, nullptr);
  WalkWindow other(kPick);
  other.OnCharPageInput1(kPageX + 200, kPageY + 150, &m_me, 0);
  EXPECT_TRUE(other.m_handed.empty());
}

TEST_F(ItemProcPageWalkTest, CompanionPageOfTheFamilyOnlyWithSourceTwo) {
  struct Case {
    const char* name;
    int playerKind, companionKind;
    int x, y;
    std::vector<Handed> handed;
  } cases[] = {
      {"horse body part 0", 12000, 12103, kPageX + 90, kCompanionY + 50, {{30100, 0, 2}}},
      {"horse slot 18 takes no click", 12000, 12103, kPageX + 40, kCompanionY + 60, {}},
      {"kemu slot 18 does", 14000, 14176, kPageX + 40, kCompanionY + 60, {{40318, 18, 2}}},
      {"a meca beside page 12000", 12000, 10001, kPageX + 90, kCompanionY + 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld(c.playerKind);
    BCVoUnit* companion = BringCompanion(c.companionKind);
    WearPart(*companion, 0, 30100, nullptr);
    Wear(*companion, 18, 40318, nullptr);
    WalkWindow window(kPick);
    if (c.playerKind == 12000)
      window.OnCharPageInput1(c.x, c.y, &m_me, 0);
    else
      window.OnCharPageInput3(c.x, c.y, &m_me, 0);
    EXPECT_EQ(window.m_handed, c.handed);
    StopWorld();
  }
}

TEST_F(ItemProcPageWalkTest, MecaSharedBoxHandsBothSlotFiveFirst) {
  StartWorld(10000);
  BCVoUnit* meca = BringCompanion(10001);
  Wear(*meca, 5, 40405, nullptr);
  Wear(*meca, 7, 40407, nullptr);
  WalkWindow window(kPick);
  EXPECT_EQ(window.OnCompanionPageInput1(kPageX + 180, kCompanionY + 50, 0, meca, 0), 1);
  EXPECT_EQ(window.m_handed, (std::vector<Handed>{{40405, 5, 2}, {40407, 7, 2}}));
  EXPECT_EQ(window.m_heldSlot.iItemId, 40407);
  // The character page of 10000 has no companion part.
  WalkWindow page(kPick);
  page.OnCharPageInput4(kPageX + 180, kCompanionY + 50, &m_me, 0);
  EXPECT_TRUE(page.m_handed.empty());
}

TEST_F(ItemProcPageWalkTest, RefuseShowsTheTextAndIgnoreTestsNothing) {
  StartWorld(12000);
  Wear(m_me, 7, 40107, nullptr);
  WalkWindow refuse(kRefuse);
  EXPECT_EQ(refuse.OnCharPageInput1(kPageX + 130, kPageY + 80, &m_me, 0), 0);
  EXPECT_EQ(refuse.m_heldSlot.iItemId, 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 1290"});
  WalkWindow ignore(kIgnore);
  EXPECT_EQ(ignore.OnCharPageInput1(kPageX + 130, kPageY + 80, &m_me, 0), 1);
  EXPECT_TRUE(ignore.m_handed.empty());
  EXPECT_EQ(ignore.m_heldSlot.iItemId, 0);
  EXPECT_TRUE(TakeSystemChatLines().empty());
}
}  // namespace

namespace {
// A companion whose page frame cannot be loaded: the card split kind of
// window stays hidden; a window that opens anyway reads the frame once per
// opening, not on every frame. The file is there but damaged, so each try
// is one counted read.
TEST_F(ItemProcPageWalkTest, MissingCompanionFrameIsTriedOncePerOpening) {
  const char* const frame = "c_tiger_iven1.tga";
  WriteFile(std::string("img/inter/inv/") + frame, "not a picture");
  StartWorld(12000);
  BringCompanion(12103);
  ItemProcSpec hidden = PageSpec(ITEM_PROC_PAGE_IGNORE);
  hidden.bFailedFrameKeepsHidden = 1;
  StartCountingOpens();
  WalkWindow strict(hidden);
  strict.OpenWith(0);
  EXPECT_EQ(strict.m_bVisible, 0);
  EXPECT_EQ(CountOpensEndingWith(frame), 1);
  WalkWindow lenient(kIgnore);
  lenient.OpenWith(0);
  ASSERT_EQ(lenient.m_bVisible, 1);
  EXPECT_EQ(CountOpensEndingWith(frame), 2);
  EXPECT_EQ(lenient.m_companionFrame.m_bTried, 1);
  EXPECT_EQ(lenient.m_companionFrame.m_pCompanionFrame, nullptr);
  // Frames do not read it again, nor does the painter's own load.
  for (int i = 0; i < 3; ++i) lenient.Draw();
  EXPECT_EQ(lenient.m_companionFrame.LoadOnce(".\\img\\inter\\inv\\c_tiger_iven1.tga", 0, 0), 0);
  EXPECT_EQ(CountOpensEndingWith(frame), 2) << "no second read within the opening";
  EXPECT_EQ(lenient.m_companionFrame.m_pCompanionFrame, nullptr);
  // The next opening reads it again.
  lenient.Close();
  lenient.OpenWith(0);
  EXPECT_EQ(CountOpensEndingWith(frame), 3);
  for (int i = 0; i < 3; ++i) lenient.Draw();
  EXPECT_EQ(CountOpensEndingWith(frame), 3);
  StopCountingOpens();
}
}  // namespace
