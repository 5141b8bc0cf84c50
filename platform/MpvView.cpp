/*
 * Shows mpv's picture in a widget: a hardware OpenGL surface when a GPU renderer is found,
 * otherwise a software surface that mpv renders into a QImage. Both surfaces create an mpv render
 * context on the shared mpv_handle, and mpv's update callback reaches them through FrameNotifier,
 * which posts at most one queued call to the window thread. MpvView holds the chosen surface as a
 * child covering its whole rect and forwards blanking, redraws and releasing to it. Mouse presses
 * and double clicks on the view become signals of the owning MediaPlayer.
 */
#include "platform/MpvView.h"
#include "platform/MediaPlayer.h"
#include "platform/MpvLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mpv/render_gl.h>

namespace {

// Runs `onFrame` on the window thread after mpv says a new frame is ready;
// wake-ups that arrive while one is queued fold into it.
class FrameNotifier {
public:
    FrameNotifier(QObject* context, std::function<void()> onFrame)
        : context_(context), onFrame_(std::move(onFrame)) {}
    static void callback(void* self) { static_cast<FrameNotifier*>(self)->post(); }

private:
    void post()
    {
        // The callback runs on mpv's thread; exchange returns the earlier value, so a wake-up
        // arriving while a call is already queued adds nothing.
        if (queued_.exchange(true)) return;
        QMetaObject::invokeMethod(context_, [this] {
            // Cleared before onFrame_ runs, so a frame signalled during onFrame_ queues a fresh
            // call instead of being lost.
            queued_ = false;
            onFrame_();
        }, Qt::QueuedConnection);
    }
    QObject* context_;
    std::function<void()> onFrame_;
    std::atomic<bool> queued_{false};
};

class SoftwareSurface : public QWidget {
    Q_OBJECT
public:
    SoftwareSurface(mpv_handle* mpv, QWidget* parent) : QWidget(parent), notifier_(this, [this] { frameReady(); })
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        // If creation fails, context_ stays null: frameReady and render then do nothing and
        // paintEvent shows black.
        if (libmpv().render_context_create(&context_, mpv, params) >= 0)
            libmpv().render_context_set_update_callback(context_, &FrameNotifier::callback, &notifier_);
    }
    ~SoftwareSurface() override { release(); }
    void release()
    {
        if (context_) libmpv().render_context_free(context_);
        context_ = nullptr;
    }

public slots:
    void frameReady()
    {
        if (!context_) return;
        // Only the MPV_RENDER_UPDATE_FRAME flag means a new frame; while blank, frames are skipped
        // so the black image stays.
        if ((libmpv().render_context_update(context_) & MPV_RENDER_UPDATE_FRAME) && !blank_) {
            render();
            update();
        }
    }
    void setBlank(bool blank)
    {
        blank_ = blank;
        if (!blank) return;
        // On a null image the fill does nothing, and paintEvent paints black anyway.
        image_.fill(Qt::black);
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Renders again at the new size before painting; a blank image is only stretched by
        // drawImage.
        if (!blank_) render();
        update();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (image_.isNull()) painter.fillRect(rect(), Qt::black);
        else painter.drawImage(rect(), image_);
    }

private:
    void render()
    {
        if (!context_ || width() <= 0 || height() <= 0) return;
        const qreal ratio = devicePixelRatioF();
        // Device pixels, at least 1: a width of 801 at ratio 1.25 gives int(1001.25) = 1001.
        int size[2] = {qMax(1, int(width() * ratio)), qMax(1, int(height() * ratio))};
        // For 1001 pixels, 4004 bytes round up to 4032; being a multiple of 64, stride * height
        // also meets aligned_alloc's size rule.
        size_t stride = (size_t(size[0]) * 4 + 63) / 64 * 64;   // mpv's fast paths want 64-byte rows
        if (image_.width() != size[0] || image_.height() != size[1]) {
            // The QImage only borrows buffer_, so the two are replaced together whenever the size
            // changes.
            buffer_.reset(static_cast<uchar*>(std::aligned_alloc(64, stride * size[1])));
            image_ = QImage(buffer_.get(), size[0], size[1], int(stride), QImage::Format_RGB32);
            image_.fill(Qt::black);
        }
        char format[] = "bgr0";   // Format_RGB32 in memory on little-endian machines
        int dontBlock = 0;        // waiting for the frame's display time would stall the window thread
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &dontBlock},
            {MPV_RENDER_PARAM_SW_SIZE, size},
            {MPV_RENDER_PARAM_SW_FORMAT, format},
            {MPV_RENDER_PARAM_SW_STRIDE, &stride},
            {MPV_RENDER_PARAM_SW_POINTER, buffer_.get()},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        libmpv().render_context_render(context_, params);
        // Runs on every rendered frame, over the whole buffer including row padding.
        makeOpaque(buffer_.get(), stride * size[1]);
    }
    // mpv leaves the padding byte of "bgr0" at 0, which a compositor takes as see-through: one pass sets it.
    static void makeOpaque(uchar* pixels, size_t bytes)
    {
        auto* pixel = reinterpret_cast<quint32*>(pixels);
        // Sets the high byte of each 32-bit pixel.
        for (size_t i = 0, n = bytes / 4; i < n; ++i) pixel[i] |= 0xff000000u;
    }

    struct Free { void operator()(uchar* p) const { std::free(p); } };
    mpv_render_context* context_ = nullptr;
    FrameNotifier notifier_;
    // Declared before image_, so it is destroyed after the image that points into it.
    std::unique_ptr<uchar, Free> buffer_;
    QImage image_;
    bool blank_ = false;   // the file has no picture: the image stays black
};

