// Build tool: turns the plain-text catalogue (enzymes.txt, vendors.txt) into
// the enzyme database enzyme.dat, written with the program's own catalogue
// and vendor-table writers and the build's enzyme-database key.
//
//   makeenzymedat ENZYMES.txt VENDORS.txt OUTPUT.dat
//
// The file is written beside OUTPUT under a temporary name, read back as the
// program reads it, and only then renamed over OUTPUT.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/cataloguebuilder.h"
#include "core/enzymearray.h"
#include "foundation/tandrel.h"
#include "framework/folderitem.h"
#include "framework/realsqldatabase.h"
#include "orvanedbkey.h"

namespace {

// The database at `path` with the build's key, created when `create`;
// nullptr, with the database library's reason in `failure`, when it does not
// open.
std::shared_ptr<rb::REALSQLDatabase> openDatabase(const std::filesystem::path& path, bool create,
                                                  std::string& failure) {
  auto db = std::make_shared<rb::REALSQLDatabase>();
  db->SetDatabaseFile(path);
  db->SetEncryptionKey(ORVANE_DB_KEY_VALUE);
  if (create ? db->CreateDatabaseFile() : db->Connect()) return db;
  failure = db->ErrorMessage();
  return nullptr;
}

int fail(const std::string& message, const std::filesystem::path& temporary = {}) {
  std::cerr << "makeenzymedat: " << message << "\n";
  std::error_code ignored;
  if (!temporary.empty()) std::filesystem::remove(temporary, ignored);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: makeenzymedat ENZYMES.txt VENDORS.txt OUTPUT.dat");
  const std::filesystem::path enzymesPath = argv[1];
  const std::filesystem::path vendorsPath = argv[2];
  const std::filesystem::path output = argv[3];

  std::string error;
  if (!BindTandrel(error)) return fail(error);

  std::string enzymesText, vendorsText;
  if (!rb::ReadFileBytes(rb::FolderItem(enzymesPath), enzymesText)) return fail("cannot read " + enzymesPath.string());
  if (!rb::ReadFileBytes(rb::FolderItem(vendorsPath), vendorsText)) return fail("cannot read " + vendorsPath.string());
  std::vector<CatalogueSource> sources;
  std::vector<CatalogueVendor> vendors;
  if (!CatalogueBuilder::ParseEnzymes(enzymesText, sources, error)) return fail(enzymesPath.string() + ": " + error);
  if (!CatalogueBuilder::ParseVendors(vendorsText, vendors, error)) return fail(vendorsPath.string() + ": " + error);

  CatalogueBuilder builder;
  EnzymeArray enzymes;
  std::vector<std::string> skipped;
  builder.Build(sources, vendors, enzymes, skipped);
  for (const std::string& reason : skipped) std::cout << "left out " << reason << "\n";

  std::filesystem::path temporary = output;
  temporary += ".tmp";
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  {
    auto db = openDatabase(temporary, true, error);
    if (!db) return fail("cannot create " + temporary.string() + ": " + error, temporary);
    // A build product that is rebuilt from its text: no need to sync every
    // one of its thousands of single-record commits to disk.
    db->SQLExecute("PRAGMA synchronous = OFF");
    if (!enzymes.Save(db)) return fail("writing the catalogue failed: " + enzymes.GetFailure(), temporary);
    if (!builder.SaveVendors(db)) return fail("writing the vendor tables failed", temporary);
    db->Close();
  }
  {
    // The build stops on a catalogue the program would refuse, saying why
    // as the program's load says it: which record, which column and value.
    const std::string doesNotReadBack = "the written catalogue does not read back: ";
    auto db = openDatabase(temporary, false, error);
    if (!db) return fail(doesNotReadBack + error, temporary);
    EnzymeArray check;
    if (!check.Load(db)) return fail(doesNotReadBack + check.GetFailure(), temporary);
    if (check.GetCount() != enzymes.GetCount())
      return fail(doesNotReadBack + "it holds " + std::to_string(check.GetCount()) + " entries of the " +
                      std::to_string(enzymes.GetCount()) + " written",
                  temporary);
    db->Close();
  }
  std::filesystem::rename(temporary, output, ignored);
  if (ignored) return fail("cannot replace " + output.string(), temporary);

  int32_t groups = 0, contexts = 0;
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    const EnzymePtr& e = enzymes.GetData(i);
    const bool firstOrientation = e->IsSymmetrical() || e->id < e->unsymmetrical_pair_id;
    if (firstOrientation && e->IsKeyIsoshizomer()) ++groups;
    contexts += static_cast<int32_t>(e->m_met.size());
  }
  std::cout << "enzyme.dat: " << enzymes.GetCount() << " entries of " << enzymes.GetEnzymeCount() << " enzymes ("
            << enzymes.GetCount() - enzymes.GetEnzymeCount() << " pairs), " << groups << " isoschizomer groups, "
            << contexts << " methylation contexts, " << vendors.size() << " vendors, " << builder.GetVendorRecordCount()
            << " vendor records\n";
  return 0;
}
