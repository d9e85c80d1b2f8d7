#include "net/msg_fields.h"

#include "core/util/safe_copy_dbcs.h"

void MsgFields::Skip(int n) {
  uint8_t scratch[64];
  while (n > 0) {
    const int step = n < int(sizeof scratch) ? n : int(sizeof scratch);
    in.GetBytes(scratch, step);
    n -= step;
  }
}

void MsgFields::Name(char* out) {
  char raw[MSG_NAME_SIZE + 1] = {};
  in.GetBytes(raw, MSG_NAME_SIZE);
  // The 17th byte ends the name whatever it holds; a lead byte left without
  // its trail byte is dropped.
  SafeCopyDbcs(out, raw, MSG_NAME_SIZE - 1);
}

void MsgFields::Counted(char* out, int outSize) {
  char raw[256 + 1] = {};
  const int n = U8();
  in.GetBytes(raw, n);
  if (out == nullptr || outSize <= 0) return;
  SafeCopyDbcs(out, raw, outSize - 1);
}
