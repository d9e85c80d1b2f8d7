// PLACEHOLDER until the world lands: the click-marker model of start-up.
#pragma once

int LoadClickMarker();
