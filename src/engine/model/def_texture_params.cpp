/*
 * Turns a texture file name into binding fields on a BTFSubset without loading a picture. The
 * three entry points differ in the group, the type and the answer, and share BindByName for the
 * writing.
 */
#include "engine/model/def_texture_params.h"

#include "core/util/string_hash.h"
#include "engine/model/btf_subset.h"
#include "engine/model/model_settings.h"

namespace {
void BindByName(const char* fileName, BTFSubset* subset, int group, int type) {
  bool empty = fileName == nullptr || fileName[0] == 0;
  // A null or empty name is never hashed; it gets bucket 0, yet the subset is still marked as
  // bound by name.
  subset->m_iTexBucket = empty ? 0 : StringHash(fileName, STRING_HASH_BUCKETS);
  subset->m_iTexGroup = group;
  subset->m_bTexByName = 1;
  subset->m_iTexType = type;
}

int DefTextureType(int context) { return (GetForceDdsTextures() || context == 2) ? 0 : 1; }
}  // namespace

int FillDefTextureParams(const char* fileName, BTFSubset* subset, int context) {
  BindByName(fileName, subset, context, DefTextureType(context));
  return 0;
}

int FillSfxTextureParams(const char* fileName, BTFSubset* subset, int context) {
  BindByName(fileName, subset, 3, DefTextureType(context));
  return 0;
}

int FillEquipmentTextureParams(const char* fileName, BTFSubset* subset, int context) {
  // The type is fixed at 2 here, so the force-DDS switch has no effect on this binding.
  BindByName(fileName, subset, context, 2);
  return fileName != nullptr && fileName[0] != 0;
}
