/*
 * Loads, animates, draws, copies and saves a billboarded effect made of model parts, scroll tables
 * and optional pictures. Load and LoadFromMemory both go through ReadHeader, which releases the
 * old contents and sizes the new arrays, and then fill the parts and pictures. The current frame,
 * m_wFrame, indexes the scroll and picture tables, so it has to stay below m_wFrameCount; drawing
 * and batch writing both pass through PreparePart, which hands that frame and the draw matrix to
 * the part. Pictures belong to the source effect and copies borrow them, which decides who frees
 * them.
 */
#include "engine/scene/sfx_bsi.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/files/file_access.h"
#include "core/util/mem_reader.h"
#include "engine/batch/render_batch.h"
#include "engine/cache/cache_picture.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/btf.h"
#include "engine/model/btf_subset.h"
#include "engine/scene/particle_system.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

// The one subset that stands for an effect's pictures in a render batch; it
// never owns the picture it points at, so it is never destroyed.
BTFSubset* g_bsiPictureSubset = new BTFSubset;

namespace {
// Reads a length-prefixed name into a field of fieldSize bytes. The zero is
// counted in the length; a length that leaves no room for it refuses.
int ReadName(CMemReader* r, char* field, int fieldSize) {
  uint8_t length = 0;
  if (!r->ReadU8(&length)) return 0;
  // Clearing first means a name shorter than the field ends in a zero even if the bytes read hold
  // none.
  std::memset(field, 0, size_t(fieldSize));
  if (length > fieldSize) return 0;
  if (!r->ReadBytes(field, length)) return 0;
  // A name that fills the field gets no zero from the clearing and must bring its own: in a
  // 40-byte field, length 39 passes whatever its bytes, length 40 passes if one of them is zero,
  // and 41 was refused above.
  if (length == fieldSize && std::memchr(field, 0, size_t(length)) == nullptr) return 0;
  return 1;
}

int WriteName(HANDLE h, const char* name) {
  // The length counts the closing zero, as ReadName expects: a five-letter name is written as 6
  // and then six bytes.
  uint8_t length = uint8_t(std::strlen(name) + 1);
  return FileWriteByte(h, &length) && FileWriteBytes(h, name, length);
}

// The file name of part i: the model name itself for a single part, else
// the name without extension followed by the number.
int PartName(char* out, size_t size, const char* modelName, int partCount, int index) {
  // The extension is dropped only for numbered parts: "fire.b3d" stays as it is for one part,
  // while three parts give fire0, fire1 and fire2. A name cut off by the buffer counts as a
  // failure.
  if (partCount <= 1) return std::snprintf(out, size, "%s", modelName) < int(size);
  char stem[MAX_FILE_NAME_LEN];
  std::snprintf(stem, sizeof stem, "%s", modelName);
  StripFileExtension(stem);
  int n = std::snprintf(out, size, "%s%d", stem, index);
  return n >= 0 && n < int(size);
}

// Adds the dot itself, so ext comes without one: "spark", 2 and "tga" give "spark2.tga". 0 means
// the name did not fit.
int PictureName(char* out, size_t size, const char* base, int index, const char* ext) {
  int n = std::snprintf(out, size, "%s%d.%s", base, index, ext);
  return n >= 0 && n < int(size);
}

// Lets Save leave out a scroll table that moves nothing; negative zero compares equal to zero and
// counts as nothing too.
int HasNonZero(const float* values, int count) {
  for (int i = 0; i < count; ++i)
    if (values[i] != 0.0f) return 1;
  return 0;
}
int WriteSfxToBatch(BCSfxBSI* sfx, const char* texture, BCImage* image, int vertexBase, int faceBase, int* outVertices,
                    int* outFaces) {
  return sfx->WriteToSharedBuffers(texture, image, vertexBase, faceBase, outVertices, outFaces);
}

// The drawn part's totals: what a write can put in the buffers at most.
void MeasureSfxForBatch(BCSfxBSI* sfx, const char*, BCImage*, uint32_t* outVertices, uint32_t* outFaces) {
  int vertices = 0, faces = 0, batches = 0;
  // Without a drawn part GetGeometryCounts writes zeros, so the totals are defined in that case as
  // well.
  sfx->GetGeometryCounts(0, &vertices, &faces, &batches);
  *outVertices = uint32_t(vertices);
  *outFaces = uint32_t(faces);
}

// Hands out the sheet's own arrays, not copies: either may be null when there is no scroll in that
// direction, and they are gone once the sheet frees its contents.
void SheetFrames(BCSfxBSI* sheet, const float** u, const float** v, int* frameCount) {
  *u = sheet->m_pScrollU;
  *v = sheet->m_pScrollV;
  *frameCount = sheet->m_wFrameCount;
}

// The picture object exists even if its file never decoded, so a non-null result does not promise
// an image.
BCImage* SheetFirstPicture(BCSfxBSI* sheet) {
  return sheet->m_ppPictures && sheet->m_byPictureCount ? sheet->m_ppPictures[0] : nullptr;
}
}  // namespace

