/*
 * PrintTo overloads that googletest picks up: texts are quoted, lists print as { "a" "b" }, and a
 * rectangle prints as "x,y wxh", for example "10,20 300x200".
 */
#pragma once
// Qt values in test failure messages as readable text.
#include <QRect>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << "{";
    for (const QString& text : list) *out << " \"" << text.toStdString() << "\"";
    *out << " }";
}
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
