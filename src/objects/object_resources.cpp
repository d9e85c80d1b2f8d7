#include "objects/object_resources.h"

namespace {
int g_iSteps = 0;
}

int CreateDoodadBuffers() { return ++g_iSteps, 1; }
int GetObjectResourceSteps() { return g_iSteps; }
