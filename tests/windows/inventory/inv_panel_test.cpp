// The inventory window on the recording device: where it stands, which cell
// and slot lie under a point, what opening closes and loads, Escape, the
// focus test, the fashion view's command, the placement preview and the
// slot tooltips.
#include "windows/inventory/inv_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/numbered_texts.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "ui/button.h"
#include "ui/money_input_box.h"
#include "ui/tooltip_box.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/pickup_options.h"

namespace {

// A held item of w by h cells; nothing else is asked of it.
class HeldDef : public BCVoObjectDef {
 public:
  HeldDef(int id, int w, int h) : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h) {}
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  int m_w, m_h;
};

class InvPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    Start(Nation());
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    m_me.SetCompanion(nullptr);
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    for (BCImage** tint : {&g_pRedTex, &g_pBlueTex}) {
      delete *tint;
      *tint = nullptr;
    }
    UIManagerTest::TearDown();
  }
  // Each test runs in a process of its own, so the Kel edition's layout
  // block is still the stored one when its fixture starts.
  virtual int Nation() const { return 0; }
  void Start(int nation) {
    g_iNationCode = nation;
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, nation), 1);
    m_inv = dynamic_cast<BCInvPanel*>(g_bcUI.GetPanel(INV_PANEL_INDEX));
    ASSERT_NE(m_inv, nullptr);
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 12000;
    if (!m_me.m_unitPD) m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
  }
  // A registered carrier of that kind, ridden by the player.
  void Ride(int carrierDefId) {
    auto* carrier = new BCVoUnit;
    carrier->InitFromDef(nullptr);
    carrier->m_iDefId = carrierDefId;
    carrier->m_bInWorld = 1;
    ASSERT_NE(g_bcInstMgr.Add(carrier), 0);
    m_me.SetCompanion(carrier);
    m_me.m_byRiding = 1;
    ASSERT_EQ(m_me.GetCompanionUnit(), carrier);
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  int DrawsOf(const BCImage* picture) {
    GfxTexture* t = picture ? picture->GetFrameTexture(0) : nullptr;
    int n = 0;
    for (const auto& d : Device()->Draws()) n += t && d.textures[0] == t;
    return n;
  }
  std::vector<RecordedQuad> QuadsOf(const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture ? picture->GetFrameTexture(0) : nullptr;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
  // The device state of every draw of the picture.
  std::vector<GfxRecordedDraw> RecordsOf(const BCImage* picture) {
    std::vector<GfxRecordedDraw> out;
    GfxTexture* t = picture ? picture->GetFrameTexture(0) : nullptr;
    for (const auto& d : Device()->Draws())
      if (t && d.textures[0] == t) out.push_back(d);
    return out;
  }
  // A tint lies over the bag at 0.4: blended, its alpha the picture's times
  // the factor's 102 (0.4 x 255).
  static void ExpectBlendedAtFourTenths(const GfxRecordedDraw& d) {
    EXPECT_EQ(d.renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
    EXPECT_EQ(d.stageStates[0][GFX_TSS_ALPHAOP], uint32_t(GFX_TOP_BLENDFACTORALPHA));
    EXPECT_EQ(d.renderStates[GFX_RS_TEXTUREFACTOR], 0x66666666u);
  }
  static BCImage* Blank() {
    auto* image = new BCImage;
    EXPECT_EQ(image->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    return image;
  }

  BCInvPanel* m_inv = nullptr;
  BCVoUnit m_me;
};

TEST_F(InvPanelTest, StandsAtTheTopRightWithItsGateRectangle) {
  EXPECT_EQ(m_inv->m_iLeft, 528);
  EXPECT_EQ(m_inv->m_iTop, 0);
  EXPECT_EQ(m_inv->m_iRight - m_inv->m_iLeft, 496);
  EXPECT_EQ(m_inv->m_iBottom - m_inv->m_iTop, 497);
  EXPECT_EQ(m_inv->m_rcInvGrid[0], 534);
  EXPECT_EQ(m_inv->m_rcInvGrid[1], 6);
  EXPECT_EQ(m_inv->m_rcInvGrid[2], 742);
  EXPECT_EQ(m_inv->m_rcInvGrid[3], 475);
  EXPECT_EQ(m_inv->m_bVisible, 0);
  // The close button at (237, 26) of the second frame; page 0 and the
  // fashion view off enable buttons 1 and 3 only.
  ASSERT_NE(m_inv->m_apButtons[INV_BUTTON_CLOSE], nullptr);
  EXPECT_EQ(m_inv->m_apButtons[INV_BUTTON_CLOSE]->m_iLeft, m_inv->X2() + 237);
  EXPECT_EQ(m_inv->m_apButtons[INV_BUTTON_CLOSE]->m_iTop, m_inv->Y2() + 26);
  const int shown[INV_PANEL_BUTTONS] = {1, 1, 0, 1, 0};
  for (int i = 0; i < INV_PANEL_BUTTONS; ++i) EXPECT_EQ(m_inv->m_apButtons[i]->m_bShown, shown[i]) << i;
}

class InvPanelKelTest : public InvPanelTest {
 protected:
  int Nation() const override { return 3; }
};

TEST_F(InvPanelKelTest, StandsAt571By453) {
  EXPECT_EQ(m_inv->m_iLeft, 571);
  EXPECT_EQ(m_inv->m_iTop, 0);
  EXPECT_EQ(m_inv->m_iRight - m_inv->m_iLeft, 453);
  EXPECT_EQ(m_inv->m_iBottom - m_inv->m_iTop, 420);
  EXPECT_EQ(m_inv->m_apButtons[INV_BUTTON_CLOSE]->m_iLeft, m_inv->X2() + 219);
  EXPECT_EQ(m_inv->m_apButtons[INV_BUTTON_PAGE0]->m_iTop, m_inv->Y2() + 210);
  EXPECT_EQ(m_inv->CarrierY(), m_inv->Y2() + 263);
}

// The cell under a point: column and row edges from the layout block, gated
// by x + 6 .. x + 214 and y + 6 .. y + 475 in both editions.
struct CellCase {
  int nation, dx, dy, result, column, row;
};
const CellCase kCellCases[] = {
    // Other editions: columns 13 + 26c, rows 13 + 26r.
    {0, 12, 20, 0, -1, 0},
    {0, 13, 13, 1, 0, 0},
    {0, 38, 38, 1, 0, 0},
    {0, 39, 39, 1, 1, 1},
    {0, 195, 460, 1, 7, 17},
    // Inside the tables' last column or row but past the gate: no answer.
    {0, 215, 20, 0, 99, 99},
    {0, 20, 476, 0, 99, 99},
    {0, 5, 20, 0, 99, 99},
    // Kel: columns 5 + 26c and rows 4 + 26r; the gate is the same.
    {3, 6, 6, 1, 0, 0},
    {3, 31, 30, 1, 1, 1},
    {3, 30, 29, 1, 0, 0},
    {3, 212, 470, 1, 7, 17},
    // Past the Kel tables' last edges but inside the gate.
    {3, 214, 475, 0, -1, -1},
};

void ExpectCells(BCInvPanel* inv, int nation) {
  int tested = 0;
  for (const CellCase& c : kCellCases) {
    if (c.nation != nation) continue;
    ++tested;
    SCOPED_TRACE(testing::Message() << "nation " << nation << " at +" << c.dx << ", +" << c.dy);
    int column = 99, row = 99;
    EXPECT_EQ(inv->GetInvCellAt(inv->m_iLeft + c.dx, inv->m_iTop + c.dy, &column, &row), c.result);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
  EXPECT_GT(tested, 0);
}

// The cell under a point: column and row edges from the layout block, gated
// by x + 6 .. x + 214 and y + 6 .. y + 475 in both editions.
TEST_F(InvPanelTest, MainBagCellEdges) { ExpectCells(m_inv, 0); }
TEST_F(InvPanelKelTest, MainBagCellEdges) { ExpectCells(m_inv, 3); }

TEST_F(InvPanelTest, SecondBagCellEdges) {
  const LayoutRect bag = g_rcBagGrid;
  EXPECT_EQ(bag.left, 528);
  EXPECT_EQ(bag.top, 497);
  struct Case {
    int dx, dy, result, column, row;
  } cases[] = {{12, 14, 0, -1, 0}, {13, 14, 1, 0, 0}, {13, 13, 0, 0, -1}, {220, 91, 1, 7, 2}, {221, 40, 0, -1, 1}};
  for (const Case& c : cases) {
    int column = 99, row = 99;
    EXPECT_EQ(m_inv->GetBagCellAt(bag.left + c.dx, bag.top + c.dy, &column, &row), c.result) << c.dx << "," << c.dy;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
  m_inv->StoreVisible(1);
  EXPECT_EQ(m_inv->HitTest(bag.left + 100, bag.top + 50), 1) << "the second bag counts as the window";
}

TEST_F(InvPanelTest, WithoutAPlayerTheWindowStaysClosed) {
  g_bcMyUnit.Reset();
  EXPECT_EQ(m_inv->Toggle(), 0);
  EXPECT_EQ(m_inv->m_bVisible, 0);
}

TEST_F(InvPanelTest, OpeningClosesTheWarehouseCraftingAndCreatureWindows) {
  const int others[] = {15, 17, 18, 20, 31, 32, 52, 68, 92, 97};
  for (int index : others) g_bcUI.GetPanel(index)->StoreVisible(1);
  BCPanel* chat = g_bcUI.GetPanel(8);
  const int chatShown = chat->m_bVisible;
  g_bcUI.GetInputBox(0)->Open();
  EXPECT_EQ(m_inv->Toggle(), 1);
  EXPECT_EQ(m_inv->m_bVisible, 1);
  for (int index : others) EXPECT_EQ(g_bcUI.GetPanel(index)->m_bVisible, 0) << index;
  EXPECT_EQ(g_bcUI.GetInputBox(0)->m_bOpen, 0);
  EXPECT_EQ(chat->m_bVisible, chatShown) << "other windows stay";
  EXPECT_EQ(m_inv->Toggle(), 0);
  EXPECT_EQ(m_inv->m_bVisible, 0);
}

TEST_F(InvPanelTest, EscapeClosesInputBoxZeroThenTwentyFourThenTheWindow) {
  ASSERT_EQ(m_inv->Toggle(), 1);
  g_bcUI.GetInputBox(0)->Open();
  g_bcUI.GetInputBox(24)->Open();
  m_inv->CloseTopmost();
  EXPECT_EQ(g_bcUI.GetInputBox(0)->m_bOpen, 0);
  EXPECT_EQ(g_bcUI.GetInputBox(24)->m_bOpen, 1);
  EXPECT_EQ(m_inv->m_bVisible, 1);
  m_inv->CloseTopmost();
  EXPECT_EQ(g_bcUI.GetInputBox(24)->m_bOpen, 0);
  EXPECT_EQ(m_inv->m_bVisible, 1);
  m_inv->CloseTopmost();
  EXPECT_EQ(m_inv->m_bVisible, 0);
}

TEST_F(InvPanelTest, FocusIsRefusedOnlyWhereTheSkillWindowLiesInFront) {
  BCPanel* skill = g_bcUI.GetPanel(4);
  ASSERT_NE(skill, nullptr);
  ASSERT_EQ(m_inv->Toggle(), 1);
  // A picture for the skill window, over the inventory's left part.
  skill->m_iLeft = 500;
  skill->m_iTop = 0;
  skill->m_imageOffset[0] = PanelImageOffset{0, 0};
  BCImage* picture = Blank();
  picture->m_iWidth = 100;
  picture->m_iHeight = 100;
  delete skill->m_apImages[0];
  skill->m_apImages[0] = picture;
  skill->m_abImageNotOwned[0] = 0;
  skill->StoreVisible(1);
  struct Case {
    int skillDepth, invDepth, x, y;
    int cover;
    uint8_t accepts;
  } cases[] = {
      {0, 1, 550, 50, SKILL_COVER_ON_IT, 0},       // in front, on it
      {0, 1, 700, 300, SKILL_COVER_ELSEWHERE, 1},  // in front, elsewhere
      {2, 1, 550, 50, SKILL_COVER_NONE, 1},        // behind
  };
  for (const Case& c : cases) {
    skill->SetDepth(c.skillDepth);
    m_inv->SetDepth(c.invDepth);
    EXPECT_EQ(TestSkillWindowCover(c.x, c.y), c.cover) << c.skillDepth;
    EXPECT_EQ(m_inv->AcceptsFocusClick(c.x, c.y), c.accepts) << c.skillDepth;
    EXPECT_EQ(m_inv->OnLButtonDown(c.x, c.y), c.accepts) << c.skillDepth;
  }
  skill->StoreVisible(0);
  EXPECT_EQ(TestSkillWindowCover(550, 50), SKILL_COVER_NONE);
  g_bcUI.GetPanel(55)->StoreVisible(1);
  EXPECT_EQ(m_inv->AcceptsFocusClick(700, 300), 0) << "the pick-up option window refuses it";
}

TEST_F(InvPanelTest, CarrierPicturePerKindAndCarrier) {
  struct Case {
    int player, carrier;
    const char* picture;
  } cases[] = {
      {10000, 10003, ".\\img\\inter\\inv\\n_meca_iven1.tga"},
      {10010, 10008, ".\\img\\inter\\inv\\n_meca_iven2.tga"},
      {10000, 10010, nullptr},
      {12000, 12100, ".\\img\\inter\\inv\\c_horse_iven1.tga"},
      {12001, 12103, ".\\img\\inter\\inv\\c_tiger_iven1.tga"},
      {12000, 12107, nullptr},
      {14000, 99999, ".\\img\\inter\\inv\\s_kemu_iven1.tga"},
      {13000, 12100, nullptr},
  };
  for (const Case& c : cases) {
    const char* got = CompanionFramePathAtOpen(c.player, c.carrier);
    if (c.picture == nullptr)
      EXPECT_EQ(got, nullptr) << c.player << " on " << c.carrier;
    else
      EXPECT_STREQ(got, c.picture) << c.player << " on " << c.carrier;
  }
}

// A carrier picture that does not load keeps the window closed; once open,
// a page that lacks its picture tries it once, not on every frame.
TEST_F(InvPanelTest, AMissingCarrierPictureIsTriedOncePerOpening) {
  ResetErrorLogs();
  m_me.m_iDefId = 14000;
  Ride(14176);
  g_bcUI.GetPanel(15)->StoreVisible(1);
  EXPECT_EQ(m_inv->Toggle(), 0);
  EXPECT_EQ(m_inv->m_bVisible, 0);
  EXPECT_EQ(g_bcUI.GetPanel(15)->m_bVisible, 1) << "nothing else closes";
  EXPECT_EQ(ReadErrorLogs().size(), 1u);
  // Mounted after opening: the draws try the picture once.
  m_me.m_byRiding = 0;
  ASSERT_EQ(m_inv->Toggle(), 1);
  m_me.m_byRiding = 1;
  for (int frame = 0; frame < 5; ++frame) m_inv->Draw();
  EXPECT_EQ(m_inv->m_carrierFrame.m_pCompanionFrame, nullptr);
  EXPECT_EQ(ReadErrorLogs().size(), 2u) << JoinedErrorLogs();
  // Another opening tries again, once.
  m_inv->Toggle();
  m_me.m_byRiding = 0;
  ASSERT_EQ(m_inv->Toggle(), 1);
  m_me.m_byRiding = 1;
  m_inv->Draw();
  m_inv->Draw();
  EXPECT_EQ(ReadErrorLogs().size(), 3u);
}

TEST_F(InvPanelTest, AnOpeningWhileRidingLoadsThePictureBelowThePage) {
  WriteFile("img/inter/inv/c_horse_iven1.tga", WriteTga(64, 32, std::vector<uint32_t>(64 * 32, 0xFF00FFFFu)));
  m_me.m_iDefId = 12000;
  Ride(12100);
  ASSERT_EQ(m_inv->Toggle(), 1);
  ASSERT_NE(m_inv->m_carrierFrame.m_pCompanionFrame, nullptr);
  EXPECT_EQ(m_inv->m_carrierFrame.m_rcCompanionFrame.left, m_inv->X2());
  EXPECT_EQ(m_inv->m_carrierFrame.m_rcCompanionFrame.top, m_inv->Y2() + 300);
  EXPECT_EQ(m_inv->m_carrierFrame.m_rcCompanionFrame.right, m_inv->X2() + 63);
  EXPECT_EQ(m_inv->m_carrierFrame.m_rcCompanionFrame.bottom, m_inv->Y2() + 300 + 31);
  EXPECT_EQ(m_inv->HitTest(m_inv->X2() + 10, m_inv->Y2() + 310), 1);
  // It stays after dismounting, until the window closes.
  m_me.m_byRiding = 0;
  m_inv->Draw();
  EXPECT_NE(m_inv->m_carrierFrame.m_pCompanionFrame, nullptr);
  m_inv->Toggle();
  EXPECT_EQ(m_inv->m_carrierFrame.m_pCompanionFrame, nullptr);
}

TEST_F(InvPanelTest, TheFashionButtonSendsTheWordWithBit40Flipped) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  g_iServerTick = 0x01020304;
  m_me.m_iServerId = 0x0A0B0C0D;
  g_wPickupOptions = 0x0083 | PICKUP_OPTION_FASHION_VIEW;
  g_wPickupValue1 = 120;
  g_wPickupValue2 = 300;
  ASSERT_EQ(m_inv->Toggle(), 1);
  EXPECT_EQ(m_inv->m_bFashionView, 1);
  EXPECT_EQ(m_inv->m_apButtons[INV_BUTTON_FASHION_ON]->m_bShown, 1);
  EXPECT_EQ(m_inv->m_apButtons[INV_BUTTON_FASHION_OFF]->m_bShown, 0);
  m_inv->ToggleFashionView();
  SentPacket p = conn.Next();
  EXPECT_EQ(p.iMsgId, 201);
  EXPECT_EQ(p.body, UnitCmdBody(0x01020304, 7059, 0x0A0B0C0D, 0x0083 | (1u << 16), 120 | (300u << 16)));
  EXPECT_EQ(m_inv->m_bFashionView, 0);
  EXPECT_EQ(g_wPickupOptions, 0x00C3) << "the stored word waits for the server";
  m_inv->ToggleFashionView();
  p = conn.Next();
  EXPECT_EQ(p.body, UnitCmdBody(0x01020304, 7059, 0x0A0B0C0D, 0x00C3 | (1u << 16), 120 | (300u << 16)));
  conn.Close();
}

TEST_F(InvPanelTest, ThePageButtonSwapsTheEquipmentAndFashionPages) {
  ASSERT_EQ(m_inv->Toggle(), 1);
  m_inv->ToggleInvPage();
  EXPECT_EQ(m_inv->m_iInvPage, 1);
  EXPECT_EQ(m_inv->m_apButtons[INV_BUTTON_PAGE0]->m_bShown, 0);
  EXPECT_EQ(m_inv->m_apButtons[INV_BUTTON_PAGE1]->m_bShown, 1);
  // The fashion page has fashion slots only.
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n = BuildEquipTable(EQUIP_TABLE_12000, 1, 0, 0, EQUIP_TABLE_FOR_PAGE, rows);
  ASSERT_EQ(n, 6);
  const int slots[6][2] = {{1, 21}, {1, 22}, {2, 7}, {2, 8}, {2, 9}, {2, 10}};
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(rows[i].byKind, slots[i][0]) << i;
    EXPECT_EQ(rows[i].iSlot, slots[i][1]) << i;
  }
  EXPECT_EQ(rows[6].byKind, SLOT_HIT_END);
  // Body slot 9 uses the rectangle of body slot 5 on page 0.
  EXPECT_EQ(rows[4].iLeft, 47);
  EXPECT_EQ(rows[4].iBottom, 89);
  // Opening again starts on the equipment page.
  m_inv->Toggle();
  ASSERT_EQ(m_inv->Toggle(), 1);
  EXPECT_EQ(m_inv->m_iInvPage, 0);
}

// The placement preview under a held 2 by 3 item: over column 7 the one
// visible column is red; over a partly occupied area only the taken cells
// are red.
TEST_F(InvPanelTest, PlacementPreviewTints) {
  g_pRedTex = Blank();
  g_pBlueTex = Blank();
  auto* held = new HeldDef(40077, 2, 3);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(held, 40077), 1);
  auto* other = new HeldDef(40078, 1, 1);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(other, 40078), 1);
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 40077;
  ASSERT_EQ(m_me.m_unitPD->m_mainBag.PutDefAt(other, 8 * 4 + 2), 1);
  ASSERT_EQ(m_inv->Toggle(), 1);
  const int x1 = m_inv->X1(), y1 = m_inv->Y1();
  struct Case {
    int column, row, red, blue;
    int firstRedX;
  } cases[] = {
      {7, 0, 3, 0, 13 + 26 * 7},   // sticks out: the visible column is red
      {1, 3, 1, 5, 13 + 26 * 2},   // cell (2, 4) is taken
      {4, 16, 4, 0, 13 + 26 * 4},  // two rows below the bag are not drawn
  };
  for (const Case& c : cases) {
    g_wMouseX = uint16_t(x1 + 13 + 26 * c.column + 5);
    g_wMouseY = uint16_t(y1 + 13 + 26 * c.row + 5);
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    m_inv->Draw();
    const std::vector<RecordedQuad> red = QuadsOf(g_pRedTex), blue = QuadsOf(g_pBlueTex);
    EXPECT_EQ(int(red.size()), c.red) << c.column << "," << c.row;
    EXPECT_EQ(int(blue.size()), c.blue) << c.column << "," << c.row;
    if (!red.empty()) {
      EXPECT_EQ(red[0].x0 + 0.5f, float(x1 + c.firstRedX));
      EXPECT_EQ(red[0].x1 - red[0].x0, 25.0f);
    }
    for (const BCImage* tint : {g_pRedTex, g_pBlueTex})
      for (const GfxRecordedDraw& d : RecordsOf(tint)) ExpectBlendedAtFourTenths(d);
  }
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
  g_bcVoDefMgr.RemoveDef(held);
  g_bcVoDefMgr.RemoveDef(other);
}

// The tint over the equipment slot under the mouse: the wear check lowers
// the needed level by the hand item's reduction (the low byte the server
// keeps with it) and, for items of level 400 to 499, takes its band (the
// high byte); blue where the player may then wear it, red elsewhere, both
// blended at 0.4.
TEST_F(InvPanelTest, TheSlotTintCountsTheHandItemsReductionAndBand) {
  g_pRedTex = Blank();
  g_pBlueTex = Blank();
  auto* helm = new BCEquipmentDef(&g_bcVoDefMgr, 40310);
  helm->m_byInventory = 1;
  helm->m_aiPartSlots[0] = 7;
  helm->m_iClassMask = -1;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(helm, 40310), 1);
  m_me.m_iPlayerClassIndex = 1;
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 40310;
  ASSERT_EQ(m_inv->Toggle(), 1);
  g_wMouseX = uint16_t(m_inv->X2() + 120);  // inside equipment slot 7
  g_wMouseY = uint16_t(m_inv->Y2() + 80);
  struct Case {
    int required, level, reduction, band;
    bool blue;
  } cases[] = {
      {50, 45, 0, 0, false},
      {50, 45, 5, 0, true},
      {50, 45, 4, 0, false},
      // Level 400 to 499: band 15 asks 415, band 5 asks 400.
      {450, 410, 0, 15, false},
      {450, 410, 5, 15, true},
      {450, 410, 0, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.required) + " " + std::to_string(c.reduction) + " " + std::to_string(c.band));
    helm->m_iRequiredLevel = c.required;
    m_me.m_wLevel = uint16_t(c.level);
    m_me.m_unitPD->m_mainBag.m_wHandValue = uint16_t(c.reduction | c.band << 8);
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    m_inv->Draw();
    const std::vector<GfxRecordedDraw> red = RecordsOf(g_pRedTex), blue = RecordsOf(g_pBlueTex);
    EXPECT_EQ(int(blue.size()), c.blue ? 1 : 0);
    EXPECT_EQ(int(red.size()), c.blue ? 0 : 1);
    for (const GfxRecordedDraw& d : c.blue ? blue : red) ExpectBlendedAtFourTenths(d);
  }
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
  m_me.m_unitPD->m_mainBag.m_wHandValue = 0;
  g_bcVoDefMgr.RemoveDef(helm);
}

