// A unit's appearance build kept from frame to frame. The build reads the
// unit (its definition, class, action, alternate appearance, ride link),
// every worn part (which object, its definition, level values and grade),
// and what the model caches and the definition table answer. The kept
// build is checked against a fresh record of all of that on every use, so
// any change the build reads rebuilds it; the model caches' and definition
// table's changes are counted in engine/cache/asset_generation.h.
//
// What is kept per look mode: the built slot list, and the writes that
// applying it made into the unit's model (the slots, level and grade values
// it set, in order), replayed into the same model at the same level of
// detail instead of looking every part's models up again. The apply makes
// every write through a BCUnitModelWriter (objects/unit_model_writer.h),
// which also appends it to the record while one is being kept. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "objects/unit_model_writer.h"

class BCUnitModel;
class BCVoUnit;
struct BSUnitLook;

class BCUnitLookCache {
 public:
  // How the look is applied when the kept writes cannot be replayed: every
  // write into out's model made through out.
  typedef void (*ApplyFn)(BCVoUnit* unit, const BSUnitLook& look, const BCUnitModelWriter& out, int level);

  BCUnitLookCache();
  ~BCUnitLookCache();
  BCUnitLookCache(const BCUnitLookCache&) = delete;
  BCUnitLookCache& operator=(const BCUnitLookCache&) = delete;

  // BuildLook's side: 1 when out was filled from the kept build of mode,
  // 0 when the caller must build it and hand it to Keep.
  int Take(BCVoUnit* unit, int mode, BSUnitLook* out);
  void Keep(int mode, const BSUnitLook& look);
  // ApplyLook's side, for the look the last Take or Keep filled: replays
  // the kept writes, or applies through apply (recording the writes when
  // nothing the build read changed meanwhile). Any other look is applied
  // through apply as it is. clearParts: the model's part slots are cleared
  // first; a replay into the model the last clearing apply or replay wrote,
  // its write count unchanged since and the same slot writes to make, then
  // writes only the colour and glow values: the slots already hold them.
  void Apply(BCVoUnit* unit, const BSUnitLook& look, BCUnitModel* model, int level, ApplyFn apply,
             bool clearParts = false);
  // Forgets everything kept.
  void Drop();
  // 1 when both modes' kept applies were made at level into the same model
  // and made the same slot and value writes, so that a model holding either
  // look holds the other.
  int ModesWriteSame(int level);
  // The colour and glow values of mode's kept apply written again into
  // model, the model holding its slots already (counted as a replay): 1,
  // or 0 when no apply into model is kept.
  int PutBackValues(int mode, BCUnitModel* model);
  // How often Apply replayed and how often it applied (tests, benchmarks).
  int GetReplayCount() const { return m_iReplays; }
  int GetApplyCount() const { return m_iApplies; }

 private:
  struct Data;
  static void NoteCleared(Data* d, bool cleared, BCUnitModel* model, int mode);
  bool SameSlotsOfModes(Data* d);
  // Forgets the comparisons of the two modes kept above.
  void NoteEntriesChanged() { ++m_uEntryChanges; }
  std::unique_ptr<Data> m_pData;
  // What every use reads first, here in the unit's record rather than
  // behind the pointer: whether inputs were recorded, the frame and unit
  // they were last checked for (the passes of one frame read one unit
  // state, so the check runs once a frame) and the asset generation they
  // were read under; the look the last Take or Keep filled, and its mode.
  int m_bInputs = 0;
  uint32_t m_uInputsGeneration = 0;
  uint32_t m_uCheckedFrame = 0;
  int m_iPendingMode = 0;
  const BCVoUnit* m_pCheckedUnit = nullptr;
  const BSUnitLook* m_pPending = nullptr;
  // The key of the last full check (the unit's own inputs) and the worn
  // parts' write count it was made under (a worn handle's write counts);
  // keyed: the unit may skip the next check by them.
  uint64_t m_uLookKey = 0;
  uint32_t m_uPartWrites = 0;
  int m_bKeyed = 0;
  int m_iReplays = 0;
  int m_iApplies = 0;
  // Counts the changes of the kept entries (applied or not, model, level,
  // writes): the comparisons of the two modes below hold while it stays,
  // so that the later passes of a frame answer them here, without reading
  // either entry.
  uint32_t m_uEntryChanges = 0;
  // ModesWriteSame's answer m_iSameModes for level m_iSameModesLevel, and
  // SameSlotsOfModes's m_iSameSlots (-1: not known), made under
  // m_uSameChanges.
  uint32_t m_uSameChanges = 0;
  int16_t m_iSameModesLevel = -1;
  int8_t m_iSameModes = 0;
  int8_t m_iSameSlots = -1;
};
