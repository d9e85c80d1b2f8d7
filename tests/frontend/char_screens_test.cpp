// The character screens on the recording null device with the fake clock:
// the view's selection, picks, pages, start and button visibility, the
// camera glide, the delete, cancel-delete, slot-change and create requests
// byte for byte on a loopback game connection with their answers, the
// creation screen's choices and name checks, and the mends (a class
// outside the tables, a unit definition not loaded, a lost connection).
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>

#include "front_end_menu_fixture.h"

#include "core/state/main_window_state.h"
#include "engine/device/render_state_cache.h"
#include "engine/scene/camera.h"
#include "frontend/char_looks.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_callbacks.h"
#include "frontend/front_end_scene.h"
#include "frontend/login_state.h"
#include "frontend/sel_char_menu.h"
#include "frontend/sel_char_pick_boxes.h"
#include "net/msg_ids.h"
#include "objects/sfx.h"
#include "objects/sfx_def.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "support/error_logs.h"
#include "ui/button.h"
#include "ui/menu_edit_box.h"
#include "windows/social/word_filters.h"
#include "world/terrain.h"

namespace {

// The helpers write characters straight into g_charSlots, where the screen reads them, so a test
// needs no login. The tests then drive Menu() and read back its buttons, its message box and the
// packets m_capture took.
class CharScreensTest : public SelCharMenuTest {
 protected:
  void SetUp() override {
    SelCharMenuTest::SetUp();
    // The slot table is shared and guarded by g_csCharSlots, so the helpers take the lock for
    // their writes.
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    // The array has one entry beyond CHAR_SLOT_COUNT, and it is cleared too.
    std::memset(g_charSlots, 0, sizeof(CharSlotInfo) * (CHAR_SLOT_COUNT + 1));
    g_bEnterGameRefused.store(0);
  }
  void TearDown() override {
    // Word filters and definitions are global. Left in place, a filtered word or a loaded body
    // from one test would change the names accepted and the pick boxes made in the next.
    ClearWordFilters();
    g_bcVoDefMgr.Clear();
    SelCharMenuTest::TearDown();
  }
  // Overwrites the whole slot, so nothing of an earlier character stays. A marked character gets
  // just the first two words of its delete time; a first word that is not 0 is enough for the
  // screen to treat it as marked.
  static void AddChar(int slot, const char* name, int cls = 0, int variant = 0, int level = 10, int marked = 0) {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    CharSlotInfo& s = g_charSlots[slot];
    std::memset(&s, 0, sizeof s);
    // At most CHAR_NAME_SIZE - 1 characters are copied, and the memset above leaves the zero that
    // ends a longer name.
    std::strncpy(s.szName, name, CHAR_NAME_SIZE - 1);
    s.byClass = uint8_t(cls);
    s.byVariant = uint8_t(variant);
    s.bySlot = uint8_t(slot);
    s.bUsed = 1;
    s.iLevel = uint16_t(level);
    if (marked) {
      s.aiDeleteTime[0] = 2026;
      s.aiDeleteTime[1] = 12;
    }
  }
  // Looks a button up by its id, not by its place in the array, and skips empty places. Returns
  // null when no button has the id.
  static BCButton* Button(int id) {
    for (BCButton* b : Menu().m_apButtons)
      if (b && b->m_iId == id) return b;
    return nullptr;
  }
  // Gives -1 for a button that does not exist, so a check for 0 passes for a hidden button but
  // fails for a missing one.
  static int Shown(int id) {
    BCButton* b = Button(id);
    return b ? b->m_bShown : -1;
  }
  // The view opened on a live loopback connection.
  void OpenView() {
    // A test may open the view several times, as the page test does. The capture is opened only
    // when there is no connection yet.
    if (!g_bcMsgThread.IsConnected()) {
      ASSERT_EQ(m_capture.Open(), 1);
    }
    OpenMode(SC_MENU_ID_SEL_CHAR);
  }
  // A unit definition of the view body of a class with a footprint.
  static void AddUnitDef(int id, int width, int height) {
    // The two values become the size of the pick box: half the width is 5 x 0.25 x width and the
    // height is 5 x 0.5 x height.
    auto* def = new BCVoUnitDef(&g_bcVoDefMgr, id);
    def->m_iValue20 = width;
    def->m_iValue21 = height;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  // A name as it stands in a packet: a length byte that counts the closing zero, the characters,
  // then the zero. "Hero" becomes 5, H, e, r, o, 0.
  static std::string Name(const char* n) { return std::string(1, char(std::strlen(n) + 1)) + n + std::string(1, '\0'); }
};

// ---- Open, pages and buttons -------------------------------------------------------

TEST_F(CharScreensTest, OpenMakesOneModelPerUsedSlotWithTheViewDefaultsAndHidesTheSelectionButtons) {
  AddChar(0, "Hero", 0, 1);
  AddChar(2, "Sage", 3, 0);
  OpenView();
  EXPECT_EQ(Menu().CountCharacters(), 2);
  EXPECT_NE(Menu().m_apUnitModels[0], nullptr);
  // Slot 1 is unused, so its place in the array stays empty: models are indexed by slot and not
  // packed together.
  EXPECT_EQ(Menu().m_apUnitModels[1], nullptr);
  EXPECT_NE(Menu().m_apSlotButtons[2], nullptr);
  // 35 is the standing action of a character that is not selected; a selected one gets 36.
  EXPECT_EQ(Menu().m_aiModelAction[0], 35);
  // The view defaults replace the body and look words 3 to 7.
  EXPECT_EQ(g_charSlots[0].iBody, 12001);
  EXPECT_EQ(g_charSlots[0].aiComponents1[0], 32002);
  EXPECT_EQ(g_charSlots[0].aiComponents3[2], 33041);
  EXPECT_EQ(g_charSlots[2].iBody, 10000);
  EXPECT_EQ(Menu().m_iSelectedSlot, -1);
  // Two characters fit on one page, so the arrows 2 and 3 are hidden, and 5, 6 and 7 need a
  // selected character.
  for (int id : {2, 3, 5, 6, 7}) EXPECT_EQ(Shown(id), 0) << id;
  for (int id : {0, 1, 4}) EXPECT_EQ(Shown(id), 1) << id;
  EXPECT_EQ(Menu().m_dwClearColour, 0xFF202058u);
  EXPECT_FLOAT_EQ(Menu().m_fFogStart, 4500.0f);
}

// One character count with the pages it should lead through. A page holds four characters, so 5
// and 8 are the ends of the two-page range, and 9 and 12 those of the three-page range.
struct PageCase {
  int characters;
  int pagesVisited[4];  // the page after 0, 1, 2 and 3 presses of +1
  int firstSlotOnPage1;
};

TEST_F(CharScreensTest, PagesToggleForFiveToEightAndCycleThroughThreeFromNine) {
  const PageCase cases[] = {
      {5, {0, 1, 0, 1}, 4},
      {8, {0, 1, 0, 1}, 4},
      {9, {0, 1, 2, 0}, 4},
      {12, {0, 1, 2, 0}, 4},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.characters);
    {
      std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
      std::memset(g_charSlots, 0, sizeof(CharSlotInfo) * CHAR_SLOT_COUNT);
    }
    for (int i = 0; i < c.characters; ++i) AddChar(i, ("C" + std::to_string(i)).c_str());
    // The controls of the case before are dropped before the view opens again. That case left
    // m_iPage at 1, so the first expected page of 0 also shows that opening starts over at the
    // first page.
    Menu().ClearControls();
    OpenView();
    EXPECT_EQ(Shown(2), 1);
    // The page is checked before the press, so entry n is the page after n presses. With nine
    // characters that reads 0, 1, 2 and then 0 again.
    for (int press = 0; press < 4; ++press) {
      EXPECT_EQ(Menu().m_iPage, c.pagesVisited[press]);
      Menu().ChangePage(1);
    }
    Menu().m_iPage = 1;
    int slots[4] = {};
    // Five characters leave just one on page 1, hence at least 1. The slots were filled without
    // gaps, so that page starts with slot 4.
    EXPECT_GE(Menu().GetPageSlots(slots), 1);
    EXPECT_EQ(slots[0], c.firstSlotOnPage1);
  }
  // Backwards from page 0 wraps to 2 with nine or more.
  Menu().m_iPage = 0;
  // The twelve characters of the last case are still in the table, so there are three pages to
  // wrap over.
  Menu().ChangePage(-1);
  EXPECT_EQ(Menu().m_iPage, 2);
}

TEST_F(CharScreensTest, PagePlacesAreTheSlotNumbersOnlyWhileEveryCharacterStandsInSlotsZeroToThree) {
  AddChar(1, "A");
  AddChar(3, "B");
  OpenView();
  EXPECT_EQ(Menu().GetPagePlace(1), 1);
  EXPECT_EQ(Menu().GetPagePlace(3), 3);
  // The character in slot 6 ends the rule that place equals slot. Places are now counted in slot
  // order over the used slots: 1, 3 and 6 stand at 0, 1 and 2. The view is not opened again, so
  // GetPagePlace works from the table as it is now.
  AddChar(6, "C");
  EXPECT_EQ(Menu().GetPagePlace(1), 0);
  EXPECT_EQ(Menu().GetPagePlace(3), 1);
  EXPECT_EQ(Menu().GetPagePlace(6), 2);
}

// ---- Start --------------------------------------------------------------------------

TEST_F(CharScreensTest, StartGameRefusalsAndTheLevelFiftyFlag) {
  AddChar(0, "Hero", 0, 0, 51);
  AddChar(1, "Gone", 1, 1, 20, 1);
  OpenView();
  // The refusals are met one by one: nothing selected, a character marked for deletion, then the
  // refusal flag. After the last of them the menu result is still running.
  Menu().StartGame();
  EXPECT_EQ(BoxText(), "T498");
  Menu().SelectSlot(1);
  Menu().StartGame();
  EXPECT_EQ(BoxText(), "T897");
  Menu().SelectSlot(0);
  g_bEnterGameRefused.store(1);
  Menu().StartGame();
  EXPECT_EQ(BoxText(), "T1566");
  EXPECT_EQ(Menu().m_iResult, MENU_RESULT_RUNNING);
  g_bEnterGameRefused.store(0);
  // The flag is set beforehand so that the start has something to clear: the character being
  // started has level 51, which is above 50.
  g_bNoCharAboveLevel50 = 1;
  Menu().StartGame();
  EXPECT_EQ(Menu().m_iResult, MENU_RESULT_GO_ON);
  EXPECT_EQ(g_bNoCharAboveLevel50, 0);
}

TEST_F(CharScreensTest, SelectionShowsDeleteOrCancelDeleteByTheMark) {
  AddChar(0, "Hero");
  AddChar(1, "Gone", 0, 0, 5, 1);
  OpenView();
  Menu().SelectSlot(0);
  EXPECT_EQ(Shown(5), 1);
  EXPECT_EQ(Shown(7), 0);
  Menu().SelectSlot(1);
  EXPECT_EQ(Shown(5), 0);
  EXPECT_EQ(Shown(7), 1);
  Menu().SelectSlot(4);  // empty
  EXPECT_EQ(Shown(4), 0);
  EXPECT_EQ(Shown(0), 1);
}

// ---- The glide ------------------------------------------------------------------------

TEST_F(CharScreensTest, GlideWeightsOverElevenFramesWithThePageButtonsHidden) {
  // Six characters make two pages, so the arrows 2 and 3 would be on show if the glide did not
  // hide them.
  for (int i = 0; i < 6; ++i) AddChar(i, ("C" + std::to_string(i)).c_str());
  OpenView();
  Menu().SelectSlot(1);
  Menu().ShowSlotSelected(0, 1, 1);
  // The weight falls from 1 by 0.3 for three frames, to 0.1, and then by 0.0125 for eight frames:
  // 0.1 - 8 x 0.0125 = 0. That makes eleven frames.
  const float expected[11] = {0.7f, 0.4f, 0.1f, 0.0875f, 0.075f, 0.0625f, 0.05f, 0.0375f, 0.025f, 0.0125f, 0.0f};
  for (int n = 0; n < 11; ++n) {
    SCOPED_TRACE(n);
    Menu().UpdateGlide();
    EXPECT_NEAR(Menu().m_fGlideWeight, expected[n], 1e-6f);
    // The last frame is left out because the glide ends in it.
    if (n < 10) {
      for (int id : {2, 3, 5, 7}) EXPECT_EQ(Shown(id), 0) << id;
    }
  }
  EXPECT_EQ(Menu().m_bGliding, 0);
  EXPECT_FLOAT_EQ(Menu().m_fGlideWeight, 0.0f);
  // At the end the eye stands at the close-up of place 1.
  EXPECT_NEAR(Menu().m_vGlideEye.x, g_avCloseUpEyes[1].x, 1e-2f);
  EXPECT_NEAR(Menu().m_vGlideEye.z, g_avCloseUpEyes[1].z, 1e-2f);
  EXPECT_FLOAT_EQ(Menu().m_fCameraHeight, 151.99f);
  // The buttons for a selected character are checked after one more update, the first with no
  // glide running.
  Menu().UpdateGlide();
  EXPECT_EQ(Shown(6), 1);
  EXPECT_EQ(Shown(1), 0);
  EXPECT_EQ(Shown(5), 1);
  // Leaving glides back to the base eye.
  Menu().LeaveSelection();
  // The way back takes the same eleven frames, and again one more update follows before the arrows
  // are checked.
  for (int n = 0; n < 11; ++n) Menu().UpdateGlide();
  EXPECT_NEAR(Menu().m_vGlideEye.x, g_vGlideBaseEye.x, 1e-2f);
  EXPECT_FLOAT_EQ(Menu().m_fCameraHeight, GLIDE_NO_POSITION_HEIGHT);
  Menu().UpdateGlide();
  EXPECT_EQ(Shown(2), 1);  // six characters: the page arrows are back
}

// ---- Picks and pick boxes -------------------------------------------------------------

// The screen point of a world point with the device's transforms.
void Project(const Vec3& p, int* x, int* y) {
  Mat4 view, projection;
  GfxGetTransform(GFX_TS_VIEW, &view);
  GfxGetTransform(GFX_TS_PROJECTION, &projection);
  // View comes before projection. The result runs from -1 to 1 on both axes, with y pointing up,
  // so y is turned over for the screen. On a 1024 by 768 screen the point 0, 0 becomes 512, 384.
  const Vec3 s = Vec3TransformCoord(p, MatrixMultiply(view, projection));
  *x = int((s.x + 1.0f) * 0.5f * float(g_iScreenWidth));
  *y = int((1.0f - s.y) * 0.5f * float(g_iScreenHeight));
}

TEST_F(CharScreensTest, TheScreensPointTheSharedCameraAndItsViewReachesTheDevice) {
  // The view's glide, the creation screen by class and the creation camera
  // after a device reset all go through the shared camera: its eye and
  // target are the screen's, and the device's view looks from one at the
  // other (a point on the target's line projects to the screen's centre).
  auto expectCamera = [](const Vec3& eye, const Vec3& target) {
    EXPECT_NEAR(g_bcCamera.m_vEye.x, eye.x, 1e-2f);
    EXPECT_NEAR(g_bcCamera.m_vEye.y, eye.y, 1e-2f);
    EXPECT_NEAR(g_bcCamera.m_vEye.z, eye.z, 1e-2f);
    EXPECT_NEAR(g_bcCamera.m_vTarget.x, target.x, 1e-2f);
    EXPECT_NEAR(g_bcCamera.m_vTarget.y, target.y, 1e-2f);
    EXPECT_NEAR(g_bcCamera.m_vTarget.z, target.z, 1e-2f);
    // The stored distance has to follow the eye and the target too, so a camera with the right
    // points but an old distance fails.
    EXPECT_NEAR(g_bcCamera.m_fDistance, Vec3Length(Vec3Subtract(eye, target)), 1e-1f);
    int x = 0, y = 0;
    Project(target, &x, &y);
    // Project cuts the fraction off when it converts to whole pixels, so one pixel of difference
    // is allowed.
    EXPECT_NEAR(x, g_iScreenWidth / 2, 1);
    EXPECT_NEAR(y, g_iScreenHeight / 2, 1);
  };
  AddChar(0, "Hero");
  OpenView();
  Menu().UpdateGlide();
  {
    SCOPED_TRACE("character view");
    // The view's target takes only x and z from the base target. Its height is the terrain's
    // height at that point plus the height used while no character is selected.
    const float ground = g_bcTerrain.GetHeight(g_vGlideBaseTarget.x, g_vGlideBaseTarget.z);
    expectCamera(g_vGlideBaseEye, Vec3{g_vGlideBaseTarget.x, ground + GLIDE_NO_POSITION_HEIGHT, g_vGlideBaseTarget.z});
  }
  OpenMode(SC_MENU_ID_MAKE_CHAR);
  // Step 0 keeps the class the screen opened with, and the two steps of 1 lead on to classes 1 and
  // 2.
  for (int step : {0, 1, 1}) {
    if (step) Menu().SetNewCharClass(step);
    const int c = g_newCharSlot.byClass;
    SCOPED_TRACE(c);
    // Both points are wiped first, so the check passes only if SetModeCamera writes them again and
    // does not rely on what an earlier call left.
    g_bcCamera.m_vEye = g_bcCamera.m_vTarget = Vec3{0.0f, 0.0f, 0.0f};
    Menu().SetModeCamera();
    const Vec3& at = g_avCreationPlaces[c];
    expectCamera(g_avCreationEyes[c], Vec3{at.x, at.y + g_afCreationTargetLift[c], at.z});
  }
}

TEST_F(CharScreensTest, AClickOnACharacterSelectsItAndARightClickWhileSelectedDoesNothing) {
  // Body 12000 belongs to class 0, variant 0, which both characters have, so both get a pick box
  // with a size.
  AddUnitDef(12000, 20, 40);
  AddChar(0, "Hero");
  AddChar(1, "Mage");
  OpenView();
  // Project reads this matrix back from the device, so it has to be set before a world point is
  // turned into a mouse position. The angle 0.7854 is about 45 degrees in radians.
  const Mat4 projection = MatrixPerspectiveFovLH(0.7854f, 1024.0f / 768.0f, 8.0f, 10000.0f);
  GfxSetTransform(GFX_TS_PROJECTION, &projection);
  Menu().UpdateGlide();
  // Only class 0 variant 0's body is loaded: half width 5 x 0.25 x 20,
  // height 5 x 0.5 x 40.
  const SelCharPickBox* box = GetSelCharPickBox(0, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->vMax.x, 25.0f);
  EXPECT_FLOAT_EQ(box->vMax.y, 100.0f);
  int x = 0, y = 0;
  // The point lies 25 above the lift of place 1, well inside a box 100 high. Both characters stand
  // in the first four slots, so place 1 is slot 1.
  Project(Vec3{g_aPagePlaces[1].x, g_afPagePickLift[1] + 25.0f, g_aPagePlaces[1].z}, &x, &y);
  g_wMouseX = uint16_t(x);
  g_wMouseY = uint16_t(y);
  // The argument 0 stands for a left click and 1 for a right click. The return value tells whether
  // the click did something.
  EXPECT_EQ(Menu().PickCharacter(0), 1);
  EXPECT_EQ(Menu().m_iSelectedSlot, 1);
  EXPECT_EQ(Menu().m_aiModelAction[1], 36);
  EXPECT_EQ(Menu().m_bGliding, 1);
  // Selected: a right click asks nothing.
  EXPECT_EQ(Menu().PickCharacter(1), 0);
  EXPECT_EQ(BoxText(), "");
}

TEST_F(CharScreensTest, AClassWhoseUnitDefinitionIsNotLoadedGetsNoPickBox) {
  AddChar(0, "Hero", 1, 1);  // body 13001 not loaded
  OpenView();
  const Mat4 projection = MatrixPerspectiveFovLH(0.7854f, 1024.0f / 768.0f, 8.0f, 10000.0f);
  GfxSetTransform(GFX_TS_PROJECTION, &projection);
  Menu().UpdateGlide();
  const SelCharPickBox* box = GetSelCharPickBox(1, 1);
  // The box itself exists, since class 1, variant 1 is within the tables, but it has no height
  // because there was no definition to take a size from.
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->vMax.y, 0.0f);
  int x = 0, y = 0;
  // A point 10 above the lift would hit the box of a loaded body of ordinary height; here there is
  // nothing to hit.
  Project(Vec3{g_aPagePlaces[0].x, g_afPagePickLift[0] + 10.0f, g_aPagePlaces[0].z}, &x, &y);
  g_wMouseX = uint16_t(x);
  g_wMouseY = uint16_t(y);
  EXPECT_EQ(Menu().PickCharacter(0), 0);
  EXPECT_EQ(Menu().m_iSelectedSlot, -1);
}

