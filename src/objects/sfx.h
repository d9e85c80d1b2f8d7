// A special effect in the world: up to ten animated effect files of one
// definition, each waiting for its start tick, running, fading and ending.
// An effect advances once per simulation tick (its own Tick, an attachment
// step on the delayed-call list, or its owner's SetFrame), follows its owner
// while it draws, and leaves the world when its parts are done or what it
// is attached to goes away. A registered effect whose state byte is cleared
// queues its removal from the registry once, however it was cleared.
// Main thread only.
#pragma once

#include <cstdint>

#include "core/util/obj_handle.h"
#include "objects/sfx_def.h"
#include "objects/vo_object.h"
#include "platform/math/math_types.h"

class BCImage;
class BCParticleSystem;
class BCRenderBatchMgr;
class BCSfxBSI;
class BCVoUnit;

enum : uint8_t { SFX_PART_OFF = 0, SFX_PART_WAITING = 1, SFX_PART_RUNNING = 2 };
enum SfxFollowMode : int32_t { SFX_FOLLOW_NONE = 0, SFX_FOLLOW_BODY = 1, SFX_FOLLOW_GROUND = 4 };

inline constexpr int SFX_ALPHA_FULL = 255;
inline constexpr int SFX_FADE_STEP = 20;
inline constexpr int SFX_TRAIL_FADE_STEP = 30;
inline constexpr int SFX_PARTICLE_COUNT = 2000;
// Draw flags of a part: plain, faded by the global alpha, additive.
inline constexpr uint32_t SFX_DRAW_PLAIN = 15;
inline constexpr uint32_t SFX_DRAW_FADED = 135;
inline constexpr uint32_t SFX_DRAW_ADDITIVE = 4103;
inline constexpr uint32_t SFX_DRAW_NO_ZWRITE = 0x100;
inline constexpr int SFX_ALPHA_REF = 10;
// Effects drawn with the second draw argument set even inside a zone.
inline constexpr int SFX_ALWAYS_BATCHED_A = 80011;
inline constexpr int SFX_ALWAYS_BATCHED_B = 80012;
// Zones where a zone-restricted effect shows only on the player's unit.
inline constexpr int SFX_RESTRICTED_ZONE_A = 26;
inline constexpr int SFX_RESTRICTED_ZONE_B = 30;
// Owner commands of the weapon-following mode.
inline constexpr int SFX_CMD_IDLE = 1001;
inline constexpr int SFX_CMD_IDLE_B = 1009;
inline constexpr int SFX_CMD_ENDS_WEAPON = 1014;

// A placement of DrawAtPlacement: a matrix and a position.
struct SfxPlacement {
  Mat4 matrix;
  Vec3 pos;
};

class BCSfx : public BCVoObject {
 public:
  explicit BCSfx(BCSfxDef* def);
  ~BCSfx() override;

  int EnterWorld(float x, float y, float z, int navTriangle, int a, int b) override;
  int Draw(int a, int b, int c) override;
  // Clears the state byte; a registered effect queues its removal once.
  void LeaveWorld() override;
  int Tick(BCDelayedCall* entry) override;
  BCSfx* AsSfx() override { return this; }
  // The per-tick entry also queues the registry removal of an effect whose
  // state byte was cleared without LeaveWorld.
  int RegisterUpdate() override;

  void SetFrame(int frame);
  void SetFrameCatchUp(int frame);
  void Advance();
  void AdvanceLooping();
  int AllPartsDone();
  // Makes def the effect's definition and starts its parts over.
  void SetDefinition(BCSfxDef* def);
  int TickAttached();
  void SetPosNow(float x, float y, float z);
  // The direction triple the effect files turn about.
  void SetMoveStep(float x, float y, float z) { m_vDirection = Vec3{x, y, z}; }

  int DrawAt(const Mat4& matrix);
  int DrawPartsAt(const Mat4& matrix);
  int DrawAtPlacement(const SfxPlacement& placement);
  int DrawOverlay(const Mat4& matrix);
  int QueueDraw(BCRenderBatchMgr* batch);
  int DrawUnfollowed();

