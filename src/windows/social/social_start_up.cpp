/*
 * Loads no pictures; LoadEmoticonImages just reports success.
 */
#include "windows/social/social_start_up.h"

int LoadEmoticonImages() { return 1; }
