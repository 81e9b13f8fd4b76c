// The user's numeric locale, which decides the decimal symbol: the locale
// environment the program started with (LC_ALL, LC_NUMERIC, LANG), then the
// desktop's regional Formats setting as the user changes it, under GNOME and
// under KDE Plasma. LC_ALL wins over every desktop setting; otherwise the
// latest desktop setting wins over the environment, and a setting set back
// to empty gives the environment's locale again. Only read, never written.
#pragma once

#include "detail/LocaleRule.h"

#include <QObject>
#include <QString>

#include <memory>

namespace desktop {

class GnomeRegion;
class PlasmaFormats;

class NumericLocale : public QObject {
    Q_OBJECT

public:
    // Reads the environment; the desktops are asked from the first decimalSymbol on.
    explicit NumericLocale(QObject *parent = nullptr);
    ~NumericLocale() override;

    // The decimal symbol of the locale in force now. The first call reads the
    // desktops' settings and from then on follows their changes.
    QString decimalSymbol();

private:
    void followTheDesktops();

    const LocaleEnvironment environment_;
    QString desktopSetting_; // the latest; empty where none names a locale
    std::unique_ptr<GnomeRegion> gnome_;
    std::unique_ptr<PlasmaFormats> plasma_;
};

} // namespace desktop
