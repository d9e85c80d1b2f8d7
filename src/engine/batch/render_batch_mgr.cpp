#include "engine/batch/render_batch_mgr.h"

int CreateRenderBatchMgr() { return 1; }
