/*
 * The main window loads its layout, maps the handler names to its four methods and fetches each
 * named control into its member. OK hands the three input texts and the application's decimal
 * separator to the trimming calculation and shows the result in Edit4. Any error that the
 * calculation throws leaves this handler uncaught. Exit closes the window through the confirmation
 * query.
 */
#include "Unit1.h"

#include <forms/Application.h>
#include <forms/MessageDialog.h>
#include <trimming/TrimmingCalculation.h>

TForm1 *Form1 = nullptr;

TForm1::TForm1()
{
    LoadDescription(
        QStringLiteral(":/ui/Unit1.ui"),
        {.notify = {{QStringLiteral("Button3Click"), [this](QObject *s) { Button3Click(s); }},
                    {QStringLiteral("Button2Click"), [this](QObject *s) { Button2Click(s); }},
                    {QStringLiteral("Button1Click"), [this](QObject *s) { Button1Click(s); }}},
         .closeQuery = {{QStringLiteral("FormCloseQuery"), [this](QObject *s, bool &c) { FormCloseQuery(s, c); }}}});
    Label1 = FindControl<forms::TLabel>(QStringLiteral("Label1"));
    Edit1 = FindControl<forms::TEdit>(QStringLiteral("Edit1"));
    Label3 = FindControl<forms::TLabel>(QStringLiteral("Label3"));
    Label4 = FindControl<forms::TLabel>(QStringLiteral("Label4"));
    Edit2 = FindControl<forms::TEdit>(QStringLiteral("Edit2"));
    Label2 = FindControl<forms::TLabel>(QStringLiteral("Label2"));
    Label5 = FindControl<forms::TLabel>(QStringLiteral("Label5"));
    Label6 = FindControl<forms::TLabel>(QStringLiteral("Label6"));
    Edit3 = FindControl<forms::TEdit>(QStringLiteral("Edit3"));
    Label7 = FindControl<forms::TLabel>(QStringLiteral("Label7"));
    Edit4 = FindControl<forms::TEdit>(QStringLiteral("Edit4"));
    Label8 = FindControl<forms::TLabel>(QStringLiteral("Label8"));
    Button1 = FindControl<forms::TButton>(QStringLiteral("Button1"));
    Button2 = FindControl<forms::TButton>(QStringLiteral("Button2"));
    Button3 = FindControl<forms::TButton>(QStringLiteral("Button3"));
    Label9 = FindControl<forms::TLabel>(QStringLiteral("Label9"));
}

void TForm1::Button3Click(QObject *) { Close(); }

void TForm1::Button2Click(QObject *)
{
    Edit1->SetText(u"");
    Edit2->SetText(u"");
    Edit3->SetText(u"");
    Edit4->SetText(u"");
}

void TForm1::Button1Click(QObject *)
{
    // Edit1 is the original diameter, Edit2 the original head and Edit3 the required head. For
    // example, 300, 100 and 64 give a root of 0.8, a factor of 0.83333333307 and about
    // 249.999999921.
    Edit4->SetText(trimming::trimmedDiameterText(Edit1->Text(), Edit2->Text(), Edit3->Text(),
                                                 forms::Application->DecimalSeparator()));
}

void TForm1::FormCloseQuery(QObject *, bool &CanClose)
{
    // Only a Cancel answer keeps the window open. Any other result leaves CanClose as it came.
    if (forms::MessageDlg(QStringLiteral("确定要关闭吗？"), forms::mtConfirmation, forms::mbOK | forms::mbCancel, 0) ==
        forms::mrCancel)
        CanClose = false;
}
