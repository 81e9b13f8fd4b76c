// Which locale decides how numbers are written: the locale environment the
// program started with or the desktop's latest Formats setting; and the
// decimal symbol of a locale.
#pragma once

#include <QString>

namespace desktop {

// The locale variables of the environment, as the C library reads them for numbers.
struct LocaleEnvironment {
    QString all;     // LC_ALL
    QString numeric; // LC_NUMERIC
    QString lang;    // LANG
};

// The program's own environment.
LocaleEnvironment processEnvironment();

// LC_ALL is the user's choice for this one program and wins over every
// desktop setting; otherwise the desktop's latest setting, where it names a
// locale (empty: it names none), wins over LC_NUMERIC and then LANG. Empty
// where nothing names one.
QString numericLocaleName(const LocaleEnvironment &environment, const QString &desktopSetting);

// The decimal symbol of a locale given by its name ("de_DE.UTF-8"); a name
// that names no locale the toolkit knows gives the C locale's ".".
QString decimalSymbolOf(const QString &localeName);

} // namespace desktop
