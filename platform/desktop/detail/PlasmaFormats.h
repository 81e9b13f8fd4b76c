// KDE Plasma's regional formats: plasma-localerc in the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), group [Formats], its LC_NUMERIC,
// else its LANG. Plasma writes a new file and renames it over the old one,
// so the folder is watched, not the file.
#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QString>

#include <functional>

namespace desktop {

class PlasmaFormats {
public:
    // Reads the setting; changed hears each change of it, with the new value.
    explicit PlasmaFormats(std::function<void(const QString &)> changed);

    // The locale that the setting names; empty where the file or the keys are missing.
    const QString &value() const { return value_; }

private:
    QString read() const;

    QString file_;
    QString value_;
    QFileSystemWatcher folder_;
    std::function<void(const QString &)> changed_;
};

// The locale that a plasma-localerc's text names for numbers.
QString plasmaNumericLocale(const QByteArray &text);

} // namespace desktop
