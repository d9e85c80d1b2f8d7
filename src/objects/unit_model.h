// The look of one unit assembled from parts: a base model and a skeleton
// from the unit's animation-key definition, one animation, 22 body-part
// slots, 23 equipment slots and 23 equipment override slots. A slot names a
// part definition and which of its model files to show; the files come
// from the shared model caches on demand, so a slot costs nothing until it
// is drawn. The model poses its meshes from the animation and one world
// matrix, hangs every equipment mesh on the skeleton frame it names,
// answers named attach points and draws its meshes in a fixed order with
// per-slot colour, glow and translucency. Main thread only.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>

#include "objects/unit_model_slot.h"
#include "platform/math/math_types.h"

class BCAniKeyDef;
class BCImage;
class BCRenderBatchMgr;
class BCVoObject;
class BCVoUnitDef;
class BTFFrame;
class CBTF;
class GfxEffect;
struct UnitMeshDraw;

inline constexpr int UNIT_MODEL_BODY_SLOTS = 22;
inline constexpr int UNIT_MODEL_EQUIP_SLOTS = 23;
// The models keep their filled slots as bits of 32-bit masks.
static_assert(UNIT_MODEL_BODY_SLOTS <= 32 && UNIT_MODEL_EQUIP_SLOTS <= 32);
inline constexpr int UNIT_MODEL_COLOUR_VALUES = UNIT_MODEL_BODY_SLOTS + UNIT_MODEL_EQUIP_SLOTS;
// Body-part texture sets of a unit definition: indexes 0 .. 13.
inline constexpr int UNIT_MODEL_TEXTURE_SETS = 14;
// The answer of an attach point whose frame is missing (in x).
inline constexpr float UNIT_MODEL_NO_POINT = 3.4028235e38f;
// Equipment entries of the translucent list sort with this priority.
inline constexpr int UNIT_MODEL_EQUIP_PRIORITY = 50;

// fn(index) for each set bit of mask, lowest first.
template <class Fn>
inline void ForUnitModelBits(uint32_t mask, Fn&& fn) {
  for (; mask != 0; mask &= mask - 1) fn(std::countr_zero(mask));
}

class BCUnitModel {
 public:
  BCUnitModel();
  ~BCUnitModel();
  BCUnitModel(const BCUnitModel&) = delete;
  BCUnitModel& operator=(const BCUnitModel&) = delete;

  void Reset();
  void ClearAllSlots();
  void ClearPartSlots();
  void ClearBodySlots();
  void ClearEquipSlots();
  // Index 0 .. 21; any other index is ignored, but dirty is set.
  void SetBodySlot(const BCUnitModelSlot& slot, int index);
  // Index 0 .. 22, others ignored; null empties the slot.
  void SetEquipSlot(const BCUnitModelSlot* slot, int index);
  void SetEquipOverride(const BCUnitModelSlot* slot, int index);
  void ClearEquipOverrides();
  void SetB3RSource(const BCUnitModelSource& source) { SetSource(&m_b3rSource, source); }
  void SetB3BSource(const BCUnitModelSource& source) { SetSource(&m_b3bSource, source); }
  void SetAnimation(const BCUnitModelSource& source) { SetSource(&m_aniSource, source); }
  // Counts the changes of the slots, the overrides and the sources: every
  // slot setter and clear counts, a source setter only when the source
  // changes. Equal counts of one model mean none of them changed between,
  // so what was built or posed from them then still holds (the slots and
  // sources are written only through these setters).
  uint32_t GetWriteCount() const { return m_uWrites; }

  // Meshes; null for an empty slot or a model not (yet) cached.
  CBTF* GetBodyMesh(int index);
  CBTF* GetEquipMesh(int index);
  CBTF* GetEquipOverrideMesh(int index);
  CBTF* GetB3RModel();
  CBTF* GetB3BModel();
  CBTF* GetAnimation();
  int GetAnimFrameCount();
  // frame modulo the count; 0 (and frame 0) without frames or animation.
  int SetAnimFrame(int frame);
  int NextAnimFrame();