TEST_F(CharScreensTest, AClassOrVariantOutsideTheTablesGetsNoModelAndOneLineButStaysListed) {
  AddChar(0, "Hero");
  // The classes run from 0 to 3, so 7 is outside. In the next line the class is fine but variant 3
  // is not.
  AddChar(1, "Odd", 7, 0);
  AddChar(2, "Odd2", 1, 3);
  OpenView();
  EXPECT_EQ(Menu().m_apUnitModels[1], nullptr);
  EXPECT_EQ(Menu().m_apUnitModels[2], nullptr);
  EXPECT_EQ(Menu().m_apSlotButtons[1], nullptr);
  // The count leaves out the two characters without a model, although their table entries are
  // still marked as used.
  EXPECT_EQ(Menu().CountCharacters(), 1);
  EXPECT_EQ(g_charSlots[1].bUsed, 1);
  EXPECT_STREQ(g_charSlots[1].szName, "Odd");
  int lines = 0;
  // One line is expected for each of the two bad slots, so making the models must not log the same
  // slot twice.
  for (const std::string& log : TakeErrorLogs())
    if (log.find("BCSelCharMenu::MakeSlotModel") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 2);
  // Selecting it draws no panel and the start still works by the table.
  Menu().SelectSlot(1);
  // The slot has no model to move to, so the call must start no glide.
  Menu().ShowSlotSelected(0, 1, 1);
  EXPECT_EQ(Menu().m_bGliding, 0);
  EXPECT_EQ(GetCreationLooks(7, 0), nullptr);
  EXPECT_EQ(GetPickModelName(1, 3), nullptr);
  EXPECT_EQ(GetClassEffectId(-1, 0), 0);
}

