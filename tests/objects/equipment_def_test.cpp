/*
 * Checks how an equipment definition is built from its binary record and what it answers
 * afterwards. A test fills an EquipmentRecordSpec, turns it into bytes, adds them to the equipment
 * file under an id and opens the files for a nation; GetDef then builds the definition that the
 * test compares with the spec. Records have to be added before WriteAndOpen. The definition
 * manager, the sound lookup and the model texture loader are global, so the fixture puts the last
 * two back after a test.
 */
#include "objects/equipment_def.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "objects/def_sound_index.h"
#include "objects/vo_def_mgr.h"
#include "rules/item_rule_functions.h"
#include "support/def_files_fixture.h"

namespace {
class EquipmentDefTest : public DefFilesTest {
 protected:
  // The lookup and the loader are process-wide, so one left behind would reach the next test. They
  // are cleared before the base fixture takes down its own state.
  void TearDown() override {
    SetDefSoundIndexLookup(nullptr);
    ClearModelTextureLoader();
    DefFilesTest::TearDown();
  }

  // Adds one record, opens the files and returns the definition. Records a test added earlier are
  // written along with it, which is how linked items get into the same file. The answer is null if
  // opening fails, if GetDef gives nothing or if the definition is not equipment, so callers
  // assert on it first.
  BCEquipmentDef* Load(uint32_t id, const EquipmentRecordSpec& spec, int nation = 0) {
    File(DEF_FILE_EQUIPMENT).Add(id, EquipmentRecordBytes(spec));
    if (WriteAndOpen(nation) != 1) return nullptr;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(id);
    return def ? def->AsEquipmentDef() : nullptr;
  }
};

// Every field a value of its own: ints count up from 1001, bytes from 1,
// 64-bit values above 2^32.
EquipmentRecordSpec DistinctSpec() {
  EquipmentRecordSpec s;
  int32_t n = 1000;
  uint8_t b = 0;
  // Both helpers step first and then return, so the order of the calls below decides the values:
  // bulletId gets 1001, the links start at 1002, texResolver gets 1 and value21 gets 2. Two fields
  // read in each other's place therefore never match. The byte counter must stay at or below 255,
  // since beyond that it would wrap and values would repeat.
  auto i = [&] { return ++n; };
  auto u = [&] { return ++b; };
  s.bulletId = i();
  for (int32_t& v : s.links1to3) v = i();
  s.texResolver = u();
  s.giveFlag = i();
  s.value21 = u();
  s.value22 = i();
  s.value26 = i();
  for (int32_t& v : s.values30) v = i();
  s.baseStatA = i();
  s.gradeStep = i();
  s.gradeTenStep = i();
  s.gradeStepMilli = i();
  s.gradeTenStepMilli = i();
  for (int32_t& v : s.stats) v = i();
  s.baseStatB = i();
  s.baseStatC = i();
  s.stat6 = i();
  s.maxDurability = i();
  s.repairCost = i();
  // These do not fit in 32 bits. A read that kept just the low half would turn 0x123456789 into
  // 0x23456789 and fail the comparison.
  s.priceA = 0x123456789LL;
  s.priceB = 0x23456789ALL;
  s.specialKind = i();
  for (int32_t& v : s.table1) v = i();
  for (int32_t& v : s.table2) v = i();
  s.value182 = i();
  s.byte186 = u();
  s.byte187 = u();
  s.useFlags = u();
  s.byte189 = u();
  s.initialCounter = i();
  s.value194 = i();
  s.value198 = i();
  s.value202 = i();
  s.aniKeyOverride = u();
  s.inventory = u();
  s.flagT = u();
  s.firePointFrame = u();
  s.hasAltModels = u();
  s.twoHanded = u();
  s.glowId = i();
  for (int32_t& v : s.gradeGlows) v = i();
  for (int32_t& v : s.gradeEffects) v = i();
  s.swingTrail = u();
  s.wholeItem = u();
  s.firePointSearch = u();
  s.firePointCount = u();
  for (int32_t& v : s.links20to21) v = i();
  s.processFlag = u();
  // No check below compares this byte. It still takes up its place in the record, so the fields
  // after it show whether the reader stepped over it.
  s.unread313 = u();
  for (int32_t& v : s.links22to26) v = i();
  s.idleSfx = i();
  s.activeSfx = i();
  s.classMask = i();
  s.requiredLevel = i();
  s.value350 = i();
  // Held at 0 and not counted, because a disabled item does not keep its table A models, which
  // ReadsEveryFieldOfTheRecord compares.
  s.disabled = 0;
  s.value358 = i();
  s.value362 = i();
  s.itemClass = i();
  s.byte370 = u();
  for (int32_t& v : s.values371) v = i();
  s.upgradeId = i();
  s.nextGradeId = i();
  s.stackable = i();
  s.ammunition = u();
  s.learnedSkill = u();
  s.matchCode = u();
  for (uint8_t& v : s.actionAniKeys) v = u();
  s.kindCode = i();

  for (int p = 0; p < 12; ++p) {
    s.partSlots[p] = i();
    // Part and variant are both in the name, as in "model5_1", so an entry taken from the wrong
    // part or the wrong variant is recognisable.
    for (int v = 0; v < 3; ++v) s.models[p][v] = "model" + std::to_string(p) + "_" + std::to_string(v);
    for (int v = 0; v < 3; ++v) s.altModels[p][v] = "alt" + std::to_string(p) + "_" + std::to_string(v);
    // Command models have one name per part and no variants, unlike the two tables above.
    s.commandModels[p] = "cmd" + std::to_string(p);
    s.altCommandModels[p] = "altcmd" + std::to_string(p);
  }
  s.hasCommandModels = u();
  s.alwaysSecondIcon = u();
  s.iconBytes[0] = u();
  s.iconBytes[1] = u();
  s.icons[0] = "icon_first";
  s.icons[1] = "icon_second";
  s.cellWidth = u();
  s.cellHeight = u();
  s.soundId1 = i();
  s.soundBytes[0] = u();
  s.soundBytes[1] = u();
  s.soundId2 = i();
  s.soundId3 = i();
  for (int32_t& v : s.variantValues) v = i();
  for (int t = 0; t < 11; ++t) s.commonTextures[t] = "tex" + std::to_string(t);
  for (auto& pair : s.pairs) {
    pair[0] = i();
    pair[1] = i();
  }
  for (int v = 0; v < 5; ++v) s.names[v] = "name" + std::to_string(v);
  for (int v = 0; v < 5; ++v) s.descriptions[v] = "desc" + std::to_string(v);
  return s;
}

// Taking both arrays by reference with one N means that a definition array and a spec array of
// different lengths do not compile, so the loop cannot run past either.
template <size_t N>
void ExpectArray(const int32_t (&got)[N], const int32_t (&want)[N], const char* what) {
  for (size_t i = 0; i < N; ++i) EXPECT_EQ(got[i], want[i]) << what << "[" << i << "]";
}
}  // namespace

