#include "subtitles/SubtitleForm.h"
#include "platform/ShadowLabel.h"

TSubtitle::TSubtitle() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("Subtitle");
    setWindowTitle("Remote Subtitle Window");
    setAttribute(Qt::WA_TranslucentBackground);
    resize(600, 80);
    SubLabel = new ShadowLabel(this);
    SubLabel->setObjectName("SubLabel");
    SubLabel1 = new ShadowLabel(this);
    SubLabel1->setObjectName("SubLabel1");
}
