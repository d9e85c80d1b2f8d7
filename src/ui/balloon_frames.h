// PLACEHOLDER until the UI toolkit lands: the chat balloon frame pieces.
#pragma once

int LoadBalloonFrames();
