#include "Fonts.h"

#include <QStringList>

namespace forms {

QFont formFont(const QString &family, int pixelHeight)
{
    QFont font;
    font.setFamilies(QStringList{family, QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace forms
