#pragma once
// The program's own Yes/No dialog, also used for information texts.

#include <QDialog>

class QLabel;
class PictureButton;
class ShadowLabel;

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget* parent = nullptr);
    // Fills the dialog for question q and body t; q starting with "#" gives the information look.
    void prepare(const QString& q, const QString& t);

    quint8 Answer = 0;   // 1 Yes, 0 No
    QLabel* QuestionLabel;
    QLabel* StatementLabel;
    PictureButton* yesButton;
    PictureButton* noButton;
    QLabel* questionIcon;
    QLabel* decorationImage;
    ShadowLabel* logoLabel;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void answer(bool yes);
};
