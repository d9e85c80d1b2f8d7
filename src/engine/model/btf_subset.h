// One material of a mesh container: its faces, the rigid groups and blended
// run of a skinned subset, the influence lists, and the texture binding.
#pragma once

#include <cstdint>

#include "engine/model/btf_format.h"

// The picture class of the engine; models hold pictures only by pointer and
// create and destroy them through the module's picture functions
// (model_settings.h).
class BCImage;

// Influence records: packed, the same bytes in memory and in the file.
#pragma pack(push, 1)
struct BTFInfluence1 {
  uint32_t vertex;
  uint8_t bone;
};
struct BTFInfluence2 {
  uint32_t vertex;
  float weights[2];
  uint8_t bones[2];
};
struct BTFInfluence3 {
  uint32_t vertex;
  float weights[3];
  uint8_t bones[3];
};
struct BTFInfluence4 {
  uint32_t vertex;
  float weights[4];
  uint8_t bones[4];
};
#pragma pack(pop)

static_assert(sizeof(BTFInfluence1) == BTF_INFLUENCE1_SIZE, "influence record");
static_assert(sizeof(BTFInfluence2) == BTF_INFLUENCE2_SIZE, "influence record");
static_assert(sizeof(BTFInfluence3) == BTF_INFLUENCE3_SIZE, "influence record");
static_assert(sizeof(BTFInfluence4) == BTF_INFLUENCE4_SIZE, "influence record");

class BTFSubset {
 public:
  BTFSubset();
  ~BTFSubset();
  BTFSubset(const BTFSubset&) = delete;
  BTFSubset& operator=(const BTFSubset&) = delete;

  // Binds the subset to the texture named in m_szTexture, as the reader does
  // right after the name: the part after the last backslash goes to the
  // module texture loader when one is set (and replaces the stored name);
  // otherwise a picture is loaded from the engine texture folder.
  void BindTexture();

  // Face colour r, g, b, a; specular power; specular colour r, g, b.
  float m_afMaterial[BTF_MATERIAL_FLOATS];
  float m_afEmissive[3];  // not stored in the file, not read
  uint32_t m_nFaces = 0;
  uint32_t* m_pFaceIndices = nullptr;  // into the mesh's faces
  // A per-subset index buffer exists only for a builder this client does not
  // have; it stays null.
  void* m_pIndexBuffer = nullptr;
  uint16_t m_wBoneGroups = 0;  // group g belongs to bone g
  uint32_t* m_pGroupStart = nullptr;
  uint32_t* m_pGroupCount = nullptr;
  uint32_t m_iBlendStart = 0;
  uint32_t m_iBlendCount = 0;
  BTFInfluence1* m_pInf1 = nullptr;
  BTFInfluence2* m_pInf2 = nullptr;
  BTFInfluence3* m_pInf3 = nullptr;
  BTFInfluence4* m_pInf4 = nullptr;
  uint32_t m_nInf1 = 0;
  uint32_t m_nInf2 = 0;
  uint32_t m_nInf3 = 0;
  uint32_t m_nInf4 = 0;
  char m_szTexture[BTF_TEXTURE_NAME_LEN] = {};
  int32_t m_iTexBucket = 0;
  int32_t m_iTexType = 0;
  int32_t m_bTexByName = 0;  // 1: fetched by name at draw time; 0: m_pTexture
  int32_t m_iTexGroup = 0;
  BCImage* m_pTexture = nullptr;  // owned
};
