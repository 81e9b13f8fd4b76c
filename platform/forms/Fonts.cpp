#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace forms {

QFont formFont(const QString &family, int pixelHeight)
{
    // Naming a face that is not installed would send the toolkit looking for
    // substitutes through the whole font configuration.
    QStringList families;
    families << (QFontDatabase::hasFamily(family) ? family : QStringLiteral("DejaVu Sans"))
             << QStringLiteral("Noto Sans CJK SC");
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace forms
