/*
 * A parentless dialog holding one text-less progress bar that fills it; showOver centres it on
 * another window, and closing it emits closed first.
 */
#include "app/ProgressWindow.h"

#include <QProgressBar>
#include <QVBoxLayout>

ProgressWindow::ProgressWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("progressWindow");
    setWindowTitle("Scrambling file:");
    progressBar = new QProgressBar(this);
    progressBar->setObjectName("progressBar");
    progressBar->setTextVisible(false);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progressBar);
    resize(605, 18);
}

void ProgressWindow::showOver(const QWidget& window)
{
    const QRect main = window.geometry();
    // For a window 1000 wide at x 100, this 605-wide one goes to 100 + 500 - 302 = 298.
    move(main.left() + main.width() / 2 - width() / 2, main.top() + main.height() / 2 - height() / 2);
    show();
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    emit closed();
    QWidget::closeEvent(event);
}