void InstallSfxBSIHooks() {
  g_renderBatchSfxHooks.pfnWrite = WriteSfxToBatch;
  g_renderBatchSfxHooks.pfnMeasure = MeasureSfxForBatch;
  g_particleSheetHooks.pfnSheetFrames = SheetFrames;
  g_particleSheetHooks.pfnSheetFirstPicture = SheetFirstPicture;
}

BCSfxBSI::BCSfxBSI() = default;

BCSfxBSI::~BCSfxBSI() { FreeContents(); }

// Nulls each pointer after releasing it, so it can run repeatedly. The counts and m_dwFlags keep
// their values, so code that follows has to test the pointers besides the counts.
void BCSfxBSI::FreeContents() {
  // A copy points at its source's picture array; destroying it here would free pictures the source
  // still uses.
  if (m_ppPictures && !(m_dwFlags & BSI_FLAG_COPY)) {
    for (int i = 0; i < m_byPictureCount; ++i) CachePictureDestroy(m_ppPictures[i]);
    delete[] m_ppPictures;
  }
  m_ppPictures = nullptr;
  delete[] m_pParts;
  m_pParts = nullptr;
  delete[] m_pPictureIndex;
  m_pPictureIndex = nullptr;
  delete[] m_pScrollU;
  m_pScrollU = nullptr;
  delete[] m_pScrollV;
  m_pScrollV = nullptr;
}

// Fills the members in file order and ends with empty part and picture objects for the caller to
// load. A 0 can leave the effect half filled; the arrays made so far stay in the members until the
// next FreeContents.
int BCSfxBSI::ReadHeader(CMemReader* r) {
  // Has to precede the reads, because FreeContents walks the old pictures by m_byPictureCount,
  // which is overwritten below.
  FreeContents();
  m_wFrame = 0;
  if (!r->ReadU8(&m_byKind) || !r->ReadU8(&m_byBillboard) || !r->ReadU8(&m_bySpare)) return 0;
  if (!r->ReadU16(&m_wFrameCount) || !r->ReadU8(&m_byPartCount)) return 0;
  // Every use indexes frame and part 0.
  if (m_wFrameCount == 0 || m_byPartCount == 0) return 0;
  if (!ReadName(r, m_szModelName, BSI_MODEL_NAME_SIZE)) return 0;
  // Each direction has its own presence byte. An absent table leaves a null pointer, and
  // PreparePart then leaves the part's scroll alone.
  float** scrolls[2] = {&m_pScrollU, &m_pScrollV};
  for (float** scroll : scrolls) {
    uint8_t present = 0;
    if (!r->ReadU8(&present)) return 0;
    if (present) {
      *scroll = new float[m_wFrameCount];
      for (int i = 0; i < m_wFrameCount; ++i)
        if (!r->ReadU32(&(*scroll)[i])) return 0;
    }
  }
  if (!r->ReadU8(&m_byPictureCount)) return 0;
  // The index table is in the file only when there are pictures; reading it regardless would
  // swallow the name that follows.
  if (m_byPictureCount) {
    m_pPictureIndex = new uint8_t[m_wFrameCount];
    if (!r->ReadBytes(m_pPictureIndex, m_wFrameCount)) return 0;
  }
  if (!ReadName(r, m_szPictureName, BSI_PICTURE_NAME_SIZE)) return 0;
  if (!ReadName(r, m_szPictureExt, BSI_EXTENSION_SIZE)) return 0;
  m_pParts = new CBTF[m_byPartCount];
  if (m_byPictureCount) {
    m_ppPictures = new BCImage*[m_byPictureCount];
    for (int i = 0; i < m_byPictureCount; ++i) m_ppPictures[i] = CachePictureCreate();
  }
  return 1;
}

