#pragma once
// The shared progress window of long file rewrites and downloads.

#include <QWidget>

class QProgressBar;

class TScrambleProgress : public QWidget {
    Q_OBJECT
public:
    TScrambleProgress();
    QProgressBar* ProgressBar1;
};
