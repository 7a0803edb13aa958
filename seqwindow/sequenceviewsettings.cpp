/*
 * Reads each stored value into a local copy and checks it there, so a rejected value is replaced
 * only in the result.
 */
#include "seqwindow/sequenceviewsettings.h"

#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/strandrows.h"
#include "views/viewenvironment.h"

namespace {

// Both bounds are accepted; a width outside them is not moved to the nearer bound, so 29 gives
// 100.
int32_t WidthOrDefault(int32_t width) { return width >= 30 && width <= 300 ? width : 100; }

}  // namespace

SequenceViewSettings SequenceViewSettings::Read(CSequenceWdwPref& prefs,
                                                const std::function<bool(const std::string&)>& isFixedFont) {
  SequenceViewSettings s;
  s.lineWidth = WidthOrDefault(prefs.GetLineWidth());
  s.pLineWidth = WidthOrDefault(prefs.GetPLineWidth(s.usePLineWidth));
  const int32_t mode = prefs.GetShowMode();
  s.showMode = mode == ShowModeTwoChain || mode == ShowModeAminoAcid || mode == ShowModeORF ? mode : ShowModeTwoChain;
  const std::string defaultFont = ViewEnvironment::FixedFont();
  s.fontName = prefs.GetFixedFont();
  // The default font skips the check. With an empty isFixedFont, any other font gives way to the
  // default.
  if (s.fontName != defaultFont && !(isFixedFont && isFixedFont(s.fontName))) s.fontName = defaultFont;
  s.fontSize = prefs.GetFixedFontSize();
  if (s.fontSize < 6 || s.fontSize > 64) s.fontSize = ViewEnvironment::FixedFontSize();
  return s;
}