// ---- Requests and answers ---------------------------------------------------------------

TEST_F(CharScreensTest, DeleteSends274AndItsAnswersShowTheirTexts) {
  AddChar(2, "Mage");
  OpenView();
  // Nothing is selected yet, so the request is refused with text 496 and no question is asked.
  Menu().AskDeleteChar();
  EXPECT_EQ(BoxText(), "T496");
  Menu().SelectSlot(2);
  Menu().AskDeleteChar();
  EXPECT_EQ(BoxText(), "T78");
  EXPECT_EQ(BoxType(), MESSAGE_TYPE_YES_NO);
  Menu().SendDeleteChar();
  const SentPacket p = m_capture.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_DELETE_CHAR);
  // The body is the slot number, 2, followed by the name with its length byte and closing zero.
  EXPECT_EQ(p.body, std::string("\x02", 1) + Name("Mage"));
  // Sending and waiting are two sub modes. The next Update shows the waiting text and moves from
  // the first to the second.
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_DELETE_CHAR_BEGIN);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T91");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_DELETE_CHAR);

  // Reasons 0 and 4 share text 85; the other three have a text of their own.
  struct Case {
    int reason;
    const char* text;
  } cases[] = {{0, "T85"}, {4, "T85"}, {1, "T92"}, {3, "T757"}, {7, "T93"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // An answer ends the wait, so the sub mode is put back before each case.
    Menu().m_iSubMode = SC_MENU_MODE_WAITING_DELETE_CHAR;
    g_bcMsgThread.m_iReplyCode.store(c.reason);
    // The status is 1 for success, -1 for a refusal and 0 when no answer is pending. The reason is
    // stored first because Update goes by the status, and Update sets it back to 0 so that one
    // answer is not handled twice.
    g_bcMsgThread.m_iReplyStatus.store(-1);
    Menu().Update();
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
    EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 0);
  }
  // Success (the 275 handler marked the character): text 94, the slots
  // rebuilt, and once selected again the cancel button instead of delete.
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    g_charSlots[2].aiDeleteTime[0] = 2027;
  }
  // The slot is selected so that the -1 expected after the answer shows that the rebuild dropped
  // the selection.
  Menu().SelectSlot(2);
  Menu().m_iSubMode = SC_MENU_MODE_WAITING_DELETE_CHAR;
  g_bcMsgThread.m_iReplyStatus.store(1);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T94");
  EXPECT_EQ(Menu().m_iSelectedSlot, -1);
  EXPECT_NE(Menu().m_apUnitModels[2], nullptr);
  Menu().SelectSlot(2);
  Menu().UpdateGlide();
  EXPECT_EQ(Shown(7), 1);
  EXPECT_EQ(Shown(5), 0);
  Menu().AskDeleteChar();
  EXPECT_EQ(BoxText(), "T898");
}

