// The "Select Type" dialog: presets from the stored or given word, the word
// its controls give, what OK stores and Cancel leaves alone, and the
// settings object it finds or makes in the preferences tree.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QPointer>

#include "app/app.h"
#include "foundation/cmultiobject.h"
#include "framework/checkbox.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/radiobutton.h"
#include "imageexport/cimagepref.h"
#include "imageexport/imagetypeselectdialog.h"
#include "support/whenshown.h"

namespace {

using testsupport::WhenShown;

class SelectType : public ::testing::Test {
 protected:
  // Preferences are loaded before each test because both the dialog and Stored() reach the
  // settings through the app's preferences tree.
  void SetUp() override { app.loadPreferences(); }

  // Runs one dialog from `start`; `act` sees it shown and must end it.
  int32_t Run(int32_t start, const std::function<void(ImageTypeSelectDialog&)>& act) {
    // Scheduled before ShowDialog, which is modal and returns only once `act` has ended the
    // dialog.
    WhenShown<ImageTypeSelectDialog>(act);
    // The guarded pointer turns null if the dialog is deleted during its run, so Close is called
    // only on one that still exists.
    QPointer<ImageTypeSelectDialog> dialog = new ImageTypeSelectDialog();
    const int32_t word = dialog->ShowDialog(start, nullptr);
    if (dialog) dialog->Close();
    return word;
  }
  // Looks the object up anew on each call, so a replaced one is seen; gives null while the key is
  // absent.
  std::shared_ptr<CImagePref> Stored() { return app.GetPreferences()->GetData("ImageSettings").ObjectAs<CImagePref>(); }

  App app;
};

// What the dialog shows: the kind selected, the popup's row and whether it
// can be used, and the two boxes.
struct Shown {
  std::string kind;
  std::string row;
  bool popupEnabled;
  bool longHeight;
  bool multiPage;
  // False in each case of these tests, yet the hidden box's value still carries bit 0x20 from the
  // start word into the result.
  bool multiPageVisible;
};

// Takes copies, so the state can be checked after the dialog has closed. The kind "none" means
// that no button is selected.
Shown Read(ImageTypeSelectDialog& d) {
  const std::string kind = d.LowBitmapRBtn()->Value()    ? "low"
                           : d.HighBitmapRBtn()->Value() ? "high"
                           : d.VectorRBtn()->Value()     ? "vector"
                                                         : "none";
  return {kind,
          d.BitmapTypeSelect()->Text(),
          d.BitmapTypeSelect()->Enabled(),
          d.LongHeightCBox()->Value(),
          d.MultiPageCBox()->Value(),
          d.MultiPageCBox()->Visible()};
}

// Compares field by field, so a failure names the control that differs.
void ExpectShown(const Shown& got, const Shown& want) {
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.row, want.row);
  EXPECT_EQ(got.popupEnabled, want.popupEnabled);
  EXPECT_EQ(got.longHeight, want.longHeight);
  EXPECT_EQ(got.multiPage, want.multiPage);
  EXPECT_EQ(got.multiPageVisible, want.multiPageVisible);
}

TEST_F(SelectType, AFirstUseOpensOnALowResolutionPICTBitmapAndStoresItsSettingsObject) {
  ASSERT_EQ(Stored(), nullptr);
  Shown shown;
  const int32_t word = Run(-1, [&shown](ImageTypeSelectDialog& d) {
    shown = Read(d);
    EXPECT_EQ(d.Title(), "Select Type");
    EXPECT_EQ(d.BitmapTypeSelect()->ListCount(), 2);
    d.OKBtn()->Push();
  });
  ExpectShown(shown, {"low", "PICT", true, false, true, false});
  EXPECT_EQ(word, 0x20);
  ASSERT_NE(Stored(), nullptr);
  EXPECT_EQ(Stored()->ImageType(), 0x20);
  int32_t stored = 0;
  // ImageType() gives 0x20 even without an entry; only GetInt shows that OK wrote one.
  EXPECT_TRUE(Stored()->GetInt("ImageType", stored));
}

// The word is a sum of bits: 0x01 vector, 0x10 high resolution, 0x40 PNG, 0x100 long height, and
// 0x20 for pages, which the hidden box leaves set. High, PNG and long give 0x10 + 0x40 + 0x100 +
// 0x20 = 0x170.
TEST_F(SelectType, EveryVisibleChoiceGivesItsWordAndStoresIt) {
  struct Case {
    const char* kind;
    int row;
    bool longHeight;
    int32_t word;
  };
  const std::vector<Case> cases = {
      {"low", 0, false, 0x20},  {"low", 1, false, 0x60},    {"high", 0, false, 0x30},
      {"high", 1, true, 0x170}, {"vector", 0, false, 0x21}, {"vector", 1, true, 0x161},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Each run after the first opens on the word the last case stored, so every case sets the row,
    // the kind and the long box itself.
    const int32_t word = Run(-1, [&c](ImageTypeSelectDialog& d) {
      // The popup is chosen first: the vector button then disables it.
      d.BitmapTypeSelect()->SetListIndex(c.row);
      rb::RadioButton* kind = std::string(c.kind) == "low"    ? d.LowBitmapRBtn()
                              : std::string(c.kind) == "high" ? d.HighBitmapRBtn()
                                                              : d.VectorRBtn();
      kind->SetValue(true);
      d.LongHeightCBox()->SetValue(c.longHeight);
      d.OKBtn()->Push();
    });
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(Stored()->ImageType(), c.word);
  }
}

