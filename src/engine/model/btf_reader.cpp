// Reader of the B3 container: header, the frame tree, then the animated-frame
// list, each one frame record read depth first. Every count and length is
// checked against the bytes left before anything is allocated or copied, and
// every index that drawing follows is checked against what it indexes, so a
// short or damaged file is refused instead of read past.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/util/mem_reader.h"
#include "engine/model/btf.h"
#include "engine/model/btf_names.h"
#include "engine/model/model_settings.h"

namespace {

class BTFReader {
 public:
  // An image too large for the reader's positions is read as an empty one.
  BTFReader(CBTF* model, const uint8_t* data, uint32_t size) : m_pModel(model) {
    m_in.Init(data, size > uint32_t(INT32_MAX) ? 0 : int(size));
  }

  // Fills the model's trees and the header values; answers BTF_LOAD_OK or
  // the first error met.
  int Parse(uint16_t* frameCount, uint16_t* frame, uint8_t* flag) {
    if (U16(frameCount) && U16(frame) && U8(flag) && Frame(&m_pModel->m_pRootFrame, 0))
      Frame(&m_pModel->m_pAniFrames, 0);
    return m_iError;
  }
  // Bytes after the animated-frame list (read past, never used).
  uint32_t Left() const { return uint32_t(m_in.Left()); }
  // Vertices holding a NaN or an infinity.
  uint32_t BadVertices() const { return m_nBadVertices; }

 private:
  bool Fail(BTFLoadError error) {
    if (m_iError == BTF_LOAD_OK) m_iError = error;
    return false;
  }
  bool Have(uint64_t n) const { return n <= uint64_t(m_in.Left()); }
  // The byte at the read position (the caller has checked with Have).
  const uint8_t* Here() const { return m_in.m_pBase + m_in.m_iPosition; }
  bool Take(void* dst, uint64_t n) {
    if (!Have(n)) return Fail(BTF_LOAD_TRUNCATED);
    return m_in.ReadBytes(dst, int(n)) != 0;
  }
  bool U8(uint8_t* v) { return Have(1) ? m_in.ReadU8(v) != 0 : Fail(BTF_LOAD_TRUNCATED); }
  bool U16(uint16_t* v) { return Have(2) ? m_in.ReadU16(v) != 0 : Fail(BTF_LOAD_TRUNCATED); }
  bool U32(uint32_t* v) { return Have(4) ? m_in.ReadU32(v) != 0 : Fail(BTF_LOAD_TRUNCATED); }
  bool Matrix(Mat4* m) { return Take(m, BTF_MATRIX_SIZE) && Finite(m, 16); }
  // A present byte: 0 or 1; anything else means the reader has lost the
  // layout (flipped or shifted bytes), so the file is refused.
  bool Present(uint8_t* v) {
    if (!U8(v)) return false;
    return *v <= 1 ? true : Fail(BTF_LOAD_BAD_MARKER);
  }
  // No model holds a NaN or an infinity; one means damaged bytes, and it
  // would spread through every pose and bounding box that reads it.
  bool Finite(const void* p, uint64_t floats) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    for (uint64_t i = 0; i < floats; ++i) {
      float f;
      std::memcpy(&f, b + i * 4, 4);
      if (!std::isfinite(f)) return Fail(BTF_LOAD_NOT_FINITE);
    }
    return true;
  }

