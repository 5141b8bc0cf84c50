#pragma once
// A drop target for files dragged from a file manager: it takes the local files of a
// text/uri-list drop, answers with a copy so that the source never deletes what was
// dragged, and hands the files on after the drop has ended.

#include <QObject>
#include <QStringList>

class QWidget;

// The local files of a text/uri-list (file:// URLs on this machine, percent-decoded); other URLs are left out.
QStringList LocalFilesOfUriList(const QByteArray& uriList);

class DropTarget : public QObject {
    Q_OBJECT
public:
    DropTarget(QWidget* widget, const QString& name);

signals:
    // Comes after the drop event has returned, so that questions asked then do not hold up the drag source.
    void dropped(const QStringList& files);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList files_;   // of the drag in progress, read once as it enters
};
