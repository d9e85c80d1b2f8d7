// Free rule functions of the server-side unit code (no caller in the client).
#pragma once

#include <cstdint>

// The fixed reward record of item 30011: {100, 49731, 1, 1}; 1. Any other
// id answers 0 and leaves the record.
int GetItemReward30011(int id, int32_t out[4]);
// True for zone indexes 26 and 30.
bool IsZone26Or30(int zone);

struct CMemReader;
class BCVoObject;

// The reader step of the server's record readers: the next unsigned 16-bit
// value, the cursor moved on by 2; 0 and the cursor kept past the end.
int ReadU16Step(CMemReader& cursor, uint16_t* out);
// The process-wide block of seven words that BCVoUnit::ClearServerWords
// clears.
extern uint32_t g_adwUnitServerWords[7];
// The object's operation with one argument; 0 for a null object or
// operation.
int CallObjectOp(BCVoObject* object, int (BCVoObject::*op)(int), int arg);
