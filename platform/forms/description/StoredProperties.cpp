/*
 * Checks an object's described properties against its class's meta-object and turns them into
 * values ready to write. Geometry becomes a QRect, the Font parts are gathered into one TFont, and
 * every other property is paired with its QMetaProperty after its kind, enum key or handler name
 * is checked. A class may store only properties above the toolkit's class, plus three toolkit
 * ones. Any mismatch throws rtl::Exception naming the object. writeOthers later writes the pairs
 * onto a created object.
 */
#include "StoredProperties.h"

#include <forms/EventHandlers.h>
#include <rtl/Exceptions.h>

#include <QMetaEnum>
#include <QObject>

namespace forms {
namespace {

const QString kFontProperty = QStringLiteral("Font");

// Properties of the toolkit's widget that every object may store.
bool isToolkitStoredProperty(QStringView name)
{
    return name == u"geometry" || name == u"accessibleName" || name == u"accessibleDescription";
}

class Resolver {
public:
    Resolver(const QMetaObject &type, const ObjectDescription &object, const EventHandlers &handlers)
        : type_(type), object_(object), handlers_(handlers)
    {
        // The toolkit's class is the first one up the chain outside the platform.
        const QMetaObject *toolkit = type.superClass();
        // Property indices count from the root class, so every index below the first non-forms
        // class's propertyCount belongs to the toolkit. For a forms::TLabel the walk stops at
        // QLabel.
        while (toolkit && QByteArrayView(toolkit->className()).startsWith("forms::"))
            toolkit = toolkit->superClass();
        firstOwnProperty_ = toolkit ? toolkit->propertyCount() : 0;
    }

    StoredProperties resolve()
    {
        StoredProperties stored;
        const QVariantMap &p = object_.properties;
        // QVariantMap is ordered by key, so properties are resolved, and later written, in name
        // order rather than the description's order.
        for (auto entry = p.begin(); entry != p.end(); ++entry) {
            const QString &name = entry.key();
            if (name == u"geometry")
                stored.geometry = valueOf<QRect>(name, *entry);
            else if (name.startsWith(kFontProperty + u'.'))
                readFontPart(stored.font, name, *entry);
            else
                stored.others.emplace_back(property(name), converted(property(name), name, *entry));
        }
        if (stored.font)
            property(kFontProperty); // the class must store a font at all
        return stored;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw rtl::Exception(QStringLiteral("Form description: %1 of %2").arg(what, object_.name).toStdU16String());
    }

    QMetaProperty property(const QString &name) const
    {
        const int index = type_.indexOfProperty(name.toUtf8().constData());
        // Unknown names fail, as do toolkit properties other than the three allowed.
        if (index < 0 || (index < firstOwnProperty_ && !isToolkitStoredProperty(name)))
            fail(QStringLiteral("no property %1 for a %2").arg(name, descriptionClassName(type_)));
        return type_.property(index);
    }

    void expectKind(QMetaType kind, const QString &name, const QVariant &value) const
    {
        // The kinds must match exactly, with no conversion, so a number given for a string
        // property fails.
        if (value.metaType() != kind)
            fail(QStringLiteral("a value of the wrong kind for %1").arg(name));
    }

    template <typename Value>
    Value valueOf(const QString &name, const QVariant &value) const
    {
        expectKind(QMetaType::fromType<Value>(), name, value);
        return value.value<Value>();
    }

    QVariant converted(const QMetaProperty &target, const QString &name, const QVariant &value) const
    {
        // An enum is described by its key's name and stored as the key's int value.
        if (target.isEnumType()) {
            bool known = false;
            const int key = target.enumerator().keyToValue(valueOf<QString>(name, value).toUtf8().constData(), &known);
            if (!known)
                fail(QStringLiteral("unknown value %1 for %2").arg(value.toString(), name));
            return key;
        }
        // Event properties are described by a handler's name, looked up in the form's handlers.
        if (target.metaType() == QMetaType::fromType<TNotifyEvent>())
            return QVariant::fromValue(handler(handlers_.notify, name, value));
        if (target.metaType() == QMetaType::fromType<TCloseQueryEvent>())
            return QVariant::fromValue(handler(handlers_.closeQuery, name, value));
        expectKind(target.metaType(), name, value);
        return value;
    }

    template <typename Handler>
    Handler handler(const std::map<QString, Handler> &handlers, const QString &name, const QVariant &value) const
    {
        const QString method = valueOf<QString>(name, value);
        const auto found = handlers.find(method);
        if (found == handlers.end())
            fail(QStringLiteral("the form has no handler %1 for %2").arg(method, name));
        return found->second;
    }

    void readFontPart(std::optional<TFont> &font, const QString &name, const QVariant &value) const
    {
        // The first part creates a default TFont; later parts write onto it, so parts not given
        // keep the defaults.
        if (!font)
            font.emplace();
        const QMetaObject &parts = TFont::staticMetaObject;
        // Strips the Font prefix and the dot to get the part's name in TFont.
        const int index = parts.indexOfProperty(name.sliced(kFontProperty.size() + 1).toUtf8().constData());
        if (index < 0)
            fail(QStringLiteral("no property %1").arg(name));
        const QMetaProperty part = parts.property(index);
        expectKind(part.metaType(), name, value);
        part.writeOnGadget(&*font, value);
    }

    // These references point to the arguments of resolveStoredProperties; the Resolver lives only
    // during that call.
    const QMetaObject &type_;
    const ObjectDescription &object_;
    const EventHandlers &handlers_;
    int firstOwnProperty_ = 0;
};

} // namespace

StoredProperties resolveStoredProperties(const QMetaObject &type, const ObjectDescription &object,
                                         const EventHandlers &handlers)
{
    return Resolver(type, object, handlers).resolve();
}

void StoredProperties::writeOthers(QObject &object) const
{
    // Writes each value in the order resolve stored them.
    for (const auto &[property, value] : others)
        property.write(&object, value);
}

QString descriptionClassName(const QMetaObject &type)
{
    const QString name = QString::fromLatin1(type.className());
    const qsizetype scope = name.lastIndexOf(u"::");
    // Drops the namespace: "forms::TLabel" gives "TLabel", and a name without "::" is returned
    // whole.
    return scope < 0 ? name : name.sliced(scope + 2);
}

} // namespace forms
