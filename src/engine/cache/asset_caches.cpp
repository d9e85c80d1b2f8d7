// The cache instances, defined in one place so that their construction and
// destruction order is fixed: the texture manager comes last, so at exit it
// is destroyed first and its loader thread is stopped before any cache the
// loader inserts into goes away.
#include "engine/cache/btf_manager.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/cache/tex_cache.h"
#include "engine/cache/tex_mgr.h"

BCBTFManager g_bcBodyCompoBTFMgr;
BCBTFManager g_bcEquipmentBTFMgr;
BCBTFManager g_bcAniB3AMgr;
BCBTFManager g_bcAniB3RMgr;
BCBTFManager g_bcAniB3BMgr;
BCBTFManager g_bcDoodadBTFMgr;
BCTexCache g_bcInvImgTexCache;
BCTexCache g_bcGuildMarkTexCache;
BCSfxBSIManager g_bcSfxBSIMgr;
BCTexMgr g_bcTexMgr;
