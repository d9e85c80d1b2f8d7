// PLACEHOLDER until the social windows land: the emoticon pictures.
#pragma once

int LoadEmoticonImages();