  // Attachments: each stores its arguments and adds one step to the
  // delayed-call list, run once per tick.
  int SetOwner(BCVoObject* owner);
  int AttachToStatusA(BCVoObject* owner, uint32_t mask);
  int AttachToStatusB(BCVoObject* owner, uint32_t mask);
  int AttachToStatusC(BCVoObject* owner, uint32_t mask);
  int FollowHandPoints(BCVoObject* owner, int which);
  int FollowWeapon(BCSfxDef* idleDef, BCSfxDef* activeDef, BCVoObject* owner, int which);
  int StartParticleBurst();
  // Copies count points of each edge (at most SFX_TRAIL_MAX_POINTS) and the
  // texture; 0 for fewer than one point.
  int SetTrail(const Vec3* first, const Vec3* second, int count, BCImage* texture);

  // The effect file of a part, null without one or while it loads.
  BCSfxBSI* GetPartFile(int part) const;
  // The frame count of a part's file; 0 without a file or frames.
  int GetPartFrameCount(int part) const;
  // The draw flags of a running part at its frame; *globalAlpha is set to
  // the part's alpha while it fades and left alone otherwise. additive:
  // whether the part's additive-blend byte counts.
  uint32_t PartFlags(int part, int additive, int* globalAlpha) const;

  BCSfxDef* m_pDef = nullptr;
  BCSfxDef* m_pIdleDef = nullptr;
  BCSfxDef* m_pActiveDef = nullptr;
  BCObjHandle m_hOwner;
  int32_t m_iCounter = 0;
  uint8_t m_bHidden = 0;
  uint8_t m_bOwnerHidden = 0;
  int32_t m_aiFrames[SFX_PART_COUNT] = {};
  uint8_t m_abyStates[SFX_PART_COUNT] = {};
  uint8_t m_abFading[SFX_PART_COUNT] = {};
  int32_t m_aiAlpha[SFX_PART_COUNT] = {};
  BCSfxBSI* m_apCopies[SFX_PART_COUNT] = {};
  uint8_t m_bPlainDraw = 1;
  uint8_t m_bRotateByFacing = 0;
  uint8_t m_bTrail = 0;
  int32_t m_iBurstSteps = 0;
  uint8_t m_bBurstFinished = 0;
  Vec3 m_vDirection;
  int32_t m_iFollowWhich = 0;
  int32_t m_bEquipCheck = 0;
  BCParticleSystem* m_pParticles = nullptr;
  Vec3* m_pTrailFirst = nullptr;
  Vec3* m_pTrailSecond = nullptr;
  BCImage* m_pTrailTexture = nullptr;
  int32_t m_iTrailCount = 0;
  int32_t m_iTrailAlpha = 0;
  uint32_t m_uStatusMask = 0;
  int32_t m_iFollowMode = SFX_FOLLOW_NONE;
  int32_t m_bKeepAfterEnd = 0;
  int32_t m_bZoneRestricted = 0;
  uint8_t m_bLoadNow = 0;

  // Attachment steps (public for the delayed-call list).
  int StepOwner();
  int StepStatus(int which);
  int StepHandPoints();
  int StepWeapon();
  int StepBurst(BCDelayedCall* entry);
  int StepTrail();

 private:
  void StartParts();
  void StartWaiting(int tick);
  // Where the effect stands when it follows its owner; 0 where Draw would
  // draw nothing (zone restriction).
  int FollowOwner();
  Mat4 WorldMatrix() const;
  enum PartPos { PART_POS_OWN, PART_POS_ZERO };
  void DrawParts(const Mat4& world, PartPos pos, int secondArg, int additive, const Mat4* rawWorld);
  void DrawTrail();
  // The owner-hidden byte from the owner's hide flags and its mount's.
  void UpdateOwnerHidden(BCVoUnit* owner);
  int FollowFirePoints(BCVoUnit* owner);
  int AddStep(int (*step)(BCDelayedCall*));
  // The status attachments: the owner, the status mask and how the effect
  // follows, then step added.
  int AttachToStatus(BCVoObject* owner, uint32_t mask, SfxFollowMode followMode, int (*step)(BCDelayedCall*));
};

// The number of trail points a swing trail may hold: its quads fill the
// shared trail vertex buffer.
inline constexpr int SFX_TRAIL_MAX_POINTS = 121;

// 1 when a registered object whose state byte is 0 had its removal queued
// now; the removal is queued once (the registered flag is cleared).
int QueueRegistryRemoval(BCVoObject* object);
// RegisterUpdate of the effects and glows: the base's per-tick entry, which
// also queues the registry removal once the state byte is found cleared.
int RegisterUpdateWithRemoval(BCVoObject* object);
