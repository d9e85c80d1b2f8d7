/*
 * Holds the shared marker pictures, null until something loads them.
 */
#include "ui/item_marks.h"

BCImage* g_pItemMarkImage[ITEM_MARK_COUNT];
