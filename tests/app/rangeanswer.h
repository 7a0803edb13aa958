// Answering the "Select Sequence Range" dialog from a test that starts a
// command which asks for a range (printing, searching a selection).
#pragma once

#include <string>

#include "app/printsettingdialog.h"
#include "foundation/numberedit.h"
#include "framework/pushbutton.h"
#include "support/whenshown.h"

namespace testsupport {

// Answers the next "Select Sequence Range" dialog with OK on the range
// typed (first and last base; empty: as offered), or with Cancel when `ok`
// is false; records the range it opened on as "first-last".
inline void AnswerRange(bool ok, const std::string& first = "", const std::string& last = "",
                        std::string* shown = nullptr) {
  WhenShown<PrintSettingDialog>([=](PrintSettingDialog& d) {
    if (shown) *shown = d.StartEdit()->Text() + "-" + d.EndEdit()->Text();
    if (!ok) {
      d.CancelBtn()->Push();
      return;
    }
    if (!first.empty()) d.StartEdit()->SetText(first);
    if (!last.empty()) d.EndEdit()->SetText(last);
    d.OKBtn()->Push();
  });
}

}  // namespace testsupport
