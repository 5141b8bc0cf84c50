#include "platform/MpvFramePreview.h"
#include "platform/MpvLibrary.h"

#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>

// What the window thread and the engine's thread share, under `lock`.
struct MpvFramePreview::Shared {
    std::mutex lock;
    std::condition_variable woken;
    std::deque<qint64> wanted;   // requests not yet started, oldest first
    bool quit = false;
    bool failed = false;         // the engine stopped: requests are answered with nothing
    bool mpvEvents = false;      // mpv's wake-up: events wait
    bool frameUpdate = false;    // the render context has something new
    QObject* receiver = nullptr;   // none once closed: answers are dropped
    std::atomic<bool> done{false};
    QString file;
    int width = 160;

    void wake(bool Shared::*flag)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            this->*flag = true;
        }
        woken.notify_one();
    }
    void answer(qint64 ms, const QImage& picture)
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!receiver) return;
        auto* preview = static_cast<FramePreview*>(receiver);
        QMetaObject::invokeMethod(receiver, [preview, ms, picture] { emit preview->ready(ms, picture); },
                                  Qt::QueuedConnection);
    }
};

namespace {

using Shared = MpvFramePreview::Shared;

// A seek that has not brought its frame after this long is answered with no picture.
constexpr auto GiveUpAfter = std::chrono::seconds(5);

struct AlignedFree {
    void operator()(uchar* p) const { std::free(p); }
};

// One engine's life on its own thread: made, fed requests one at a time, freed.
class PreviewEngine {
public:
    explicit PreviewEngine(Shared& shared) : shared_(shared), api_(libmpv()) {}

    void run()
    {
        if (start()) loop();
        failAll();
        if (context_) api_.render_context_free(context_);
        if (mpv_) api_.terminate_destroy(mpv_);
    }

private:
    bool start()
    {
        mpv_ = api_.create();
        if (!mpv_) return false;
        const char* options[][2] = {
            {"vo", "libmpv"}, {"ao", "null"}, {"aid", "no"}, {"sid", "no"}, {"audio-display", "no"},
            {"hwdec", "no"}, {"hr-seek", "no"}, {"pause", "yes"}, {"keep-open", "always"}, {"idle", "yes"},
            {"vd-lavc-fast", "yes"}, {"vd-lavc-skiploopfilter", "all"}, {"vd-lavc-threads", "2"},
            {"keepaspect", "no"}, {"terminal", "no"}, {"config", "no"}, {"load-scripts", "no"}, {"osc", "no"},
            {"ytdl", "no"}, {"input-default-bindings", "no"}, {"sub-auto", "no"}, {"audio-file-auto", "no"},
            {"cover-art-auto", "no"}, {"osd-level", "0"}, {"cache", "no"}, {"demuxer-max-bytes", "4MiB"},
            {"demuxer-max-back-bytes", "0"}, {"framedrop", "no"}, {"video-sync", "audio"}};
        for (auto& option : options) api_.set_option_string(mpv_, option[0], option[1]);
        if (api_.initialize(mpv_) < 0) return false;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (api_.render_context_create(&context_, mpv_, params) < 0) return false;
        // The picture's shape comes as events: asking for it while a frame waits to be drawn would wait on mpv.
        api_.observe_property(mpv_, 0, "dwidth", MPV_FORMAT_INT64);
        api_.observe_property(mpv_, 0, "dheight", MPV_FORMAT_INT64);
        api_.render_context_set_update_callback(context_, [](void* shared) {
            static_cast<Shared*>(shared)->wake(&Shared::frameUpdate);
        }, &shared_);
        api_.set_wakeup_callback(mpv_, [](void* shared) { static_cast<Shared*>(shared)->wake(&Shared::mpvEvents); },
                                 &shared_);
        const QByteArray file = shared_.file.toUtf8();
        const char* load[] = {"loadfile", file.constData(), nullptr};
        return api_.command(mpv_, load) >= 0;
    }

    void loop()
    {
        std::unique_lock<std::mutex> hold(shared_.lock);
        for (;;) {
            auto due = [&] {
                return shared_.quit || shared_.mpvEvents || shared_.frameUpdate ||
                       (!busy_ && ready_ && !shared_.wanted.empty());
            };
            if (busy_) shared_.woken.wait_until(hold, busySince_ + GiveUpAfter, due);
            else shared_.woken.wait(hold, due);
            if (shared_.quit) return;
            const bool events = std::exchange(shared_.mpvEvents, false);
            const bool frame = std::exchange(shared_.frameUpdate, false);
            hold.unlock();
            if (events && !readEvents()) {
                hold.lock();
                return;
            }
            if (frame && (api_.render_context_update(context_) & MPV_RENDER_UPDATE_FRAME)) {
                render();   // every frame is drawn at once: mpv's output waits for the one before
                frameSinceSeek_ = true;
            }
            if (busy_ && restarted_ && frameSinceSeek_ && picture_.size() != pictureSize()) render();   // shape known late
            if (busy_ && ((restarted_ && frameSinceSeek_) || std::chrono::steady_clock::now() >= busySince_ + GiveUpAfter)) {
                shared_.answer(busyMs_, restarted_ && frameSinceSeek_ ? picture_ : QImage());
                busy_ = false;
            }
            hold.lock();
            if (!busy_ && ready_ && !shared_.wanted.empty()) {
                busyMs_ = shared_.wanted.front();
                shared_.wanted.pop_front();
                hold.unlock();
                seek(busyMs_);
                hold.lock();
            }
        }
    }