TEST_F(CharScreensTest, CancelDeleteSends345AndSuccessShows1151) {
  AddChar(1, "Gone", 0, 0, 5, 1);
  OpenView();
  Menu().SelectSlot(1);
  Menu().AskCancelDelete();
  EXPECT_EQ(BoxText(), "T1149");
  Menu().SendCancelDelete();
  const SentPacket p = m_capture.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_CANCEL_DELETE_CHAR);
  EXPECT_EQ(p.body, std::string("\x01", 1) + Name("Gone"));
  Menu().Update();
  EXPECT_EQ(BoxText(), "T1150");
  g_bcMsgThread.m_iReplyStatus.store(1);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T1151");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  // The success above ended the wait, so it is set again by hand for the refusal. Reason 1 gives
  // the same text 92 as for a delete.
  Menu().m_iSubMode = SC_MENU_MODE_WAITING_CANCEL_DELETE;
  g_bcMsgThread.m_iReplyCode.store(1);
  g_bcMsgThread.m_iReplyStatus.store(-1);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T92");
}

TEST_F(CharScreensTest, SlotChangeWithOneAndTwoNamesAndOneRequestPerSecond) {
  AddChar(0, "Hero");
  AddChar(1, "Mage");
  OpenView();
  // Slot 1 to slot 2 (empty): the one-name form.
  Menu().AskChangeSlot(1, 0);
  EXPECT_EQ(BoxText(), "'Mage' T1754");
  EXPECT_EQ(Menu().SendChangeSlot(1, 2), 1);
  SentPacket p = m_capture.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_CHANGE_SLOT_POS);
  // From slot 1, to slot 2, the name, and a closing 0 because no second character has to move.
  EXPECT_EQ(p.body, std::string("\x01\x02", 2) + Name("Mage") + std::string("\x00", 1));
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT_BEGIN);
  // A second yes within 1000 ms sends nothing and leaves the question open.
  PlatSetFakeClock(kNow + 999);
  Menu().AskChangeSlot(0, 0);
  EXPECT_EQ(BoxText(), "'Hero' T1756 'Mage' T1757");
  EXPECT_EQ(Menu().SendChangeSlot(0, 1), 0);
  EXPECT_EQ(BoxText(), "'Hero' T1756 'Mage' T1757");
  // The id -1 means that no packet came within the wait.
  EXPECT_EQ(m_capture.Next(200).iMsgId, -1);
  // After 1000 ms the two-name form goes out.
  PlatSetFakeClock(kNow + 1000);
  EXPECT_EQ(Menu().SendChangeSlot(0, 1), 1);
  p = m_capture.Next();
  // The first part moves Hero from 0 to 1. The byte 1 then announces a second part, which moves
  // Mage the other way, from 1 to 0.
  EXPECT_EQ(p.body, std::string("\x00\x01", 2) + Name("Hero") + std::string("\x01\x01\x00", 3) + Name("Mage"));
  EXPECT_EQ(BoxText(), "");
  // The answer: the table swapped by the handler, then 1759 and a rebuild.
  testing::internal::CaptureStdout();
  Menu().Update();
  EXPECT_EQ(BoxText(), "T1758");
  // The swap is done by hand in place of the message handler. It has to come before the status is
  // set, because the Update that sees success rebuilds the view from the table.
  SwapCharSelectMenuSlotIndex("Hero", 1, "Mage", 0);
  g_bcMsgThread.m_iReplyStatus.store(1);
  Menu().Update();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT_BEGIN 1\n"), std::string::npos);
  EXPECT_NE(out.find("SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT 2-2 ****\n"), std::string::npos);
  EXPECT_EQ(BoxText(), "T1759");
  EXPECT_STREQ(g_charSlots[0].szName, "Mage");
  EXPECT_STREQ(g_charSlots[1].szName, "Hero");
  EXPECT_NE(Menu().m_apSlotButtons[0], nullptr);
  // A marked character cannot move, nor go onto a marked one.
  AddChar(3, "Gone", 0, 0, 1, 1);
  Menu().AskChangeSlot(3, 0);
  EXPECT_EQ(BoxText(), "T1761");
  Menu().AskChangeSlot(2, 0);  // empty: nothing
  // The text is still the one from the marked character, since asking about an empty slot neither
  // opens nor changes a box.
  EXPECT_EQ(BoxText(), "T1761");
}

