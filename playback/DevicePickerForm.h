#pragma once
// The audio output device picker.

#include <QWidget>

class QListWidget;
class QTimer;

class TForm5 : public QWidget {
    Q_OBJECT
public:
    TForm5();
    QListWidget* ListBox1;
    QTimer* Timer1;   // closes the picker after 10 s
};
