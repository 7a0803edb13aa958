// The application shell with a catalogue of many help links: building the
// Help menu at start-up and the menu update that runs before every menu
// opens and every shortcut acts. Both walk the links once, so their time
// grows with the number of links alone (the benchmark fits the complexity).
// Printed beside the time: the number of links in the menu and the checksum of
// their texts, so a fast but wrong menu cannot pass.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/menu.h"
#include "bench/benchsupport.h"
#include "core/enzymearray.h"

namespace {

// The application, its catalogue loaded once, its preferences in a private
// folder; it lives until the process ends.
App* TheApp() {
  static App* app = nullptr;
  if (app) return app;
  static QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
  app = new App();
  app->AddMenuHandlers();
  if (!app->Initialize()) return nullptr;
  return app;
}

// Takes the menu back to its head alone, as a new program has it (the last
// member first, so nothing moves up behind it).
void DropHelpMembers() {
  const std::vector<rb::MenuItem*> members = Menu::ListMembers("HelpURLMenu");
  for (size_t i = members.size(); i-- > 1;) members[i]->Parent()->Remove(members[i]);
}

// The checksum of the menu's texts for each number of links.
uint64_t ExpectedChecksum(int32_t links) {
  switch (links) {
    case 625:
      return 0x8ffa5b8dafff1425;
    case 1250:
      return 0xf794e2d4dcc27208;
    case 2500:
      return 0x5831e62f3b9c3fb3;
    case 5001:
      return 0x9074fdc9e5cbb85a;
  }
  return 0;
}

void BM_HelpMenuOfManyLinks(benchmark::State& state) {
  if (!TandrelBound(state)) return;
  App* app = TheApp();
  if (app == nullptr || app->Enzyme() == nullptr) {
    state.SkipWithError("the application did not start");
    return;
  }
  const auto links = static_cast<int32_t>(state.range(0));
  app->Enzyme()->ClearAllURL();
  for (int32_t i = 0; i < links; ++i) {
    app->Enzyme()->AddURL("Link " + std::to_string(i), "https://example.org/" + std::to_string(i));
  }
  DropHelpMembers();
  for (auto _ : state) {
    app->SetupHelpMenu();
    app->Event_EnableMenuItems();
    state.PauseTiming();
    DropHelpMembers();
    state.ResumeTiming();
  }
  app->SetupHelpMenu();
  AnswerChecksum checksum;
  const std::vector<rb::MenuItem*> shown = Menu::ListMembers("HelpURLMenu");
  for (const rb::MenuItem* member : shown) {
    checksum.AddBytes(member->Text());
    checksum.Add(0);  // where one text ends
  }
  state.counters["links"] = static_cast<double>(shown.size());
  ReportChecksum(state, checksum.Value(), ExpectedChecksum(links));
  state.SetComplexityN(links);
  DropHelpMembers();
}
BENCHMARK(BM_HelpMenuOfManyLinks)
    ->Arg(625)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5001)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
