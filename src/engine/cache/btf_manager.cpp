#include "engine/cache/btf_manager.h"

BCBTFManager g_bcBodyCompoBTFMgr;
BCBTFManager g_bcEquipmentBTFMgr;
BCBTFManager g_bcAniB3AMgr;
BCBTFManager g_bcAniB3RMgr;
BCBTFManager g_bcAniB3BMgr;
BCBTFManager g_bcDoodadBTFMgr;

CBTF* BCBTFManager::LoadBTF(const char* /*name*/, int /*bucket*/, int /*type*/, int /*kind*/) { return nullptr; }