TEST_F(CharScreensTest, ALostConnectionEndsTheWaitAtOnceAndTheBoxReturnsToLogin) {
  AddChar(0, "Hero");
  OpenView();
  const int subModes[] = {SC_MENU_MODE_WAITING_DELETE_CHAR, SC_MENU_MODE_WAITING_CANCEL_DELETE,
                          SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT};
  for (int subMode : subModes) {
    SCOPED_TRACE(subMode);
    Waiting(SC_MENU_ID_SEL_CHAR, subMode);
    // The clock is not moved, so text 90 comes from the closed connection and not from the
    // sixty-second limit.
    g_bcMsgThread.Close();
    Menu().Update();
    EXPECT_EQ(BoxText(), "T90");
    EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  }
  // Closing the box goes to the login screen.
  Menu().m_pMessageBox->m_apButtons[0]->m_pfnLCallback(0, 0, Menu().m_pMessageBox->m_apButtons[0]);
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_LOGIN);
}

TEST_F(CharScreensTest, SilenceForSixtySecondsWithTheBoxOpenShows90) {
  AddChar(0, "Hero");
  OpenView();
  Waiting(SC_MENU_ID_SEL_CHAR, SC_MENU_MODE_WAITING_DELETE_CHAR);
  Menu().ShowMessageText(91, 0);
  // One millisecond before the limit the wait goes on with its box untouched; at exactly 60000 it
  // ends.
  PlatSetFakeClock(kNow + 59999);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T91");
  PlatSetFakeClock(kNow + 60000);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T90");
  EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
}

