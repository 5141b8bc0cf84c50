/*
 * Builds a dialog that holds only a progress bar with no text, and centres it over another window
 * when it is shown.
 */
#include "subtitles/ScrambleProgressForm.h"

#include <QProgressBar>
#include <QVBoxLayout>

TScrambleProgress::TScrambleProgress()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("ScrambleProgress");
    setWindowTitle("Scrambling file:");
    UP = new QProgressBar(this);
    UP->setObjectName("UP");
    UP->setTextVisible(false);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(UP);
    resize(605, 18);
}

void TScrambleProgress::showOver(const QWidget& window)
{
    const QRect main = window.geometry();
    // Centring uses the window's geometry: a 1000×600 window at (100,50) puts this 605×18 dialog
    // at (298,341).
    move(main.left() + main.width() / 2 - width() / 2, main.top() + main.height() / 2 - height() / 2);
    show();
}
