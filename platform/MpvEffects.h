#pragma once
// The sound and picture effects as mpv filters: what the effect operations asked
// for, the labelled filters that make it heard and seen, and the commands that
// change a running chain in place (a rebuilt chain drops or repeats audio).

#include "platform/MediaPlayer.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What the effect operations asked for.
struct EffectRequests {
    bool audioOn = false, videoOn = false;
    bool active[4] = {};          // by AudioEffect: added and enabled since the last clear
    int amplify = 10000;          // 0 silence, 10000 unchanged, 60000 six times as loud
    int bands[10] = {};           // -100 ... 100 per equaliser band
    int sound3D = 0;              // 0 ... 10000
    int bassFrequency = 200, bassVolume = 0;   // volume 0 ... 10000
    int balance = 0;              // -100 left only ... 100 right only; applies with the effects off too
    bool night = false;           // night mode: compressed and limited; applies with the effects off too
    double lightness = 0, darkness = 0, saturation = 255;   // 0 ... 255 each
    double speed = 1.0;
};

// A labelled mpv filter: `values` can be changed in a running chain, `fixed` only when it is built.
struct Filter {
    QString label, name;
    QList<QPair<QString, QString>> values;
    QString fixed;
    bool needed = true;    // part of a new chain
    bool neutral = false;  // changes nothing: not worth building a running chain anew for
    QString text() const;
};

// The audio filters, in chain order, with the values the requests give now.
QList<Filter> audioFilters(const EffectRequests& requests);
// The picture filter for a renderer that ignores mpv's own picture adjustments.
QList<Filter> pictureFilters(const EffectRequests& requests);
// mpv's brightness and saturation properties (-100 ... 100), for the OpenGL renderer.
struct PictureProperties { int brightness = 0, saturation = 0; };
PictureProperties pictureProperties(const EffectRequests& requests);

// One filter chain of mpv ("af" or "vf") as we last built or changed it.
class LiveChain {
public:
    explicit LiveChain(const QString& kind) : kind_(kind) {}
    // The text of a new chain of the needed filters; they are the running ones from now on.
    QString start(const QList<Filter>& filters);
    // The mpv commands that bring the running chain to `filters`: changed values in
    // place, needed filters that are missing and change something added at its end.
    QList<QStringList> update(const QList<Filter>& filters);
    // Every running value again, for a chain mpv has built anew from its text; nothing while
    // no value changed since the start (the text carries them all: each file's open rebuilds it).
    QList<QStringList> refresh() const;

private:
    QString kind_;
    QList<Filter> running_;
    bool changedSinceStart_ = false;
};
