#pragma once
// A see-through window over the main window's picture (the passing notice, the subtitle strip).
// Where the program places its own windows (X11) it is a frameless window of its own, kept over
// its owner by the window manager; where the compositor places every window (Wayland) it is
// drawn inside the picture area, so it sits over the picture and never takes the keyboard.

#include <QWidget>

class OverlayWindow : public QWidget {
    Q_OBJECT
public:
    // `owner` is the main window and `area` its picture area, where an overlay drawn inside lives.
    OverlayWindow(QWidget* owner, QWidget* area, bool inside);

    bool inside() const { return inside_; }
    // Places the overlay at `place`, given in the owner's own coordinates.
    void placeOver(const QRect& place);
    // Drawn inside, it goes back over what the picture area raised since; a window stays as it is.
    void keepOver();
    // A window of its own with `flags`, that the user places, or the overlay again.
    void becomeWindow(bool window, Qt::WindowFlags flags);

protected:
    // A see-through window without a compositor is cut to what it draws; one drawn inside needs no cut.
    bool cutToContent() const;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* owner_;
    QWidget* area_;
    bool inside_;
};
