/*
 * Runs a program's body on a Machine and turns the way it ends into an exit status and lines on
 * the standard error. Two nested try blocks set the order: the inner one ends the machine and
 * records what went wrong, then the front end is restored, and the printing comes last. The outer
 * one takes failures of `open` and of the restore.
 */
#include "start/run_program.h"

#include <cstdio>
#include <exception>
#include <string>

#include "system/errors.h"
#include "system/notes.h"
#include "system/report_text.h"

namespace platform {

Comforts ComfortsOf(const CommandLine& command_line) {
  Comforts comforts;
  comforts.status_line = !command_line.Has("--no-status");
  comforts.stop_when_settled = command_line.Has("--stop-when-settled");
  return comforts;
}

int RunOnFrontEnd(const ProgramStart& start, const std::function<std::unique_ptr<FrontEnd>()>& open,
                  const std::function<void(Machine&)>& body) {
  // Said once: at the end, or at a hand-over when that comes first.
  std::string note = start.NoteLine();
  int status = 0;
  std::string report;
  try {
    std::unique_ptr<FrontEnd> front_end = open();
    try {
      Machine machine(*front_end, start.data_directory);
      // The machine is given the address of `note`, which is declared outside both blocks and so
      // outlives it.
      start.SetUpHandOver(machine, &note);
      machine.comforts = ComfortsOf(start.command_line);
      body(machine);
    } catch (const Interrupted& interrupted) {
      // An interrupt by signal 2 gives 130, as shells report it.
      status = 128 + interrupted.signal_number;
    } catch (const std::exception& error) {
      report = ReportOf(error);
      status = 1;
    } catch (...) {
      report = "stopped by an unexpected failure";
      status = 1;
    }
    front_end->Restore();
  } catch (const Interrupted& interrupted) {
    status = 128 + interrupted.signal_number;
  } catch (const std::exception& error) {
    // The front end could not be set up.
    report = ReportOf(error);
    status = 1;
  }
  note += TakeNoteLines();
  std::fputs(note.c_str(), stderr);
  if (!report.empty()) std::fprintf(stderr, "%s: %s\n", start.name().c_str(), report.c_str());
  return status;
}

}  // namespace platform
