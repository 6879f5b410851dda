#include "collections/collections.h"
#include "design/design.h"
#include "growth/growth.h"
#include "shell/activity.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "shell/title.h"

Activity Enter(Activity activity, Program& program) {
  switch (activity) {
    case Activity::StartUp:
      return shell::StartUp(program);
    case Activity::TitleSequence:
      return shell::TitleSequence(program);
    case Activity::MainMenu:
      return shell::MainMenu(program);
    case Activity::ConfirmExit:
      return shell::ConfirmExit(program);
    case Activity::LaunchEditor:
      return shell::LaunchEditor(program);
    case Activity::DesignLifeForm:
      return design::DesignLifeForm(program);
    case Activity::ChooseSeedSource:
      return design::ChooseSeedSource(program);
    case Activity::EditSeed:
      return design::EditSeed(program);
    case Activity::BrowseCatalog:
      return collections::BrowseCatalog(program);
    case Activity::StartSeedGrowth:
      return design::StartSeedGrowth(program);
    case Activity::StartGrowthRun:
      return growth::StartGrowthRun(program);
    case Activity::GrowthRun:
      return growth::GrowthRun(program);
    case Activity::PostGrowthDialog:
      return collections::PostGrowthDialog(program);
    case Activity::GrowRandomVariety:
      return collections::GrowRandomVariety(program);
    case Activity::CaptureSpecimen:
      return collections::CaptureSpecimen(program);
    case Activity::End:
      break;
  }
  return Activity::End;
}

void RunActivities(Program& program, Activity first) {
  for (Activity next = first; next != Activity::End;) next = Enter(next, program);
}
