// The test server's market listings as its script writes them.
#pragma once

#include <string>

// One listing of item 45008, appended to a comma-separated list.
inline void AddMarketListingJson(std::string& market, int id, int category, int price, int count, const char* seller) {
  if (!market.empty()) market += ",";
  market += R"({"id":)" + std::to_string(id) + R"(,"category":)" + std::to_string(category) + R"(,"price":)" +
            std::to_string(price) + R"(,"item":45008,"count":)" + std::to_string(count) + R"(,"seller":")" + seller +
            "\"}";
}
