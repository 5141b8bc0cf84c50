/*
 * Runs the fetch helper as a child process, with the URL and target file as its two arguments, and
 * turns what it does into signals. Lines of the form "received total" on its output become
 * progress. The process's exit, or its failure to start, goes through end(), which reports the
 * outcome and deletes the file unless it is Done.
 */
#include "desktop/Download.h"

#include <QFile>
#include <QUrl>

Download::Download(const QString& helper, const QUrl& url, const QString& file, QObject* parent)
    : QObject(parent), file_(file)
{
    connect(&helper_, &QProcess::readyReadStandardOutput, this, &Download::readProgress);
    connect(&helper_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        // Reads any last progress lines before the outcome is reported.
        readProgress();
        // cancel() kills the helper, so its exit is reported as Cancelled whatever its status.
        if (cancelled_) return end(Cancelled);
        if (status == QProcess::NormalExit && exitCode == 0) return end(Done);
        error_ = QString::fromLocal8Bit(helper_.readAllStandardError()).trimmed();
        if (error_.isEmpty()) error_ = QStringLiteral("The download stopped unexpectedly.");
        end(Failed);
    });
    connect(&helper_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError problem) {
        if (problem != QProcess::FailedToStart) return;   // the others end in `finished`
        error_ = helper_.errorString();
        // Queued, so the failure arrives after the constructor has returned and the caller has
        // connected.
        QMetaObject::invokeMethod(this, [this] { end(Failed); }, Qt::QueuedConnection);
    });
    helper_.setProgram(helper);
    helper_.setArguments({url.toString(QUrl::FullyEncoded), file});
    helper_.start(QIODevice::ReadOnly);
}

Download::~Download()
{
    if (helper_.state() == QProcess::NotRunning) return;
    // Disconnected first, so the kill does not run the finished handler on an object being
    // destroyed.
    helper_.disconnect(this);
    helper_.kill();
    helper_.waitForFinished(2000);
    QFile::remove(file_);
}

void Download::cancel()
{
    cancelled_ = true;
    helper_.kill();
}

void Download::readProgress()
{
    while (helper_.canReadLine()) {
        const QList<QByteArray> numbers = helper_.readLine().trimmed().split(' ');
        // Lines without exactly two fields are skipped; a partial line stays buffered until more
        // output arrives.
        if (numbers.size() == 2) emit progress(numbers[0].toLongLong(), numbers[1].toLongLong());
    }
}

void Download::end(Outcome outcome)
{
    // Only the first outcome is reported and acted on.
    if (ended_) return;
    ended_ = true;
    if (outcome != Done) QFile::remove(file_);   // a killed helper leaves its part behind
    emit finished(outcome);
}
