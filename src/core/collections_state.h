#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

inline constexpr int kZooCapacity = 240;
inline constexpr int kSectionCapacity = 50;

// The zoo as the program last read it (store::Zoo reads and changes it).
struct ZooState {
  int16_t ZooCount = 0;
  std::vector<std::string> ZooNames;  // entry n at index n - 1
  int16_t ZooEntry = 0;
  std::vector<std::vector<uint8_t>> Records;  // record n of entry n at index n - 1
  std::string ShownMarks;
  int16_t PageStart = 0;
  // The record of a life form that came by a link, from its growth until its
  // post-growth dialog: kept in the zoo as it came.
  std::vector<uint8_t> LinkedRecord;
};

// The seed catalog as the program last read it (store::Catalog).
struct CatalogState {
  std::array<std::array<int16_t, 3>, 3> SeedCounts{};  // [complexity - 1][variant - 1]
  int16_t SeedIndex = 0;
  std::vector<uint8_t> SeedRecords;  // the record file's bytes
};

}  // namespace core
