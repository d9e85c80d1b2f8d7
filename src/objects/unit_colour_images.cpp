/*
 * Holds the table of shared colour pictures, all null at first.
 */
#include "objects/unit_colour_images.h"

BCImage* g_apUnitColourImages[UNIT_COLOUR_IMAGE_COUNT] = {};
