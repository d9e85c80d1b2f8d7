#include "support/unit_model_fixture.h"

#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "objects/unit_colour_images.h"

namespace {
std::vector<RecordedMesh> g_recorded;
// One byte per table entry, used only for its distinct address. These are not real images, so
// nothing may read through the pointers.
char g_colourPictures[UNIT_COLOUR_IMAGE_COUNT];

// Compares addresses, not contents. A null image gives -1 even while table entries are null.
int ColourIndexOf(const BCImage* image) {
  for (int i = 0; i < UNIT_COLOUR_IMAGE_COUNT; ++i)
    if (image && image == g_apUnitColourImages[i]) return i;
  return -1;
}

// The hook takes a plain function, so the list it fills lives at file scope. The colour is turned
// into an index at once, because TearDown clears the table it is looked up in.
void RecordDraw(const UnitMeshDraw& d) {
  RecordedMesh r;
  r.kind = d.iKind;
  r.slot = d.iSlot;
  r.flags = d.dwFlags;
  r.glow = d.iGlowLevel;
  r.specular = d.bSpecular;
  r.deferred = d.bDeferred;
  r.colourIndex = ColourIndexOf(d.pColourImage);
  r.textured = d.pTexture != nullptr;
  r.model = d.pModel;
  g_recorded.push_back(r);
}

// The position here is also the index into m_apfnPackReaders, which has five entries; a new cache
// needs a larger array and longer loops.
BCBTFManager* const kCaches[] = {&g_bcBodyCompoBTFMgr, &g_bcEquipmentBTFMgr, &g_bcAniB3AMgr, &g_bcAniB3RMgr,
                                 &g_bcAniB3BMgr};
}  // namespace

BCVoObject* WornPartsUnit::GetEquip(int slot) {
  // The range is tested before the flag is read, so a slot such as -1 or 23 gives null.
  return slot >= 0 && slot < 23 && m_abEquip[slot] ? &m_aEquip[slot] : nullptr;
}

BCVoObject* WornPartsUnit::GetBodyCompo(int slot) {
  return slot >= 0 && slot < 11 && m_abBody[slot] ? &m_aBody[slot] : nullptr;
}

// The slot indexes the arrays directly and must be 0 to 22. The object itself stays in place; the
// flag decides whether GetEquip returns it.
void WornPartsUnit::WearEquip(int slot, int defId) {
  m_aEquip[slot].m_iDefId = defId;
  m_abEquip[slot] = defId != 0;
}

void WornPartsUnit::WearBody(int slot, int defId) {
  m_aBody[slot].m_iDefId = defId;
  m_abBody[slot] = defId != 0;
}

// Leaves the old definition ids in the objects, which the getters hide while the flags are false.
void WornPartsUnit::TakeAllOff() {
  for (bool& worn : m_abEquip) worn = false;
  for (bool& worn : m_abBody) worn = false;
  m_byRiding = 0;
  m_iClass = 0;
}

void UnitModelFilesTest::SetUp() {
  DefFilesTest::SetUp();
  g_bZoneActive = 0;
  g_bcBodyCompoBTFMgr.SetFolder(".\\bodycompo\\");
  g_bcEquipmentBTFMgr.SetFolder(".\\equipment\\");
  g_bcAniB3AMgr.SetFolder(".\\anikey\\");
  g_bcAniB3RMgr.SetFolder(".\\anikey\\");
  g_bcAniB3BMgr.SetFolder(".\\anikey\\");
  // Models come from the folders, whatever pack a test before left set.
  for (int i = 0; i < 5; ++i) {
    // The reader must be saved before it is set to null, or TearDown would have nothing to
    // restore.
    m_apfnPackReaders[i] = kCaches[i]->GetPackReader();
    kCaches[i]->SetPackReader(nullptr);
  }
  for (int i = 0; i < UNIT_COLOUR_IMAGE_COUNT; ++i)
    g_apUnitColourImages[i] = reinterpret_cast<BCImage*>(&g_colourPictures[i]);
}

void UnitModelFilesTest::TearDown() {
  g_unitMeshRenderHooks.pfnDraw = nullptr;
  g_recorded.clear();
  for (BCImage*& p : g_apUnitColourImages) p = nullptr;
  // The caches are global, so models loaded from this test's folder are dropped before the next
  // test can meet them.
  for (BCBTFManager* cache : kCaches) cache->FreeAll();
  for (int i = 0; i < 5; ++i) kCaches[i]->SetPackReader(m_apfnPackReaders[i]);
  DefFilesTest::TearDown();
}

void UnitModelFilesTest::WriteModel(const std::string& relPath, const model_writer::File& file) {
  WriteFile(relPath, model_writer::Write(file));
}

