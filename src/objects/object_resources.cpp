#include "objects/object_resources.h"

namespace {
int g_iSteps = 0;
}

void InitBulletPool(int, int) { ++g_iSteps; }
int FreeBulletPool() { return 1; }
void ClearBulletList() {}
int CreateDoodadBuffers() { return ++g_iSteps, 1; }
int CreateBulletVertexBuffer() { return ++g_iSteps, 1; }
int GetObjectResourceSteps() { return g_iSteps; }