  // count records of recordSize bytes copied into a new array (null for 0).
  template <class T>
  bool Array(T** out, uint32_t count, uint32_t recordSize) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (count == 0) return true;
    if (!Have(uint64_t(count) * recordSize)) return Fail(BTF_LOAD_TRUNCATED);
    uint64_t elements = (uint64_t(count) * recordSize + sizeof(T) - 1) / sizeof(T);
    T* a = new (std::nothrow) T[elements];
    if (a == nullptr) return Fail(BTF_LOAD_NO_MEMORY);
    *out = a;
    return Take(a, uint64_t(count) * recordSize);
  }

  // A stored string: its length (with the NUL) then the bytes.
  bool Name(char** out, uint32_t len, bool lower) {
    if (len == 0) return true;
    if (!Have(len)) return Fail(BTF_LOAD_TRUNCATED);
    *out = BTFCopyStoredName(Here(), len, lower);
    if (*out == nullptr) return Fail(BTF_LOAD_NO_MEMORY);
    m_in.Skip(int(len));
    return true;
  }
  bool Name8(char** out) {
    uint8_t len = 0;
    return U8(&len) && Name(out, len, true);
  }
  bool Name16(char** out) {
    uint16_t len = 0;
    return U16(&len) && Name(out, len, true);
  }

  // 1 when count subsets lie whole in the data from the read position (the
  // position is left as it was).
  bool SubsetsFit(uint32_t count) const {
    const uint8_t* data = m_in.m_pBase;
    const uint64_t size = uint64_t(m_in.m_iPosition) + uint64_t(m_in.Left());
    uint64_t pos = uint64_t(m_in.m_iPosition);
    auto take = [&](uint64_t n) {
      if (n > size - pos) return false;
      pos += n;
      return true;
    };
    auto word = [&](uint32_t bytes, uint32_t* v) {
      if (!take(bytes)) return false;
      const uint8_t* p = data + pos - bytes;
      *v = 0;
      for (uint32_t k = bytes; k > 0; --k) *v = *v << 8 | p[k - 1];
      return true;
    };
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t present = 0, faces = 0, groups = 0, len = 0, n[4] = {};
      if (!word(1, &present)) return false;
      if (!present) continue;
      if (!take(BTF_MATERIAL_FLOATS * 4) || !word(4, &faces) || !take(uint64_t(faces) * 4) || !word(2, &groups) ||
          !take(uint64_t(groups) * 8) || !take(8))
        return false;
      for (uint32_t& v : n)
        if (!word(4, &v)) return false;
      if (!take(uint64_t(n[0]) * BTF_INFLUENCE1_SIZE + uint64_t(n[1]) * BTF_INFLUENCE2_SIZE +
                uint64_t(n[2]) * BTF_INFLUENCE3_SIZE + uint64_t(n[3]) * BTF_INFLUENCE4_SIZE) ||
          !word(1, &len) || !take(len))
        return false;
    }
    return true;
  }

  bool Frame(BTFFrame** slot, int depth);
  bool ContainerList(BTFMeshContainer** slot);
  bool Mesh(BTFMesh** slot);
  bool Subset(BTFSubset* s);
  bool Bone(BTFBone* b);
  bool CheckContainer(const BTFMeshContainer* c);

  CBTF* m_pModel;
  CMemReader m_in;
  int m_iError = BTF_LOAD_OK;
  uint32_t m_nBadVertices = 0;
};

bool BTFReader::Frame(BTFFrame** slot, int depth) {
  uint8_t present = 0;
  if (!Present(&present)) return false;
  if (!present) return true;
  if (depth >= MAX_BTF_FRAME_DEPTH) return Fail(BTF_LOAD_TOO_DEEP);
  BTFFrame* f = new (std::nothrow) BTFFrame;
  if (f == nullptr) return Fail(BTF_LOAD_NO_MEMORY);
  // Attached at once: a link read later in this record or after it finds the
  // frames read so far.
  *slot = f;
  if (!ContainerList(&f->m_pMeshContainer)) return false;
  if (!Matrix(&f->m_matLocal) || !Matrix(&f->m_matAdjust) || !Matrix(&f->m_matOriginal) || !Matrix(&f->m_matCombined))
    return false;
  if (!U16(&f->m_wKeyCount) || !Array(&f->m_pKeys, f->m_wKeyCount, BTF_MATRIX_SIZE) ||
      !Finite(f->m_pKeys, uint64_t(f->m_wKeyCount) * 16))
    return false;
  uint8_t linkPresent = 0;  // the link name decides, not this byte
  if (!Name8(&f->m_szName) || !U8(&f->m_byFrameKind) || !U8(&linkPresent) || !Name8(&f->m_szLinkName)) return false;
  if (f->m_szLinkName) f->m_pLinkFrame = m_pModel->FindFrame(f->m_szLinkName);
  if (!Frame(&f->m_pNextAni, depth + 1) || !Frame(&f->m_pChild, depth + 1)) return false;
  for (BTFFrame* c = f->m_pChild; c; c = c->m_pSibling)
    if (!Frame(&c->m_pSibling, depth + 1)) return false;
  return true;
}

