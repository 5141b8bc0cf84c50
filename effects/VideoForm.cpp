#include "effects/VideoForm.h"
#include "platform/MediaPlayer.h"
#include "platform/Widgets.h"

#include <QCheckBox>
#include <QPushButton>

TVideoForm::TVideoForm() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("VideoForm");
    resize(400, 240);
    BrightnessSlider = makeSlider(this, "BrightnessSlider", Qt::Horizontal, 0, 255, 0, {10, 10, 250, 20});
    DarknessSlider = makeSlider(this, "DarknessSlider", Qt::Horizontal, 0, 255, 0, {10, 40, 250, 20});
    ColourSlider = makeSlider(this, "ColourSlider", Qt::Horizontal, 0, 255, 255, {10, 70, 250, 20});
    ZoomX = makeSlider(this, "ZoomX", Qt::Horizontal, 0, 50, 0, {10, 100, 250, 20});
    ZoomY = makeSlider(this, "ZoomY", Qt::Horizontal, 0, 50, 0, {10, 130, 250, 20});
    ResetZoom = new QCheckBox("Reset zoom to zero for new file", this);
    ResetZoom->setObjectName("ResetZoom");
    ResetZoom->setChecked(true);
    ResetZoom->setGeometry(10, 160, 250, 20);
    Button2 = new QPushButton("Video effects off", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(10, 195, 200, 26);
}

void TVideoForm::ApplyEffects(MediaPlayer& mp)
{
    if (!mp.Video_Effects_Enabled()) return;
    mp.Video_Effect_Ex(11, 0, 0, true, VideoEffect::ef_lightness, BrightnessSlider->value(), QString());
    mp.Video_Effect_Ex(12, 0, 0, true, VideoEffect::ef_saturation, ColourSlider->value(), QString());
    mp.Video_Effect_Ex(14, 0, 0, true, VideoEffect::ef_darkness, DarknessSlider->value(), QString());
}
