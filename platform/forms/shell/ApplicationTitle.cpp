/*
 * Derives the title from the executable's file name, and finds that file through the process's own
 * link in /proc.
 */
#include "ApplicationTitle.h"

#include <QFile>

#include <filesystem>

namespace forms {

QString applicationTitleFromPath(const QString &executablePath)
{
    QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    // With no "." in the name, the whole name stays.
    name.truncate(name.indexOf(u'.') >= 0 ? name.indexOf(u'.') : name.size());
    return name.left(1) + name.mid(1).toLower();
}

QString executablePath()
{
    std::error_code failed;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? QString() : QFile::decodeName(path.c_str());
}

} // namespace forms
