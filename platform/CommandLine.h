#pragma once
// The program's command line: which arguments name files and which are Qt's own options.

#include <QStringList>
#include <functional>
#include <vector>

struct CommandLine {
    // Every argument after "--", and every one that names an existing file (a film called
    // "-reverse" opened from its folder), is a file Qt must never see as an option.
    CommandLine(int argc, char** argv, const std::function<bool(const QString&)>& exists);

    // The arguments for QApplication: the program's name and what is not known to be a file.
    int qtCount = 0;
    std::vector<char*> forQt;
    // The files in their order, once Qt has taken its options out of the rest: `leftByQt` is
    // QApplication::arguments(), whose arguments after the first Qt did not take as options.
    QStringList files(const QStringList& leftByQt) const;
    // Every argument but the "--", in order: a second start hands them all to the running copy.
    QStringList names() const;

private:
    struct Argument {
        QString text;
        bool file;
    };
    std::vector<Argument> arguments_;
};
