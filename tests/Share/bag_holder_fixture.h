// A unit world whose test units carry persistent data with a main bag, and
// item definitions of 1 x 1 cells, stackable or not, to put in it.
#pragma once

#include "Share/unit_fixture.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"

class BagHolderTest : public UnitWorldTest {
 protected:
  // An item definition of one cell (before OpenDefs).
  void AddCellItem(int id, bool stackable) {
    EquipmentRecordSpec spec;
    spec.cellWidth = 1;
    spec.cellHeight = 1;
    spec.stackable = stackable ? 1 : 0;
    AddEquipment(id, spec);
  }
  // A registered unit; with data, its persistent data holds an empty main
  // bag of 8 x 18 and a second bag of 8 x 3.
  BCVoUnit* MakeHolder(bool withData = true) {
    BCVoUnit* unit = new BCVoUnit;
    EXPECT_NE(g_bcInstMgr.Add(unit), 0);
    if (withData) {
      unit->m_unitPD = new BSUnitPD;
      unit->m_unitPD->m_mainBag.Init(8, 18);
      unit->m_unitPD->m_bag2.Init(8, 3);
    }
    return unit;
  }
  // count of the item in a cell of the bag: a registered item object with
  // the cell's record beside it, as a loaded bag has.
  BCEquipment* Give(BCInvBag* bag, int itemId, int count, int cell) {
    BCEquipment* item = new BCEquipment;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
    item->m_pDef = def ? def->AsEquipmentDef() : nullptr;
    item->m_iDefId = itemId;
    item->m_iStackCount = count;
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    EXPECT_EQ(bag->PutItemAt(item, cell), 1);
    bag->m_pItemCells[cell].defId = uint16_t(itemId);
    bag->m_piCount[cell] = count;
    return item;
  }
  static BCInvBag* MainBag(BCVoUnit* unit) { return &unit->m_unitPD->m_mainBag; }
};