// ---- Creation ----------------------------------------------------------------------------

TEST_F(CharScreensTest, AFifthCharacterCannotBeCreated) {
  // The four stand in slots 0, 2, 4 and 6, so free slots lie between them. It is the number of
  // characters that counts, not the lack of a slot.
  for (int i = 0; i < 4; ++i) AddChar(i * 2, ("C" + std::to_string(i)).c_str());
  OpenView();
  BeginCreateChar(SC_MENU_ID_MAKE_CHAR, 0, nullptr);
  EXPECT_EQ(BoxText(), "T497");
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_CHAR);
}

TEST_F(CharScreensTest, CreationTakesTheLowestFreeSlotAndClassesOneAndTwoKeepTheirVariant) {
  AddChar(0, "Hero");
  AddChar(2, "Mage");
  OpenView();
  BeginCreateChar(SC_MENU_ID_MAKE_CHAR, 0, nullptr);
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_MAKE_CHAR);
  Menu().ClearControls();
  Menu().Open();
  EXPECT_EQ(g_newCharSlot.bySlot, 1);
  EXPECT_EQ(g_newCharSlot.iBody, 12000);
  EXPECT_EQ(g_newCharSlot.iEquipment0, 45008);
  EXPECT_NE(Menu().m_apUnitModels[1], nullptr);
  // Each step starts from the state the one before left. Class 1 stays at variant 1 and class 2 at
  // variant 0 whatever is asked, while classes 0 and 3 take the variant. Stepping on from 3 leads
  // to 0, and back from 0 to 3.
  struct Step {
    int classStep, variant;
    int wantClass, wantVariant, wantBody;
  } steps[] = {
      {0, 1, 0, 1, 12001}, {1, 0, 1, 1, 13001}, {0, 0, 1, 1, 13001}, {1, 1, 2, 0, 14000},
      {1, 0, 3, 0, 10000}, {0, 1, 3, 1, 10010}, {1, 0, 0, 0, 12000}, {-1, 1, 3, 1, 10010},
  };
  for (const Step& s : steps) {
    if (s.classStep) Menu().SetNewCharClass(s.classStep);
    Menu().SetNewCharVariant(s.variant);
    EXPECT_EQ(g_newCharSlot.byClass, s.wantClass);
    EXPECT_EQ(g_newCharSlot.byVariant, s.wantVariant);
    EXPECT_EQ(g_newCharSlot.iBody, s.wantBody);
  }
  // The face list wraps both ways.
  Menu().SetNewCharClass(1);  // class 0 variant 0
  Menu().StepNewCharEquipment(-1);
  // 45008 is the first face of the list, so one step back lands on the last, 45013, and one step
  // on returns to the first.
  EXPECT_EQ(g_newCharSlot.iEquipment0, 45013);
  Menu().StepNewCharEquipment(1);
  EXPECT_EQ(g_newCharSlot.iEquipment0, 45008);
  Menu().StepNewCharComponent(1);
  EXPECT_EQ(g_newCharSlot.iComponent0, 33001);
}