bool BTFReader::ContainerList(BTFMeshContainer** slot) {
  for (;;) {
    uint8_t present = 0;
    if (!Present(&present)) return false;
    if (!present) return true;
    BTFMeshContainer* c = new (std::nothrow) BTFMeshContainer;
    if (c == nullptr) return Fail(BTF_LOAD_NO_MEMORY);
    *slot = c;
    slot = &c->m_pNext;
    if (!Mesh(&c->m_pMesh)) return false;

    uint32_t subsets = 0;
    if (!U32(&subsets)) return false;
    // Walked first without allocating: the array is made only for subsets
    // the data holds whole.
    if (!SubsetsFit(subsets)) return Fail(BTF_LOAD_TRUNCATED);
    if (subsets) {
      c->m_pSubsets = new (std::nothrow) BTFSubset[subsets];
      if (c->m_pSubsets == nullptr) return Fail(BTF_LOAD_NO_MEMORY);
      c->m_nSubsets = subsets;
      for (uint32_t i = 0; i < subsets; ++i)
        if (!Subset(&c->m_pSubsets[i])) return false;
    }

    uint16_t bones = 0;
    if (!U16(&bones)) return false;
    if (bones > MAX_BONE_PALETTE) return Fail(BTF_LOAD_TOO_MANY_BONES);
    if (bones) {
      c->m_pBones = new (std::nothrow) BTFBone[bones];
      c->m_ppBoneMatrices = new (std::nothrow) Mat4*[bones]();
      if (c->m_pBones == nullptr || c->m_ppBoneMatrices == nullptr) return Fail(BTF_LOAD_NO_MEMORY);
      c->m_wBoneCount = bones;
      for (uint16_t i = 0; i < bones; ++i)
        if (!Bone(&c->m_pBones[i])) return false;
    }
    if (!Name16(&c->m_szName) || !CheckContainer(c)) return false;
  }
}

bool BTFReader::Mesh(BTFMesh** slot) {
  uint8_t present = 0;
  if (!Present(&present)) return false;
  if (!present) return true;
  BTFMesh* m = new (std::nothrow) BTFMesh;
  if (m == nullptr) return Fail(BTF_LOAD_NO_MEMORY);
  *slot = m;
  uint32_t vertices = 0, aux = 0, faces = 0;
  if (!U32(&vertices) || !U32(&aux) || !U32(&faces) || !U16(&m->m_wMaxWeightsPerVertex) ||
      !U16(&m->m_wMaxWeightsPerFace))
    return false;
  if (!Array(&m->m_pVertices, vertices, BTF_VERTEX_SIZE)) return false;
  m->m_nVertices = vertices;
  // A vertex off every number is dropped by drawing and by the bounds, so
  // the model is kept; the count goes into a line.
  for (uint32_t i = 0; i < vertices; ++i) {
    const BTFVertex& v = m->m_pVertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.nx) ||
        !std::isfinite(v.ny) || !std::isfinite(v.nz) || !std::isfinite(v.u) || !std::isfinite(v.v))
      ++m_nBadVertices;
  }
  if (!Array(&m->m_pAux, aux, BTF_AUX_SIZE)) return false;
  m->m_nAux = aux;
  if (!Array(&m->m_pFaces, faces, BTF_FACE_SIZE)) return false;
  m->m_nFaces = faces;
  return true;
}

bool BTFReader::Subset(BTFSubset* s) {
  uint8_t present = 0;
  if (!Present(&present)) return false;
  if (!present) return true;  // keeps its constructed values
  if (!Take(s->m_afMaterial, sizeof s->m_afMaterial) || !Finite(s->m_afMaterial, BTF_MATERIAL_FLOATS)) return false;
  uint32_t faces = 0;
  if (!U32(&faces) || !Array(&s->m_pFaceIndices, faces, 4)) return false;
  s->m_nFaces = faces;
  uint16_t groups = 0;
  if (!U16(&groups) || !Array(&s->m_pGroupStart, groups, 4) || !Array(&s->m_pGroupCount, groups, 4)) return false;
  s->m_wBoneGroups = groups;
  uint32_t n[4] = {};
  if (!U32(&s->m_iBlendStart) || !U32(&s->m_iBlendCount) || !U32(&n[0]) || !U32(&n[1]) || !U32(&n[2]) || !U32(&n[3]))
    return false;
  if (!Array(&s->m_pInf1, n[0], BTF_INFLUENCE1_SIZE)) return false;
  s->m_nInf1 = n[0];
  if (!Array(&s->m_pInf2, n[1], BTF_INFLUENCE2_SIZE)) return false;
  s->m_nInf2 = n[1];
  if (!Array(&s->m_pInf3, n[2], BTF_INFLUENCE3_SIZE)) return false;
  s->m_nInf3 = n[2];
  if (!Array(&s->m_pInf4, n[3], BTF_INFLUENCE4_SIZE)) return false;
  s->m_nInf4 = n[3];

  uint8_t len = 0;
  if (!U8(&len)) return false;
  if (!Have(len)) return Fail(BTF_LOAD_TRUNCATED);
  // The name ends at its NUL, or is cut to the field.
  const uint8_t* bytes = Here();
  size_t textLen = 0;
  while (textLen < len && textLen < size_t(BTF_TEXTURE_NAME_LEN - 1) && bytes[textLen]) ++textLen;
  std::memcpy(s->m_szTexture, bytes, textLen);
  s->m_szTexture[textLen] = 0;
  m_in.Skip(len);
  s->BindTexture();
  return true;
}