TEST_F(EquipmentDefTest, ReadsEveryFieldOfTheRecord) {
  // Doubling the id keeps a sound's index different from its id, so storing one in the place of
  // the other is noticed.
  SetDefSoundIndexLookup([](int id) { return id * 2; });
  const EquipmentRecordSpec s = DistinctSpec();
  BCEquipmentDef* d = Load(40001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_bValid, 1);
  EXPECT_EQ(d->m_iDefId, 40001);

  EXPECT_EQ(d->m_iBulletDefId, s.bulletId);
  ExpectArray(d->m_aiLinkIds1to3, s.links1to3, "links 1-3");
  EXPECT_EQ(d->m_byTexResolver, s.texResolver);
  EXPECT_EQ(d->IsGiveUserItem(), s.giveFlag);
  EXPECT_EQ(d->m_byValue21, s.value21);
  EXPECT_EQ(d->m_iValue22, s.value22);
  EXPECT_EQ(d->m_iValue26, s.value26);
  // The value is kept twice, as the raw integer and divided by 30: a record value of 90 would give
  // 3.0.
  EXPECT_FLOAT_EQ(d->m_fValue26, float(s.value26) / 30.0f);
  ExpectArray(d->m_aiValues30, s.values30, "values 30-42");
  EXPECT_EQ(d->GetItemAttrQ(), s.baseStatA);
  EXPECT_EQ(d->m_iGradeStep, s.gradeStep);
  EXPECT_EQ(d->m_iGradeTenStep, s.gradeTenStep);
  // The record holds thousandths, so 1500 would be read as 1.5. The two integer steps above are
  // kept as they are.
  EXPECT_FLOAT_EQ(d->m_fGradeStep, float(s.gradeStepMilli) / 1000.0f);
  EXPECT_FLOAT_EQ(d->m_fGradeTenStep, float(s.gradeTenStepMilli) / 1000.0f);
  EXPECT_EQ(d->GetItemAttrB(), s.stats[0]);
  EXPECT_EQ(d->GetItemAttrC(), s.stats[1]);
  EXPECT_EQ(d->GetItemAttrD(), s.stats[2]);
  EXPECT_EQ(d->GetItemAttrE(), s.stats[3]);
  EXPECT_EQ(d->GetItemAttrF(), s.stats[4]);
  EXPECT_EQ(d->GetItemAttrG(), s.baseStatB);
  EXPECT_EQ(d->m_iBaseStatC, s.baseStatC);
  EXPECT_EQ(d->GetItemAttrH(), s.stat6);
  EXPECT_EQ(d->GetMaxDurability(), s.maxDurability);
  EXPECT_EQ(d->GetItemAttrP(), s.repairCost);
  EXPECT_EQ(d->GetPriceA(), s.priceA);
  EXPECT_EQ(d->GetPriceB(), s.priceB);
  EXPECT_EQ(d->GetItemAttrA(), s.specialKind);
  EXPECT_EQ(d->GetTradeKind(), s.specialKind);  // the restriction kind the bags and lists test
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(d->GetItemListA(k), s.table1[k]);
    EXPECT_EQ(d->GetItemListB(k), s.table2[k]);
  }
  // The tables have seven entries, 0 to 6; an index past the end answers 0.
  EXPECT_EQ(d->GetItemListA(7), 0);
  EXPECT_EQ(d->m_iValue182, s.value182);
  EXPECT_EQ(d->m_byValue186, s.byte186);
  EXPECT_EQ(d->m_byValue187, s.byte187);
  EXPECT_EQ(d->m_byUseFlags, s.useFlags);
  EXPECT_EQ(d->m_byValue189, s.byte189);
  EXPECT_EQ(d->m_iInitialCounter, s.initialCounter);
  EXPECT_EQ(d->m_iValue194, s.value194);
  EXPECT_EQ(d->m_iValue198, s.value198);
  EXPECT_EQ(d->m_iValue202, s.value202);
  EXPECT_EQ(d->m_bAniKeyOverride, s.aniKeyOverride);
  EXPECT_EQ(d->IsInventoryItem(), s.inventory);
  EXPECT_EQ(d->GetItemFlagT(), s.flagT);
  EXPECT_EQ(d->m_byFirePointFrame, s.firePointFrame);
  EXPECT_EQ(d->m_bHasAltModels, s.hasAltModels);
  EXPECT_EQ(d->IsTwoHanded(), s.twoHanded);
  EXPECT_EQ(d->m_iGlowDefId, s.glowId);
  ExpectArray(d->m_aiGradeGlowIds, s.gradeGlows, "grade glows");
  ExpectArray(d->m_aiGradeEffectIds, s.gradeEffects, "grade effects");
  EXPECT_EQ(d->m_bSwingTrail, s.swingTrail);
  EXPECT_EQ(d->m_bWholeItem, s.wholeItem);
  EXPECT_EQ(d->m_bFirePointSearch, s.firePointSearch);
  EXPECT_EQ(d->m_byFirePointCount, s.firePointCount);
  ExpectArray(d->m_aiLinkIds20to21, s.links20to21, "links 20-21");
  EXPECT_EQ(d->m_byProcessFlag, s.processFlag);
  ExpectArray(d->m_aiLinkIds22to26, s.links22to26, "links 22-26");
  EXPECT_EQ(d->m_iIdleWeaponSfxId, s.idleSfx);
  EXPECT_EQ(d->m_iActiveWeaponSfxId, s.activeSfx);
  EXPECT_EQ(d->GetClassMask(), s.classMask);
  EXPECT_EQ(d->GetRequiredLevel(), s.requiredLevel);
  EXPECT_EQ(d->GetItemAttrO(), s.value350);
  EXPECT_EQ(d->HasNoModel(), 0);
  EXPECT_EQ(d->GetItemAttrN(), s.value358);
  EXPECT_EQ(d->GetItemAttrU(), s.value362);
  EXPECT_EQ(d->GetItemClass(), s.itemClass);
  EXPECT_EQ(d->GetItemAttrR(), s.byte370);
  EXPECT_EQ(d->GetItemAttrI(), s.values371[0]);
  EXPECT_EQ(d->GetItemAttrJ(), s.values371[1]);
  EXPECT_EQ(d->GetItemAttrK(), s.values371[2]);
  EXPECT_EQ(d->GetItemAttrL(), s.values371[3]);
  EXPECT_EQ(d->GetUpgradeDefId(), s.upgradeId);
  EXPECT_EQ(d->GetNextGradeDefId(), s.nextGradeId);
  EXPECT_EQ(d->IsStackable(), s.stackable);
  EXPECT_EQ(d->m_bAmmunition, s.ammunition);
  EXPECT_EQ(d->m_bLearnedSkill, s.learnedSkill);
  EXPECT_EQ(d->m_byMatchCode, s.matchCode);
  for (int r = 0; r < 40; ++r) EXPECT_EQ(d->m_abyActionAniKeys[r], s.actionAniKeys[r]) << r;
  EXPECT_EQ(d->GetItemType(), s.kindCode);
  // The kind code comes from the counter, which starts above 1000, so this has to answer no.
  EXPECT_EQ(d->IsItemType1000(), 0);

  for (int p = 0; p < 12; ++p) {
    EXPECT_EQ(d->GetPartSlot(p, 0), s.partSlots[p]) << p;
    ASSERT_NE(d->m_aModelsA[p].pszName, nullptr);
    // Of the three variants in the record the entry holds number 0, as in "model5_0", and its hash
    // is taken from that same name.
    EXPECT_EQ(std::string(d->m_aModelsA[p].pszName), s.models[p][0]);
    EXPECT_EQ(d->m_aModelsA[p].iHash, StringHash(s.models[p][0].c_str(), 7919));
    ASSERT_NE(d->m_aModelsB[p].pszName, nullptr);
    EXPECT_EQ(std::string(d->m_aModelsB[p].pszName), s.altModels[p][0]);
    ASSERT_NE(d->m_aModelsC[p].pszName, nullptr);
    EXPECT_EQ(std::string(d->m_aModelsC[p].pszName), s.commandModels[p]);
    ASSERT_NE(d->m_aModelsD[p].pszName, nullptr);
    EXPECT_EQ(std::string(d->m_aModelsD[p].pszName), s.altCommandModels[p]);
  }
  // The wear slot is the slot of part 0, not a field of its own.
  EXPECT_EQ(d->GetWearSlot(), s.partSlots[0]);
  EXPECT_EQ(d->m_bHasCommandModels, s.hasCommandModels);
  EXPECT_EQ(d->m_bAlwaysSecondIcon, s.alwaysSecondIcon);
  EXPECT_EQ(d->GetItemAttrS(), s.iconBytes[0]);
  EXPECT_STREQ(d->m_aIcons[0].szName, "icon_first");
  EXPECT_STREQ(d->m_aIcons[1].szName, "icon_second");
  EXPECT_EQ(d->m_aIcons[1].iHash, StringHash("icon_second", 7919));
  EXPECT_EQ(d->GetCellWidth(), s.cellWidth);
  EXPECT_EQ(d->GetCellHeight(), s.cellHeight);
  EXPECT_EQ(d->m_iSoundId1, s.soundId1);
  // The index is what the lookup installed above returns for the id, here twice the id.
  EXPECT_EQ(d->m_iSoundIndex1, s.soundId1 * 2);
  EXPECT_EQ(d->m_abySoundBytes[0], s.soundBytes[0]);
  EXPECT_EQ(d->m_abySoundBytes[1], s.soundBytes[1]);
  EXPECT_EQ(d->m_iSoundId2, s.soundId2);
  EXPECT_EQ(d->m_iSoundIndex2, s.soundId2 * 2);
  EXPECT_EQ(d->m_iSoundId3, s.soundId3);
  EXPECT_EQ(d->m_iSoundIndex3, s.soundId3 * 2);
  ExpectArray(d->m_aiVariantValues, s.variantValues, "variant values");
  for (int t = 0; t < 11; ++t) {
    EXPECT_EQ(std::string(d->m_aszCommonTextures[t]), s.commonTextures[t]);
    EXPECT_EQ(d->m_aiCommonTextureHashes[t], StringHash(s.commonTextures[t].c_str(), 7919));
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(d->m_aiPairX[k], s.pairs[k][0]);
    EXPECT_EQ(d->m_aiPairY[k], s.pairs[k][1]);
  }
  // Load was called with nation 0, so the first of the five names and descriptions is kept.
  EXPECT_STREQ(d->GetName(), "name0");
  EXPECT_STREQ(d->GetItemAttrM(), "desc0");
  // The non-zero resolver byte picks the item models' resolver, context 2.
  EXPECT_EQ(GetModelTextureLoader(), &FillEquipmentTextureParams);
  EXPECT_EQ(GetModelTextureLoaderContext(), 2);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(EquipmentDefTest, KeepsTheEditionsTexts) {
  EquipmentRecordSpec s;
  for (int v = 0; v < 5; ++v) s.names[v] = "n" + std::to_string(v);
  for (int v = 0; v < 5; ++v) s.descriptions[v] = "d" + std::to_string(v);
  BCEquipmentDef* d = Load(40001, s, 2);
  ASSERT_NE(d, nullptr);
  // Nation 2 picks entry 2 of both lists.
  EXPECT_STREQ(d->GetName(), "n2");
  EXPECT_STREQ(d->GetItemAttrM(), "d2");
}

