// Shared by the fuzz targets that register objects: the registry emptied
// after each input as at a zone change, and the connection's fault records
// dropped.
#pragma once

#include "net/msg_thread.h"
#include "objects/inst_mgr.h"

namespace fuzz {

// Emptied and set back as Init leaves it: emptying alone keeps the indices
// it handed out and the counts, so the next inputs would get other indices,
// every scan would walk the whole table (the counts never reached), and
// after some thousand inputs the table would be full and refuse every unit.
// Reset touches only the slots the input used, where making the tables
// again cost a third of an input.
inline void ResetRegistry() { g_bcInstMgr.Reset(); }

// A server fault is logged once per message id and connection: closing the
// connection (which writes its summary and forgets the faults) lets the
// next input log its own faults, as it would alone.
inline void ResetConnectionFaults() { g_bcMsgThread.Close(); }

}  // namespace fuzz
