#pragma once
// The passing notice: yellow text with a black shadow floating over the picture.

#include "platform/OverlayWindow.h"

class ShadowLabel;

class NoticeWindow : public OverlayWindow {
    Q_OBJECT
public:
    // A window of its own kept over its owner by the window manager, in full screen too, and
    // under the player's dialogs and other programs like the owner itself; or drawn `inside` the picture area.
    NoticeWindow(QWidget* owner, QWidget* area, bool inside);
    // Places the notice with its text right-aligned at the given rectangle of the owner and shows it.
    void showAt(const QRect& place);

    ShadowLabel* FlashLabel;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabel();
};