bool BTFReader::Bone(BTFBone* b) {
  uint32_t vertices = 0;
  if (!Name16(&b->m_szName) || !U32(&vertices) || !Array(&b->m_pVertexIndices, vertices, 4) ||
      !Array(&b->m_pWeights, vertices, 4) || !Finite(b->m_pWeights, vertices))
    return false;
  b->m_nVertices = vertices;
  return Matrix(&b->m_matOffset);
}

// Every index that drawing and skinning follow must name something that
// exists: a vertex, a face, a bone of this container (and so a palette entry).
// Bone counts above the palette were refused as they were read.
bool BTFReader::CheckContainer(const BTFMeshContainer* c) {
  const BTFMesh* m = c->m_pMesh;
  const uint32_t bones = c->m_wBoneCount;
  if (m) {
    for (uint32_t i = 0; i < m->m_nFaces; ++i)
      for (uint32_t v : m->m_pFaces[i].v)
        if (v >= m->m_nVertices) return Fail(BTF_LOAD_BAD_FACE_VERTEX);
  }
  auto inRun = [](uint64_t start, uint64_t count, uint64_t size) { return count == 0 || start + count <= size; };
  for (uint32_t k = 0; k < c->m_nSubsets; ++k) {
    const BTFSubset& s = c->m_pSubsets[k];
    if (m) {
      for (uint32_t i = 0; i < s.m_nFaces; ++i)
        if (s.m_pFaceIndices[i] >= m->m_nFaces) return Fail(BTF_LOAD_BAD_SUBSET_FACE);
    }
    // Groups, the blended run and the influences serve only skinning; a
    // static container never reads them.
    if (bones == 0) continue;
    // Group g is drawn with bone g's palette entry; an empty group is skipped.
    for (uint32_t g = 0; g < s.m_wBoneGroups; ++g)
      if (s.m_pGroupCount[g] && (g >= bones || !inRun(s.m_pGroupStart[g], s.m_pGroupCount[g], s.m_nFaces)))
        return Fail(BTF_LOAD_BAD_GROUP);
    if (!inRun(s.m_iBlendStart, s.m_iBlendCount, s.m_nFaces)) return Fail(BTF_LOAD_BAD_BLEND);

    const uint32_t vertices = m ? m->m_nVertices : 0;
    auto bad = [&](uint32_t vertex, const uint8_t* b, int n) {
      if (m && vertex >= vertices) return true;
      for (int i = 0; i < n; ++i)
        if (b[i] >= bones) return true;
      return false;
    };
    for (uint32_t i = 0; i < s.m_nInf1; ++i)
      if (bad(s.m_pInf1[i].vertex, &s.m_pInf1[i].bone, 1)) return Fail(BTF_LOAD_BAD_INFLUENCE);
    for (uint32_t i = 0; i < s.m_nInf2; ++i)
      if (bad(s.m_pInf2[i].vertex, s.m_pInf2[i].bones, 2)) return Fail(BTF_LOAD_BAD_INFLUENCE);
    for (uint32_t i = 0; i < s.m_nInf3; ++i)
      if (bad(s.m_pInf3[i].vertex, s.m_pInf3[i].bones, 3)) return Fail(BTF_LOAD_BAD_INFLUENCE);
    for (uint32_t i = 0; i < s.m_nInf4; ++i)
      if (bad(s.m_pInf4[i].vertex, s.m_pInf4[i].bones, 4)) return Fail(BTF_LOAD_BAD_INFLUENCE);
  }
  return true;
}