class OpenGLSurface : public QOpenGLWidget {
    Q_OBJECT
public:
    // update() schedules paintGL, where the frame is actually drawn.
    OpenGLSurface(mpv_handle* mpv, QWidget* parent) : QOpenGLWidget(parent), mpv_(mpv), notifier_(this, [this] { update(); })
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    ~OpenGLSurface() override { release(); }
    void release()
    {
        if (!context_) return;
        // The GL context must be current while mpv frees its GL resources.
        makeCurrent();
        libmpv().render_context_free(context_);
        context_ = nullptr;
        doneCurrent();
    }
    bool ready() const { return context_ != nullptr; }
    void setBlank(bool blank)
    {
        blank_ = blank;
        update();
    }

public slots:
    void frameReady() { update(); }

protected:
    void initializeGL() override
    {
        mpv_opengl_init_params gl{
            [](void*, const char* name) -> void* {
                // mpv looks up GL functions through whatever Qt context is current during
                // initializeGL.
                auto context = QOpenGLContext::currentContext();
                return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
            },
            nullptr};
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        // Runs once the widget has a GL context, on first show or through grabFramebuffer.
        if (libmpv().render_context_create(&context_, mpv_, params) >= 0)
            libmpv().render_context_set_update_callback(context_, &FrameNotifier::callback, &notifier_);
    }
    void paintGL() override
    {
        // Clears to opaque black without asking mpv for a frame.
        if (blank_) {
            QOpenGLContext::currentContext()->functions()->glClearColor(0, 0, 0, 1);
            QOpenGLContext::currentContext()->functions()->glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        if (!context_) return;
        const qreal ratio = devicePixelRatioF();
        // mpv draws into the widget's own framebuffer object, sized in device pixels.
        mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * ratio), int(height() * ratio), 0};
        int flipY = 1;
        int dontBlock = 0;   // waiting for the frame's display time would stall the window thread
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &dontBlock},
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        libmpv().render_context_render(context_, params);
        // What mpv leaves in the alpha channel would let a compositor show through the picture.
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        // Writes only the alpha channel, setting it to 1 and leaving mpv's colours, then restores
        // the full mask.
        gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

private:
    mpv_handle* mpv_;
    mpv_render_context* context_ = nullptr;
    FrameNotifier notifier_;
    bool blank_ = false;   // the file has no picture: the view is cleared, not drawn by mpv
};

} // namespace

bool gpuDevicePresent()
{
    // A render node under /dev/dri or the NVIDIA control device counts as a GPU.
    if (!QDir("/dev/dri").entryList({"renderD*"}, QDir::System).isEmpty()) return true;
    return QFileInfo::exists("/dev/nvidiactl");
}

bool hardwareOpenGLAvailable()
{
    const QString platform = QGuiApplication::platformName();
    // Only X11 and Wayland may use OpenGL; any other platform gets the software surface.
    if (platform != "xcb" && !platform.startsWith("wayland")) return false;
    // Without a GPU device any context is a software one, and making it would load the whole software driver.
    if (!gpuDevicePresent()) return false;
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    // An offscreen surface lets the context be made current without a window.
    surface.create();
    if (!context.makeCurrent(&surface)) return false;
    const auto renderer = QString::fromLatin1(
        reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER))).toLower();
    context.doneCurrent();
    // The lowercased renderer name is matched against known software rasterizers.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software"})
        if (renderer.contains(software)) return false;
    // An empty renderer string means the query gave nothing, so OpenGL is not used.
    return !renderer.isEmpty();
}

MpvView::MpvView(MediaPlayer* owner, QWidget* parent) : QWidget(parent), owner_(owner)
{
    // Filled black where no surface covers it: a Wayland window's unpainted pixels are see-through.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

MpvView::~MpvView() { releaseRenderer(); }

void MpvView::ensureRenderer(mpv_handle* mpv)
{
    // The first call picks the surface; later calls keep it, even with another handle.
    if (surface_) return;
    mpv_ = mpv;
    // The probe creates a GL context, so it runs once per view.
    usesOpenGL_ = hardwareOpenGLAvailable();
    if (usesOpenGL_) {
        auto gl = new OpenGLSurface(mpv_, this);
        surface_ = gl;
        gl->setGeometry(rect());
        gl->show();
        // If the window is still hidden, initializeGL waits until the surface is first shown.
        if (window()->isVisible()) gl->grabFramebuffer();   // runs initializeGL now, before mpv opens video
    } else {
        surface_ = new SoftwareSurface(mpv_, this);
        surface_->setGeometry(rect());
        surface_->show();
    }
}

void MpvView::releaseRenderer()
{
    // With no surface both casts fail and nothing is released.
    if (auto gl = qobject_cast<OpenGLSurface*>(surface_)) gl->release();
    else if (auto sw = qobject_cast<SoftwareSurface*>(surface_)) sw->release();
}

void MpvView::showNoPicture(bool none)
{
    if (auto gl = qobject_cast<OpenGLSurface*>(surface_)) gl->setBlank(none);
    else if (auto sw = qobject_cast<SoftwareSurface*>(surface_)) sw->setBlank(none);
}

void MpvView::redraw()
{
    // Called by slot name, which both surface classes define.
    if (surface_) QMetaObject::invokeMethod(surface_, "frameReady");
}

void MpvView::resizeEvent(QResizeEvent*)
{
    // The surface always covers the whole view.
    if (surface_) surface_->setGeometry(rect());
}

void MpvView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The position is in view coordinates; the surfaces let mouse events pass through to the view.
    emit owner_->mousePressed(event->button(), at.x(), at.y());
}

void MpvView::mouseDoubleClickEvent(QMouseEvent*)
{
    emit owner_->mouseDoubleClicked();
}

#include "MpvView.moc"