  BTFFrame* FindFrame(const char* name);
  BTFFrame* FindFrameNoEquip(const char* name);
  BTFFrame* FindFrameEquipFirst(const char* name);
  BTFFrame* FindFrameInEquip(const char* name, int equipIndex);
  void BindAttachFrames();
  void UpdateFrames();
  // SetAnimFrame, BindAttachFrames and UpdateFrames on m_matWorld in one
  // pass over the slots' meshes; answers the frame set. hold: the meshes
  // looked up stay held for the draws that follow, until ReleaseMeshes or
  // any change of a slot or source. While a frame is drawn
  // (g_uModelPoseFrame), the pose is kept and a later pass of the same
  // frame with the same slots, sources, world matrix and frame puts the
  // kept pose back into the shared meshes instead of posing again.
  int PoseFrame(int frame, bool hold = false);
  // How often PoseFrame posed afresh and how often it put a kept pose back
  // (tests, benchmarks).
  int GetPoseCount() const { return m_iPoses; }
  int GetPoseReuseCount() const { return m_iPoseReuses; }
  // How often a fresh pose put back the links and skin binding of the
  // unit's last kept pose instead of linking by name (tests, benchmarks).
  int GetLinkReuseCount() const { return m_iLinkReuses; }
  void ReleaseMeshes() { m_bHeld = 0; }
  // The attach points as the translations of the named frames; an output
  // that is null is skipped, a missing frame answers x = UNIT_MODEL_NO_POINT.
  BTFFrame* UpdatePose(int frame, const Mat4& world, Vec3* firePoint1, Vec3* firePoint2, Vec3* detonation,
                       Vec3* effectPoint1, Vec3* effectPoint2, Vec3* bulletPoint, Vec3* upPoint, Vec3* headPoint,
                       Vec3* firePoint1b, Vec3* firePoint2b, int bindEquipment, int riding);
  void GetFramePosition(const char* name, int frame, const Mat4& world, Vec3* out);
  int GetWeaponFirePoints(int frame, const Mat4& world, Vec3* out1, Vec3* out1b, Vec3* out2, Vec3* out2b,
                          int equipIndex);
  void GetCameraPoint(int frame, int unused, Vec3* out);
  void GetHeadPoint(int frame, const Mat4& world, Vec3* out);

  // The general draw; useEffect: every mesh through the shadow-map draw
  // effect, inside the pass the caller began.
  void Draw(int useEffect, int effectA, int effectB);
  void DrawForSelect(int colourValue);
  // The shadow-map effect path: the merged model through the render batch.
  int DrawMerged(BCRenderBatchMgr* batch, int fadeStep);
  // useEffect as in Draw: the faded meshes go through the begun effect pass.
  void DrawFaded(int step, int useShadowTexture, int useEffect = 0);
  void DrawPlain();
  // The shadow-pass draw: with an effect, into the shadow map inside the
  // pass the caller began (the parts alpha-tested with their textures).
  void DrawShadow(GfxEffect* effect, int a, int b);
  void FadeStep();
  void BuildMergedModel();
  void AnimateMerged();
  void FreeMergedModel();

  // The colour picture index 0 .. 35 of a colour value.
  static int GetColourImageIndex(int value);

  // The record.
  uint16_t m_awColourValues[UNIT_MODEL_COLOUR_VALUES] = {};  // body slots, then equipment slots
  uint8_t m_abyGlowValues[UNIT_MODEL_COLOUR_VALUES] = {};
  BCUnitModelSlot m_aBodySlots[UNIT_MODEL_BODY_SLOTS];
  BCUnitModelSlot m_aEquipSlots[UNIT_MODEL_EQUIP_SLOTS];
  BCUnitModelSlot m_aEquipOverrides[UNIT_MODEL_EQUIP_SLOTS];
  BCUnitModelSource m_b3rSource;
  BCUnitModelSource m_b3bSource;
  BCUnitModelSource m_aniSource;
  BCVoUnitDef* m_pTextureSetDef = nullptr;
  float m_fTexScroll = 0.0f;
  int32_t m_aiSpare[2] = {};
  int32_t m_bWeaponHidden = 0;
  int32_t m_bColourOff = 0;
  float m_afFade[2] = {};
  int32_t m_iFrameCounter = 0;
  uint32_t m_dwDrawFlags = 0;
  Mat4 m_matWorld;
  uint8_t m_bDirty = 0;
  BCVoObject* m_pOwner = nullptr;
  CBTF* m_pMerged = nullptr;