// A fish's two numbers for the fishing gauge: the step is value 26, the
// pulls the four values from 30 (index 0 the full pull); other indexes and
// other definition classes answer 0.
TEST_F(EquipmentDefTest, AFishAnswersItsStepAndItsPulls) {
  EquipmentRecordSpec s;
  s.value26 = 3;
  s.values30[0] = 120;
  s.values30[1] = 121;
  s.values30[3] = 123;
  BCEquipmentDef* d = Load(47303, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetStepValue(), 3);
  // Shifted by one, so that want[0] belongs to index -1. Indexes -1 and 4 lie outside the four
  // values and give 0; index 2 gives 0 for another reason, because the record leaves that value
  // unset.
  const int want[] = {0, 120, 121, 0, 123, 0};
  for (int index = -1; index <= 4; ++index) EXPECT_EQ(d->GetPullValue(index), want[index + 1]) << index;
  // A plain base definition, to show that the two questions can be put to a definition that is not
  // equipment.
  BCVoObjectDef other(&g_bcVoDefMgr, 10000);
  EXPECT_EQ(other.GetStepValue(), 0);
  EXPECT_EQ(other.GetPullValue(0), 0);
}

// The byte at 312 is the processing flag the copy and conversion windows
// test: an item whose record sets it is their input, one whose record
// leaves it is not.
TEST_F(EquipmentDefTest, TheProcessingFlagMarksTheCopyWindowsInputs) {
  EquipmentRecordSpec jewel, plain;
  jewel.processFlag = 1;
  File(DEF_FILE_EQUIPMENT).Add(40101, EquipmentRecordBytes(jewel));
  File(DEF_FILE_EQUIPMENT).Add(40102, EquipmentRecordBytes(plain));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoObjectDef* a = g_bcVoDefMgr.GetDef(40101);
  BCVoObjectDef* b = g_bcVoDefMgr.GetDef(40102);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The flag is asked both directly and through the rule that uses it, so a rule that looked at
  // another field would disagree here.
  EXPECT_EQ(ProcessFlagOf(a), 1);
  EXPECT_EQ(ProcessFlagOf(b), 0);
  EXPECT_EQ(IsJewel2ItemInputDef(a), 1);
  EXPECT_EQ(IsJewel2ItemInputDef(b), 0);
}

