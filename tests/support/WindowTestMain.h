// main() for tests of the main window: the application object and Form1 as
// the program creates them, then the test class, which fails at once where a
// box opens that it does not wait for. QtTest's crash handler is left out: it
// would take the quit signals from the program.
#pragma once

#include "BoxWatcher.h"

#include <forms/Application.h>
#include <ui/Unit1.h>

#include <QTest>

#define IMPELLER_WINDOW_TEST_MAIN(TestClass)                                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        int result = 1;                                                                                                \
        forms::TApplication::Main(argv[0], [&] {                                                                       \
            forms::Application->CreateForm(Form1);                                                                     \
            const UnexpectedBoxes unexpectedBoxes;                                                                     \
            TestClass test;                                                                                            \
            QStringList arguments;                                                                                     \
            for (int i = 0; i < argc; ++i)                                                                             \
                arguments << QString::fromLocal8Bit(argv[i]);                                                          \
            result = QTest::qExec(&test, arguments << QStringLiteral("-nocrashhandler"));                              \
        });                                                                                                            \
        return result;                                                                                                 \
    }
