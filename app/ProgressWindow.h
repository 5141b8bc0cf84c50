#pragma once
// The shared progress window of long file rewrites: the caption tells the
// progress; closing the window cancels the work it shows.

#include <QWidget>

class QProgressBar;

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    ProgressWindow();
    // Centred over the given window, as it shows.
    void showOver(const QWidget& window);
    QProgressBar* progressBar;

signals:
    // The user closed the window: the work it shows is to stop.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};