// A request for any of the three variants answers with variant 0: part 5 gives "m50" even when
// variant 2, "m52" in the record, is asked for.
TEST_F(EquipmentDefTest, OnlyVariantZeroModelsAreKept) {
  EquipmentRecordSpec s;
  for (int p = 0; p < 12; ++p)
    for (int v = 0; v < 3; ++v) s.models[p][v] = "m" + std::to_string(p) + std::to_string(v);
  // This name is in the record but the byte that enables alternates is not set, so the alternate
  // request for part 3 below has to answer "m30" and not "alt3".
  s.altModels[3][0] = "alt3";
  BCEquipmentDef* d = Load(40001, s);
  ASSERT_NE(d, nullptr);
  for (int p = 0; p < 12; ++p) {
    for (int v = 0; v < 3; ++v) {
      const BCEquipmentDef::ModelEntry* e = d->GetPartModelEntry(p, 0, v);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(std::string(e->pszName), "m" + std::to_string(p) + "0");
    }
  }
  // Without the has-alternate byte the alternate request uses table A.
  EXPECT_EQ(std::string(d->GetPartModelEntry(3, 1, 0)->pszName), "m30");
  // One past the end in each argument in turn: parts run to 11, tables to 1 and variants to 2. All
  // three answer null.
  EXPECT_EQ(d->GetPartModelEntry(12, 0, 0), nullptr);
  EXPECT_EQ(d->GetPartModelEntry(0, 2, 0), nullptr);
  EXPECT_EQ(d->GetPartModelEntry(0, 0, 3), nullptr);
}

