/*
 * Keeps a single Skip button as a direct child of the main window's picture area and finds it
 * again by object name instead of storing it, so it is made on first show and reused after that.
 * ShowSkipButton only creates it when showing; hiding when none exists does nothing.
 * PlaceSkipButton pins a shown button to the lower right above the progress area.
 */
#include "app/SkipButton.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "platform/Panel.h"
#include "playback/ChapterMarks.h"

#include <QPushButton>

namespace {

// Pixel gaps from the picture's right and bottom edges.
constexpr int Margin = 24, AboveProgress = 48;

QPushButton* skipButton(Moravelle& app, bool make)
{
    QWidget* picture = app.mainWindow->MediaPanel;
    auto button = picture->findChild<QPushButton*>("skipRangeButton", Qt::FindDirectChildrenOnly);
    if (button || !make) return button;
    // A child of the picture area: drawn inside the main window on every desktop, Wayland too.
    button = new QPushButton("Skip", picture);
    button->setObjectName("skipRangeButton");
    button->setFocusPolicy(Qt::NoFocus);   // the keys stay with the picture
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("QPushButton { background: #202020; color: white; border: 1px solid #d0d0d0;"
                          " padding: 6px 22px; font-size: 13pt; }"
                          "QPushButton:hover { background: #404040; }");
    QObject::connect(button, &QPushButton::clicked, picture, [&app] { TakeSkipOffer(app); });
    button->hide();
    return button;
}

} // namespace

void ShowSkipButton(Moravelle& app, bool shown)
{
    QPushButton* button = skipButton(app, shown);
    if (!button) return;
    button->setVisible(shown);
    if (!shown) return;
    PlaceSkipButton(app);
    button->raise();
}

void PlaceSkipButton(Moravelle& app)
{
    QPushButton* button = skipButton(app, false);
    if (!button || !button->isVisible()) return;
    const QWidget* picture = app.mainWindow->MediaPanel;
    button->resize(button->sizeHint());
    // A 800x450 picture and a 90x30 button place it at x 800 - 90 - 24 = 686, y 450 - 30 - 48 =
    // 372.
    button->move(picture->width() - button->width() - Margin, picture->height() - button->height() - AboveProgress);
}
