/*
 * Reads a .ui-style XML file into a FormDescription. The first widget under the root is the form
 * and the widgets directly inside it are its controls. The tabstops element lists control names in
 * order. Each object needs class and name attributes, and each property holds one string, number,
 * bool or rect value. Malformed XML, a missing form, an unknown value kind or a number that is not
 * whole throws rtl::Exception with the reader's current line.
 */
#include "FormDescription.h"

#include <rtl/Exceptions.h>

#include <QFile>
#include <QXmlStreamReader>

namespace forms {
namespace {

class DescriptionReader {
public:
    explicit DescriptionReader(QIODevice *device) : xml_(device) {}

    FormDescription read()
    {
        FormDescription description;
        bool haveForm = false;
        // readNextStartElement descends into the current element's children, so continuing on ui
        // reads ui's children next. The loop ends at ui's end tag or on an error.
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"ui")
                continue; // descend into the root
            // A second top-level widget is skipped whole.
            if (xml_.name() == u"widget" && !haveForm) {
                readForm(description);
                haveForm = true;
            } else if (xml_.name() == u"tabstops") {
                // Each child of tabstops gives one name from its text; the child's tag is not
                // checked.
                while (xml_.readNextStartElement())
                    description.tabOrder.append(xml_.readElementText());
            } else {
                xml_.skipCurrentElement();
            }
        }
        // Errors also end the loop above, so they are checked only after it.
        if (xml_.hasError())
            fail(xml_.errorString());
        if (!haveForm)
            fail(QStringLiteral("no form"));
        return description;
    }

    [[noreturn]] void fail(const QString &why) const
    {
        throw rtl::Exception(
            QStringLiteral("Form description, line %1: %2").arg(xml_.lineNumber()).arg(why).toStdU16String());
    }

private:
    void readForm(FormDescription &description)
    {
        description.form = startObject();
        // Only widgets directly inside the form become controls.
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"property")
                readProperty(description.form);
            else if (xml_.name() == u"widget")
                description.controls.append(readControl());
            else
                xml_.skipCurrentElement();
        }
    }

    ObjectDescription readControl()
    {
        ObjectDescription control = startObject();
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"property")
                readProperty(control);
            else
                fail(QStringLiteral("unexpected <%1> in %2").arg(xml_.name(), control.name));
        }
        return control;
    }

    ObjectDescription startObject()
    {
        ObjectDescription object;
        // The attributes are those of the start element the reader stands on.
        object.className = xml_.attributes().value(QStringLiteral("class")).toString();
        object.name = xml_.attributes().value(QStringLiteral("name")).toString();
        if (object.className.isEmpty() || object.name.isEmpty())
            fail(QStringLiteral("an object without class or name"));
        return object;
    }

    void readProperty(ObjectDescription &object)
    {
        const QString name = xml_.attributes().value(QStringLiteral("name")).toString();
        // The value must be the property's first child element, for example a rect element inside
        // the geometry property.
        if (!xml_.readNextStartElement())
            fail(QStringLiteral("property %1 of %2 has no value").arg(name, object.name));
        // A repeated property name replaces the earlier value.
        object.properties.insert(name, readValue());
        xml_.skipCurrentElement(); // </property>
    }

    QVariant readValue()
    {
        const auto kind = xml_.name();
        if (kind == u"string")
            return xml_.readElementText();
        if (kind == u"number")
            return readNumber(xml_.readElementText());
        if (kind == u"bool")
            return xml_.readElementText() == u"true";
        if (kind == u"rect")
            return readRect();
        fail(QStringLiteral("unknown value <%1>").arg(kind));
    }

    QRect readRect()
    {
        int x = 0, y = 0, width = 0, height = 0;
        // Missing fields stay 0, and unknown fields must still be numbers but are ignored. For
        // example, x of 10 and width of 80 alone give QRect(10, 0, 80, 0).
        while (xml_.readNextStartElement()) {
            const auto field = xml_.name().toString();
            const int value = readNumber(xml_.readElementText());
            if (field == u"x")
                x = value;
            else if (field == u"y")
                y = value;
            else if (field == u"width")
                width = value;
            else if (field == u"height")
                height = value;
        }
        return {x, y, width, height};
    }

    int readNumber(const QString &text) const
    {
        bool ok = false;
        // Text such as "12.5" or "" is rejected.
        const int value = text.toInt(&ok);
        if (!ok)
            fail(QStringLiteral("'%1' is not a whole number").arg(text));
        return value;
    }

    QXmlStreamReader xml_;
};

} // namespace

FormDescription readFormDescription(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Cannot open form description %1").arg(fileName).toStdU16String());
    // The file is closed when QFile goes out of scope, also when reading throws.
    return DescriptionReader(&file).read();
}

} // namespace forms
