#pragma once
// The one-line input box: a prompt over an edit, closed by Enter.

#include <QDialog>

class QLabel;
class QLineEdit;
class Dialogs;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The typed text, or "-1" when the box was closed without Enter.
QString AskLine(TForm8& form, Dialogs& dialogs, const QString& caption, const QString& prompt,
                const QString& defaultText);
