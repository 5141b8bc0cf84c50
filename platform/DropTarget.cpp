#include "platform/DropTarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {
const QString UriList = QStringLiteral("text/uri-list");
}

QStringList LocalFilesOfUriList(const QByteArray& uriList)
{
    QStringList files;
    for (QByteArray line : uriList.split('\n')) {
        line = line.trimmed();   // lines end with CR LF
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != "file") continue;
        if (!url.host().isEmpty() && url.host() != "localhost") continue;   // a file on another machine
        files << url.path(QUrl::FullyDecoded);
    }
    return files;
}

DropTarget::DropTarget(QWidget* widget, const QString& name) : QObject(widget)
{
    setObjectName(name);
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto drop = static_cast<QDropEvent*>(event);
    // The dragged list cannot change during a drag: a move over the widget need not read it again.
    if (type == QEvent::DragEnter) files_ = LocalFilesOfUriList(drop->mimeData()->data(UriList));
    const QStringList files = files_;
    if (type == QEvent::Drop) files_.clear();
    // Never a move: the source would delete what was dragged. A drag that offers no copy (Qt then
    // keeps the move whatever is asked) is refused.
    if (files.isEmpty() || !(drop->possibleActions() & Qt::CopyAction)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) QTimer::singleShot(0, this, [this, files] { emit dropped(files); });
    return true;
}
