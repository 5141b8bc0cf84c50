#include "platform/CommandLine.h"

CommandLine::CommandLine(int argc, char** argv, const std::function<bool(const QString&)>& exists)
{
    if (argc > 0) forQt.push_back(argv[0]);
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const QString text = QString::fromLocal8Bit(argv[i]);
        if (!onlyFiles && text == "--") {
            onlyFiles = true;
            continue;
        }
        const bool file = onlyFiles || exists(text);
        arguments_.push_back({text, file});
        if (!file) forQt.push_back(argv[i]);
    }
    qtCount = int(forQt.size());
    forQt.push_back(nullptr);   // argv ends with a null pointer
}

QStringList CommandLine::files(const QStringList& leftByQt) const
{
    QStringList files;
    qsizetype left = 1;   // the program's name comes first
    for (const Argument& argument : arguments_) {
        if (argument.file) {
            files << argument.text;
        } else if (left < leftByQt.size() && leftByQt[left] == argument.text) {
            files << argument.text;   // not an option of Qt's: a name, perhaps of a file that is gone
            ++left;
        }
    }
    return files;
}

QStringList CommandLine::names() const
{
    QStringList names;
    for (const Argument& argument : arguments_) names << argument.text;
    return names;
}