// Puts the effect's own texture loader in force, if it has one, and keeps the current context. The
// previous loader is not put back.
void BCSfxBSI::UsePartTextureLoader() const {
  if (m_pfnPartTextureLoader) SetModelTextureLoader(m_pfnPartTextureLoader, GetModelTextureLoaderContext());
}

int BCSfxBSI::Load(const char* path, const char* folder) {
  if (path == nullptr) return 0;
  char fileName[MAX_FILE_NAME_LEN];
  std::snprintf(fileName, sizeof fileName, "%s", path);
  StripFileExtension(fileName);
  uint32_t size = 0;
  uint8_t* image = LoadWholeFile(MakeFileName(fileName, BSI_FILE_EXT), &size);
  if (image == nullptr) return 0;
  CMemReader r;
  r.Init(image, int(size));
  int ok = ReadHeader(&r);
  // ReadHeader has copied what it needs into the members, so the file image can go whether or not
  // it succeeded.
  delete[] image;
  if (!ok) return 0;

  if (folder == nullptr) folder = "";
  if (m_byPartCount <= 1 && folder[0]) SetEngineTextureFolder(folder);
  for (int i = 0; i < m_byPartCount; ++i) {
    char part[MAX_FILE_NAME_LEN], partPath[MAX_FILE_NAME_LEN];
    if (!PartName(part, sizeof part, m_szModelName, m_byPartCount, i)) return 0;
    if (std::snprintf(partPath, sizeof partPath, "%s%s", folder, part) >= int(sizeof partPath)) return 0;
    UsePartTextureLoader();
    if (!m_pParts[i].LoadB3D(partPath)) return 0;
  }
  // Unlike a part, a picture with an unusable name or file does not fail the load.
  for (int i = 0; i < m_byPictureCount; ++i) {
    char name[MAX_FILE_NAME_LEN], picturePath[MAX_FILE_NAME_LEN];
    if (!PictureName(name, sizeof name, m_szPictureName, i, m_szPictureExt)) continue;
    if (std::snprintf(picturePath, sizeof picturePath, "%s%s", folder, name) >= int(sizeof picturePath)) continue;
    // A picture that does not load stays empty.
    CachePictureDecodeFile(m_ppPictures[i], picturePath, CACHE_PIC_FILE, 0);
  }
  return 1;
}