// The slot tooltips of a 12000 player with nothing worn: the slot's name at
// its centre, the fashion page's own names, nothing outside the slots, and
// on the carrier page the tiger's names.
TEST_F(InvPanelTest, EquipmentSlotTooltipsShowTheSlotNameAtItsCentre) {
  const int ids[] = {1349, 1358, 1365, 1427, 1428, 1430};
  InsertNumberedTexts(ids);
  ASSERT_EQ(m_inv->Toggle(), 1);
  const int x2 = m_inv->X2(), y2 = m_inv->Y2();
  struct Case {
    int page, dx, dy;
    const char* text;
    int cx, cy;
  } cases[] = {
      {0, 50, 70, "text 1349", (47 + 71) / 2, (67 + 89) / 2},       // body slot 5
      {0, 239, 196, "text 1358", (190 + 239) / 2, (97 + 196) / 2},  // slot 1, its corner
      {1, 47, 67, "text 1365", (47 + 71) / 2, (67 + 89) / 2},       // body slot 9
      {0, 5, 5, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    g_tooltipBox.Clear();
    g_wMouseX = uint16_t(x2 + c.dx);
    g_wMouseY = uint16_t(y2 + c.dy);
    m_inv->SetInvPage(c.page);
    m_inv->ShowEquipTooltip12000();
    SCOPED_TRACE(testing::Message() << "page " << c.page << " at +" << c.dx << ", +" << c.dy);
    if (c.text == nullptr) {
      EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
      continue;
    }
    EXPECT_STREQ(g_tooltipBox.m_aszText[TOOLTIP_LOWER_FIRST_LINE][0], c.text);
    // The box stands where a hint at the slot's centre stands.
    const int left = g_tooltipBox.m_iLeft, top = g_tooltipBox.m_iTop;
    g_tooltipBox.Clear();
    ShowTextTooltip(x2 + c.cx, y2 + c.cy, c.text);
    EXPECT_EQ(left, g_tooltipBox.m_iLeft);
    EXPECT_EQ(top, g_tooltipBox.m_iTop);
  }
  // The carrier page: a tiger's first slot is named 1428, a horse's 1427.
  m_inv->SetInvPage(0);
  Ride(12103);
  g_wMouseX = uint16_t(x2 + 30);
  g_wMouseY = uint16_t(y2 + 300 + 40);
  g_tooltipBox.Clear();
  m_inv->ShowEquipTooltip12000();
  EXPECT_STREQ(g_tooltipBox.m_aszText[TOOLTIP_LOWER_FIRST_LINE][0], "text 1428");
  m_me.m_unitPD->m_hCompanion.Set(nullptr);
  Ride(12100);
  g_tooltipBox.Clear();
  m_inv->ShowEquipTooltip12000();
  EXPECT_STREQ(g_tooltipBox.m_aszText[TOOLTIP_LOWER_FIRST_LINE][0], "text 1427");
  // The 13000 kinds have no carrier page.
  m_me.m_iDefId = 13000;
  g_tooltipBox.Clear();
  m_inv->ShowEquipTooltip13000();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
}

TEST_F(InvPanelTest, MecaTooltipTableLeavesOutTheSharedRectangle) {
  SlotHitRow page[EQUIP_TABLE_MAX_ROWS], tip[EQUIP_TABLE_MAX_ROWS];
  EXPECT_EQ(BuildEquipTable(EQUIP_TABLE_MECA, 0, 0, 0, EQUIP_TABLE_FOR_PAGE, page), 8);
  EXPECT_EQ(BuildEquipTable(EQUIP_TABLE_MECA, 0, 0, 0, EQUIP_TABLE_FOR_TOOLTIP, tip), 6);
  EXPECT_EQ(tip[0].iSlot, 11);
  EXPECT_EQ(tip[0].iTextId, 1390);
  EXPECT_EQ(CarrierTableOf(10000, 10003), EQUIP_TABLE_MECA);
  EXPECT_EQ(CarrierTableOf(10000, 10008), EQUIP_TABLE_MECA);
  EXPECT_EQ(CarrierTableOf(13000, 12100), -1);
  EXPECT_EQ(EquipTableOfPlayerKind(15000), -1);
}

}  // namespace

