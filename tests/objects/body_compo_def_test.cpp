/*
 * Checks how a body-part definition is parsed from its binary record and what its accessors then
 * answer. A test fills a BodyCompoRecordSpec and the fixture's Load turns it into a one-record
 * file, opens it and fetches the parsed definition through the global g_bcVoDefMgr. Expected
 * values are compared with the same spec, so the spec is the reference for both sides. The manager
 * and the model texture loader are process-wide state, which is why Load clears the first and
 * TearDown the second. The last test writes its file by hand, because it needs one id absent and
 * another cut short.
 */
#include "objects/body_compo_def.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "objects/vo_def_mgr.h"
#include "support/def_files_fixture.h"
#include "support/object_def_writer.h"

namespace {
class BodyCompoDefTest : public DefFilesTest {
 protected:
  // Parsing a definition leaves FillDefTextureParams installed as the global model texture loader.
  // It is removed here so that later tests in the same process start without it.
  void TearDown() override {
    ClearModelTextureLoader();
    DefFilesTest::TearDown();
  }

  // Writes the record as the file's only one, reopens the files and asks
  // for the definition.
  BCBodyCompoDef* Load(uint32_t id, const BodyCompoRecordSpec& spec, int nation = 0) {
    // Without this a second Load of the same id in one test could be answered from the definition
    // already parsed, and the changed spec would never be read.
    g_bcVoDefMgr.Clear();
    // Assigning a fresh writer drops the records added by an earlier Load; Add alone would append
    // a second record for the same id.
    File(DEF_FILE_BODYCOMPO) = ResFileWriter();
    File(DEF_FILE_BODYCOMPO).Add(id, BodyCompoRecordBytes(spec));
    // Any result but 1 means the files did not open. Returning null lets the caller's ASSERT_NE
    // stop the test before it uses the pointer.
    if (WriteAndOpen(nation) != 1) return nullptr;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(id);
    return def ? def->AsBodyCompoDef() : nullptr;
  }
};

// Every field a value of its own: ints count up from 1001, bytes from 1,
// 64-bit values above 2^32.
BodyCompoRecordSpec DistinctSpec() {
  BodyCompoRecordSpec s;
  int32_t n = 1000;
  // The byte counter is separate because a value above 255 would not fit the one-byte fields.
  uint8_t b = 0;
  // The increment comes first, so bodySlot gets 1001 and linkedSlot 1002. The values follow the
  // order of the statements below, each of which finishes before the next begins.
  auto i = [&] { return ++n; };
  auto u = [&] { return ++b; };
  s.bodySlot = i();
  s.linkedSlot = i();
  s.giveUser = i();
  s.value1 = u();
  s.attrQ = i();
  for (int32_t& v : s.attrsBH) v = i();
  s.wornValue = i();
  s.classMask = i();
  s.itemClass = i();
  s.attrI = i();
  s.requiredLevel = i();
  s.attrO = i();
  // Has to stay 0: with the flag set the definition keeps no model names, and the name checks
  // would have nothing to compare.
  s.noModel = 0;
  s.attrN = i();
  s.attrU = i();
  s.upgradeId = i();
  s.nextGradeId = i();
  // Grade values are stored in thousandths, so 1500 is read back as 1.5 and 2250 as 2.25.
  s.gradeA = 1500;
  s.gradeB = 2250;
  s.maxDurability = i();
  s.attrP = i();
  // The high half is 1 here and 2 for priceB, so a read of just 32 bits, or a swap of the two
  // prices, changes the result.
  s.priceA = 0x100000000LL + i();
  s.priceB = 0x200000000LL + i();
  s.attrA = i();
  for (int32_t& v : s.listA) v = i();
  for (int32_t& v : s.listB) v = i();
  s.altModels = i();
  s.inventory = i();
  for (int p = 0; p < 5; ++p)
    for (int v = 0; v < 3; ++v) {
      // The digits are part and variant, so "m42" is part 4, variant 2.
      s.models[p][v] = "m" + std::to_string(p) + std::to_string(v);
      s.altModelNames[p][v] = "a" + std::to_string(p) + std::to_string(v);
    }
  s.altIcon = u();
  s.iconBytes[0] = u();
  s.iconBytes[1] = u();
  s.icons[0] = "icon_one";
  s.icons[1] = "icon_two";
  s.cellWidth = u();
  s.cellHeight = u();
  for (int32_t& v : s.specular) v = i();
  s.blend = i();
  s.translucent = i();
  s.glow = i();
  for (int32_t& v : s.textureOverride) v = i();
  for (int t = 0; t < 14; ++t) s.commonTextures[t] = "tex" + std::to_string(t);
  for (int32_t& v : s.colour) v = i();
  s.hidingSlot = i();
  for (int v = 0; v < 5; ++v) s.names[v] = "name" + std::to_string(v);
  return s;
}
}  // namespace

