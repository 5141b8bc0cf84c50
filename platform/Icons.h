#pragma once
// The program's own icons (resources/icons), drawn in one colour at a given size.

#include <QColor>
#include <QIcon>

QIcon Icon(const QString& name, const QColor& color, int size = 16);
