// 1 from the device release callback to the restore callback: while it is
// set the world frame only clears and presents. The application's device
// callbacks are the only writers. Main thread only.
#pragma once

extern int g_bDeviceObjectsLost;
