// A sequence window on a random circular plasmid (fixed seed), opened from its
// list window as a user opens it. Callers start the application first.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "bench/benchsupport.h"
#include "listwindow/listwindow.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/sequencewdw_.h"

inline SequenceWdw* OpenPlasmidSequenceWindow(int64_t length) {
  SequenceWdw_::InstallInApp();
  auto* list = new ListWindow();
  list->Data().circular = true;
  list->setSequence(std::make_shared<DNASequence>(RandomMolecule(length)), nullptr);
  list->Show();
  list->openSequenceView();
  auto* w = list->SequenceWindow() ? dynamic_cast<SequenceWdw*>(list->SequenceWindow()->AsWindow()) : nullptr;
  if (!w) throw std::runtime_error("no sequence window");
  return w;
}
