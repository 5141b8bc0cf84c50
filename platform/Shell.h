#pragma once
// Starting programs and opening documents, folders and web addresses.
// Results use the shell's codes: above 32 is success, the rest name the failure.

#include <QStringList>
#include <QUrl>
#include <functional>

namespace ShellResult {
constexpr int OutOfResources = 0, FileNotFound = 2, PathNotFound = 3, AccessDenied = 5,
              NoAssociation = 31, Success = 42;
}

class Shell {
public:
    virtual ~Shell() = default;
    virtual int startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
    virtual int open(const QUrl& url) = 0;
    virtual bool fileExists(const QString& path) = 0;
    virtual bool isFolder(const QString& path) = 0;
    virtual bool isExecutable(const QString& path) = 0;
    // A bare program name looked up along PATH; empty when not found.
    virtual QString findProgram(const QString& name) = 0;
    // Opens the file manager on the file's folder with the file selected; a result code as above.
    virtual int showInFolder(const QString& file) = 0;
    // Titles of the visible top-level windows of the desktop, topmost first.
    virtual QStringList windowTitles() = 0;
    // Runs a program to its end without waiting for it; `finished` gets its exit code
    // (-1 when it could not start or crashed) and what it said on its error output.
    using Finished = std::function<void(int exitCode, const QString& errorText)>;
    virtual void runProgram(const QString& program, const QStringList& arguments, const Finished& finished) = 0;
};

class DesktopShell : public Shell {
public:
    int startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
    int open(const QUrl& url) override;
    bool fileExists(const QString& path) override;
    bool isFolder(const QString& path) override;
    bool isExecutable(const QString& path) override;
    QString findProgram(const QString& name) override;
    int showInFolder(const QString& file) override;
    QStringList windowTitles() override;
    void runProgram(const QString& program, const QStringList& arguments, const Finished& finished) override;
};
