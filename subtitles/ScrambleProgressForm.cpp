#include "subtitles/ScrambleProgressForm.h"

#include <QProgressBar>
#include <QVBoxLayout>

TScrambleProgress::TScrambleProgress() : QWidget(nullptr, Qt::Dialog)
{
    setObjectName("ScrambleProgress");
    setWindowTitle("Scrambling file:");
    ProgressBar1 = new QProgressBar(this);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
    resize(400, 60);
}
