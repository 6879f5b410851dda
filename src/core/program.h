#pragma once
#include <functional>

#include "core/collections_state.h"
#include "core/design_state.h"
#include "core/lifeform.h"
#include "core/session.h"
#include "display/text_screen.h"
#include "machine/machine.h"

namespace core {

// The whole state of the program: the machine and every subsystem's values.
struct Program {
  explicit Program(platform::Machine& m) : machine(m), screen(m) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::Machine& machine;
  display::TextScreen screen;
  display::CellOrderTable CellOrder{};
  Session session;
  TitleState title;
  core::LifeForm life;
  core::RunState run;
  core::DesignState design;
  core::ZooState zoo;
  core::CatalogState catalog;
  // Told by the growth run after each generation is drawn, with its number (1 for the
  // first): how a recording sees every generation, whatever the run does with the keys.
  std::function<void(int generation)> generation_drawn;
};

}  // namespace core