void UnitModelFilesTest::AddBodyCompo(int id, const BodyCompoRecordSpec& spec) {
  File(DEF_FILE_BODYCOMPO).Add(uint32_t(id), BodyCompoRecordBytes(spec));
}

void UnitModelFilesTest::AddEquipment(int id, const EquipmentRecordSpec& spec) {
  File(DEF_FILE_EQUIPMENT).Add(uint32_t(id), EquipmentRecordBytes(spec));
}

void UnitModelFilesTest::AddUnit(int id, const UnitRecordSpec& spec) {
  File(DEF_FILE_UNIT).Add(uint32_t(id), UnitRecordBytes(spec));
}

// Spreads one key over four files under shifted ids: id 5 is stored as 5, 90005, 80005 and 100005.
// The row bounds 3 to 3, 4 to 20 and 21 to 39 follow on without a gap.
void UnitModelFilesTest::AddAniKey(int id, const AniKeyRecordSpec& spec) {
  File(DEF_FILE_KEYANI).Add(uint32_t(id), AniKeyMainRecordBytes(spec));
  File(DEF_FILE_KEYANI3).Add(uint32_t(id) + 90000, AniKeyRowsBytes(spec, 3, 3));
  File(DEF_FILE_KEYANI2).Add(uint32_t(id) + 80000, AniKeyRowsBytes(spec, 4, 20));
  File(DEF_FILE_KEYANI4).Add(uint32_t(id) + 100000, AniKeyRowsBytes(spec, 21, 39));
}

int UnitModelFilesTest::OpenDefs() { return WriteAndOpen(0); }

void UnitModelFilesTest::Record() {
  g_recorded.clear();
  g_unitMeshRenderHooks.pfnDraw = RecordDraw;
}

// This is the live list, not a copy: later draws extend it, and Record or TearDown empties it.
std::vector<RecordedMesh>& UnitModelFilesTest::Recorded() { return g_recorded; }

BCImage* UnitModelFilesTest::ColourPicture(int index) { return g_apUnitColourImages[index]; }

namespace unit_fixture {
using namespace model_writer;

File MakeBoxModel(const std::string& frame, float cx, float cy, float cz, float half, const std::string& texture,
                  uint8_t slotByte) {
  Container c;
  c.name = frame + "Mesh";
  for (int i = 0; i < 8; ++i) {
    Vertex v;
    // The bits of i choose the corner: 5 is binary 101, so it lies at +x, -y, +z with u 1 and v 0.
    v.x = cx + (i & 1 ? half : -half);
    v.y = cy + (i & 2 ? half : -half);
    v.z = cz + (i & 4 ? half : -half);
    v.u = float(i & 1);
    v.v = float((i >> 1) & 1);
    c.mesh.vertices.push_back(v);
  }
  const uint32_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  // Each quad runs counter-clockwise seen from outside; the device's front
  // faces run clockwise, so each triangle takes its corners the other way.
  for (const auto& q : quads) {
    // The first quad, 0 1 3 2, becomes the triangles 0 3 1 and 0 2 3, which share the diagonal
    // from 0 to 3.
    c.mesh.faces.push_back(Face{{q[0], q[2], q[1]}, {}});
    c.mesh.faces.push_back(Face{{q[0], q[3], q[2]}, {}});
  }
  Subset s;
  // The one subset lists all 12 faces, two for each of the six quads.
  for (uint32_t i = 0; i < c.mesh.faces.size(); ++i) s.faces.push_back(i);
  s.texture = texture;
  c.subsets.push_back(s);
  Frame box;
  box.name = frame;
  box.containers.push_back(c);
  auto root = std::make_shared<Frame>();
  root->name = "Scene_Root";
  // The box is copied into the root, so its container must be complete by now.
  root->children.push_back(box);
  File f;
  f.flag = slotByte;
  f.tree = root;
  return f;
}

File MakeFrames(const std::vector<NamedPoint>& points) {
  auto root = std::make_shared<Frame>();
  root->name = "Scene_Root";
  for (const NamedPoint& p : points) {
    Frame f;
    f.name = p.name;
    // No point is nested under another, so one translation serves as all three matrices.
    f.local = f.rest = f.combined = Translation(p.x, p.y, p.z);
    root->children.push_back(f);
  }
  File file;
  file.tree = root;
  return file;
}

BodyCompoRecordSpec BodyPart(int bodySlot, const std::string& model) {
  BodyCompoRecordSpec s;
  s.bodySlot = bodySlot;
  s.hidingSlot = -1;
  s.models[0][0] = model;
  return s;
}

EquipmentRecordSpec Item(int partSlot, const std::string& model) {
  EquipmentRecordSpec s;
  s.partSlots[0] = partSlot;
  s.models[0][0] = model;
  s.variantValues[1] = -1;  // no paired slot
  return s;
}
}  // namespace unit_fixture