const char* const LOAD_NAMES[4] = {"LoadB3D", "LoadB3A", "LoadB3R", "LoadB3B"};

}  // namespace

int CBTF::LoadMemory(const void* data, uint32_t size, BTFFileKind kind, const char* source) {
  ReleaseFrames();
  if (data == nullptr) size = 0;
  uint16_t frameCount = 0, frame = 0;
  uint8_t flag = 0;
  BTFReader reader(this, static_cast<const uint8_t*>(data), size);
  int error = reader.Parse(&frameCount, &frame, &flag);
  if (error != BTF_LOAD_OK) {
    ReleaseFrames();
    if (source)
      WriteErrorLog("CBTF::%s Error[%d](%s)", LOAD_NAMES[kind], error, source);
    else
      WriteErrorLog("CBTF::%sFromMemory Error[%d](%u bytes)", LOAD_NAMES[kind], error, size);
    return 0;
  }
  m_wAniFrameCount = frameCount;
  m_wAniFrame = frame;
  m_byFileFlag = flag;
  // Layouts the drawing copes with but no tool writes: the model is used as
  // it stands, and the line says what looked damaged.
  char where[MAX_FILE_NAME_LEN];
  if (source)
    std::snprintf(where, sizeof where, "%s", source);
  else
    std::snprintf(where, sizeof where, "%u bytes", size);
  if (reader.Left() != 0) WriteErrorLog("CBTF::%s Trailing Bytes[%u](%s)", LOAD_NAMES[kind], reader.Left(), where);
  if (reader.BadVertices() != 0)
    WriteErrorLog("CBTF::%s Vertices Not Finite[%u](%s)", LOAD_NAMES[kind], reader.BadVertices(), where);
  if (frame != 0 && frame >= frameCount)
    WriteErrorLog("CBTF::%s Frame Past Count[%u/%u](%s)", LOAD_NAMES[kind], unsigned(frame), unsigned(frameCount),
                  where);
  if (frameCount == BTF_FRAME_COUNT_DAMAGED)
    WriteErrorLog("CBTF::%s Frame Count Damaged[%u](%s)", LOAD_NAMES[kind], unsigned(frameCount), where);
  BindBones();
  // Bounding boxes are measured only while the loading thread asks for them;
  // otherwise both boxes read zero.
  if (GetModelComputeBounds())
    ComputeBounds();
  else
    m_vMin = m_vMax = m_vMin2 = m_vMax2 = Vec3{};
  return 1;
}

int CBTF::LoadFile(const char* path, BTFFileKind kind) {
  const char* fullName = MakeFileName(path, BTF_EXTENSION[kind]);
  if (fullName == nullptr) return 0;
  char name[MAX_FILE_NAME_LEN];
  std::snprintf(name, sizeof name, "%s", fullName);
  HANDLE h = FileOpenRead(name, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  uint32_t size = FileGetSize(h);
  uint8_t* image = size == 0xFFFFFFFFu ? nullptr : new (std::nothrow) uint8_t[size ? size : 1];
  int ok = image && FileReadBytes(h, image, size);
  FileClose(h);
  if (ok) ok = LoadMemory(image, size, kind, name);
  delete[] image;
  return ok;
}

int CBTF::LoadB3D(const char* path) { return LoadFile(path, BTF_KIND_B3D); }
int CBTF::LoadB3A(const char* path) { return LoadFile(path, BTF_KIND_B3A); }
int CBTF::LoadB3B(const char* path) { return LoadFile(path, BTF_KIND_B3B); }
int CBTF::LoadB3R(const char* path) { return LoadFile(path, BTF_KIND_B3R); }

int CBTF::LoadB3DFromMemory(const void* data, uint32_t size) { return LoadMemory(data, size, BTF_KIND_B3D, nullptr); }
int CBTF::LoadB3AFromMemory(const void* data, uint32_t size) { return LoadMemory(data, size, BTF_KIND_B3A, nullptr); }
int CBTF::LoadB3BFromMemory(const void* data, uint32_t size) { return LoadMemory(data, size, BTF_KIND_B3B, nullptr); }
int CBTF::LoadB3RFromMemory(const void* data, uint32_t size) { return LoadMemory(data, size, BTF_KIND_B3R, nullptr); }
