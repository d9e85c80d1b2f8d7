/*
 * Defines the two shared picture slots, null until they are filled.
 */
#include "ui/realm_marks.h"

BCImage* g_pStatLunaMark;
BCImage* g_pStatLandMark;
