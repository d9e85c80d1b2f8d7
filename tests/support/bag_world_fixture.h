// A world for bag tests: item definitions written into the definition
// files by the test, the registry, the update list and the item pools made
// afresh, real item objects made from the definitions, and a check of the
// bag's invariants that a test can run after every step.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/def_files_fixture.h"

class BCInvBag;
class BCVoObject;

// An item definition as the bag tests need it: size, stackable flag, item
// class (the kind: 8 timed, 32 dated), the effect strength (entry 0 of the
// second parameter table) and a category (the trade kind, which only a
// test definition answers: 0 keeps the loaded definition).
struct BagItemSpec {
  int width = 1;
  int height = 1;
  int stackable = 0;
  int itemClass = 0;
  int strength = 0;
  int category = 0;
  int64_t priceB = 0;  // the unit sell price
};

class BagWorldTest : public DefFilesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds an item definition to the EQUIPMENT file (before OpenDefs).
  void AddItemDef(int id, const BagItemSpec& spec);
  // Writes and opens the definition files; definitions with a category are
  // made now and handed to the database. Answers 1.
  int OpenDefs();
  // A registered item object of the definition (count for stackables).
  BCVoObject* MakeItem(int id, int count = 1);
  // Runs the update list n times (the registry's queued removals).
  static void RunTicks(int n);
  // Whether the object is still registered (not yet removed) and in the
  // world.
  static bool InWorld(BCVoObject* item);

 private:
  struct Pending {
    int id;
    int category;
  };
  std::vector<Pending> m_categories;
};

// Checks the object-view invariants of the bag: every covered cell names
// an item anchored inside the grid whose rectangle covers it, every
// anchored item covers exactly its rectangle, the item count equals the
// anchored objects and nothing outside the item rectangles is occupied.
// An empty string when they hold, else what broke.
std::string CheckBagInvariants(BCInvBag& bag);
