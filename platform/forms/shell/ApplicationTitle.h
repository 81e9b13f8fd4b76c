// The application title, derived from the executable's file name.
#pragma once

#include <QString>

namespace forms {

// The file name after the last "/", cut before its first ".", and lower case
// after the first character: "/opt/TRIM.EXE" gives "Trim", "pump.calc" "pump".
QString applicationTitleFromPath(const QString &executablePath);

// The full path of the running executable, or "" if the system does not tell it.
QString executablePath();

} // namespace forms