TEST_F(BodyCompoDefTest, ReadsEveryFieldOfTheRecord) {
  BodyCompoRecordSpec s = DistinctSpec();
  // Nation 2 is passed so that the name check below can tell a choice by nation from simply taking
  // the first name.
  BCBodyCompoDef* d = Load(30001, s, 2);
  ASSERT_NE(d, nullptr);

  EXPECT_EQ(d->GetBodySlot(), s.bodySlot);
  EXPECT_EQ(d->GetWearSlot(), s.bodySlot);
  EXPECT_EQ(d->GetItemType(), s.linkedSlot);
  // The linked slot is 1002 here; the flag is set for exactly 1000, as GradeRules shows.
  EXPECT_EQ(d->IsItemType1000(), 0);
  EXPECT_EQ(d->IsGiveUserItem(), s.giveUser);
  EXPECT_EQ(d->m_byValue1, s.value1);
  EXPECT_EQ(d->GetItemAttrQ(), s.attrQ);
  EXPECT_EQ(d->GetItemAttrB(), s.attrsBH[0]);
  EXPECT_EQ(d->GetItemAttrC(), s.attrsBH[1]);
  EXPECT_EQ(d->GetItemAttrD(), s.attrsBH[2]);
  EXPECT_EQ(d->GetItemAttrE(), s.attrsBH[3]);
  EXPECT_EQ(d->GetItemAttrF(), s.attrsBH[4]);
  EXPECT_EQ(d->GetItemAttrG(), s.attrsBH[5]);
  EXPECT_EQ(d->GetItemAttrH(), s.attrsBH[6]);
  EXPECT_EQ(d->m_iWornValue, s.wornValue);
  EXPECT_EQ(d->GetClassMask(), s.classMask);
  EXPECT_EQ(d->GetItemClass(), s.itemClass);
  EXPECT_EQ(d->GetItemAttrI(), s.attrI);
  EXPECT_EQ(d->GetRequiredLevel(), s.requiredLevel);
  EXPECT_EQ(d->GetItemAttrO(), s.attrO);
  EXPECT_EQ(d->HasNoModel(), 0);
  EXPECT_EQ(d->GetItemAttrN(), s.attrN);
  EXPECT_EQ(d->GetItemAttrU(), s.attrU);
  EXPECT_EQ(d->GetUpgradeDefId(), s.upgradeId);
  EXPECT_EQ(d->GetNextGradeDefId(), s.nextGradeId);
  EXPECT_FLOAT_EQ(d->m_fGradeValueA, 1.5f);
  EXPECT_FLOAT_EQ(d->m_fGradeValueB, 2.25f);
  EXPECT_EQ(d->GetMaxDurability(), s.maxDurability);
  EXPECT_EQ(d->GetItemAttrP(), s.attrP);
  EXPECT_EQ(d->GetPriceA(), s.priceA);
  EXPECT_EQ(d->GetPriceB(), s.priceB);
  EXPECT_EQ(d->GetItemAttrA(), s.attrA);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(d->GetItemListA(k), s.listA[k]);
    EXPECT_EQ(d->GetItemListB(k), s.listB[k]);
  }
  // List B answers one index more than list A: index 7 gives the alternate-model flag, while list
  // A already returns 0 there. Other indexes outside the lists also give 0 instead of reading past
  // them.
  EXPECT_EQ(d->GetItemListB(7), s.altModels);
  EXPECT_EQ(d->GetItemListA(7), 0);
  EXPECT_EQ(d->GetItemListB(8), 0);
  EXPECT_EQ(d->GetItemListA(-1), 0);
  EXPECT_EQ(d->IsInventoryItem(), s.inventory);
  for (int p = 0; p < 5; ++p) {
    for (int v = 0; v < 3; ++v) {
      // Only variant 0 of each part is kept.
      const std::string want = v == 0 ? "m" + std::to_string(p) + "0" : "";
      const std::string wantAlt = v == 0 ? "a" + std::to_string(p) + "0" : "";
      // Both tables are flat with three variants to a part, so part 4, variant 0 is entry 12.
      const auto& e = d->m_aModels[p * 3 + v];
      const auto& a = d->m_aAltModels[p * 3 + v];
      // An entry without a model has a null name, and building a std::string from null is
      // undefined, so null is mapped to an empty text first.
      EXPECT_EQ(e.pszName ? std::string(e.pszName) : "", want);
      EXPECT_EQ(a.pszName ? std::string(a.pszName) : "", wantAlt);
      if (v == 0) {
        EXPECT_EQ(e.iHash, StringHash(want.c_str(), 7919));
      }
    }
  }
  EXPECT_EQ(d->m_bAltIcon, s.altIcon);
  EXPECT_EQ(d->GetItemAttrS(), s.iconBytes[0]);
  EXPECT_STREQ(d->m_aIcons[0].szName, "icon_one");
  EXPECT_STREQ(d->m_aIcons[1].szName, "icon_two");
  EXPECT_EQ(d->m_aIcons[1].iHash, StringHash("icon_two", 7919));
  EXPECT_EQ(d->GetCellWidth(), s.cellWidth);
  EXPECT_EQ(d->GetCellHeight(), s.cellHeight);
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(d->m_aiSpecular[p], s.specular[p]);
    EXPECT_EQ(d->m_aiTextureOverride[p], s.textureOverride[p]);
    EXPECT_EQ(d->m_aiColour[p], s.colour[p]);
  }
  EXPECT_EQ(d->m_iBlend, s.blend);
  EXPECT_EQ(d->m_iTranslucent, s.translucent);
  EXPECT_EQ(d->m_iGlow, s.glow);
  for (int t = 0; t < 14; ++t) {
    EXPECT_EQ(std::string(d->m_aszCommonTextures[t]), "tex" + std::to_string(t));
    EXPECT_EQ(d->m_aiCommonTextureHashes[t], StringHash(("tex" + std::to_string(t)).c_str(), 7919));
  }
  EXPECT_EQ(d->m_iHidingSlot, s.hidingSlot);
  // Nation 2 selects index 2 of the five names in the record.
  EXPECT_STREQ(d->GetName(), "name2");
  EXPECT_TRUE(ReadErrorLogs().empty());
  // The part models bind their textures in the unit-image group.
  EXPECT_EQ(GetModelTextureLoader(), &FillDefTextureParams);
  EXPECT_EQ(GetModelTextureLoaderContext(), 2);
}

