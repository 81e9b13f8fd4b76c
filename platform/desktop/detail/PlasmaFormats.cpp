/*
 * Follows Plasma's formats file. The constructor reads it once, and a watcher on its folder
 * rereads it on each change there. The callback hears a value only when it differs from the last.
 * The parser prefers LC_NUMERIC to LANG.
 */
#include "PlasmaFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace desktop {
namespace {

QString configurationFolder()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is not used, and the home folder's .config takes its
    // place.
    return QDir::isAbsolutePath(folder) ? folder : QDir::homePath() + QStringLiteral("/.config");
}

} // namespace

PlasmaFormats::PlasmaFormats(std::function<void(const QString &)> changed)
    : file_(configurationFolder() + QStringLiteral("/plasma-localerc")), value_(read()), changed_(std::move(changed))
{
    // A folder that is missing is not watched: there is no Plasma there.
    folder_.addPath(QFileInfo(file_).path());
    // Any file of the folder that comes, goes or is renamed; only a new value counts.
    QObject::connect(&folder_, &QFileSystemWatcher::directoryChanged, &folder_, [this] {
        const QString now = read();
        // A change to some other file in the folder rereads the same value and stops here.
        if (now == value_)
            return;
        value_ = now;
        changed_(value_);
    });
}

QString PlasmaFormats::read() const
{
    QFile file(file_);
    return file.open(QIODevice::ReadOnly) ? plasmaNumericLocale(file.readAll()) : QString();
}

QString plasmaNumericLocale(const QByteArray &text)
{
    QString numeric, lang;
    bool inFormats = false;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // A later [Formats] group opens the section again, and any other header closes it, so
            // the last key seen across these groups wins.
            inFormats = line == "[Formats]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inFormats || equals < 0)
            continue;
        const QByteArray key = line.first(equals).trimmed();
        const QString value = QString::fromUtf8(line.sliced(equals + 1).trimmed());
        if (key == "LC_NUMERIC")
            numeric = value;
        else if (key == "LANG")
            lang = value;
    }
    // An empty LC_NUMERIC falls back to LANG: the lines "LC_NUMERIC=" and "LANG=fr_FR.UTF-8" give
    // "fr_FR.UTF-8".
    return numeric.isEmpty() ? lang : numeric;
}

} // namespace desktop
