// A small form loaded from a description given as text, for tests of forms
// other than the main window. Its handlers "Clicked" (counted) and "Asked"
// (always lets the form close) are there for the description to bind.
#pragma once

#include <forms/Form.h>

#include <QTemporaryFile>
#include <QTest>

class FixtureForm : public forms::TForm {
    Q_OBJECT

public:
    // body: the objects and tab stops inside <ui>.
    explicit FixtureForm(const QString &body)
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(R"(<?xml version="1.0" encoding="UTF-8"?><ui version="4.0">)" + body.toUtf8() + "</ui>");
        file.close();
        LoadDescription(file.fileName(), {.notify = {{"Clicked", [this](QObject *) { ++clicks; }}},
                                          .closeQuery = {{"Asked", [](QObject *, bool &) {}}}});
    }

    using TForm::FindControl;
    int clicks = 0;
};
