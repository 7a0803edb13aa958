// maprow-picture: the restriction map of a sequence as one page of map rows,
// written as a bitmap PNG and a vector PICT, for looking at the vector
// drawing with outside viewers; a tool beside the application, not in it.
//
//   maprow-picture [--circular] [--width PIXELS] SEQUENCE-FILE OUTPUT
//
// Reads the first sequence of the file, searches it with the catalogue
// beside the program, packs the isoschizomers and leaves out the enzymes
// that do not cut, as the list window does by default; lays the rows out as
// bench/maprowpage.h says (a map 600 pixels wide unless given) and writes
// OUTPUT.png (16 bits) and OUTPUT.pct (vectors).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <QGuiApplication>

#include "bench/benchsupport.h"
#include "bench/maprowpage.h"
#include "core/dnaseqloader.h"
#include "core/find_.h"
#include "framework/folderitem.h"
#include "framework/pictfile.h"
#include "framework/pngu.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  bool circular = false;
  int width = 600;
  std::filesystem::path input;
  std::filesystem::path output;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--circular") {
      circular = true;
    } else if (arg == "--width" && i + 1 < argc) {
      width = std::atoi(argv[++i]);
    } else if (input.empty()) {
      input = arg;
    } else if (output.empty()) {
      output = arg;
    } else {
      input.clear();
      break;
    }
  }
  if (input.empty() || output.empty() || width < 1) {
    std::cerr << "usage: maprow-picture [--circular] [--width PIXELS] SEQUENCE-FILE OUTPUT\n";
    return 2;
  }
  try {
    const auto catalogue = ShippedCatalogue();
    DNASeqLoader loader(std::make_shared<rb::FolderItem>(input));
    if (loader.GetCount() < 1) throw std::runtime_error("no sequence in " + input.string());
    const DNASequence seq(loader.GetSequence(0), loader.GetName(0));
    FindResultArray found;
    Find_::Find_CutPos(seq, *catalogue, circular, found);
    auto results = found.MargeUnsymmetrical();
    results->SortName(true);
    const int rows = int(results->data.size()) - results->GetZeroCount();
    const MapRowPage page = BuildMapRowPage(*results, rows, seq.Length(), width, {});
    const rb::FolderItem png(output.string() + ".png");
    const rb::FolderItem pict(output.string() + ".pct");
    std::string why;
    if (!PNGu::SavePicture(png, *MapRowBitmap(*page.page, 16)))
      throw std::runtime_error("cannot write " + png.NativePath());
    if (!pict.SaveAsPicture(*MapRowVector(*page.page), rb::kPictVector, &why)) throw std::runtime_error(why);
    std::cerr << rows << " rows of " << seq.Length() << " bases: " << png.NativePath() << ", " << pict.NativePath()
              << "\n";
  } catch (const std::exception& e) {
    std::cerr << "maprow-picture: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
