// The magic-stone ladder 49586 to 49590: each stone is followed by the next
// id, the top stone by none.
#pragma once

// The stone that follows itemId, 0 for the top stone and any other id.
int NextMagicStoneId(int itemId);
