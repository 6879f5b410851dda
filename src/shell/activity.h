#pragma once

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

Activity Enter(Activity activity, Program& program);
// Runs activities from the given one until the program ends.
void RunActivities(Program& program, Activity first = Activity::StartUp);
