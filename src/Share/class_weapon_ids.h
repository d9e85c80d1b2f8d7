// The item whose weapon a class shows in its class pose.
#pragma once

// 1 48096, 2 48097, 3 48098, 4 49000, 11 48099, any other class 48095.
int MapKindToItemId(int unitClass);