struct NameCase {
  const char* name;
  const char* text;  // the box, "" when the request went out
};

TEST_F(CharScreensTest, NameChecksRefuseWithTheirTextsAndAGoodNameSends7) {
  OpenView();
  OpenMode(SC_MENU_ID_MAKE_CHAR);
  // The filter finds the word inside a name as well: "isbadone" is refused, and the box names the
  // word it found.
  g_invNickWordFilter.AddWord("bad");
  const NameCase cases[] = {
      {"", "T101"}, {"[GM]Boss", "T216"}, {"[gm]x", "T216"}, {"isbadone", "'bad' T1415"}, {"a b", "[ ] --> T480"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Menu().m_apEditBoxes[0]->SetText(c.name);
    Menu().MakeNickName();
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  }
  // One look after the loop is enough, because a packet from any of the five names would still be
  // waiting here.
  EXPECT_EQ(m_capture.Next(100).iMsgId, -1);
  Menu().SetNewCharClass(-1);  // class 3, variant 0
  Menu().SetNewCharVariant(1);
  Menu().m_apEditBoxes[0]->SetText("Mage");
  Menu().CloseMessageBox();
  Menu().MakeNickName();
  EXPECT_EQ(BoxText(), "T102");
  const SentPacket p = m_capture.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_CREATE_CHAR);
  // After the name come class 3, variant 1 and slot 0, the lowest free one in an empty table, and
  // then the chosen face and hair as two 32-bit numbers.
  EXPECT_EQ(p.body, Name("Mage") + std::string("\x03\x01\x00", 3) + U32(45300) + U32(33606));
  // A second press while waiting sends nothing.
  Menu().MakeNickName();
  EXPECT_EQ(m_capture.Next(100).iMsgId, -1);
}

TEST_F(CharScreensTest, CreateAnswersAndTheSuccessBoxReturnsToTheView) {
  OpenView();
  OpenMode(SC_MENU_ID_MAKE_CHAR);
  struct Case {
    int reason;
    const char* text;
  } cases[] = {{0, "T85"}, {1, "T86"}, {2, "T87"}, {3, "T88"}, {9, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Menu().m_iSubMode = SC_MENU_MODE_WAITING_MAKE_CHAR;
    // The waiting box is opened first, so the empty text expected for the unknown reason 9 shows
    // that the box was closed.
    Menu().ShowMessageText(102, 0);
    g_bcMsgThread.m_iReplyCode.store(c.reason);
    g_bcMsgThread.m_iReplyStatus.store(-1);
    Menu().Update();
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(Menu().m_iSubMode, SC_MENU_MODE_NONE);
  }
  Menu().m_iSubMode = SC_MENU_MODE_WAITING_MAKE_CHAR;
  g_bcMsgThread.m_iReplyStatus.store(1);
  Menu().Update();
  EXPECT_EQ(BoxText(), "T89");
  Menu().m_pMessageBox->m_apButtons[0]->m_pfnLCallback(0, 0, Menu().m_pMessageBox->m_apButtons[0]);
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_CHAR);
}

