/*
 * Makes a title from an executable path: "/opt/CALC.bin" gives "Calc".
 */
#include "ApplicationTitle.h"

namespace forms {

QString applicationTitleFromPath(const QString &executablePath)
{
    // Without a slash, -1 + 1 is 0, so the whole path is kept.
    QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    name.truncate(name.indexOf(u'.') >= 0 ? name.indexOf(u'.') : name.size());
    return name.left(1) + name.mid(1).toLower();
}

} // namespace forms