namespace {

// A worn two-slot weapon in slot 0: the pointer on the empty slot 1 shows
// its description at slot 1's centre; a one-slot weapon leaves slot 1's name.
TEST_F(InvPanelTest, AnEmptySlotOneShowsTheTwoSlotWeaponOfSlotZero) {
  const int ids[] = {1358};
  InsertNumberedTexts(ids);
  auto* def = new BCEquipmentDef(&g_bcVoDefMgr, 40091);
  def->m_byInventory = 1;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(def, 40091), 1);
  auto* weapon = new BCEquipment;
  weapon->m_pDef = def;
  weapon->m_iDefId = 40091;
  ASSERT_NE(g_bcInstMgr.Add(weapon), 0);
  m_me.m_hEquip[0].Set(weapon);
  ASSERT_EQ(m_me.GetEquip(0), weapon);
  ASSERT_EQ(m_inv->Toggle(), 1);
  const int x2 = m_inv->X2(), y2 = m_inv->Y2();
  const int cx = x2 + (190 + 239) / 2, cy = y2 + (97 + 196) / 2;
  g_wMouseX = uint16_t(x2 + 200);
  g_wMouseY = uint16_t(y2 + 110);
  struct Case {
    int twoSlot;
    bool name;
  } cases[] = {{1, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twoSlot);
    def->m_bTwoHanded = uint8_t(c.twoSlot);
    g_tooltipBox.Clear();
    m_inv->ShowEquipTooltip12000();
    ASSERT_EQ(g_tooltipBox.m_bVisible, 1);
    const bool named = std::string(g_tooltipBox.m_aszText[TOOLTIP_LOWER_FIRST_LINE][0]) == "text 1358";
    EXPECT_EQ(named, c.name);
    if (c.name) continue;
    // Where the weapon's own description at slot 1's centre stands.
    const int left = g_tooltipBox.m_iLeft, top = g_tooltipBox.m_iTop;
    g_tooltipBox.Clear();
    ShowItemTooltip(cx, cy, def, 0, weapon->GetItemValueM(), weapon, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(g_tooltipBox.m_iLeft, left);
    EXPECT_EQ(g_tooltipBox.m_iTop, top);
  }
  m_me.m_hEquip[0].Set(nullptr);
}

}  // namespace
