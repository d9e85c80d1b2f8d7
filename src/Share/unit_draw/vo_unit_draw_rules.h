// The rules the unit draws share: who is kept out of sight, which team side
// model stands in for another player, and the model's pose for one draw.
#pragma once

#include "platform/math/math_types.h"

class BCUnitModel;
class BCVoUnit;
class BCVoUnitDef;

inline constexpr int UNIT_ZONE_TEAM_A = 26;
inline constexpr int UNIT_ZONE_TEAM_B = 30;
inline constexpr int UNIT_CLASS_SIDE_CREATURE = 5;
inline constexpr int UNIT_CLASS_HIDEABLE = 6;
inline constexpr int UNIT_DEF_GUILD_HIDDEN = 16228;
inline constexpr int UNIT_CMD_SHOW_STRUCTURE = 1002;
inline constexpr int UNIT_CMD_CARRIER_SHOWN = 5060;
inline constexpr int UNIT_CMD_CARRIER_POSE = 1015;

// 1 in zones 26 and 30.
bool InUnitTeamZone();
// The option that hides other players applies (set, in a zone, not zone 26).
bool UnitHidesOtherPlayers();
// Under that option: a unit riding-linked to another than mine, or a
// player-category unit other than mine and (class 5) my summoned creatures.
bool IsOtherPlayerHidden(BCVoUnit* unit, BCVoUnit* mine);
// Definition 16228 of another guild while its option is set.
bool IsOtherGuildHidden(BCVoUnit* unit, BCVoUnit* mine);
// Mine, or one of my two summoned creatures.
bool IsOwnOrSlave(BCVoUnit* unit, BCVoUnit* mine);
// A class-6 unit not alive while option 152 is set.
bool IsDeadHideable(BCVoUnit* unit);
// Both hide flags of the unit (and of its riding link) clear.
bool UnitAndLinkShown(BCVoUnit* unit);
// A unit with a meca-carrier companion, shown only while its command is 5060.
bool IsCarrierCompanionHidden(BCVoUnit* unit);
// The team side model's definition id for the unit in the current zone.
int UnitSideModelDefId(const BCVoUnit* unit);
// scale x turn about y by (-angle - pi/2) x translation (x, h, z).
Mat4 UnitWorldMatrix(const BCVoUnit* unit, float scale, float h);
// Sets the unit's m_matWorld to UnitWorldMatrix(unit, scale, h), made
// again only when the scale, height, heading or position differ (bit for
// bit) from those it was last made from: the passes of a frame ask for
// the same matrix of every unit.
void SetUnitWorldMatrix(BCVoUnit* unit, float scale, float h);
// Sets the world matrix and frame, binds and updates the model's frames.
void PoseUnitModel(BCUnitModel* model, const Mat4& world, int frame, bool hold = false);
// Poses the side model (m_substituteModel) of the definition: 1, or 0 when
// the definition has no animation keys. *outScale gets its draw scale.
int PoseUnitSideModel(BCVoUnit* unit, BCVoUnitDef* def);

struct BSUnitLook;
struct BSUnitFrameRecord;

// The unit's record of the frame being drawn: made by the first pass of the
// frame that asks (the model, lit and ground-shadow passes' decisions),
// then answered as it stands for the frame's other passes. Outside a drawn
// frame it is made afresh on every call.
const BSUnitFrameRecord& UnitFrameRecord(BCVoUnit* unit);

// The equipment slots the overlay visits, bit i for slot i: those whose
// handle names a part (the others answer no item), made again from the
// handles only when the worn part count moved (a handle's write counts);
// every slot for a unit of a derived class, whose accessors may answer
// otherwise. *negative: a handle holds a negative index.
uint32_t UnitWornEquipSlots(BCVoUnit* unit, bool* negative);

// The model steps the model passes and the overlay share: the scale (and,
// with replace, the unit placed again when it changed), the world matrix
// into m_matWorld, the slots emptied, the animation-key source and the look
// of the mode built and applied. Answers the level of detail. The look is
// neither built nor applied again when the frame's last apply left the
// model holding what it would write (the unit's frame record): then only
// look->iBodyType is set.
int BuildUnitModelForDraw(BCVoUnit* unit, int mode, bool replace, BSUnitLook* look);
// The class weapon a meca carrier shows while its rider runs command 1015:
// answers the equipment override slots it filled (a bit each).
uint32_t SetCarrierWeaponPose(BCVoUnit* unit, int bodyType);
void ClearCarrierWeaponPose(BCUnitModel* model, uint32_t slots);
// The model drawn faded while the unit fades out, else with the unit's
// draw flags for this one draw.
void DrawUnitModelOnce(BCVoUnit* unit, BCUnitModel* model, int technique, int a, int b);
