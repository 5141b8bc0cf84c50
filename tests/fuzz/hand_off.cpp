// The hand-off mailbox: names sent by second starts arrive whole, in order, and
// leave the mailbox empty; what a sender killed half-way leaves (a name without its
// NUL) never joins the next name.
#include "FuzzSupport.h"
#include "app/HandOff.h"
#include "platform/SingleInstance.h"

#include <QFile>

namespace {

// Every file name travels; "no name" and a NUL (which no Linux name holds) are not names.
bool carried(const QString& name) { return !name.isEmpty() && !name.contains(QChar(0)); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FileMailbox mailbox(scratchFolder());
    QFile::remove(mailbox.path());
    // Linux names never hold a NUL byte: the input is the names, NUL-separated; the last part,
    // without its NUL, is what a sender killed half-way leaves.
    const QByteArray bytes = bytesOf(data, size);
    QStringList names;
    for (const QByteArray& part : partsOf(bytes, '\0', 16))
        if (const QString name = QString::fromUtf8(part); carried(name)) names << name;
    const QByteArray half = bytes.mid(bytes.lastIndexOf('\0') + 1);
    if (!half.isEmpty() && !names.isEmpty() && names.last() == QString::fromUtf8(half)) names.removeLast();
    for (const QString& name : names) FUZZ_CHECK(SendHandOff(mailbox, name), name);
    FUZZ_CHECK(mailbox.append(half), "the half name could not be written");
    QStringList arrived = HandedOverNames(mailbox.takeAll());
    FUZZ_CHECK(arrived == names, names.join(" | ") + "\n arrived as \n" + arrived.join(" | "));
    const QString next = "/films/next.mkv";
    FUZZ_CHECK(SendHandOff(mailbox, next), next);
    arrived = HandedOverNames(mailbox.takeAll());
    FUZZ_CHECK(arrived == QStringList{next}, "after a half name: " + arrived.join(" | "));
    FUZZ_CHECK(mailbox.takeAll().isEmpty(), "something was left in the mailbox");
    return 0;
}
