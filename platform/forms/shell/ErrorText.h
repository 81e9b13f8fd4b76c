// The texts of the error box and of the fatal error report.
#pragma once

#include <QString>

namespace forms {

// The message with a "." appended unless it is empty or already ends in a
// character of code 0x2E or below ("." "," "-" "!" ")" "'", blanks, controls).
QString errorBoxText(const QString &message);

// The text as an error box shows it: a very long one (such as a megabyte
// pasted into a box) keeps its beginning and its end around an ellipsis, and
// long runs without blanks get break opportunities, so the box stays quick
// and fits the screen. Control characters other than the tab show as
// spaces, as in the edit boxes.
QString displayedErrorText(const QString &text);

// "Exception <class> in module <module> at <address>.\r\n<message><period>\r\n",
// the period added unless the message is empty or ends in ".", cut at 1023
// characters, or at 1022 where the 1023rd begins a surrogate pair.
QString fatalErrorText(const QString &className, const QString &moduleName, quintptr address, const QString &message);

} // namespace forms