 private:
  enum DrawMode { DRAW_GENERAL, DRAW_SELECT, DRAW_MERGED };
  // The slots' meshes looked up once for one operation (a pose, a frame
  // search or a draw), so that the per-slot cache lookups are not repeated
  // for every frame name and every rule that asks for a slot's mesh.
  // The masks name exactly the entries that are not null, so that a visit,
  // a copy or a comparison reads only the few lines of the slots a unit
  // fills, in slot order.
  struct MeshSet {
    CBTF* pB3R = nullptr;
    CBTF* pB3B = nullptr;
    uint32_t uBody = 0;
    uint32_t uEquip = 0;
    uint32_t uOver = 0;
    CBTF* apBody[UNIT_MODEL_BODY_SLOTS] = {};
    CBTF* apEquip[UNIT_MODEL_EQUIP_SLOTS] = {};
    CBTF* apOver[UNIT_MODEL_EQUIP_SLOTS] = {};
    // By the masks first, so that an empty slot's entry is not read.
    CBTF* Over(int i) const { return uOver >> i & 1u ? apOver[i] : nullptr; }
    CBTF* Equip(int i) const { return uEquip >> i & 1u ? apEquip[i] : nullptr; }
    CBTF* Drawn(int i) const { return uOver >> i & 1u ? apOver[i] : Equip(i); }
    // The equipment slots with a drawn mesh.
    uint32_t DrawnMask() const { return uEquip | uOver; }
    void SetBody(int i, CBTF* mesh);
    void SetEquip(int i, CBTF* mesh);
    void SetOver(int i, CBTF* mesh);
  };
  static void CopyMeshes(MeshSet* to, const MeshSet& from);
  static bool SameMeshes(const MeshSet& a, const MeshSet& b);
  void ResolveMeshes(MeshSet* out, bool withEquip);
  // The held meshes while held, else those ResolveMeshes puts in scratch.
  const MeshSet& Meshes(MeshSet* scratch, bool withEquip);
  static BTFFrame* FindFrameNoEquipIn(const MeshSet& m, const char* name);
  static BTFFrame* FindFrameIn(const MeshSet& m, const char* name);
  static BTFFrame* FindFrameEquipFirstIn(const MeshSet& m, const char* name);
  static BTFFrame* FindFrameInEquipIn(const MeshSet& m, const char* name, int equipIndex);
  void BindSkinsIn(const MeshSet& m);
  void LinkAnimationIn(const MeshSet& m, CBTF* animation);
  void LinkEquipmentIn(const MeshSet& m);
  void PoseBaseIn(const MeshSet& m, const Mat4& world, Mat4* current);
  void PoseEquipmentIn(const MeshSet& m);
  MeshSet m_held;
  uint8_t m_bHeld = 0;
  // m_held is the kept pose's mesh set, so a restore need not copy it.
  uint8_t m_bHeldIsKept = 0;
  uint32_t m_uWrites = 0;
  // The slots whose definition is set, bit i for slot i, kept by the
  // setters: the lookups of a pose read only the filled slots.
  uint32_t m_uBodyFilled = 0;
  uint32_t m_uEquipFilled = 0;
  uint32_t m_uOverFilled = 0;
  void SetSource(BCUnitModelSource* into, const BCUnitModelSource& source);
  // The pose kept for the other passes of the frame (objects/unit_model_pose.cpp).
  struct KeptPose;
  std::unique_ptr<KeptPose> m_pKeptPose;
  int m_iPoses = 0;
  int m_iPoseReuses = 0;
  int m_iLinkReuses = 0;
  bool KeptPoseMatches(int frame) const;
  // sameMeshes: the meshes looked up are the kept pose's.
  bool KeptLinksFit(bool sameMeshes, CBTF* animation, uint32_t generation) const;
  void PutKeptLinks(const MeshSet& m);
  void KeepPose(const MeshSet& m, CBTF* animation, int frame, int set, int loadNow, uint32_t generation, bool linksKept,
                bool sameMeshes);
  void KeepLinks(const MeshSet& m, CBTF* animation);
  int RestoreKeptPose(bool hold);
  struct Deferred {
    int iSlot;
    int bEquip;
    int iGlow;
    int iPriority;
  };
  struct DrawContext;

  BCAniKeyDef* SourceDef(const BCUnitModelSource& source) const;
  CBTF* EquipDrawMesh(int index);
  void LinkAnimation(CBTF* animation);
  void LinkEquipment();
  void BindSkins();
  void PoseBase(const Mat4& world, Mat4* current);
  void PoseEquipment();
  // The selection rules; 1 when the mesh of the slot is to be drawn.
  int EquipPasses(DrawContext& c, int slot, CBTF** outMesh);
  int BodyPasses(DrawContext& c, int slot, int deferred);
  int LinkedSlotFilled(DrawContext& c, int value);
  void DrawSlots(DrawContext& c);
  void DrawEquip(DrawContext& c, int slot, CBTF* mesh, int glow, int deferred);
  void DrawBody(DrawContext& c, int slot, CBTF* mesh, int glow, int deferred);
  void Emit(DrawContext& c, UnitMeshDraw& draw);
  int BodyPriority(DrawContext& c, int slot) const;
  BCImage* ColourImage(int value) const;
};