// The kept model entries of every table hold their names with the hashes
// of those names, for an item in use and a disabled one alike; the fields
// after the variants that are not kept are read where they lie.
TEST_F(EquipmentDefTest, KeptModelsHoldTheirNamesAndTheirNamesHashes) {
  for (int disabled = 0; disabled < 2; ++disabled) {
    SCOPED_TRACE(disabled);
    EquipmentRecordSpec s = DistinctSpec();
    s.disabled = disabled;
    // Neither of these variants is kept, but the reader still has to step over a "NULL" and an
    // empty text by their right lengths, or what follows would be read from the wrong place.
    s.models[5][1] = "NULL";
    s.altModels[7][2] = "";
    // The second round uses id 40002, so it gets a record and a definition of its own and not
    // those of the first round.
    BCEquipmentDef* d = Load(40001 + uint32_t(disabled), s);
    ASSERT_NE(d, nullptr);
    // Pairs a table of the definition with the spec names it should hold. Table A alone depends on
    // the disabled flag; B, C and D are kept either way.
    const struct {
      const BCEquipmentDef::ModelEntry* entries;
      std::string (*name)(const EquipmentRecordSpec&, int);
      bool kept;
    } tables[] = {
        {d->m_aModelsA, [](const EquipmentRecordSpec& r, int p) { return r.models[p][0]; }, disabled == 0},
        {d->m_aModelsB, [](const EquipmentRecordSpec& r, int p) { return r.altModels[p][0]; }, true},
        {d->m_aModelsC, [](const EquipmentRecordSpec& r, int p) { return r.commandModels[p]; }, true},
        {d->m_aModelsD, [](const EquipmentRecordSpec& r, int p) { return r.altCommandModels[p]; }, true},
    };
    for (const auto& table : tables) {
      for (int p = 0; p < 12; ++p) {
        const BCEquipmentDef::ModelEntry& e = table.entries[p];
        // An entry that is not kept must be fully empty. A hash left without a name would count as
        // a failure too.
        if (!table.kept) {
          EXPECT_EQ(e.pszName, nullptr) << p;
          EXPECT_EQ(e.iHash, 0) << p;
          continue;
        }
        const std::string name = table.name(s, p);
        ASSERT_NE(e.pszName, nullptr) << name;
        EXPECT_EQ(std::string(e.pszName), name);
        EXPECT_EQ(e.iHash, StringHash(name.c_str(), 7919)) << name;
      }
    }
    // These fields are compared to show that the reader was still in step after the model names.
    EXPECT_EQ(d->m_bHasCommandModels, s.hasCommandModels);
    EXPECT_STREQ(d->m_aIcons[1].szName, "icon_second");
    EXPECT_STREQ(d->GetName(), "name0");
  }
}

