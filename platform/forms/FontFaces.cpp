#include "FontFaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <QWidget>

namespace forms {
namespace {

// Whether the face itself is installed, decided once a name. Only the list of
// installed faces is read: the toolkit's hasFamily resolves the name as an
// alias through the whole font configuration on every call.
bool isInstalled(const QString &family)
{
    static QHash<QString, bool> decided;
    auto found = decided.constFind(family);
    if (found == decided.constEnd())
        found = decided.insert(family, QFontDatabase::families().contains(family, Qt::CaseInsensitive));
    return *found;
}

// pixelHeight is the height of the characters without internal leading.
QFont formFont(const QString &family, int pixelHeight)
{
    // Naming a face that is not installed would send the toolkit looking for
    // substitutes through the whole font configuration.
    QStringList families;
    families << (isInstalled(family) ? family : QStringLiteral("DejaVu Sans")) << QStringLiteral("Noto Sans CJK SC");
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace

void useFormFont(QWidget &widget, TFont &stored, const TFont &font)
{
    stored = font;
    widget.setFont(formFont(font.Name, font.PixelHeight()));
}

} // namespace forms
