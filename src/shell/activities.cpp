/*
 * Drives the program as a chain of activities: Enter maps a value to the function that runs it,
 * and RunActivities feeds each result back in until End comes out. The activities share state only
 * through the Program handed to each. Since every call returns before the next begins, going back
 * and forth between screens does not deepen the stack.
 */
#include "shell/activities.h"

#include "collections/collections.h"
#include "core/program.h"
#include "design/design.h"
#include "growth/growth.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "shell/title.h"

namespace shell {

Activity Enter(Activity activity, Program& program) {
  switch (activity) {
    case Activity::StartUp:
      return StartUp(program);
    case Activity::TitleSequence:
      return TitleSequence(program);
    case Activity::MainMenu:
      return MainMenu(program);
    case Activity::ConfirmExit:
      return ConfirmExit(program);
    case Activity::LaunchEditor:
      return LaunchEditor(program);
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
    // There is no default case, so a compiler that checks enum switches can report an activity
    // left out here. A value without a case ends the program.
    case Activity::End:
      break;
  }
  return Activity::End;
}

void RunActivities(Program& program, Activity first) {
  for (Activity next = first; next != Activity::End;) next = Enter(next, program);
}

}  // namespace shell