// A record that ends inside a model variant that is not kept is damaged
// as one that ends inside a kept one.
TEST_F(EquipmentDefTest, ARecordCutInsideAVariantNotKeptIsDamaged) {
  const std::string bytes = EquipmentRecordBytes(DistinctSpec());
  // This is the last variant of the last part's alternate models, a text the definition does not
  // keep. Cutting three characters into it leaves "alt" and ends the record in the middle of the
  // name.
  const size_t cut = bytes.find("alt11_2");
  ASSERT_NE(cut, std::string::npos);
  File(DEF_FILE_EQUIPMENT).Add(40003, bytes.substr(0, cut + 3));
  // Opening still succeeds, because the damage is found when the definition is built: GetDef
  // answers null and logs the record's id.
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(40003), nullptr);
  EXPECT_TRUE(ErrorLogged("BCEquipmentDef::BCEquipmentDef Damaged Record[40003]"));
}

TEST_F(EquipmentDefTest, AlternateModelsNeedTheirByte) {
  EquipmentRecordSpec s;
  s.hasAltModels = 1;
  s.models[3][0] = "plain";
  s.altModels[3][0] = "alt";
  BCEquipmentDef* d = Load(40001, s);
  ASSERT_NE(d, nullptr);
  // With the byte set the alternate request reads table B and the plain one table A. Asking for
  // variant 2 still gives the name of variant 0.
  EXPECT_EQ(std::string(d->GetPartModelEntry(3, 1, 2)->pszName), "alt");
  EXPECT_EQ(std::string(d->GetPartModelEntry(3, 0, 2)->pszName), "plain");
  // Part 4 was given no name in either table, so there is no entry to return.
  EXPECT_EQ(d->GetPartModelEntry(4, 1, 0), nullptr);
}

TEST_F(EquipmentDefTest, ADisabledItemKeepsEverythingButModelsAAndLinks) {
  EquipmentRecordSpec linked;
  linked.names[0] = "linked";
  // The linked item really has a record, so the null link below comes from the disabled flag and
  // not from a missing item.
  File(DEF_FILE_EQUIPMENT).Add(40002, EquipmentRecordBytes(linked));
  EquipmentRecordSpec s;
  s.disabled = 1;
  s.links1to3[0] = 40002;
  s.models[0][0] = "a";
  s.altModels[0][0] = "b";
  s.commandModels[0] = "c";
  s.altCommandModels[0] = "d";
  s.icons[0] = "icon";
  s.cellWidth = 2;
  s.cellHeight = 3;
  s.names[0] = "off";
  BCEquipmentDef* d = Load(40001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->HasNoModel(), 1);
  // Of the four model tables just this one is empty, although the record names a model "a" for it.
  EXPECT_EQ(d->m_aModelsA[0].pszName, nullptr);
  EXPECT_STREQ(d->m_aModelsB[0].pszName, "b");
  EXPECT_STREQ(d->m_aModelsC[0].pszName, "c");
  EXPECT_STREQ(d->m_aModelsD[0].pszName, "d");
  EXPECT_STREQ(d->m_aIcons[0].szName, "icon");
  EXPECT_EQ(d->GetCellWidth(), 2);
  EXPECT_EQ(d->GetCellHeight(), 3);
  EXPECT_STREQ(d->GetName(), "off");
  EXPECT_EQ(d->GetItemListC(0), nullptr);
  // FindDef is used here because GetDef would build the definition and so hide whether the load
  // had asked for it.
  EXPECT_EQ(g_bcVoDefMgr.FindDef(40002), nullptr);  // never asked for
}