int BCSfxBSI::LoadFromMemory(const uint8_t* data, uint32_t size, SfxPartReaderFn reader, int group) {
  // CMemReader takes its size as an int, so a size that would turn negative is refused.
  if (data == nullptr || reader == nullptr || size > uint32_t(INT32_MAX)) return 0;
  CMemReader r;
  r.Init(data, int(size));
  if (!ReadHeader(&r)) return 0;
  for (int i = 0; i < m_byPartCount; ++i) {
    char part[MAX_FILE_NAME_LEN], packName[MAX_FILE_NAME_LEN];
    if (!PartName(part, sizeof part, m_szModelName, m_byPartCount, i)) return 0;
    if (std::snprintf(packName, sizeof packName, "%s%s", part, BSI_PART_EXT) >= int(sizeof packName)) return 0;
    uint32_t partSize = 0;
    // The buffer passes to this method, which deletes it after parsing on success and failure
    // alike.
    uint8_t* bytes = reader(packName, group, &partSize);
    if (bytes == nullptr) continue;  // not packed: the part stays empty
    UsePartTextureLoader();
    int ok = m_pParts[i].LoadB3DFromMemory(bytes, partSize);
    delete[] bytes;
    if (!ok) return 0;
  }
  for (int i = 0; i < m_byPictureCount; ++i) {
    char name[MAX_FILE_NAME_LEN];
    if (!PictureName(name, sizeof name, m_szPictureName, i, m_szPictureExt)) continue;
    uint32_t pictureSize = 0;
    uint8_t* bytes = reader(name, group, &pictureSize);
    if (bytes == nullptr) continue;
    // This decodes only; neither load calls FinishPictures, so the caller has to.
    CachePictureDecodeMemory(m_ppPictures[i], bytes, pictureSize, CACHE_PIC_MEMORY);
    delete[] bytes;
  }
  return 1;
}

void BCSfxBSI::FinishPictures() {
  // The pictures of a copy are finished through the source that owns them.
  if (m_ppPictures == nullptr || (m_dwFlags & BSI_FLAG_COPY)) return;
  for (int i = 0; i < m_byPictureCount; ++i) CachePictureFinish(m_ppPictures[i]);
}

// A frame out of range is ignored, not clamped, which keeps m_wFrame usable as a table index.
void BCSfxBSI::SetFrame(int frame) {
  if (frame >= 0 && frame < m_wFrameCount) m_wFrame = uint16_t(frame);
}

int BCSfxBSI::NextFrame() {
  if (m_wFrameCount == 0) return 0;
  // The sum is an int, so it cannot wrap at 65535 before the remainder is taken; with 30 frames,
  // 29 is followed by 0.
  m_wFrame = uint16_t((m_wFrame + 1) % m_wFrameCount);
  return m_wFrame;
}

void BCSfxBSI::SetWorldMatrix(const Mat4& matrix) { m_matWorld = matrix; }

// Builds the part's local x, y and z directions in world space as the three matrix rows. Kinds
// other than the three tested return the default matrix.
Mat4 BCSfxBSI::GetOrientation() const {
  Mat4 r;
  const Vec3 y{0, 1, 0};
  const Vec3 toViewer = Vec3Subtract(m_vViewer, m_vPivot);
  const Vec3 d = Vec3Normalize(toViewer);
  Vec3 rows[3];
  if (m_byBillboard == BSI_BILLBOARD_FACE) {
    // The z row points at the viewer and the other two are made square to it. With the pivot at
    // the origin and the viewer at (5,0,0), d is (1,0,0), the x row (0,0,-1) and the y row
    // (0,1,0).
    rows[0] = Vec3Normalize(Vec3Cross(y, d));
    rows[1] = Vec3Cross(d, rows[0]);
    rows[2] = d;
  } else if (m_byBillboard == BSI_BILLBOARD_UPRIGHT) {
    // The y row stays vertical and the viewer's height drops out: a viewer at (3,4,0) from the
    // pivot gives the x row (0,0,-1) and the z row (1,0,0), which is level.
    rows[0] = Vec3Normalize(Vec3Cross(y, d));
    rows[1] = y;
    rows[2] = Vec3Cross(rows[0], y);
  } else if (m_byBillboard == BSI_BILLBOARD_AXIS) {
    // m_vAxis goes into rows 1 and 2 without being normalised, so it must have unit length or it
    // scales the part.
    rows[0] = Vec3Normalize(Vec3Cross(m_vAxis, toViewer));
    rows[1] = m_vAxis;
    rows[2] = Vec3Cross(rows[0], m_vAxis);
  } else {
    return r;
  }
  for (int i = 0; i < 3; ++i) {
    r.m[i][0] = rows[i].x;
    r.m[i][1] = rows[i].y;
    r.m[i][2] = rows[i].z;
  }
  return r;
}

