// The texts of the main window's four edit boxes, set and read together.
#pragma once

#include <ui/Unit1.h>

#include <QStringList>

inline QList<forms::TEdit *> edits() { return {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}; }

inline void setTexts(const QStringList &texts)
{
    for (int i = 0; i < 4; ++i)
        edits()[i]->SetText(texts.value(i).toStdU16String());
}

inline QStringList texts()
{
    QStringList result;
    for (forms::TEdit *edit : edits())
        result << edit->text();
    return result;
}