TEST_F(SelectType, AStoredVectorWordPresetsItsControlsAndTheBitmapButtonsEnableThePopup) {
  // OK in a first dialog makes the settings object; without it Stored() would be null on the next
  // line.
  Run(-1, [](ImageTypeSelectDialog& d) { d.OKBtn()->Push(); });
  Stored()->SetImageType(0x161);
  Shown shown;
  bool enabledAfterHigh = false;
  const int32_t word = Run(-1, [&](ImageTypeSelectDialog& d) {
    shown = Read(d);
    d.HighBitmapRBtn()->SetValue(true);
    // Read right after SetValue: the button's change must have reached the popup by the time that
    // call returns.
    enabledAfterHigh = d.BitmapTypeSelect()->Enabled();
    d.OKBtn()->Push();
  });
  ExpectShown(shown, {"vector", "PNG", false, true, true, false});
  EXPECT_TRUE(enabledAfterHigh);
  // Only the kind changes: 0x01 gives way to 0x10, while 0x100, 0x40 and 0x20 stay.
  EXPECT_EQ(word, 0x170);
}

TEST_F(SelectType, CancelReturnsMinusOneAndTheNextDialogOpensOnTheEarlierChoice) {
  Run(-1, [](ImageTypeSelectDialog& d) {
    d.HighBitmapRBtn()->SetValue(true);
    d.BitmapTypeSelect()->SetListIndex(1);
    d.OKBtn()->Push();
  });
  const int32_t cancelled = Run(-1, [](ImageTypeSelectDialog& d) {
    d.VectorRBtn()->SetValue(true);
    d.BitmapTypeSelect()->SetListIndex(0);
    d.LongHeightCBox()->SetValue(true);
    d.CancelBtn()->Push();
  });
  EXPECT_EQ(cancelled, -1);
  // High and PNG with pages make 0x10 + 0x40 + 0x20 = 0x70; the vector, PICT and long settings of
  // the cancelled dialog leave no trace.
  EXPECT_EQ(Stored()->ImageType(), 0x70);
  Shown shown;
  Run(-1, [&shown](ImageTypeSelectDialog& d) {
    shown = Read(d);
    d.CancelBtn()->Push();
  });
  ExpectShown(shown, {"high", "PNG", true, false, true, false});
}

// A start word other than -1 is used in place of the stored one, and the pages bit is not added to
// it: 0x10 comes back as 0x10. Bits without a control are dropped, so 0x12 gives 0x10. Bit 0x80
// also makes the dialog ignore 0x40: 0xE0 opens on PICT and gives 0x20.
TEST_F(SelectType, AGivenWordPresetsTheControlsWhateverIsStored) {
  struct Case {
    int32_t start;
    Shown shown;
    int32_t word;  // after OK without changes
  };
  const std::vector<Case> cases = {
      {0x10, {"high", "PICT", true, false, false, false}, 0x10},
      {0x02, {"low", "PICT", true, false, false, false}, 0x00},
      {0x12, {"high", "PICT", true, false, false, false}, 0x10},
      {0xA0, {"low", "PICT", true, false, true, false}, 0x20},
      {0xE0, {"low", "PICT", true, false, true, false}, 0x20},
      {0x161, {"vector", "PNG", false, true, true, false}, 0x161},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Shown shown;
    const int32_t word = Run(c.start, [&shown](ImageTypeSelectDialog& d) {
      shown = Read(d);
      d.OKBtn()->Push();
    });
    ExpectShown(shown, c.shown);
    EXPECT_EQ(word, c.word);
  }
}

// The settings object is made when the dialog runs, not by OK, so it is there even after Cancel.
// An integer directly under the key is not taken for the word: with 0x161 there, the dialog still
// opens on low and PICT.
TEST_F(SelectType, AnotherValueUnderTheSettingsKeyIsReplacedByNewSettings) {
  for (rb::Variant other : {rb::Variant(std::string("ImageType")), rb::Variant(int32_t(0x161))}) {
    app.GetPreferences()->SetData("ImageSettings", other);
    Shown shown;
    Run(-1, [&shown](ImageTypeSelectDialog& d) {
      shown = Read(d);
      d.CancelBtn()->Push();
    });
    ExpectShown(shown, {"low", "PICT", true, false, true, false});
    ASSERT_NE(Stored(), nullptr);
  }
  // An object of the base class is replaced too, though it holds a valid "ImageType" entry. Its
  // 0x161 is not carried over, so the new settings read as 0x20.
  auto plain = std::make_shared<CMultiObject>();
  plain->Initialize();
  plain->SetData("ImageType", rb::Variant(int32_t(0x161)));
  app.GetPreferences()->SetData("ImageSettings", rb::Variant(plain));
  Run(-1, [](ImageTypeSelectDialog& d) { d.CancelBtn()->Push(); });
  EXPECT_NE(Stored(), plain);
  EXPECT_EQ(Stored()->ImageType(), 0x20);
}

}  // namespace
