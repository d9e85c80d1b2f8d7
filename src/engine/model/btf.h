// The engine's model: everything read from one .B3D, .B3A, .B3R or .B3B
// file. A tree of frames carries the meshes; the animated-frame list carries
// key matrices that drive frames of a tree by name.
#pragma once

#include <cstdint>

#include "engine/model/btf_format.h"
#include "engine/model/btf_frame.h"
#include "engine/model/btf_geometry.h"
#include "platform/gfx/gfx_effect.h"
#include "platform/math/math_types.h"

class CBTF {
 public:
  CBTF();
  ~CBTF();
  CBTF(const CBTF&) = delete;
  CBTF& operator=(const CBTF&) = delete;

  // Readers of the four kinds; path without extension, or a whole file image
  // that stays the caller's. 1 on success; on failure 0 and the model stays
  // empty. A damaged image is refused with one error-log line.
  int LoadB3D(const char* path);
  int LoadB3DFromMemory(const void* data, uint32_t size);
  int LoadB3A(const char* path);
  int LoadB3AFromMemory(const void* data, uint32_t size);
  int LoadB3B(const char* path);
  int LoadB3BFromMemory(const void* data, uint32_t size);
  int LoadB3R(const char* path);
  int LoadB3RFromMemory(const void* data, uint32_t size);

  // Frames.
  BTFFrame* FindFrame(const char* name) const;
  // The subsets of the first container, depth first, that has geometry and
  // at least one subset.
  BTFSubset* GetFirstSubset() const;

  // Posing.
  void ResetWorldMatrix();
  int ApplyAnimationFrame();
  int UpdateFrameMatrices(const Mat4& parent);
  int UpdatePose();
  // combined = combined x matrix over the whole tree; 0 without a root.
  int MultiplyCombinedMatrices(const Mat4& matrix);

  // Both bounding boxes in model space, measured in the pose of the current
  // frame number with an identity world matrix (which it leaves set).
  int ComputeBounds();
  int AddFrameBounds(BTFFrame* frame);
  int AddStaticMeshBounds(BTFMeshContainer* container, const Mat4& frameMatrix);
  int AddSkinnedMeshBounds(BTFMeshContainer* container);

  // Writes the posed model into the shared model buffers (model_buffer_target.h)
  // for a render batch: the subsets whose texture is named (all for null),
  // vertices from vertexBase on, faces from faceBase on; the out counts are
  // what this call wrote. A container that does not fit is left out whole.
  int WriteToSharedBuffers(const char* texture, int vertexBase, int faceBase, int* verticesOut, int* facesOut);
  int WriteStaticMeshToBuffers(BTFMeshContainer* container, const Mat4& matrix, const char* texture, int vertexBase,
                               int faceBase, int* vertexCount, int* faceCount);
  int WriteSkinnedMeshToBuffers(BTFMeshContainer* container, const char* texture, int vertexBase, int faceBase,
                                int* vertexCount, int* faceCount);

  // Copies the static meshes of the posed tree into merged prop geometry
  // (indices offset by vertexBase), stopping a frame's part at a skinned
  // container. Arrays hold vertexRoom and indexRoom entries; a container
  // that does not fit is left out. Answers the subset whose texture the
  // batch takes, or null.
  BTFSubset* CopyGeometry(BTFMergedVertex* vertices, int vertexRoom, uint16_t* indices, int indexRoom, int vertexBase,
                          int* vertexCount, int* indexCount);
  BTFSubset* WriteFrameGeometry(BTFFrame* frame, BTFMergedVertex* vertices, int vertexRoom, uint16_t* indices,
                                int indexRoom, int vertexBase, int* vertexCount, int* indexCount);
  BTFSubset* CopyMeshGeometry(BTFMeshContainer* container, const Mat4& matrix, BTFMergedVertex* vertices,
                              int vertexRoom, uint16_t* indices, int indexRoom, int vertexBase, int* vertexCount,
                              int* indexCount);

  // Appends the static meshes of the posed tree to a render batch table: the
  // vertices at *vertexCounter on (vertexRoom in all), each subset's indices
  // to the entry of its texture bucket, opening one while the table has room.
  void AddToRenderBatch(BTFVertex* vertices, int vertexRoom, int* vertexCounter, int* batchCount, int batchMax,
                        BTFBatchEntry* table);
  void AddFrameToBatchTable(BTFFrame* frame, BTFVertex* vertices, int vertexRoom, int* vertexCounter, int* batchCount,
                            int batchMax, BTFBatchEntry* table);
  void AddMeshToBatchTable(BTFMeshContainer* container, const Mat4& matrix, BTFVertex* vertices, int vertexRoom,
                           int* vertexCounter, int* batchCount, int batchMax, BTFBatchEntry* table);

  // Poses the model with the given world matrix and hands every triangle of
  // its static meshes to fn; the walk stops at a skinned container. 0 without
  // a root, else 1.
  int EnumTriangles(BTFTriangleFn fn, void* context, Mat4 world);
  int EnumFrameTriangles(BTFTriangleFn fn, void* context, BTFFrame* frame);
  int EnumMeshTriangles(BTFTriangleFn fn, void* context, BTFMeshContainer* container, const Mat4& matrix);

  // Bones and links.
  int BindBones();
  int BindFrameBones(BTFFrame* frame);
  int BindSkin(const CBTF* skeleton);
  int BindFrameBonesTo(BTFFrame* frame, const CBTF* skeleton);
  int RelinkAnimatedFrames();

  // Makes target show this model, sharing its geometry (BTF_CLONE_* flags).
  int CloneTo(CBTF* target, uint32_t flags) const;

