// The hand-off mailbox: names sent by second starts arrive whole, in order, and
// leave the mailbox as it was.
#include "FuzzSupport.h"
#include "app/HandOff.h"
#include "platform/SingleInstance.h"

#include <QFile>

namespace {

// The mailbox's form in one place, so that a change of the form changes only these.
bool send(Mailbox& mailbox, const QString& name) { return SendHandOff(mailbox, name); }

QString take(Mailbox& mailbox)
{
    QString name;
    const bool read = mailbox.update([&](QString& text) { name = TakeHandOff(text); });
    FUZZ_CHECK(read, "the mailbox could not be read");
    return name;
}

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
    // Linux names never hold a NUL byte: the input is the names, NUL-separated.
    QStringList names;
    for (const QByteArray& part : partsOf(bytesOf(data, size), '\0', 16))
        if (const QString name = QString::fromUtf8(part); carried(name)) names << name;
    for (const QString& name : names) FUZZ_CHECK(send(mailbox, name), name);
    QStringList arrived;
    for (int i = 0; i <= names.size(); ++i)
        if (const QString name = take(mailbox); !name.isEmpty()) arrived << name;
    FUZZ_CHECK(arrived == names, names.join(" | ") + "\n arrived as \n" + arrived.join(" | "));
    QString left;
    mailbox.update([&](QString& text) { left = text; });
    FUZZ_CHECK(left.isEmpty(), "left in the mailbox: " + left);
    return 0;
}
