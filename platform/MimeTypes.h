#pragma once
// File types by name, from the desktop's shared MIME database.

#include <QStringList>

// The MIME types of the extensions (without their dots), each once, in order;
// `unknown` gets the extensions the shared MIME database does not know.
QStringList MimeTypesOf(const QStringList& extensions, QStringList& unknown);