    // False when the file is gone: nothing more can be shown.
    bool readEvents()
    {
        for (;;) {
            const mpv_event* event = api_.wait_event(mpv_, 0);
            switch (event->event_id) {
            case MPV_EVENT_NONE: return true;
            case MPV_EVENT_SHUTDOWN: return false;
            case MPV_EVENT_END_FILE: return false;
            case MPV_EVENT_PROPERTY_CHANGE: {
                const auto* property = static_cast<const mpv_event_property*>(event->data);
                if (property->format != MPV_FORMAT_INT64) break;
                const qint64 value = *static_cast<const int64_t*>(property->data);
                if (qstrcmp(property->name, "dwidth") == 0) shownWidth_ = value;
                else if (qstrcmp(property->name, "dheight") == 0) shownHeight_ = value;
                break;
            }
            case MPV_EVENT_PLAYBACK_RESTART:
                restarted_ = true;
                ready_ = true;   // the first frame after loading: the file takes seeks now
                break;
            default: break;
            }
        }
    }

    void seek(qint64 ms)
    {
        busy_ = true;
        busySince_ = std::chrono::steady_clock::now();
        restarted_ = false;
        frameSinceSeek_ = false;
        const QByteArray seconds = QByteArray::number(double(ms) / 1000.0, 'f', 3);
        const char* command[] = {"seek", seconds.constData(), "absolute+keyframes", nullptr};
        // Returns once queued: the landing is told by the restart event and the frame after it.
        api_.command(mpv_, command);
    }

    // The film's shape at the chosen width; 16:9 until mpv tells the shape.
    QSize pictureSize() const
    {
        const qint64 w = shownWidth_ > 0 && shownHeight_ > 0 ? shownWidth_ : 16, h = shownWidth_ > 0 && shownHeight_ > 0 ? shownHeight_ : 9;
        return QSize(shared_.width, qMax(1, int((h * shared_.width + w / 2) / w)));
    }

    // Draws the frame mpv holds (the new one, else the last again).
    void render()
    {
        const QSize shown = pictureSize();
        int size[2] = {shown.width(), shown.height()};
        size_t stride = (size_t(size[0]) * 4 + 63) / 64 * 64;   // mpv's fast paths want 64-byte rows
        std::unique_ptr<uchar, AlignedFree> buffer(static_cast<uchar*>(std::aligned_alloc(64, stride * size[1])));
        char format[] = "bgr0";   // Format_RGB32 in memory on little-endian machines
        int dontBlock = 0;        // a paused film's frame has no time to wait for
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &dontBlock},
            {MPV_RENDER_PARAM_SW_SIZE, size},
            {MPV_RENDER_PARAM_SW_FORMAT, format},
            {MPV_RENDER_PARAM_SW_STRIDE, &stride},
            {MPV_RENDER_PARAM_SW_POINTER, buffer.get()},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (api_.render_context_render(context_, params) < 0) return;
        picture_ = QImage(buffer.get(), size[0], size[1], int(stride), QImage::Format_RGB32).copy();
    }

    void failAll()
    {
        if (busy_) shared_.answer(busyMs_, QImage());
        busy_ = false;
        std::deque<qint64> left;
        {
            std::lock_guard<std::mutex> hold(shared_.lock);
            left.swap(shared_.wanted);
            shared_.failed = true;
        }
        for (qint64 ms : left) shared_.answer(ms, QImage());
    }

    Shared& shared_;
    const MpvApi& api_;
    mpv_handle* mpv_ = nullptr;
    mpv_render_context* context_ = nullptr;
    bool ready_ = false;            // the file is loaded and shows its first frame
    bool busy_ = false;             // a seek is under way
    qint64 busyMs_ = 0;
    std::chrono::steady_clock::time_point busySince_;
    bool restarted_ = false;        // mpv says the seek has landed
    bool frameSinceSeek_ = false;   // a frame came after the seek was asked
    QImage picture_;
    qint64 shownWidth_ = 0, shownHeight_ = 0;   // the film's shape as mpv shows it
};

} // namespace

MpvFramePreview::MpvFramePreview(int width, QObject* parent) : FramePreview(parent), width_(width) {}

MpvFramePreview::~MpvFramePreview()
{
    close();
    for (auto& [shared, thread] : retiring_) thread.join();
}

void MpvFramePreview::open(const QString& file)
{
    close();
    reapFinished();
    current_ = std::make_shared<Shared>();
    current_->file = file;
    current_->width = width_;
    current_->receiver = this;
    thread_ = std::thread([shared = current_] {
        try {
            PreviewEngine(*shared).run();
        } catch (const std::exception&) {   // libmpv is missing: every request is answered with nothing
            std::lock_guard<std::mutex> hold(shared->lock);
            shared->failed = true;
        }
        shared->done = true;
    });
}

void MpvFramePreview::request(qint64 ms)
{
    if (!current_) {
        emit ready(ms, QImage());
        return;
    }
    {
        std::lock_guard<std::mutex> hold(current_->lock);
        if (current_->failed) {
            QMetaObject::invokeMethod(this, [this, ms] { emit ready(ms, QImage()); }, Qt::QueuedConnection);
            return;
        }
        current_->wanted.push_back(ms);
    }
    current_->woken.notify_one();
}

void MpvFramePreview::close()
{
    if (!current_) return;
    {
        std::lock_guard<std::mutex> hold(current_->lock);
        current_->quit = true;
        current_->receiver = nullptr;
    }
    current_->woken.notify_one();
    // The engine shuts down on its own thread; the window thread does not wait for it.
    retiring_.emplace_back(std::move(current_), std::move(thread_));
    current_.reset();
}

void MpvFramePreview::reapFinished()
{
    for (auto it = retiring_.begin(); it != retiring_.end();) {
        if (it->first->done) {
            it->second.join();
            it = retiring_.erase(it);
        } else {
            ++it;
        }
    }
}
