/*
 * Gathers the machine and the subsystems' state in one object, which functions take by reference
 * and use to pass values on to each other.
 */
#pragma once
#include "collections/collections_state.h"
#include "design/design_state.h"
#include "display/text_screen.h"
#include "growth/lifeform_state.h"
#include "platform/machine.h"
#include "shell/session.h"

// The whole state of the program: the machine and every subsystem's values.
struct Program {
  explicit Program(platform::Machine& m) : machine(m), screen(m) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Held by reference, so the machine must outlive the Program.
  platform::Machine& machine;
  display::TextScreen screen;
  display::CellOrderTable CellOrder{};
  shell::Session session;
  shell::TitleState title;
  growth::LifeForm life;
  growth::RunState run;
  design::DesignState design;
  collections::ZooState zoo;
  collections::CatalogState catalog;
};
