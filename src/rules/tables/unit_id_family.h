// The second half of the id classification family: unit ids (players,
// mounts, monsters, NPCs, siege and event units, summoned creatures), body
// parts, projectiles, skill, quest and message codes, and the small rule
// tables that hang on ids (level windows, evolution lines, rare jewels and
// options, the four-variant body parts).
//
// The contract is the item family's (core/util/item_id_family.h): pure
// functions, g_iNationCode read at the call where a comment says "nation",
// false (maps: 0) for every id a list does not name, no lock, no
// allocation, constant or logarithmic time.
#pragma once

class BCVoObject;
class BCVoObjectDef;

// Units: mounts, players and NPCs.
bool IsMountUnitId(int id);  // the meca, horse, tiger and kemu carriers
bool IsUnitGroup12000(int id);
bool IsUnitId13000(int id);
bool IsNpcGroup18400(int id);
bool IsNpcGroup18000(int id);
bool IsSpecialNpcGroup(int id);
bool IsBattleTeamAStructure(int id);  // zone-28 structures of the first battle team
bool IsBattleTeamBStructure(int id);  // and of the second
bool IsBattleTeamStructure(int id);

// Units: monsters and bosses.
bool IsBossMonsterId(int id);   // nation: 3 leaves out 16273
bool IsBossMonsterIdB(int id);  // nation: 3 has the longer list
bool IsBossMonsterIdC(int id);
bool IsMonsterGroup16262(int id);     // nation: 3 leaves out 16273
bool IsLevelWindowMonsterId(int id);  // nation: none in 3
bool IsMonsterGroup16099(int id);
bool IsMonsterGroup16238(int id);
bool IsMonsterGroup16266(int id);
bool IsMonsterGroup16322(int id);
bool IsMonsterId16318(int id);
bool IsMonsterId16319(int id);
// True when the level, compared as an unsigned number, lies in the level
// window of the monster; false for every other unit.
bool CanAttackLevelWindow(int unitId, int level);

// Units: siege, castle, event and item units.
bool IsSiegeWarpUnitId(int id);
int GetSiegeWarpPartnerId(int id);  // the other unit of its pair
bool IsCastleStructureKindA(int id);
bool IsCastleStructureKindB(int id);
bool IsCastleStructureUnitId(int id);
int CastleDoodadToUnitId(int propId);
int CastleUnitToDoodadId(int unitId);
bool IsUnitGroup19000(int id);
bool IsUnitGroup19000B(int id);
bool IsUnitGroup19009(int id);
bool IsUnitGroup19033(int id);
bool IsUnitGroup19033B(int id);
bool AlwaysFalseUnitRule(int id);
bool IsItemSummonUnitId(int id);  // the units that stand for items 49996-49998
int GetItemSummonUnitValue(int id);

// Summoned-creature evolution lines: fifteen ordered lists of unit ids, one
// per stage, stage 1 first.
bool IsSohwansuEvolveStageId(int id);  // every stage of line 1
bool IsSohwansuGroup14124(int id);     // stages 1 to 5 of line 8
bool IsSohwansuLine14124Id(int id);    // every stage of line 8
// The unit id of that stage of the line holding unitId; a stage above the
// line's length, 0 or below gives the line's last id; 0 when unitId is in
// no line. Nation: in 3 line 1 ends at its eighth id (14261).
int GetSohwansuStageUnitId(int unitId, int stage);

// Body parts and the part lists that mix body parts and items.
bool IsBodyCompoGroup30222(int id);
bool IsBodyCompoGroup30223(int id);
bool IsPartGroup30222(int id);
bool IsPartGroup30218(int id);
bool IsPartGroup30248(int id);
bool IsPartGroup30227(int id);
bool IsBodyCompoVariantPartA(int id);
bool IsBodyCompoVariantPartB(int id);
// The four-variant families: four ids two apart. For one of its four ids
// each writes the variant 0 to 3 and answers true; for any other id it
// answers false and leaves *variant as it was.
bool GetBodyCompoVariant30227(int id, int* variant);
bool GetBodyCompoVariant30228(int id, int* variant);
bool GetBodyCompoVariant34430(int id, int* variant);
bool GetBodyCompoVariant34431(int id, int* variant);
bool GetBodyCompoVariant34527(int id, int* variant);
bool GetBodyCompoVariant34528(int id, int* variant);
bool GetBodyCompoVariant34716(int id, int* variant);
bool GetBodyCompoVariant34717(int id, int* variant);

// Projectiles.
bool IsBulletDefGroup60376(int id);
bool IsBulletDefGroup60381(int id);
bool IsBulletDefGroup60386(int id);
bool IsBulletDefGroup60391(int id);
bool IsBulletDefGroup60396(int id);

// Skills, quests and message codes.
bool IsSkillIdGroup77(int id);
bool IsQuestGroup14(int id);
bool IsQuestId13(int id);
bool IsCode261Group(int id);

// Rare jewels and rare options (options 3 to 22).
int GetRareJewelOptionA(int id);
int GetRareJewelOptionB(int id);
bool IsRareJewelAUpperId(int id);
bool IsRareJewelBUpperId(int id);
// Item classes 2 and 3 take rare options; false for no definition or item.
bool IsRareOptionClassDef(BCVoObjectDef* def);
bool IsRareOptionClassItem(const BCVoObject* item);
bool IsRareOptionForClass(int option, int itemClass);
int GetRareOptionMax(int option);  // nation: 3 has higher limits

// Kind 0: the odd hundreds 100-199 ... 1300-1399; kind 1: the even hundreds
// 200-299 ... 1200-1299 and every level from 1400; other kinds: false.
bool IsLevelInHundredParity(int kind, int level);
