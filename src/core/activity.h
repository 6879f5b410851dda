#pragma once

namespace core {

struct Program;

// The activities control passes between. Each returns the one to enter next,
// and one loop runs them, so no activity nests inside another.
enum class Activity {
  StartUp,
  TitleSequence,
  MainMenu,
  ConfirmExit,
  LaunchEditor,
  DesignLifeForm,
  ChooseSeedSource,
  EditSeed,
  BrowseCatalog,
  StartSeedGrowth,
  StartGrowthRun,
  GrowthRun,
  PostGrowthDialog,
  GrowRandomVariety,
  CaptureSpecimen,
  End,
};

}  // namespace core
