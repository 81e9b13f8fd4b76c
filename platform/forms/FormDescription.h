// A form description: the form and its controls, each with its class, its
// name and the properties in which it differs from its class's defaults,
// read from a Qt Designer .ui file. Properties Designer has no field for
// (font heights, event handlers' names, the design resolution) are dynamic
// properties with the names the form gives them.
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
