// Player blocks (with their length word) written by the test server's
// message-200 builder (tests/server/player_block_cases.py), so the client's
// reader is held against bytes made from the block's own tables by a
// separate program.
#pragma once

#include <string>
#include <vector>

// The block of the named case; the test fails (and the block is empty) when
// the builder cannot be run or has no such case.
std::vector<uint8_t> PlayerBlockCase(const std::string& name);
