#pragma once
// Small constructors for the controls the windows are built from.

#include <QLabel>
#include <QSlider>

// A label at a fixed place with the given pixel font size.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place, int pixels = 11,
                  bool bold = false);
// A slider with its range and starting value, at a fixed place.
QSlider* makeSlider(QWidget* parent, const QString& name, Qt::Orientation orientation, int minimum, int maximum,
                    int value, const QRect& place);
