#include "ErrorText.h"

namespace forms {

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString displayedErrorText(const QString &text)
{
    // A run of characters without a blank is broken after this many, about
    // a line of the box, so that no run is wider than the box.
    constexpr qsizetype kLongestRun = 80;
    // Five such lines kept at each end: enough to recognise the text, little
    // enough that the box lays it out at once.
    constexpr qsizetype kKeptEachEnd = 5 * kLongestRun;
    constexpr char16_t kZeroWidthSpace = 0x200B;
    const QString shown =
        text.size() <= 2 * kKeptEachEnd ? text : text.left(kKeptEachEnd) + QChar(0x2026) + text.right(kKeptEachEnd);
    QString result;
    qsizetype run = 0;
    for (QChar c : shown) {
        // A control character shows as the edit boxes show it: as a space,
        // a tab as a tab.
        if (c < u' ' && c != u'\t')
            c = u' ';
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestRun) {
            result += QChar(kZeroWidthSpace);
            run = 1;
        }
        result += c;
    }
    return result;
}

QString fatalErrorText(const QString &className, const QString &moduleName, quintptr address, const QString &message)
{
    constexpr qsizetype kMaxLength = 1023;
    const QString period = !message.isEmpty() && !message.endsWith(u'.') ? QStringLiteral(".") : QString();
    const QString text =
        QStringLiteral("Exception %1 in module %2 at %3.\r\n")
            .arg(className, moduleName, QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0')).toUpper()) +
        message + period + QStringLiteral("\r\n");
    // A cut between the two halves of a surrogate pair would leave half a character.
    return text.left(text.size() > kMaxLength && text[kMaxLength - 1].isHighSurrogate() ? kMaxLength - 1 : kMaxLength);
}

} // namespace forms
