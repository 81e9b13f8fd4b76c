// What a form description may store for an object, and its values converted
// for writing. An object stores the properties that its own class declares,
// and the platform's classes between it and the toolkit's (`Caption`, `Font`,
// `Default`, `OnClick` ...), and besides those its place (`geometry`) and the
// texts a screen reader gives it (`accessibleName`, `accessibleDescription`).
#pragma once

#include "FormDescription.h"

#include <forms/Font.h>

#include <QMetaProperty>
#include <QRect>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace forms {

struct EventHandlers;

struct StoredProperties {
    // The designed place and font, which loading scales to the screen.
    std::optional<QRect> geometry;
    std::optional<TFont> font;
    // Every other property, ready to write: enumerations from their names,
    // events bound to the form's handlers by name.
    std::vector<std::pair<QMetaProperty, QVariant>> others;

    void writeOthers(QObject &object) const;
};

// Checks an object's description against its class: throws rtl::Exception
// naming the object and the property for a property the class does not
// store, a value of the wrong kind, an unknown name of an enumeration value or
// a handler the form lacks.
StoredProperties resolveStoredProperties(const QMetaObject &type, const ObjectDescription &object,
                                         const EventHandlers &handlers);

// The class's name as a description writes it, without the namespace.
QString descriptionClassName(const QMetaObject &type);

} // namespace forms