// ---- Looks --------------------------------------------------------------------------------

TEST_F(CharScreensTest, FaceZeroEmptiesEquipmentSlotSevenAndAMissingBodyLeavesNoAnimation) {
  BCUnitModel model;
  // The definition is not added to the manager. It just gives the face slot a pointer that is not
  // null, which the looks then have to clear.
  BCVoUnitDef placeholder(&g_bcVoDefMgr, 40001);
  const BCUnitModelSlot filled{&placeholder, 0, 0, 0};
  model.SetEquipSlot(&filled, FACE_EQUIP_SLOT);
  CharSlotInfo slot{};
  slot.iBody = 12000;  // not loaded
  ApplyCharSlotLooks(&model, slot, 0);
  EXPECT_EQ(model.m_aEquipSlots[FACE_EQUIP_SLOT].pDef, nullptr);
  EXPECT_EQ(model.m_aniSource.pDef, nullptr);
  EXPECT_EQ(model.m_b3bSource.pDef, nullptr);
}

TEST_F(CharScreensTest, GlobalEditionRefusesNamesOfItsTwoListsWithoutCase) {
  // List 1 holds beginnings a name may not have, list 2 whole names.
  ASSERT_EQ(g_bcNon1TextList.Init(4), 1);
  ASSERT_EQ(g_bcNon2TextList.Init(4), 1);
  g_bcNon1TextList.Insert(2, "admin");
  g_bcNon2TextList.Insert(3, "guide");
  OpenView();
  OpenMode(SC_MENU_ID_MAKE_CHAR);
  const NameCase cases[] = {
      {"AdminBob", "T480"},  // begins with a listed beginning
      {"GUIDE", "T480"},     // a listed whole name
      {"guides", ""},        // only begins with a whole name: allowed
      {"bobadmin", ""},      // holds a beginning elsewhere: allowed
  };
  // The same names are tried under nation code 4, where the lists apply, and under 0, where all
  // four must go out as requests.
  for (int nation : {4, 0}) {
    g_iNationCode = nation;
    for (const NameCase& c : cases) {
      SCOPED_TRACE(std::to_string(nation) + " " + c.name);
      Menu().CloseMessageBox();
      // A request that went out leaves the screen waiting with the click noted, and either would
      // hold back the next press.
      Menu().m_iSubMode = SC_MENU_MODE_NONE;
      Menu().m_bCreateClicked = 0;
      Menu().m_apEditBoxes[0]->SetText(c.name);
      Menu().MakeNickName();
      const bool refused = nation == 4 && c.text[0] != 0;
      if (refused) {
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(m_capture.Next(100).iMsgId, -1);
      } else {
        // Taking the packet off here also keeps it from being found by a later case that expects
        // none.
        EXPECT_EQ(m_capture.Next().iMsgId, MSG_REQ_CREATE_CHAR);
      }
    }
  }
  g_bcNon1TextList.Release();
  g_bcNon2TextList.Release();
}

TEST_F(CharScreensTest, GlobalEditionReplacesTheCreationTablesAndOthersKeepThem) {
  g_iNationCode = 2;
  // The tables change only in this call, so it has to follow each change of the nation code. Code
  // 2 is checked first, before code 4 replaces the values.
  SetFrontEndScenePositions();
  EXPECT_FLOAT_EQ(g_avCreationPlaces[0].x, 29835.0f);
  g_iNationCode = 4;
  SetFrontEndScenePositions();
  EXPECT_FLOAT_EQ(g_avCreationPlaces[0].x, 29720.36f);
  EXPECT_FLOAT_EQ(g_avCreationEyes[3].z, 4854.89f);
  EXPECT_FLOAT_EQ(g_afCreationTargetLift[2], 11.9f);
}

}  // namespace

namespace {
// The selection effect of a loaded definition stands on the selected
// character until the selection is left; a class effect not loaded is none.
TEST_F(CharScreensTest, SelectionMakesTheLoadedEffectsAndLeavingFreesThem) {
  // Only the selection effect is loaded, not the class effect, so the class effect has to come out
  // null without disturbing the other.
  ASSERT_EQ(g_bcVoDefMgr.AddDef(new BCSfxDef(&g_bcVoDefMgr, SELECTION_EFFECT_ID), SELECTION_EFFECT_ID), 1);
  AddChar(0, "Hero");
  OpenView();
  Menu().SelectSlot(0);
  Menu().ShowSlotSelected(0, 0, 0);
  ASSERT_NE(Menu().m_apSelectEffects[0], nullptr);
  EXPECT_NE(Menu().m_apSelectEffects[0]->AsSfx(), nullptr);
  EXPECT_EQ(Menu().m_apClassEffects[0], nullptr);
  Menu().LeaveSelection();
  EXPECT_EQ(Menu().m_apSelectEffects[0], nullptr);
}
}  // namespace
