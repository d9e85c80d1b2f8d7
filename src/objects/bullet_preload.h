// The projectile definitions that start-up makes before any unit fires.
#pragma once

class BCVoDefMgr;
class BCVoObjectDef;

// The projectile 69700, kept for the code that fires it.
extern BCVoObjectDef* g_pBulletDef69700;

// Gets the projectiles 63000, 63001, 63002 and 69700.
void PreloadBulletDefs(BCVoDefMgr* defMgr);
