// A form description: the form and its controls, each with its class, its
// name and the properties in which it differs from its class's defaults, read
// from a .ui file that Qt Designer and uic can open (the classes are declared
// there as custom widgets; properties of the platform's own are dynamic ones).
// What each class may store is checked when a form loads it.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace forms {

struct ObjectDescription {
    QString className;
    QString name;
    QVariantMap properties; // "geometry" → QRect, strings, numbers, booleans
};

struct FormDescription {
    ObjectDescription form;
    QList<ObjectDescription> controls; // in the order of the description
    QStringList tabOrder;              // control names
};

// Reads a description; throws rtl::Exception naming the file for anything it cannot read.
FormDescription readFormDescription(const QString &fileName);

} // namespace forms
