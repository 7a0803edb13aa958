// Fixtures of the list window's printing, text export and search of a
// selection: windows on sequences written in the test with catalogues
// whose cuts can be worked out by hand; printing to a PDF read back with
// pdftotext and answering the "Select Sequence Range" dialog come from the
// shared test helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QStandardPaths>

#include "app/rangeanswer.h"
#include "core/dnasequence.h"
#include "core/search_fixtures.h"
#include "framework/uirecorder.h"
#include "listwindow/listwindow.h"
#include "support/pdftext.h"

namespace outputtest {

// 120 bases of A with, by 0-based place: a dual cutter whose second cut
// falls before base 1 (GCTAGC at 1: cuts 9 and -2, that is 118 on a circular
// molecule), EcoRI at 30 and 60 (cuts 31, 61), the isoschizomer key Sau3AI
// at 80 and 95 (cuts 80, 95) and a dual cutter whose second cut falls past
// the end (CTCGAG at 112: cuts 113 and 122, that is 2 on a circular
// molecule). BamHI and HindIII do not cut.
inline std::string GoldenSequence() {
  std::string s(120, 'A');
  const auto put = [&s](size_t at, const char* site) { s.replace(at, std::string(site).size(), site); };
  put(1, "GCTAGC");
  put(30, "GAATTC");
  put(60, "GAATTC");
  put(80, "GATC");
  put(95, "GATC");
  put(112, "CTCGAG");
  return s;
}

// The catalogue of GoldenSequence: EcoRI's supplier text holds a TAB, and
// Sau3AI is the key of MboI and DpnII.
inline std::shared_ptr<EnzymeArray> GoldenCatalogue() {
  using searchtest::MakeEnzyme;
  auto eco = MakeEnzyme({.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1});
  eco->SetCC("New\tEngland");
  auto key = MakeEnzyme({.id = 4, .name = "Sau3AI", .site = "GATC", .cutPos = 0});
  auto mbo = MakeEnzyme({.id = 7, .name = "MboI", .site = "GATC", .cutPos = 0});
  auto dpn = MakeEnzyme({.id = 8, .name = "DpnII", .site = "GATC", .cutPos = 0});
  key->SetHasIsoshizomers(true, true);
  mbo->SetHasIsoshizomers(true, false);
  dpn->SetHasIsoshizomers(true, false);
  key->AddIsoschizomer(mbo);
  key->AddIsoschizomer(dpn);
  auto catalogue = std::make_shared<EnzymeArray>();
  for (EnzymePtr e :
       {eco, MakeEnzyme({.id = 2, .name = "BamHI", .site = "GGATCC", .cutPos = 1}),
        MakeEnzyme({.id = 3, .name = "HindIII", .site = "AAGCTT", .cutPos = 1}), key,
        MakeEnzyme({.id = 5, .name = "DualL", .site = "GCTAGC", .cutPos = 8, .dual = true, .cutPos2 = -3}),
        MakeEnzyme({.id = 6, .name = "DualR", .site = "CTCGAG", .cutPos = 1, .dual = true, .cutPos2 = 10}), mbo, dpn}) {
    catalogue->AddData(e);
  }
  return catalogue;
}

// `count` enzymes named Enz01, Enz02, ... whose sites never occur in a
// sequence of A and T: one row each, none cutting.
inline std::shared_ptr<EnzymeArray> RowsCatalogue(int count) {
  std::vector<searchtest::EnzymeFields> fields;
  const char* letters = "CG";
  for (int i = 0; i < count; ++i) {
    std::string site = "C";
    for (int bit = 0; bit < 5; ++bit) site += letters[(i >> bit) & 1];
    char name[16];
    std::snprintf(name, sizeof name, "Enz%02d", i + 1);
    fields.push_back({.id = i + 1, .name = name, .site = site, .cutPos = 1});
  }
  return searchtest::Catalogue(fields);
}

// A list window made and searched as a document's, on `letters`.
inline ListWindow* OpenWindow(const std::string& letters, const std::string& name, bool circular) {
  auto* w = new ListWindow();
  w->Data().circular = circular;
  w->setSequence(std::make_shared<DNASequence>(letters, name), nullptr);
  w->Show();
  return w;
}

using testsupport::AnswerRange;
using testsupport::PdfPages;

}  // namespace outputtest
