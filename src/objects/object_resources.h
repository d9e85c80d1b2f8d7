// The start-up steps that make the world objects' pools and static buffers,
// gathered for start-up and zone teardown.
#pragma once

#include "objects/body_compo_pool.h"          // InitBodyCompoPool, FreeBodyCompoPool
#include "objects/bullet_pool.h"              // InitBulletPool, FreeBulletPool, ClearBulletList
#include "objects/lightning_vertex_buffer.h"  // CreateLightningVertexBuffer
#include "objects/trail_vertex_buffer.h"      // CreateTrailVertexBuffer

// The item and money pools (locked; equipment_pool.cpp).
void InitEquipmentPool(int firstBlock, int growth);
void InitMoneyPool(int firstBlock, int growth);
// Free every block of their pool (zone teardown). 1.
int FreeEquipmentPool();
int FreeMoneyPool();
