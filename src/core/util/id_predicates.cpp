/*
 * Sorts ids into classes by comparing them with fixed values and inclusive ranges; nothing is
 * stored, so the calls may come in any order.
 */
#include "core/util/id_predicates.h"

namespace {
bool Between(int v, int low, int high) { return v >= low && v <= high; }
}  // namespace

bool IsMecaDriverKind(int id) { return id == 10000 || id == 10010; }

bool IsMecaCarrierKind(int id) { return Between(id, 10001, 10009); }

// A subset of IsMecaCarrierKind: 10006 to 10009 answer true to both, so code that tells the two
// apart must test this one first.
bool IsMeca2CarrierKind(int id) { return Between(id, 10006, 10009); }

bool IsAnimalDriverKind(int id) { return id == 12000 || id == 12001; }

// Horse and tiger ids interleave between 12100 and 12131 without overlapping, so neither class can
// be shortened to one range. 12107 belongs to neither.
bool IsHorseCarrierKind(int id) {
  return Between(id, 12100, 12102) || id == 12105 || id == 12106 || Between(id, 12108, 12113) ||
         Between(id, 12122, 12124) || id == 12128 || id == 12130;
}

bool IsTigerCarrierKind(int id) {
  return id == 12103 || id == 12104 || Between(id, 12114, 12121) || Between(id, 12125, 12127) || id == 12129 ||
         id == 12131;
}

bool IsUnitKind13000(int id) { return id == 13000 || id == 13001; }

bool IsKemuDriverKind(int id) { return id == 14000; }

bool IsKemuCarrierKind(int id) {
  return Between(id, 14176, 14189) || Between(id, 14300, 14306) || id == 14311 || id == 14314;
}

bool IsItemId42624Group(int id) { return id == 42624 || id == 42625 || id == 47944; }

bool IsItemId47786Or48088(int id) { return id == 47786 || id == 48088; }

bool IsItemId48388Group(int id) {
  return IsItemId48388Or48389(id) || Between(id, 49151, 49154) || Between(id, 49785, 49788) ||
         Between(id, 49851, 49854);
}

bool IsItemId48388Or48389(int id) { return id == 48388 || id == 48389; }

bool IsZone24Or25(int zone) { return zone == 24 || zone == 25; }

bool IsZone37Or38(int zone) { return zone == 37 || zone == 38; }
