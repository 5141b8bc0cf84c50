#pragma once
// The detached subtitle window.

#include <QWidget>

class ShadowLabel;

class TSubtitle : public QWidget {
    Q_OBJECT
public:
    TSubtitle();
    ShadowLabel* SubLabel;
    ShadowLabel* SubLabel1;
};
