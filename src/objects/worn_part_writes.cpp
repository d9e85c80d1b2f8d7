/*
 * Defines the one counter that every NoteWornPartWrite call increments.
 */
#include "objects/worn_part_writes.h"

uint32_t g_uWornPartWrites = 0;
