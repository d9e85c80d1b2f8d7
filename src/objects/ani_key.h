// The world object of an animation-key definition: it carries nothing but
// its definition. Made with the plain allocator and deleted by the
// registry (not pooled).
#pragma once

#include "objects/vo_object.h"

class BCAniKeyDef;

class BCAniKey : public BCVoObject {
 public:
  explicit BCAniKey(BCAniKeyDef* def);
  ~BCAniKey() override = default;

  BCAniKeyDef* m_pDef = nullptr;
};
