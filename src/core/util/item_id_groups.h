// Item and body-part id classes that the definitions and the equip rules
// test.
#pragma once

// 40000 to 49999, tested as the unsigned distance from 40000.
inline bool IsItemDefId(int id) { return unsigned(id) - 40000u < 10000u; }
// 30000 to 39999.
inline bool IsBodyCompoDefId(int id) { return unsigned(id) - 30000u < 10000u; }
// Items that can never be worn: 49652, 49726.
inline bool IsItemGroup49652(int id) { return id == 49652 || id == 49726; }
// 48336 to 48339: no grade bonus.
inline bool IsItemGroup48336(int id) { return id >= 48336 && id <= 48339; }
