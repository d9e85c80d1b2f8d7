#include "objects/object_resources.h"

namespace {
int g_iSteps = 0;
}

void InitEquipmentPool(int, int) { ++g_iSteps; }
void InitMoneyPool(int, int) { ++g_iSteps; }
int FreeEquipmentPool() { return 1; }
int FreeMoneyPool() { return 1; }
int CreateDoodadBuffers() { return ++g_iSteps, 1; }
int GetObjectResourceSteps() { return g_iSteps; }
