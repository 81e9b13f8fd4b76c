/*
 * Picks the numeric locale's name from the start-up environment and the desktop setting; the
 * toolkit's locale then gives that name's decimal symbol.
 */
#include "LocaleRule.h"

#include <QLocale>

namespace desktop {

LocaleEnvironment processEnvironment()
{
    return {qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_NUMERIC"), qEnvironmentVariable("LANG")};
}

QString numericLocaleName(const LocaleEnvironment &environment, const QString &desktopSetting)
{
    // With LC_ALL empty and the desktop setting "de_DE", the result is "de_DE", whatever
    // LC_NUMERIC holds.
    for (const QString *name : {&environment.all, &desktopSetting, &environment.numeric}) {
        if (!name->isEmpty())
            return *name;
    }
    return environment.lang;
}

QString decimalSymbolOf(const QString &localeName) { return QLocale(localeName).decimalPoint(); }

} // namespace desktop
