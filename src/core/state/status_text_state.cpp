/*
 * Defines the one process-wide status record, which starts empty and not ready.
 */
#include "core/state/status_text_state.h"

BCWorkerRecord<StatusTextState> g_statusTextState;
