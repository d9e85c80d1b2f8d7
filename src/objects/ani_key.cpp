/*
 * Ties the object to its definition, both here and in the base.
 */
#include "objects/ani_key.h"

#include "objects/ani_key_def.h"

BCAniKey::BCAniKey(BCAniKeyDef* def) : m_pDef(def) { BCVoObject::Init(def); }