// With row vectors the leftmost matrix acts first: m_matWorld works in the part's own space, the
// billboard turn follows, and the pivot is added last so that the turn does not move it.
Mat4 BCSfxBSI::GetDrawMatrix() const {
  return MatrixMultiply(MatrixMultiply(m_matWorld, GetOrientation()),
                        MatrixTranslation(m_vPivot.x, m_vPivot.y, m_vPivot.z));
}

// Null when a failed or absent load left no parts, or when m_byDrawnPart lies past the last one;
// the callers treat that as nothing to draw.
CBTF* BCSfxBSI::DrawnPart() const {
  if (m_pParts == nullptr || m_byDrawnPart >= m_byPartCount) return nullptr;
  return &m_pParts[m_byDrawnPart];
}

void BCSfxBSI::PreparePart(CBTF* part) {
  if (m_pScrollU) part->m_fTexScrollU = m_pScrollU[m_wFrame];
  if (m_pScrollV) part->m_fTexScrollV = m_pScrollV[m_wFrame];
  part->m_matWorld = GetDrawMatrix();
  // The part's animation repeats within the effect: frame 25 with a 10-frame part shows frame 5. A
  // part without animation gets 0, which also avoids a remainder by zero.
  part->m_wAniFrame = part->m_wAniFrameCount ? uint16_t(m_wFrame % part->m_wAniFrameCount) : 0;
}

void BCSfxBSI::Draw(int batched) {
  CBTF* part = DrawnPart();
  if (part == nullptr) return;
  PreparePart(part);
  const int hasPictures = m_byPictureCount && m_ppPictures && m_pPictureIndex;
  const int k = hasPictures ? m_pPictureIndex[m_wFrame] : 0;
  // The stored index is a byte that neither ReadHeader nor SetFramePicture checks against the
  // picture count, so it is checked before it indexes m_ppPictures.
  const int pictureShown = hasPictures && k < m_byPictureCount;
  // A batched draw binds stage 0 here: the frame's picture if it has a texture, otherwise the
  // texture of the part's first subset, found by name or taken from its pointer.
  if (batched) {
    GfxTexture* texture = pictureShown ? CachePictureFrameTexture(m_ppPictures[k], 0) : nullptr;
    if (texture) {
      GfxSetTexture(0, texture, 0);
    } else {
      if (pictureShown) part->m_bOverrideTexture = 1;
      BCImage* picture = nullptr;
      if (BTFSubset* subset = part->GetFirstSubset()) {
        if (subset->m_bTexByName) {
          ModelTextureSourceFn source = GetModelTextureSource();
          // A texture group set for the models as a whole wins over the subset's own; -1 means
          // none is set.
          int group = GetModelTextureGroup() != -1 ? GetModelTextureGroup() : subset->m_iTexGroup;
          if (source) picture = source(subset->m_szTexture, subset->m_iTexBucket, subset->m_iTexType, group);
        } else {
          picture = subset->m_pTexture;
        }
      }
      if (picture) {
        int frames = CachePictureFrameCount(picture);
        // A picture with several frames steps along with the effect: frame 7 of a 4-frame picture
        // shows 3. A count of 0 falls back to frame 0.
        GfxSetTexture(0, CachePictureFrameTexture(picture, frames ? m_wFrame % frames : 0), 0);
      }
    }
  } else if (hasPictures) {
    part->m_bOverrideTexture = 1;
    if (pictureShown) SetModelOverrideTexture(CachePictureFrameTexture(m_ppPictures[k], 0));
  }
  part->m_dwDrawFlags = m_dwDrawFlags;
  part->RelinkAnimatedFrames();
  part->UpdatePose();
  part->Render(0, batched);
}

