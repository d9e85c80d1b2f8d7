// PLACEHOLDER until the render batches land: start-up creates the render
// batch manager once.
#pragma once

int CreateRenderBatchMgr();
