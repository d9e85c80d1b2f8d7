/*
 * Fetches four projectile definitions from the database up front, keeping only the last pointer.
 */
#include "objects/bullet_preload.h"

#include "objects/vo_def_mgr.h"

BCVoObjectDef* g_pBulletDef69700 = nullptr;

void PreloadBulletDefs(BCVoDefMgr* defMgr) {
  defMgr->GetDef(63000);
  defMgr->GetDef(63001);
  defMgr->GetDef(63002);
  g_pBulletDef69700 = defMgr->GetDef(69700);
}
