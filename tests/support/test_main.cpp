// Every test binary runs inside one QApplication, as the player does.
#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

namespace {
// The headless platform cannot raise or mask windows; saying so on every test is noise.
QtMessageHandler standardHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("This plugin does not support")) return;
    standardHandler(type, context, message);
}
} // namespace

int main(int argc, char** argv)
{
    standardHandler = qInstallMessageHandler(quietHandler);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
