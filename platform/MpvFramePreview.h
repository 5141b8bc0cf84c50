#pragma once
// The seek bars' pictures from a second mpv engine of their own: no sound, no subtitles,
// software decoding cut short for speed, keyframe seeks, drawn small by mpv's software
// renderer on a thread of its own, so the window thread never waits for it.

#include "platform/FramePreview.h"

#include <memory>
#include <thread>
#include <vector>

class MpvFramePreview : public FramePreview {
    Q_OBJECT
public:
    // Pictures `width` pixels wide, as high as the film's shape makes them.
    explicit MpvFramePreview(int width = 160, QObject* parent = nullptr);
    ~MpvFramePreview() override;

    void open(const QString& file) override;
    void request(qint64 ms) override;
    void close() override;

    struct Shared;

private:
    void reapFinished();

    int width_;
    std::shared_ptr<Shared> current_;   // the open file's engine; none before the first open
    // Engines still shutting down on their own threads: joined once done, or at the end.
    std::vector<std::pair<std::shared_ptr<Shared>, std::thread>> retiring_;
    std::thread thread_;
};
