#pragma once
// The one-line input box: a prompt over an edit, closed by Enter.

#include <QDialog>

class QLabel;
class QLineEdit;
class Dialogs;

class InputBox : public QDialog {
    Q_OBJECT
public:
    explicit InputBox(QWidget* parent = nullptr);

    QLabel* promptLabel;
    QLineEdit* answerEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The typed text, or "-1" when the box was closed without Enter.
QString AskLine(InputBox& form, Dialogs& dialogs, const QString& caption, const QString& prompt,
                const QString& defaultText);
