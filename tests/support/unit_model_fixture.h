// Fixtures of the unit appearance model: a test folder with the definition
// files and the model files of a small unit (animation keys, body parts,
// items), the caches pointed at it, a unit stand-in whose worn parts the
// test chooses, and a recorder of every mesh the model hands to the
// renderer.
#pragma once

#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "engine/cache/btf_manager.h"
#include "objects/unit_mesh_renderer.h"
#include "support/def_files_fixture.h"
#include "support/def_writer.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"

class BCImage;

// A unit whose worn equipment and body parts are plain objects of given
// definition ids.
class WornPartsUnit : public BCVoUnit {
 public:
  BCVoObject* GetEquip(int slot) override;
  BCVoObject* GetBodyCompo(int slot) override;
  int GetClass() override { return m_iClass; }
  // Wears (id != 0) or takes off (id 0) a part of that id.
  void WearEquip(int slot, int defId);
  void WearBody(int slot, int defId);
  // Nothing worn, not riding, class 0.
  void TakeAllOff();

  int m_iClass = 0;
  BCVoObject m_aEquip[23];
  bool m_abEquip[23] = {};
  BCVoObject m_aBody[11];
  bool m_abBody[11] = {};
};

// One mesh as the model handed it to the renderer.
struct RecordedMesh {
  int kind = 0;
  int slot = 0;
  uint32_t flags = 0;
  int glow = 0;
  int specular = 0;
  int deferred = 0;
  int colourIndex = -1;  // index in the colour picture table; -1 none
  bool textured = false;
  const void* model = nullptr;
};

class UnitModelFilesTest : public DefFilesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A model file below the caches' folders ("bodycompo", "equipment",
  // "anikey") with its extension.
  void WriteModel(const std::string& relPath, const model_writer::File& file);
  // Adds records to the definition files (written by OpenDefs).
  void AddBodyCompo(int id, const BodyCompoRecordSpec& spec);
  void AddEquipment(int id, const EquipmentRecordSpec& spec);
  void AddUnit(int id, const UnitRecordSpec& spec);
  void AddAniKey(int id, const AniKeyRecordSpec& spec);
  int OpenDefs();

  // Starts recording every mesh draw; the list is emptied.
  void Record();
  std::vector<RecordedMesh>& Recorded();

  // A fake colour picture per table entry, to tell which one a draw took.
  BCImage* ColourPicture(int index);

 private:
  PackReaderFn m_apfnPackReaders[5] = {};
};

namespace unit_fixture {
// A box of the given size around (cx, cy, cz) in a frame of that name
// below "Scene_Root", one subset with the texture; the file's slot byte.
model_writer::File MakeBoxModel(const std::string& frame, float cx, float cy, float cz, float half,
                                const std::string& texture, uint8_t slotByte = 0);
// A frame tree without meshes: "Scene_Root" holding the named frames at
// their translations.
struct NamedPoint {
  std::string name;
  float x, y, z;
};
model_writer::File MakeFrames(const std::vector<NamedPoint>& points);
// A body-part record with one part model name (part 0, variant 0).
BodyCompoRecordSpec BodyPart(int bodySlot, const std::string& model);
// An item record with part 0 in the part slot.
EquipmentRecordSpec Item(int partSlot, const std::string& model);
}  // namespace unit_fixture