TEST_F(EquipmentDefTest, LinkedItemsAreResolvedOnLoad) {
  EquipmentRecordSpec linked;
  linked.names[0] = "linked";
  File(DEF_FILE_EQUIPMENT).Add(40002, EquipmentRecordBytes(linked));
  EquipmentRecordSpec s;
  s.links1to3[2] = 40002;
  // A link that cannot be resolved is logged with its id but does not spoil the item itself, which
  // loads and keeps its other link.
  s.links1to3[1] = 40099;  // no record: the link stays null
  BCEquipmentDef* d = Load(40001, s);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->GetItemListC(2), nullptr);
  EXPECT_STREQ(d->GetItemListC(2)->GetName(), "linked");
  EXPECT_EQ(d->GetItemListC(1), nullptr);
  EXPECT_EQ(d->GetItemListC(0), nullptr);
  // Links are numbered 0 to 2, so 3 is out of range and answers null, the same as the unset link
  // 0.
  EXPECT_EQ(d->GetItemListC(3), nullptr);
  EXPECT_TRUE(ErrorLogged("BCEquipmentDef::BCEquipmentDef GetMemLoadPtr Error[40099]"));
}

// What "none" looks like depends on the field. A model gets a null name pointer, an icon an empty
// buffer with hash 0, and the name and description an empty text that is never null, so callers
// can print them without a check.
TEST_F(EquipmentDefTest, NullInAnyCaseMeansNone) {
  EquipmentRecordSpec s;
  s.models[0][0] = "nUlL";
  s.models[1][0] = "Null";
  s.icons[0] = "null";
  s.names[0] = "NuLL";
  s.descriptions[0] = "";
  BCEquipmentDef* d = Load(40001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_aModelsA[0].pszName, nullptr);
  EXPECT_EQ(d->m_aModelsA[1].pszName, nullptr);
  EXPECT_EQ(d->m_aIcons[0].szName[0], 0);
  EXPECT_EQ(d->m_aIcons[0].iHash, 0);
  ASSERT_NE(d->GetName(), nullptr);
  EXPECT_STREQ(d->GetName(), "");
  ASSERT_NE(d->GetItemAttrM(), nullptr);
  EXPECT_STREQ(d->GetItemAttrM(), "");
}

// The limits are 30 characters for an icon, 20 for a common texture and 400 for a name or
// description. A longer text is cut to its limit and logged, and the item still loads.
TEST_F(EquipmentDefTest, OverlongNamesAreLoggedAndCut) {
  EquipmentRecordSpec s;
  s.icons[0] = std::string(31, 'i');
  s.commonTextures[0] = std::string(21, 't');
  // Exactly at the limit: 20 characters are kept whole and must not be logged.
  s.commonTextures[1] = std::string(20, 'u');
  s.names[0] = std::string(450, 'n');
  s.descriptions[0] = std::string(401, 'd');
  BCEquipmentDef* d = Load(40001, s);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(std::string(d->m_aIcons[0].szName), std::string(30, 'i'));
  EXPECT_TRUE(ErrorLogged("NAME LEN TOO BIG[" + std::string(31, 'i') + "]"));
  EXPECT_EQ(std::string(d->m_aszCommonTextures[0]), std::string(20, 't'));
  EXPECT_EQ(std::string(d->m_aszCommonTextures[1]), std::string(20, 'u'));
  EXPECT_TRUE(ErrorLogged("Common Texture File Name Too Long[" + std::string(21, 't') + "]"));
  EXPECT_FALSE(ErrorLogged("Too Long[" + std::string(20, 'u') + "]"));
  EXPECT_EQ(std::string(d->GetName()), std::string(400, 'n'));
  EXPECT_EQ(std::string(d->GetItemAttrM()), std::string(400, 'd'));
  // The logged number is 401 for the name of 450 characters as well as for the description of 401,
  // so it does not tell the length of the text in the record.
  EXPECT_TRUE(ErrorLogged("BCEquipmentDef::BCEquipmentDef EQUIP NAME TOO LONG[401]"));
  EXPECT_TRUE(ErrorLogged("BCEquipmentDef::BCEquipmentDef EQUIP NAME TOO LONG2[401]"));
}

