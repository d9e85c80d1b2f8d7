/*
 * Creates the doodad buffers, counting each attempt whether or not it succeeds.
 */
#include "objects/object_resources.h"

#include "world/prop_batch_buffers.h"

namespace {
int g_iSteps = 0;
}

int CreateDoodadBuffers() {
  ++g_iSteps;
  return CreatePropBatchBuffers();
}
int GetObjectResourceSteps() { return g_iSteps; }
