// The right-click tests' additions to the play control's test world: a
// unit's class given through a definition of its own, the control
// selection set in order, and a key held on the test keyboard.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/input_facade.h"
#include "key_test_window.h"
#include "objects/control_unit_sel.h"
#include "objects/vo_unit_def.h"
#include "platform/input/scan_codes.h"
#include "play_control_fixture.h"

class RightClickTestBase : public PlayControlTest {
 protected:
  void SetClass(BCVoUnit* unit, int cls) {
    m_defs.emplace_back(new BCVoUnitDef(nullptr, 30000 + int(m_defs.size())));
    m_defs.back()->m_byKind = uint8_t(cls);
    unit->m_pUnitDef = m_defs.back().get();
  }
  // The selection holds these units in this order.
  void Select(std::vector<BCVoUnit*> units) {
    g_bcControlUnitSel.m_iCount = int(units.size());
    for (size_t i = 0; i < 3; ++i) g_bcControlUnitSel.m_apUnits[i] = i < units.size() ? units[i] : nullptr;
  }
  // Creates the keyboard on first use; the tests destroy it in TearDown.
  void HoldKey(uint8_t dik) {
    if (!g_pKeyboard) {
      ASSERT_EQ(CreateKeyboard(nullptr, KeyTestWindow(), 0), 1);
    }
    PushKey(PlatScancodeFromDik(dik), 0, true);
    PollKeyboard();
  }

  std::vector<std::unique_ptr<BCVoUnitDef>> m_defs;
};
