#include "playback/SeekPreview.h"

#include "platform/FramePreview.h"
#include "platform/MediaPlayer.h"

SeekPreview::SeekPreview(FramePreview* engine, QObject* parent) : QObject(parent), engine_(engine)
{
    if (engine_) connect(engine_, &FramePreview::ready, this, &SeekPreview::arrived);
}

SeekPreview::~SeekPreview()
{
    if (engine_) disconnect(engine_, nullptr, this, nullptr);
}

void SeekPreview::hover(MediaPlayer& player, qint64 ms)
{
    if (!engine_) return;
    if (player.file() != file_) {
        if (engineOpen_) close();   // the file before's picture may be on show
        file_ = player.file();
        film_ = !file_.isEmpty() && player.videoStreamCount() > 0 && !player.pictureIsCoverArt();
    }
    hovering_ = true;
    if (!film_) return;
    const qint64 span = PreviewSpan(qMax<qint64>(0, ms));
    if (span == wanted_) return;
    wanted_ = span;
    if (const QImage* made = made_.object(span)) {
        emit show(*made);
        next_.reset();
        return;
    }
    if (inFlight_) next_ = span;   // only the latest waits
    else ask(span);
}

void SeekPreview::leave()
{
    hovering_ = false;
    wanted_ = -1;
    next_.reset();
}

void SeekPreview::close()
{
    if (engineOpen_) engine_->close();
    engineOpen_ = false;
    file_.clear();
    film_ = false;
    wanted_ = -1;
    inFlight_.reset();
    next_.reset();
    made_.clear();
    emit show(QImage());
}

void SeekPreview::ask(qint64 span)
{
    if (!engineOpen_) {
        engine_->open(file_);
        engineOpen_ = true;
    }
    inFlight_ = span;
    engine_->request(span * SpanMs);
}

void SeekPreview::arrived(qint64 ms, const QImage& picture)
{
    const qint64 span = PreviewSpan(ms);
    if (!engineOpen_ || inFlight_ != span) return;   // an answer for a file closed since
    inFlight_.reset();
    made_.insert(span, new QImage(picture));   // a null one too: that time is not asked again
    // While the pointer sweeps, the nearest picture made is better than none.
    if (hovering_ && (span == wanted_ || (!picture.isNull() && !made_.contains(wanted_)))) emit show(picture);
    if (next_) {
        const qint64 span = *std::exchange(next_, std::nullopt);
        if (!made_.contains(span)) ask(span);
    }
}