int BCSfxBSI::WriteToSharedBuffers(const char* texture, BCImage* picture, int vertexBase, int faceBase,
                                   int* outVertices, int* outFaces) {
  CBTF* part = DrawnPart();
  if (part == nullptr) {
    // Having no part counts as success with nothing written, so the totals must be zeroed for the
    // caller.
    if (outVertices) *outVertices = 0;
    if (outFaces) *outFaces = 0;
    return 1;
  }
  PreparePart(part);
  part->RelinkAnimatedFrames();
  part->UpdatePose();
  int vertices = 0, faces = 0;
  part->WriteToSharedBuffers(picture ? nullptr : texture, vertexBase, faceBase, &vertices, &faces);
  if (outVertices) *outVertices = vertices;
  if (outFaces) *outFaces = faces;
  return 1;
}

int BCSfxBSI::GetGeometryCounts(int /*ignored*/, int* outA, int* outB, int* outC) {
  int a = 0, b = 0, c = 0;
  CBTF* part = DrawnPart();
  if (part) {
    part->GetGeometryCounts(&a, &b, &c);
    // With pictures, one texture serves the whole part, which matches the single subset
    // GetBatchSubset hands out.
    if (m_byPictureCount) c = 1;
  }
  if (outA) *outA = a;
  if (outB) *outB = b;
  if (outC) *outC = c;
  return part ? 1 : 0;
}

BTFSubset* BCSfxBSI::GetBatchSubset(int index, int frame) {
  CBTF* part = DrawnPart();
  if (part == nullptr) return nullptr;
  // The first picture's texture decides for the whole effect; without it the part's own subsets
  // are used.
  if (m_byPictureCount && m_ppPictures && CachePictureFrameTexture(m_ppPictures[0], 0)) {
    BCImage* picture = nullptr;
    if (m_pPictureIndex && frame >= 0 && frame < m_wFrameCount && m_pPictureIndex[frame] < m_byPictureCount)
      picture = m_ppPictures[m_pPictureIndex[frame]];
    // This subset is shared between effects, so the next call overwrites it; read its fields
    // before asking again. Its picture is null when frame or its index is out of range.
    g_bsiPictureSubset->m_iTexType = -1;
    g_bsiPictureSubset->m_bTexByName = 0;
    g_bsiPictureSubset->m_pTexture = picture;
    return g_bsiPictureSubset;
  }
  // A negative batch count means it is not worked out yet; GetGeometryCounts is called for that,
  // and its results are dropped.
  if (part->m_iBatchCount < 0) {
    int a, b, c;
    part->GetGeometryCounts(&a, &b, &c);
  }
  if (index < 0 || index >= part->m_iBatchCount) return nullptr;
  return part->m_apBatchSubsets[index];
}

BCSfxBSI* BCSfxBSI::Clone(uint32_t flags) const {
  BCSfxBSI* copy = new (std::nothrow) BCSfxBSI;
  if (copy == nullptr) return nullptr;
  copy->m_byKind = m_byKind;
  copy->m_byBillboard = m_byBillboard;
  copy->m_bySpare = m_bySpare;
  copy->m_wFrameCount = m_wFrameCount;
  copy->m_wFrame = m_wFrame;
  copy->m_matWorld = m_matWorld;
  copy->m_vViewer = m_vViewer;
  copy->m_vPivot = m_vPivot;
  copy->m_vAxis = m_vAxis;
  copy->m_byPartCount = m_byPartCount;
  copy->m_byDrawnPart = m_byDrawnPart;
  copy->m_byPictureCount = m_byPictureCount;
  std::memcpy(copy->m_szModelName, m_szModelName, sizeof m_szModelName);
  std::memcpy(copy->m_szPictureName, m_szPictureName, sizeof m_szPictureName);
  std::memcpy(copy->m_szPictureExt, m_szPictureExt, sizeof m_szPictureExt);
  copy->m_dwDrawFlags = m_dwDrawFlags;
  copy->m_pfnPartTextureLoader = m_pfnPartTextureLoader;
  // Shares the array itself, not just the pictures in it, so the source must outlive the copy's
  // use of them.
  copy->m_ppPictures = m_ppPictures;
  // The per-frame tables are duplicated, so authoring calls on the copy do not alter the source.
  if (m_pPictureIndex) {
    copy->m_pPictureIndex = new uint8_t[m_wFrameCount];
    std::memcpy(copy->m_pPictureIndex, m_pPictureIndex, m_wFrameCount);
  }
  if (m_pScrollU) {
    copy->m_pScrollU = new float[m_wFrameCount];
    std::memcpy(copy->m_pScrollU, m_pScrollU, m_wFrameCount * sizeof(float));
  }
  if (m_pScrollV) {
    copy->m_pScrollV = new float[m_wFrameCount];
    std::memcpy(copy->m_pScrollV, m_pScrollV, m_wFrameCount * sizeof(float));
  }
  if (m_pParts && m_byPartCount) {
    copy->m_pParts = new CBTF[m_byPartCount];
    for (int i = 0; i < m_byPartCount; ++i) m_pParts[i].CloneTo(&copy->m_pParts[i], flags);
  }
  copy->m_dwFlags = m_dwFlags | BSI_FLAG_COPY;
  return copy;
}