TEST_F(EquipmentDefTest, EditionMoneyAdjustments) {
  // Nation 4 divides the money by 100 and drops the rest: repair 250 becomes 2, price 199 becomes
  // 1, and value 194 goes from 50 to 1 because it does not fall to 0. Item class 13 keeps its
  // repair cost and prices there, but its other two values are still divided, 500 to 5 and 250 to
  // 2. Nation 1 multiplies the last value by ten, 7 to 70, and nation 0 changes nothing.
  struct Case {
    int nation, itemClass;
    int32_t repair;
    int64_t price;
    int32_t v194, v383;
    int32_t wantRepair;
    int64_t wantPrice;
    int32_t want194, want383;
  } const cases[] = {
      {4, 0, 250, 199, 50, 250, 2, 1, 1, 2},
      {4, 13, 250, 199, 500, 250, 250, 199, 5, 2},
      {1, 0, 250, 199, 50, 7, 250, 199, 50, 70},
      {0, 0, 250, 199, 50, 7, 250, 199, 50, 7},
  };
  // A new id for each case, since the records of earlier cases stay in the file that is written
  // again.
  uint32_t id = 40001;
  for (const Case& c : cases) {
    EquipmentRecordSpec s;
    s.itemClass = c.itemClass;
    s.repairCost = c.repair;
    s.priceA = c.price;
    s.priceB = c.price * 3;
    s.value194 = c.v194;
    s.values371[3] = c.v383;
    File(DEF_FILE_EQUIPMENT).Add(id, EquipmentRecordBytes(s));
    ASSERT_EQ(WriteAndOpen(c.nation), 1);
    BCVoObjectDef* d = g_bcVoDefMgr.GetDef(id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetItemAttrP(), c.wantRepair) << c.nation << "/" << c.itemClass;
    EXPECT_EQ(d->GetPriceA(), c.wantPrice) << c.nation;
    // Price B is three times price A, so 597 becomes 5 where the division applies. Dividing first
    // and tripling afterwards would give 3.
    EXPECT_EQ(d->GetPriceB(), c.nation == 4 && c.itemClass != 13 ? c.price * 3 / 100 : c.price * 3);
    EXPECT_EQ(d->AsEquipmentDef()->m_iValue194, c.want194) << c.nation;
    EXPECT_EQ(d->GetItemAttrL(), c.want383) << c.nation;
    ++id;
  }
}

TEST_F(EquipmentDefTest, CanWearByLevelTierAndClass) {
  // The reason is 0 for the level, 1 for the class and 2 for an item that cannot be worn at all;
  // -1 goes with a yes. The offset shifts the required level: 30 with -5 admits level 25, and 520
  // with 5 admits 525. A required 450 is not compared directly but through the tier, so level 400
  // is enough at tier 5. The last two items have all class bits set and a required level of 1,
  // which leaves their ids as the cause of the refusal.
  struct Case {
    uint32_t id;
    int32_t required, classMask;
    int classIndex, level, offset, tier;
    int answer, reason;
  } const cases[] = {
      {40001, 450, 1 << 3, 3, 420, 0, 15, 1, -1}, {40001, 450, 1 << 3, 2, 420, 0, 15, 0, 1},  // class bit missing
      {40001, 450, 1 << 3, 3, 420, 0, 65, 0, 0},                                              // needs 490
      {40001, 450, 1 << 3, 3, 399, 0, 0, 0, 0},                                               // below 400 at all
      {40001, 450, 1 << 3, 3, 400, 0, 5, 1, -1},                                              // tier below 10 needs 400
      {40002, 30, 1, 0, 25, -5, 0, 1, -1},        {40002, 30, 1, 0, 25, 0, 0, 0, 0},
      {40003, 520, 1, 0, 519, 0, 0, 0, 0},        {40003, 520, 1, 0, 525, 5, 0, 1, -1},
      {49652, 1, -1, 0, 100, 0, 0, 0, 2},  // never wearable
      {49726, 1, -1, 0, 100, 0, 0, 0, 2},
  };
  std::set<uint32_t> written;
  for (const Case& c : cases) {
    EquipmentRecordSpec s;
    s.requiredLevel = c.required;
    s.classMask = c.classMask;
    // Several cases share an id, and the set lets its record be added once. Cases with the same id
    // must therefore agree on the required level and the class mask, or the later values would be
    // ignored.
    if (written.insert(c.id).second) File(DEF_FILE_EQUIPMENT).Add(c.id, EquipmentRecordBytes(s));
  }
  ASSERT_EQ(WriteAndOpen(), 1);
  for (const Case& c : cases) {
    BCVoObjectDef* d = g_bcVoDefMgr.GetDef(c.id);
    ASSERT_NE(d, nullptr);
    // Starts at the value expected with a yes and is fresh for each case, so a reason from the
    // case before cannot pass for this one's.
    int reason = -1;
    EXPECT_EQ(d->CanWear(c.classIndex, c.level, c.offset, c.tier, &reason), c.answer) << c.id << " level " << c.level;
    EXPECT_EQ(reason, c.reason) << c.id << " level " << c.level;
    // The reason is optional: a null pointer is accepted and the answer stays the same.
    EXPECT_EQ(d->CanWear(c.classIndex, c.level, c.offset, c.tier, nullptr), c.answer);
  }
}
