// A special effect read from a ".BSI" file: one or more model parts,
// optional pictures that replace the part's texture frame by frame, and
// per-frame scrolling of the texture coordinates. Each draw turns the effect
// towards a viewer point (a billboard), sets the frame and draws the first
// part. Cached by the effect manager and copied per running instance.
#pragma once

#include <cstdint>

#include "engine/model/model_settings.h"
#include "engine/scene/sfx_bsi_format.h"
#include "platform/math/math_types.h"

class BCImage;
class BTFSubset;
class CBTF;
struct CMemReader;

// Reads a packed file of a group: a new[] buffer and its size, or null.
typedef uint8_t* (*SfxPartReaderFn)(const char* name, int group, uint32_t* outSize);

// Installs the effect's entries into the render batches and the particle
// emitters (its geometry writer and its sprite-sheet frames and picture).
void InstallSfxBSIHooks();

class BCSfxBSI {
 public:
  BCSfxBSI();
  ~BCSfxBSI();
  BCSfxBSI(const BCSfxBSI&) = delete;
  BCSfxBSI& operator=(const BCSfxBSI&) = delete;

  // Reads path with its extension replaced by ".BSI"; parts and pictures
  // come from folder. 0 when the file does not open, is cut short, holds a
  // name longer than its field, no frame or no part, or a part fails to read.
  int Load(const char* path, const char* folder);
  // The same from a file image; parts (name + ".B3D") and pictures come
  // through reader from group. A part or picture the reader lacks stays
  // empty; a part that does not parse gives 0.
  int LoadFromMemory(const uint8_t* data, uint32_t size, SfxPartReaderFn reader, int group);

  void SetFrame(int frame);
  int NextFrame();
  void SetWorldMatrix(const Mat4& matrix);
  // Orients, poses and textures the drawn part for the current frame and
  // draws it through the model renderer.
  void Draw(int batched);
  // Prepares the part as Draw does and writes it into the shared model
  // buffers; with a picture, no texture name selects the subsets. 1.
  int WriteToSharedBuffers(const char* texture, BCImage* picture, int vertexBase, int faceBase, int* outVertices,
                           int* outFaces);
  int GetGeometryCounts(int ignored, int* outA, int* outB, int* outC);
  BTFSubset* GetBatchSubset(int index, int frame);
  // A copy sharing the pictures, with copies of the per-frame arrays and new
  // parts made with CBTF::CloneTo.
  BCSfxBSI* Clone(uint32_t flags) const;
  // Main thread: makes the device textures of pictures decoded elsewhere.
  void FinishPictures();

  // Authoring operations.
  int Save(const char* path) const;
  int LoadModelAsEffect(const char* path, int frameCount);
  void SetFrameScroll(float u, float v, int frame);
  void SetFramePicture(int picture, int frame);
  int SetPictures(int count, const char* path);

  // The orientation of the current billboard kind (rows in row-vector
  // convention) and the part's world matrix that Draw makes of it.
  Mat4 GetOrientation() const;
  Mat4 GetDrawMatrix() const;

  uint8_t m_byKind = 1;
  uint8_t m_byBillboard = BSI_BILLBOARD_FACE;
  uint8_t m_bySpare = 0;
  uint16_t m_wFrameCount = 1;
  uint16_t m_wFrame = 0;
  Mat4 m_matWorld;
  Vec3 m_vViewer;
  Vec3 m_vPivot;
  Vec3 m_vAxis{0, 1, 0};
  uint8_t m_byPartCount = 0;
  uint8_t m_byDrawnPart = 0;
  uint8_t m_byPictureCount = 0;
  char m_szModelName[BSI_MODEL_NAME_SIZE] = {};
  char m_szPictureName[BSI_PICTURE_NAME_SIZE] = {};
  char m_szPictureExt[BSI_EXTENSION_SIZE] = {};
  uint32_t m_dwDrawFlags = 0;
  ModelTextureLoaderFn m_pfnPartTextureLoader = nullptr;
  uint8_t* m_pPictureIndex = nullptr;
  float* m_pScrollU = nullptr;
  float* m_pScrollV = nullptr;
  BCImage** m_ppPictures = nullptr;
  CBTF* m_pParts = nullptr;
  uint32_t m_dwFlags = 0;

 private:
  int ReadHeader(CMemReader* reader);
  void FreeContents();
  CBTF* DrawnPart() const;
  void PreparePart(CBTF* part);
  void UsePartTextureLoader() const;
};
