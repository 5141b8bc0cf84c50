#pragma once
// The program's own Yes/No dialog, also used for information texts.

#include <QDialog>

class QLabel;
class PictureButton;
class ShadowLabel;

class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);
    // Fills the dialog for question q and body t; q starting with "#" gives the information look.
    void prepare(const QString& q, const QString& t);

    quint8 Answer = 0;   // 1 Yes, 0 No
    QLabel* QuestionLabel;
    QLabel* StatementLabel;
    PictureButton* Image1;   // Yes
    PictureButton* Image4;   // No
    QLabel* Image7;          // question icon
    QLabel* Image8;
    ShadowLabel* RxLabel2;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void answer(bool yes);
};
