// The social windows' start-up: the emoticon pictures.
#pragma once

#include "windows/social/emoticons.h"
