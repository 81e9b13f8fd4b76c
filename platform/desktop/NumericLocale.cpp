#include "NumericLocale.h"

#include "detail/GnomeRegion.h"
#include "detail/PlasmaFormats.h"

namespace desktop {

NumericLocale::NumericLocale(QObject *parent) : QObject(parent), environment_(processEnvironment()) {}

NumericLocale::~NumericLocale() = default;

QString NumericLocale::decimalSymbol()
{
    if (!gnome_)
        followTheDesktops();
    gnome_->deliverWaitingChanges();
    return decimalSymbolOf(numericLocaleName(environment_, desktopSetting_));
}

void NumericLocale::followTheDesktops()
{
    const auto changed = [this](const QString &setting) { desktopSetting_ = setting; };
    gnome_ = std::make_unique<GnomeRegion>(changed);
    plasma_ = std::make_unique<PlasmaFormats>(changed);
    // A setting found now is the user's latest choice of formats, which a
    // session started before it does not have in its environment. Where both
    // desktops hold one, Plasma's counts.
    for (const QString &setting : {gnome_->value(), plasma_->value()}) {
        if (!setting.isEmpty())
            desktopSetting_ = setting;
    }
}

} // namespace desktop
