#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace core {

inline constexpr int kZooCapacity = 240;
inline constexpr int kSectionCapacity = 50;

struct ZooState {
  int16_t ZooCount = 0;
  std::vector<std::string> ZooNames;  // entry n at index n - 1
  int16_t ZooEntry = 0;
  platform::RecordFile records;
  std::string ShownMarks;
  int16_t PageStart = 0;
};

struct CatalogState {
  std::array<std::array<int16_t, 3>, 3> SeedCounts{};  // [complexity - 1][variant - 1]
  int16_t SeedIndex = 0;
  platform::RecordFile records;
};

}  // namespace core
