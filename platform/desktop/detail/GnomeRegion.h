// GNOME's regional formats: the GSettings key region of the schema
// org.gnome.system.locale, a locale name, empty for the session's own
// locale, as dconf keeps it. GIO is loaded as the setting is first read (at
// the program's first command), not at its start. Where GIO, the schema or
// dconf's backend is missing, there is no setting to follow: the value stays
// empty and nothing is said.
#pragma once

#include <QString>

#include <functional>

typedef struct _GSettings GSettings;

namespace desktop {

struct Gio;

class GnomeRegion {
public:
    // Reads the setting; changed hears each change of it, with the new value,
    // as GLib's main context delivers it on the program's thread.
    explicit GnomeRegion(std::function<void(const QString &)> changed);
    ~GnomeRegion();
    GnomeRegion(const GnomeRegion &) = delete;
    GnomeRegion &operator=(const GnomeRegion &) = delete;

    const QString &value() const { return value_; }

    // Delivers the changes that wait in GLib's main context where the
    // toolkit's event loop does not run it (QT_NO_GLIB).
    void deliverWaitingChanges();

private:
    static void onChanged(GSettings *, const char *key, void *region);
    QString read() const;

    const Gio *gio_ = nullptr;
    GSettings *settings_ = nullptr;
    bool toolkitRunsGlib_ = true;
    QString value_;
    std::function<void(const QString &)> changed_;
};

} // namespace desktop
