// A font as a form description stores it: the face's name and the height of
// its characters in pixels, negative as the description writes it (the
// characters without the font's internal leading).
#pragma once

#include <QMetaType>
#include <QString>

namespace forms {

struct TFont {
    Q_GADGET
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Height MEMBER Height)

public:
    QString Name;
    int Height = 0;

    int PixelHeight() const { return -Height; }
};

} // namespace forms

Q_DECLARE_METATYPE(forms::TFont)
