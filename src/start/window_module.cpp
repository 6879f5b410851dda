/*
 * Looks for the window front end's shared library, loads it and hands the whole run to the
 * function it exports. `problem` starts as the earliest failure and is replaced as the search gets
 * further, so the closing message tells how far it came.
 */
#include "start/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "system/process.h"

namespace platform {

std::vector<std::string> WindowModulePlaces(const std::string& program_folder) {
  std::filesystem::path folder(program_folder);
  // For a program in /usr/bin these are /usr/bin and then /usr/lib/lifeforms/modules.
  return {(folder / kWindowModuleFile).string(),
          (folder.parent_path() / "lib" / "lifeforms" / "modules" / kWindowModuleFile).string()};
}

int RunInWindowModule(const ProgramStart& start, const std::function<void(Machine&)>& body) {
  std::string folder = ThisProgramFolder();
  std::string problem = "the program's own folder is unknown";
  if (!folder.empty()) {
    std::vector<std::string> places = WindowModulePlaces(folder);
    problem = "there is none at " + places[0] + " or " + places[1];
    for (const std::string& place : places) {
      std::error_code error;
      if (!std::filesystem::exists(place, error)) continue;
      // Loaded for good: the program ends with the window.
      void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
      // dlerror is read at once, since a later dl call may replace its text. A null `why` later
      // means that the file loaded but lacks the entry function.
      const char* why = module == nullptr ? ::dlerror() : nullptr;
      auto entry = module == nullptr
                       ? nullptr
                       : reinterpret_cast<WindowModuleEntry>(::dlsym(module, kWindowModuleEntry));
      if (entry != nullptr) return entry(start, body);
      problem = place + (why != nullptr ? std::string(" cannot be loaded: ") + why
                                        : std::string(" is not a window front end"));
      // The first file that exists settles the matter; the second place is no substitute for a
      // module that fails to load.
      break;
    }
  }
  std::fprintf(stderr, "%s: --window needs the window front end, and %s\n", start.name().c_str(),
               problem.c_str());
  std::fputs(start.NoteLine().c_str(), stderr);
  return 1;
}

}  // namespace platform
