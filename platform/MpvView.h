#pragma once
// The picture widget of the mpv engine. It chooses its way of drawing the
// first time it is needed: OpenGL when the driver is a real GPU, mpv's
// software renderer into an image when OpenGL is missing or itself software.

#include <QWidget>

struct mpv_handle;
class MediaPlayer;

class MpvView : public QWidget {
    Q_OBJECT
public:
    explicit MpvView(MediaPlayer* owner, QWidget* parent = nullptr);
    ~MpvView() override;

    // Creates the render context on the engine; must happen before mpv opens a file.
    void ensureRenderer(mpv_handle* mpv);
    // Frees the render context (before the mpv core goes away).
    void releaseRenderer();
    void redraw();
    // The file open has no picture at all (an audio file without cover art): the view is plain black
    // until one with a picture opens, rather than keep the last frame of the file before.
    void showNoPicture(bool none);
    bool usesOpenGL() const { return usesOpenGL_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    mpv_handle* mpv_ = nullptr;
    MediaPlayer* owner_;
    QWidget* surface_ = nullptr;
    bool usesOpenGL_ = false;
};

// True when the machine has a GPU device (a DRM render node or NVIDIA's driver).
bool gpuDevicePresent();
// True when an OpenGL context can be made and its renderer is a GPU.
bool hardwareOpenGLAvailable();