// Writes the fields in the order ReadHeader reads them; the two must change together. Parts and
// pictures are not written, just their names.
int BCSfxBSI::Save(const char* path) const {
  if (path == nullptr) return 0;
  char fileName[MAX_FILE_NAME_LEN];
  std::snprintf(fileName, sizeof fileName, "%s", path);
  StripFileExtension(fileName);
  HANDLE h = FileCreateWrite(fileName, BSI_FILE_EXT);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int ok = FileWriteByte(h, &m_byKind) && FileWriteByte(h, &m_byBillboard) && FileWriteByte(h, &m_bySpare);
  // The cast keeps the bits: 40000 frames are written as -25536 and read back unsigned as 40000.
  int16_t frames = int16_t(m_wFrameCount);
  ok = ok && FileWriteShort(h, &frames) && FileWriteByte(h, &m_byPartCount) && WriteName(h, m_szModelName);
  const float* scrolls[2] = {m_pScrollU, m_pScrollV};
  for (const float* scroll : scrolls) {
    // A table of zeros is saved as absent and so comes back as a null pointer.
    uint8_t present = scroll && HasNonZero(scroll, m_wFrameCount) ? 1 : 0;
    ok = ok && FileWriteByte(h, &present);
    for (int i = 0; ok && present && i < m_wFrameCount; ++i) {
      uint32_t bits;
      std::memcpy(&bits, &scroll[i], 4);
      ok = FileWriteUInt(h, &bits);
    }
  }
  ok = ok && FileWriteByte(h, &m_byPictureCount);
  if (ok && m_byPictureCount) {
    for (int i = 0; ok && i < m_wFrameCount; ++i) {
      uint8_t index = m_pPictureIndex ? m_pPictureIndex[i] : 0;
      ok = FileWriteByte(h, &index);
    }
  }
  ok = ok && WriteName(h, m_szPictureName) && WriteName(h, m_szPictureExt);
  // A failed write skips the remaining ones through ok, but the file is still closed.
  FileClose(h);
  return ok;
}

int BCSfxBSI::LoadModelAsEffect(const char* path, int frameCount) {
  if (path == nullptr) return 0;
  char name[MAX_FILE_NAME_LEN];
  std::snprintf(name, sizeof name, "%s", path);
  StripFilePath(name);
  // Checked before FreeContents, so a name that does not fit leaves the current effect untouched;
  // 39 characters are the most.
  if (std::strlen(name) >= size_t(BSI_MODEL_NAME_SIZE)) return 0;
  FreeContents();
  std::memset(m_szModelName, 0, sizeof m_szModelName);
  std::memcpy(m_szModelName, name, std::strlen(name));
  m_byKind = 1;
  m_byPartCount = 1;
  m_pParts = new CBTF[1];
  UsePartTextureLoader();
  int ok = m_pParts[0].LoadB3D(path);
  // The caller's count wins, then the model's animation length, then 1: a request of 0 on a
  // 24-frame model gives 24. The result is capped at 65535 because the member is 16 bits wide.
  int frames = frameCount > 0 ? frameCount : (m_pParts[0].m_wAniFrameCount ? m_pParts[0].m_wAniFrameCount : 1);
  m_wFrameCount = uint16_t(frames > 0xFFFF ? 0xFFFF : frames);
  m_wFrame = 0;
  m_pScrollU = new float[m_wFrameCount]();
  m_pScrollV = new float[m_wFrameCount]();
  return ok;
}

