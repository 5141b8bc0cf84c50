/*
 * Builds a one-line input dialog of fixed width with a word-wrapped prompt above an edit. AskLine
 * sets the caption, prompt and default text, runs the dialog through Dialogs, and gives back the
 * edit's text on accept or "-1" for any other result.
 */
#include "app/message/InputBox.h"
#include "platform/Dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

InputBox::InputBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("inputBox");
    QFont verdana("Verdana");
    verdana.setPixelSize(12);
    promptLabel = new QLabel(this);
    promptLabel->setFont(verdana);
    promptLabel->setWordWrap(true);
    answerEdit = new QLineEdit(this);
    answerEdit->setFont(verdana);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(promptLabel);
    layout->addWidget(answerEdit);
    // Only the width is fixed; the height follows the prompt's wrapped lines.
    setFixedWidth(565);
    // Enter in the edit closes with OK, and types nothing.
    connect(answerEdit, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void InputBox::keyPressEvent(QKeyEvent* event)
{
    // Escape never reaches QDialog's handler, which would reject the dialog.
    if (event->key() == Qt::Key_Escape) return;   // only the close box cancels
    QDialog::keyPressEvent(event);
}

QString AskLine(InputBox& form, Dialogs& dialogs, const QString& caption, const QString& prompt,
                const QString& defaultText)
{
    form.setWindowTitle(caption);
    form.promptLabel->setText(prompt);
    form.answerEdit->setText(defaultText);
    // Refits the height to the new prompt before the dialog is shown.
    form.adjustSize();
    return dialogs.exec(form) == QDialog::Accepted ? form.answerEdit->text() : QStringLiteral("-1");
}