TEST_F(BodyCompoDefTest, TheGlobalEditionDividesPricesAndAttributeP) {
  struct Case {
    int nation;
    int32_t wantP;
    int64_t wantA, wantB;
  };
  // Nation 4 divides by 100 and drops the remainder: 12345 becomes 123 and 500099 becomes 5000.
  // Nation 3 sits right below it and must leave the values alone. The second price does not fit in
  // 32 bits, so the division has to be done in 64.
  const Case cases[] = {{0, 12345, 500099, 7000000000LL}, {3, 12345, 500099, 7000000000LL}, {4, 123, 5000, 70000000LL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    BodyCompoRecordSpec s;
    s.attrP = 12345;
    s.priceA = 500099;
    s.priceB = 7000000000LL;
    BCBodyCompoDef* d = Load(30001, s, c.nation);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetItemAttrP(), c.wantP);
    EXPECT_EQ(d->GetPriceA(), c.wantA);
    EXPECT_EQ(d->GetPriceB(), c.wantB);
  }
}

TEST_F(BodyCompoDefTest, PartModelEntriesFallBackByTheirList) {
  BodyCompoRecordSpec s;
  s.altModels = 1;
  s.models[2][0] = "plain2";
  s.altModelNames[2][0] = "alt2";
  s.models[3][0] = "plain3";  // no alternate entry for part 3
  BCBodyCompoDef* d = Load(30001, s);
  ASSERT_NE(d, nullptr);
  struct Case {
    int part, alternate, variant;
    const char* want;  // null: no model
  };
  // A named variant 0 also answers variants 1 and 2, but variant 3 is out of range. Part 3 has no
  // alternate name and gives null for an alternate request, not its plain model. Part 4 is valid
  // but unnamed; 5 and -1 are outside the parts.
  const Case cases[] = {
      {2, 0, 0, "plain2"}, {2, 0, 1, "plain2"}, {2, 0, 2, "plain2"}, {2, 0, 3, nullptr},
      {2, 1, 0, "alt2"},   {2, 1, 2, "alt2"},   {2, 1, 3, nullptr},  {3, 1, 1, nullptr},
      {3, 0, 2, "plain3"}, {4, 0, 0, nullptr},  {5, 0, 0, nullptr},  {-1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << "," << c.alternate << "," << c.variant);
    const BCBodyCompoDef::ModelEntry* e = d->GetPartModelEntry(c.part, c.alternate, c.variant);
    if (c.want == nullptr) {
      EXPECT_EQ(e, nullptr);
    } else {
      ASSERT_NE(e, nullptr);
      EXPECT_STREQ(e->pszName, c.want);
    }
  }

  // Without the alternate-model flag an alternate request takes the plain list.
  s.altModels = 0;
  // The flag is taken from the record while parsing, so changing the spec has no effect until the
  // definition is loaded again.
  d = Load(30001, s);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->GetPartModelEntry(2, 1, 1), nullptr);
  EXPECT_STREQ(d->GetPartModelEntry(2, 1, 1)->pszName, "plain2");
}