  // Material batches and totals, computed once on first demand.
  int AddMaterialBatchInfo(BTFSubset* subset);
  int AddMeshBatches(BTFMeshContainer* container);
  int CollectMaterialBatches(BTFFrame* frame);
  int GetGeometryCounts(int* vertices, int* faces, int* batches);

  // Corner, normal and long axis of a flat rectangular model.
  int GetQuadFrame(Vec3* origin, Vec3* normal, Vec3* axis);
  int CountFrameVertices(BTFFrame* frame);
  int CountMeshVertices(BTFMeshContainer* container);
  int FindFrameCorner(BTFFrame* frame, const Vec3& point, Vec3* cornerA, Vec3* cornerB);
  int FindMeshCorner(BTFMeshContainer* container, const Mat4& matrix, const Vec3& point, Vec3* cornerA, Vec3* cornerB);

  // Fixed-function drawing with the states of m_dwDrawFlags.
  // SetRenderStates stores the stage-1 texture transform in *saved before the
  // projected or overlay flag changes it.
  int SetRenderStates(Mat4* saved);
  int DrawFrame(BTFFrame* frame, int resetTexture);
  int DrawFrameNoNormals(BTFFrame* frame);
  int DrawIndexedPrimitive(BTFMeshContainer* container, int positionsOnly);
  int DrawStaticMesh(BTFMeshContainer* container, const Mat4& world);
  GfxTexture* GetSubsetTexture(BTFSubset* subset);
  int AppendFrame(BTFFrame* frame, int* faceCounter, int* vertexCounter, int* indexCounter);
  int AppendStaticMesh(BTFMeshContainer* container, const Mat4& world, int* faceCounter, int* vertexCounter,
                       int* indexCounter);
  int BuildSkinVertices(BTFMeshContainer* container);
  // The model-level entries: the full state set and the tree walk (or, with
  // batched, every static mesh in one draw), and the reduced state set.
  int Render(int resetTexture, int batched);
  int DrawFixedFunction();

  // Drawing through an effect whose "g_matViewProj" the caller has set; a
  // null technique draws that kind of mesh inside the caller's begun pass.
  int DrawWithEffect(GfxEffect* effect, GfxTechnique staticTechnique, GfxTechnique skinnedTechnique);
  int DrawFrameWithEffect(BTFFrame* frame, GfxEffect* effect, GfxTechnique staticTechnique,
                          GfxTechnique skinnedTechnique);
  int DrawStaticMeshWithEffect(BTFMeshContainer* container, const Mat4& world, GfxEffect* effect);
  int DrawSkinnedMeshWithEffect(BTFMeshContainer* container, GfxEffect* effect);
  // Drawing into the shadow map with the shadow effect; textures go to the
  // effect only with useTextures (alpha-tested casters).
  int DrawToShadowMap(GfxEffect* effect, int useTextures, GfxTechnique skinnedTechnique, GfxTechnique staticTechnique);
  int DrawFrameToShadowMap(BTFFrame* frame, GfxEffect* effect, int useTextures, GfxTechnique skinnedTechnique,
                           GfxTechnique staticTechnique);
  int DrawStaticMeshToShadowMap(BTFMeshContainer* container, const Mat4& frameMatrix, GfxEffect* effect,
                                int useTextures);
  int DrawSkinnedMeshToShadowMap(BTFMeshContainer* container, GfxEffect* effect, int useTextures);

  uint16_t m_wAniFrameCount = 0;
  uint16_t m_wAniFrame = 0;
  int32_t m_iTexFrame = 0;
  uint8_t m_byFileFlag = 0;
  BTFFrame* m_pRootFrame = nullptr;
  BTFFrame* m_pAniFrames = nullptr;
  uint32_t m_dwDrawFlags = 0;
  Mat4 m_matWorld;
  Vec3 m_vMin, m_vMax;
  Vec3 m_vMin2, m_vMax2;
  float m_fTexScrollU = 0;
  float m_fTexScrollV = 0;
  uint8_t m_bOverrideTexture = 0;
  uint8_t m_byColorVariant = 0;
  int32_t m_iTotalFaces = -1;
  int32_t m_iTotalVertices = -1;
  int32_t m_iBatchCount = -1;
  int32_t m_aiBatchFaces[MAX_BTF_BATCHES] = {};
  BTFSubset* m_apBatchSubsets[MAX_BTF_BATCHES] = {};
  uint32_t m_dwCloneFlags = 0;
  // Whether m_pAniFrames is this model's to free: a copy made without its
  // own animated frames uses its source's list.
  bool m_bOwnsAniFrames = true;

 private:
  // Frees the frame tree and, when owned, the animated-frame list.
  void ReleaseFrames();
  int LoadFile(const char* path, BTFFileKind kind);
  int LoadMemory(const void* data, uint32_t size, BTFFileKind kind, const char* source);
  // Both boxes empty: minima +3.402823466e38, maxima -3.402823466e38.
  void SetEmptyBounds();
  void ExtendBounds(const Vec3& p);
  // The picture texture of a subset by the texture rules; false when no
  // picture is found (stage 0 is then left as it is). fetchTwice: the
  // by-name fetch without a colour variant first asks with the subset's own
  // group.
  bool ResolveSubsetTexture(BTFSubset* subset, bool fetchTwice, GfxTexture** texture);
};

// Module counter of CountMeshVertices; the user resets it before a count.
extern int g_iModelVertexCount;
// The corner point found last by CBTF::FindMeshCorner.
extern Vec3 g_vModelCorner;
