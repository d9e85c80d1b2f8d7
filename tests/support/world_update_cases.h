// World-update bodies (message 200) written by the test server's builder
// (tests/server/world_update_cases.py), so the client's decoder is held
// against bytes made from the format's own tables by a separate program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The body of the named case; the test fails (and the body is empty) when
// the builder cannot be run or has no such case.
std::vector<uint8_t> WorldUpdateCase(const std::string& name);
// An update with this tick and nothing else.
std::vector<uint8_t> TickWorldUpdate(uint32_t tick);
