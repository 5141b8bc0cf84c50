#pragma once
// The shared progress window of long file rewrites: the caption tells the
// progress; closing the window cancels the work it shows.

#include <QWidget>

class QProgressBar;

class TScrambleProgress : public QWidget {
    Q_OBJECT
public:
    TScrambleProgress();
    // Centred over the given window, as it shows.
    void showOver(const QWidget& window);
    QProgressBar* UP;
};
