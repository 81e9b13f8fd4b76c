// Helpers shared by the number tests: readable bit patterns and text conversion.
#pragma once

#include <rtl/Extended.h>

#include <QMetaType>
#include <cfloat>
#include <QString>

#include <string>

// "+ 3FFF C000000000000000": sign, biased exponent and significand, so that a
// failed comparison shows which bits differ.
inline QString bitsOf(long double value)
{
    const rtl::extended::Parts parts = rtl::extended::decompose(value);
    return QStringLiteral("%1 %2 %3")
        .arg(QChar(parts.negative ? u'-' : u'+'))
        .arg(parts.biasedExponent, 4, 16, QLatin1Char('0'))
        .arg(parts.significand, 16, 16, QLatin1Char('0'))
        .toUpper();
}

Q_DECLARE_METATYPE(long double)

inline std::u16string u16(const QString &text) { return text.toStdU16String(); }
inline QString qs(const std::u16string &text) { return QString::fromStdU16String(text); }