void BCSfxBSI::SetFrameScroll(float u, float v, int frame) {
  if (frame < 0 || m_wFrameCount == 0) return;
  // A frame past the end writes to the last one, unlike SetFrame: 99 of 30 frames changes frame
  // 29.
  if (frame >= m_wFrameCount) frame = m_wFrameCount - 1;
  if (m_pScrollU == nullptr) m_pScrollU = new float[m_wFrameCount]();
  if (m_pScrollV == nullptr) m_pScrollV = new float[m_wFrameCount]();
  m_pScrollU[frame] = u;
  m_pScrollV[frame] = v;
}

void BCSfxBSI::SetFramePicture(int picture, int frame) {
  if (frame < 0 || frame >= m_wFrameCount) return;
  if (m_pPictureIndex == nullptr) m_pPictureIndex = new uint8_t[m_wFrameCount]();
  // The low eight bits are kept and not compared with the picture count; Draw and GetBatchSubset
  // do that when they use the index.
  m_pPictureIndex[frame] = uint8_t(picture);
}

int BCSfxBSI::SetPictures(int count, const char* path) {
  if (path == nullptr || count < 0 || count > 255 || m_wFrameCount == 0) return 0;
  char base[MAX_FILE_NAME_LEN], ext[MAX_FILE_NAME_LEN];
  std::snprintf(base, sizeof base, "%s", path);
  StripFilePath(base);
  // The extension has to be taken before the next line strips it from base.
  GetFileExtension(base, ext);
  StripFileExtension(base);
  if (std::strlen(base) >= size_t(BSI_PICTURE_NAME_SIZE) || std::strlen(ext) >= size_t(BSI_EXTENSION_SIZE)) return 0;
  if (m_ppPictures && !(m_dwFlags & BSI_FLAG_COPY)) {
    for (int i = 0; i < m_byPictureCount; ++i) CachePictureDestroy(m_ppPictures[i]);
    delete[] m_ppPictures;
  }
  m_ppPictures = nullptr;
  // The array made below belongs to this effect, even if it was a copy until now, so FreeContents
  // must release it.
  m_dwFlags &= ~BSI_FLAG_COPY;
  m_byPictureCount = uint8_t(count);
  std::memset(m_szPictureName, 0, sizeof m_szPictureName);
  std::memcpy(m_szPictureName, base, std::strlen(base));
  std::memset(m_szPictureExt, 0, sizeof m_szPictureExt);
  std::memcpy(m_szPictureExt, ext, std::strlen(ext));
  if (count) {
    m_ppPictures = new BCImage*[count];
    for (int i = 0; i < count; ++i) {
      m_ppPictures[i] = CachePictureCreate();
      char name[MAX_FILE_NAME_LEN];
      if (PictureName(name, sizeof name, base, i, ext) &&
          CachePictureDecodeFile(m_ppPictures[i], name, CACHE_PIC_FILE, 0))
        CachePictureFinish(m_ppPictures[i]);
    }
  }
  delete[] m_pPictureIndex;
  m_pPictureIndex = new uint8_t[m_wFrameCount];
  // Deals the pictures out in turn: 3 pictures over 8 frames give 0,1,2,0,1,2,0,1.
  for (int i = 0; i < m_wFrameCount; ++i) m_pPictureIndex[i] = uint8_t(count ? i % count : 0);
  return 1;
}
