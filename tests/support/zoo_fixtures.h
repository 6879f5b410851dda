#pragma once
// Small zoo and catalog fixtures for the collections tests.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/activity.h"
#include "core/lifeform.h"
#include "scenario.h"
#include "store/collection_files.h"
#include "system/errors.h"

namespace testing_support {

// A LINK that makes a return start: no greeting, colour on, speed setting 0.
inline const std::string kReturnLink = " 1 1 0";

// A life form with rule and odd habitat size k in turn and the standard
// colour chain 15, 2, 6, 4; no seed.
inline core::LifeForm RuleAndHabitatOf(int k) {
  core::LifeForm life;
  life.Complexity = static_cast<int16_t>(1 + k % 3);
  life.RuleVariant = static_cast<int16_t>(1 + (k / 3) % 3);
  life.HabitatSize = static_cast<int16_t>(15 + 2 * (k % 13));
  life.NewCellColour = 15;
  life.AgeTable[15] = 2;
  life.AgeTable[2] = 6;
  life.AgeTable[6] = 4;
  return life;
}

// Life form k of a fixture zoo: every rule and odd habitat size in turn, a
// seed of a few live cells, and a short cycle limit.
inline core::LifeForm FixtureLifeForm(int k) {
  core::LifeForm life = RuleAndHabitatOf(k);
  life.SeedRows[8] = static_cast<int16_t>(128 | (k & 0x3F00) | ((k & 0x3F) << 1));
  life.GrowthDelay = 0;
  life.CycleLimit = 3;
  return life;
}

// The name of entry k (from 1) of a fixture zoo: "LIFE", then k in 4 digits.
inline std::string FixtureName(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "LIFE%04d", k);
  return name;
}

// Writes a zoo of `count` fixture entries.
inline void WriteFixtureZoo(const Scenario& s, int count) {
  std::string names, records;
  for (int k = 1; k <= count; ++k) {
    names += store::NameLine(FixtureName(k));
    auto life = FixtureLifeForm(k);
    auto bytes = store::EncodeZooRecord(life, life.CycleLimit);
    records.append(bytes.begin(), bytes.end());
  }
  s.WriteBytes(core::kZooNamesFile, count == 0 ? "" : names + "\x1a");
  s.WriteBytes(core::kZooRecordsFile, records);
}

// Starts the program (a return start) and stops at the main menu.
inline void StartAtMenu(Scenario& s) {
  s.WriteBytes("LINK", kReturnLink);
  s.Run();
}

// A second start of the program on the same files, as after a restart.
inline std::unique_ptr<Program> Restart(Scenario& s) {
  s.WriteBytes("LINK", kReturnLink);
  auto program = std::make_unique<Program>(s.machine);
  try {
    shell::RunActivities(*program);
  } catch (const platform::ScriptEnded&) {
  }
  return program;
}

inline std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace testing_support
