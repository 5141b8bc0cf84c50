#pragma once
// The audio output device picker: a small pop-up list that closes itself.

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QTimer;
struct Moravelle;

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(Moravelle& app);

    // Opened near the bottom right corner of the window whose button asked for it; closed when open.
    void ToggleNear(const QWidget& window);
    void FormShow();
    void ListBox1DblClick(QListWidgetItem* item);
    void Timer1Timer();

    QListWidget* ListBox1;
    QTimer* Timer1;   // closes the picker 10 s after it shows

protected:
    void showEvent(QShowEvent* event) override;

private:
    Moravelle& app_;
};
