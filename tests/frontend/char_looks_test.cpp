// A character's looks put onto a front-end unit model, over a small unit of
// definition and model files: the body and its animation row, the face
// (equipment slot 7), the hair and the items, and what stays when a body is
// not loaded or the face is 0.
#include <gtest/gtest.h>

#include "frontend/char_looks.h"
#include "frontend/char_slots.h"
#include "frontend/sel_char_menu.h"
#include "objects/ani_key_def.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "support/model_writer.h"
#include "support/unit_model_fixture.h"

namespace {
namespace mw = model_writer;
using unit_fixture::BodyPart;
using unit_fixture::Item;
using unit_fixture::MakeBoxModel;
using unit_fixture::MakeFrames;

// Body 12000 is written to the definition file but is not among the definitions SetUp loads, so
// each test decides whether the body exists by calling GetDef(12000) first or not.
class CharLooksTest : public UnitModelFilesTest {
 protected:
  void SetUp() override {
    UnitModelFilesTest::SetUp();
    WriteModel("anikey/base.B3R", MakeFrames({{"had", 0, 30, 0}}));
    WriteModel("anikey/skel.B3B", MakeFrames({{"bip01_headnub", 0, 33, 1}}));
    WriteModel("anikey/stand.B3A", mw::MakeAnimation(4, 4));
    AniKeyRecordSpec keys;
    keys.skeleton = "skel";
    keys.baseModel = "base";
    // Rows 35 and 36 are the two standing rows of the character view. Row 2, which the creation
    // screen uses, has no key here, so the tests check the row number and not a playing animation.
    keys.rows[35].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "stand"});
    keys.rows[36].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "stand"});
    AddAniKey(20001, keys);
    UnitRecordSpec body;
    body.aniKeyId = 20001;
    AddUnit(12000, body);
    WriteModel("equipment/face.B3D", MakeBoxModel("F", 0, 0, 0, 1, "face.tga"));
    AddEquipment(45008, Item(FACE_EQUIP_SLOT, "face"));
    WriteModel("equipment/cape.B3D", MakeBoxModel("C", 0, 0, 0, 1, "cape.tga"));
    AddEquipment(40742, Item(12, "cape"));
    WriteModel("bodycompo/hair.B3D", MakeBoxModel("H", 0, 0, 0, 1, "hair.tga", 3));
    AddBodyCompo(33000, BodyPart(3, "hair"));
    ASSERT_EQ(OpenDefs(), 1);
    // Start-up loads the definitions the front end then finds.
    for (uint32_t id : {20001u, 45008u, 40742u, 33000u}) ASSERT_NE(g_bcVoDefMgr.GetDef(id), nullptr) << id;
  }
  // The hair and the cape are the same in each record and only body and face vary. Fields not
  // named here are zero from the braces.
  static CharSlotInfo Record(int body, int face) {
    CharSlotInfo slot{};
    slot.iBody = body;
    slot.iEquipment0 = face;
    slot.iComponent0 = 33000;
    slot.aiEquipment1[0] = 40742;
    return slot;
  }
};

TEST_F(CharLooksTest, ALoadedBodyTakesItsModelsAndTheStandingRow) {
  // GetDef brings the body in from the file. Without this line the model would get no body or
  // animation source, as in the next test.
  ASSERT_NE(g_bcVoDefMgr.GetDef(12000), nullptr);
  g_bcSelCharMenu.m_iMode = SC_MENU_ID_SEL_CHAR;
  BCUnitModel model;
  ApplyCharSlotLooks(&model, Record(12000, 45008), 0);
  ASSERT_NE(model.m_b3bSource.pDef, nullptr);
  EXPECT_EQ(model.m_b3rSource.pDef, model.m_b3bSource.pDef);
  EXPECT_EQ(model.m_aniSource.iRow, 35);
  ApplyCharSlotLooks(&model, Record(12000, 45008), 1);
  EXPECT_EQ(model.m_aniSource.iRow, 36);
  // ApplyCharSlotLooks reads the screen from this global: the same last argument 1 that gave row
  // 36 in the view gives row 2 here. The mode is put back at the end because it outlives the test.
  g_bcSelCharMenu.m_iMode = SC_MENU_ID_MAKE_CHAR;
  ApplyCharSlotLooks(&model, Record(12000, 45008), 1);
  EXPECT_EQ(model.m_aniSource.iRow, 2);
  g_bcSelCharMenu.m_iMode = SC_MENU_ID_SEL_CHAR;
}

TEST_F(CharLooksTest, AMissingBodyStillTakesFaceHairAndItems) {
  BCUnitModel model;
  ApplyCharSlotLooks(&model, Record(12000, 45008), 0);  // 12000 is in the file but not loaded
  EXPECT_EQ(model.m_b3bSource.pDef, nullptr);
  EXPECT_EQ(model.m_aniSource.pDef, nullptr);
  // The definitions were loaded in SetUp, so both sides must be the same pointer and not merely
  // equal ids.
  EXPECT_EQ(model.m_aEquipSlots[FACE_EQUIP_SLOT].pDef, g_bcVoDefMgr.FindDefBase(45008));
  EXPECT_EQ(model.m_aEquipSlots[12].pDef, g_bcVoDefMgr.FindDefBase(40742));
  EXPECT_EQ(model.m_aBodySlots[3].pDef, g_bcVoDefMgr.FindDefBase(33000));
}

TEST_F(CharLooksTest, FaceZeroEmptiesEquipmentSlotSeven) {
  BCUnitModel model;
  ApplyCharSlotLooks(&model, Record(12000, 45008), 0);
  ASSERT_NE(model.m_aEquipSlots[FACE_EQUIP_SLOT].pDef, nullptr);
  // The same model is dressed twice, so face 0 has to clear a slot that the first call filled,
  // while the cape in slot 12 stays.
  ApplyCharSlotLooks(&model, Record(12000, 0), 0);
  EXPECT_EQ(model.m_aEquipSlots[FACE_EQUIP_SLOT].pDef, nullptr);
  EXPECT_NE(model.m_aEquipSlots[12].pDef, nullptr);
}

}  // namespace
