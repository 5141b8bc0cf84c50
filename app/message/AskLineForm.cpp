/*
 * Builds a fixed-width dialog holding a prompt above one edit. AskLine fills its caption, prompt
 * and default text, runs it through Dialogs, and returns the edit's text when it is accepted or
 * "-1" otherwise.
 */
#include "app/message/AskLineForm.h"
#include "platform/Dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TForm8::TForm8(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form8");
    QFont verdana("Verdana");
    verdana.setPixelSize(12);
    Label1 = new QLabel(this);
    Label1->setFont(verdana);
    Label1->setWordWrap(true);
    Edit1 = new QLineEdit(this);
    Edit1->setFont(verdana);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    setFixedWidth(565);
    // Enter in the edit closes with OK, and types nothing.
    connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void TForm8::keyPressEvent(QKeyEvent* event)
{
    // Returning before the base handler keeps QDialog from rejecting on Escape.
    if (event->key() == Qt::Key_Escape) return;   // only the close box cancels
    QDialog::keyPressEvent(event);
}

QString AskLine(TForm8& form, Dialogs& dialogs, const QString& caption, const QString& prompt,
                const QString& defaultText)
{
    form.setWindowTitle(caption);
    form.Label1->setText(prompt);
    form.Edit1->setText(defaultText);
    // Run after the prompt is set, so the dialog's height fits the wrapped prompt at the fixed
    // width of 565.
    form.adjustSize();
    return dialogs.exec(form) == QDialog::Accepted ? form.Edit1->text() : QStringLiteral("-1");
}
