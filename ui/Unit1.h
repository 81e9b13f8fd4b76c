// The main window of the impeller trimming calculator.
#pragma once

#include <forms/Button.h>
#include <forms/Edit.h>
#include <forms/Form.h>
#include <forms/Label.h>

class TForm1 : public forms::TForm {
    Q_OBJECT

public:
    TForm1();

    forms::TLabel *Label1;
    forms::TEdit *Edit1;
    forms::TLabel *Label3;
    forms::TLabel *Label4;
    forms::TEdit *Edit2;
    forms::TLabel *Label2;
    forms::TLabel *Label5;
    forms::TLabel *Label6;
    forms::TEdit *Edit3;
    forms::TLabel *Label7;
    forms::TEdit *Edit4;
    forms::TLabel *Label8;
    forms::TButton *Button1;
    forms::TButton *Button2;
    forms::TButton *Button3;
    forms::TLabel *Label9;

    // "退出": asks to close the window.
    void Button3Click(QObject *Sender);
    // "取消": empties the four boxes.
    void Button2Click(QObject *Sender);
    // "OK": the trimmed diameter from the three inputs, into Edit4.
    void Button1Click(QObject *Sender);
    // Asks whether the window may close; only OK lets it.
    void FormCloseQuery(QObject *Sender, bool &CanClose);
};

extern TForm1 *Form1;