TEST_F(BodyCompoDefTest, ANoModelPartStoresNoModelNames) {
  // The full spec is used because its record still carries the model names. The reader has to step
  // over them, or the icons and the name that follow would be read from the wrong place.
  BodyCompoRecordSpec s = DistinctSpec();
  s.noModel = 1;
  BCBodyCompoDef* d = Load(30001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->HasNoModel(), 1);
  for (int p = 0; p < 5; ++p)
    for (int alt = 0; alt < 2; ++alt) EXPECT_EQ(d->GetPartModelEntry(p, alt, 0), nullptr);
  // The rest of the record is still read in step.
  EXPECT_STREQ(d->m_aIcons[1].szName, "icon_two");
  EXPECT_STREQ(d->GetName(), "name0");
}

TEST_F(BodyCompoDefTest, OverlongTextsAreLoggedAndCutToTheirRoom) {
  BodyCompoRecordSpec s;
  s.models[0][0] = std::string(35, 'm');
  // The warning starts at 31 characters although 31 are kept, so this name is logged and still
  // complete.
  s.models[1][0] = std::string(31, 'k');  // fits: logged only
  s.icons[0] = std::string(40, 'i');
  s.commonTextures[0] = std::string(21, 't');
  // Common textures differ from models: exactly 20 characters fit without a message, and 21 are
  // logged and cut.
  s.commonTextures[1] = std::string(20, 'u');
  s.names[0] = std::string(350, 'n');
  s.hidingSlot = -1;
  BCBodyCompoDef* d = Load(30001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(std::string(d->m_aModels[0].pszName), std::string(31, 'm'));
  // Entry 3 is part 1, variant 0.
  EXPECT_EQ(std::string(d->m_aModels[3].pszName), std::string(31, 'k'));
  EXPECT_TRUE(ErrorLogged("BTF SIZE BIG[35]"));
  EXPECT_TRUE(ErrorLogged("BTF SIZE BIG[31]"));
  EXPECT_EQ(std::string(d->m_aIcons[0].szName), std::string(31, 'i'));
  EXPECT_TRUE(ErrorLogged("BSI SIZE BIG[40]"));
  EXPECT_EQ(std::string(d->m_aszCommonTextures[0]), std::string(20, 't'));
  EXPECT_EQ(std::string(d->m_aszCommonTextures[1]), std::string(20, 'u'));
  // The message shows the name as it stood in the record, with all 21 characters, not the cut one.
  EXPECT_TRUE(ErrorLogged("Common Texture File Name Too Long[" + std::string(21, 't') + "]"));
  EXPECT_FALSE(ErrorLogged("Too Long[" + std::string(20, 'u') + "]"));
  EXPECT_EQ(std::string(d->GetName()), std::string(300, 'n'));
  // The logged length is 351 for a text of 350 characters, one more than the text itself, whereas
  // the model and icon messages give the plain length.
  EXPECT_TRUE(ErrorLogged("BCBodyCompoDef::BCBodyCompoDef EQUIP NAME TOO LONG1[351,30001]"));
  EXPECT_EQ(d->m_iHidingSlot, -1);
}

TEST_F(BodyCompoDefTest, NullNamesGiveNoEntriesAndAnEmptyName) {
  BodyCompoRecordSpec s;
  // The word is matched in any mix of case; the three fields use three spellings.
  s.models[0][0] = "nULl";
  s.icons[1] = "Null";
  s.names[0] = "NULL";
  BCBodyCompoDef* d = Load(30001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetPartModelEntry(0, 0, 0), nullptr);
  EXPECT_EQ(d->m_aIcons[1].szName[0], 0);
  EXPECT_EQ(d->m_aIcons[1].iHash, 0);
  // A null word gives an empty name, never a null pointer, so callers can use the result as a
  // string.
  ASSERT_NE(d->GetName(), nullptr);
  EXPECT_STREQ(d->GetName(), "");
}

TEST_F(BodyCompoDefTest, GradeRules) {
  BodyCompoRecordSpec s;
  s.gradeA = 500;   // 0.5 per grade
  s.gradeB = 2000;  // 2.0 per ten grades
  s.linkedSlot = 1000;
  BCBodyCompoDef* d = Load(30001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->GetGradeValue(3), 1.5f);
  // Grade 12 contains one full ten, worth 2.0, plus 12 times 0.5, which makes 8.0. Grade 3 has no
  // full ten and gets 3 times 0.5.
  EXPECT_FLOAT_EQ(d->GetGradeValue(12), 2.0f + 6.0f);
  EXPECT_EQ(d->GetGradeBonus(4), 10);
  // Grades 0 and 11 fall outside the range that earns a bonus.
  EXPECT_EQ(d->GetGradeBonus(0), 0);
  EXPECT_EQ(d->GetGradeBonus(11), 0);
  EXPECT_EQ(d->IsItemType1000(), 1);

  // Nothing else changes, so the drop of the grade 4 bonus from 10 to 0 comes from the required
  // level alone.
  s.requiredLevel = 400;
  d = Load(30001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetGradeBonus(4), 0);
}

TEST_F(BodyCompoDefTest, MissingOrShortRecordsAreRefusedAndLogged) {
  // Id 30001 is left out on purpose, and 30002 keeps the first 200 bytes of a valid record, so the
  // two failures take different paths and log different messages.
  File(DEF_FILE_BODYCOMPO).Add(30002, BodyCompoRecordBytes(DistinctSpec()).substr(0, 200));
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(30001), nullptr);
  EXPECT_TRUE(ErrorLogged("BCBodyCompoDef::BCBodyCompoDef GetMemLoadPtr Error[30001]"));
  EXPECT_EQ(g_bcVoDefMgr.GetDef(30002), nullptr);
  EXPECT_TRUE(ErrorLogged("BCBodyCompoDef::BCBodyCompoDef Damaged Record[30002]"));
  // The refused definition must not stay registered, or a later lookup would hand out a half-read
  // object.
  EXPECT_EQ(g_bcVoDefMgr.FindDef(30002), nullptr);
}
