/*
 * Sends each opening's three values to NotePlaceholderCall one by one: the result type under the
 * plain name, the item id under ".c" and the count under ".e".
 */
#include "ui/casino_lotto_stand_ins.h"

#include "core/util/placeholder_hooks.h"

void OpenCasinoResult(int resultType, int itemDefId, int count) {
  NotePlaceholderCall("OpenCasinoResult", resultType);
  NotePlaceholderCall("OpenCasinoResult.c", itemDefId);
  NotePlaceholderCall("OpenCasinoResult.e", count);
}
void OpenLottoResult(int resultType, int itemDefId, int count) {
  NotePlaceholderCall("OpenLottoResult", resultType);
  NotePlaceholderCall("OpenLottoResult.c", itemDefId);
  NotePlaceholderCall("OpenLottoResult.e", count);
}
