#include "app/WindowPlaces.h"
#include "app/stuff/Utilities.h"

QString FormatPositions(const QRect& main, const QRect& editor)
{
    QString text = FieldSeparator;
    for (int value : {main.x(), main.y(), main.width(), main.height(), editor.x(), editor.y(), editor.width(),
                      editor.height()})
        text += IntToText(value) + FieldSeparator;
    return text;
}

bool ParsePositions(const QString& text, QRect& main, QRect& editor)
{
    if (text.isEmpty()) return false;
    const QStringList f = SplitFields(text, 20);
    auto at = [&](int i) { return TextToInt(f[i]); };
    main = QRect(at(0), at(1), at(2), at(3));
    editor = QRect(at(4), at(5), at(6), at(7));
    return true;
}

QRect KeepOnScreen(const QRect& place, const QList<QRect>& screens, const QRect& primary)
{
    for (const QRect& screen : screens)
        if (screen.intersects(place)) return place;
    return QRect(primary.topLeft(), place.size());
}

QRect WhollyOnScreen(const QRect& place, const QRect& screen)
{
    const QSize size = place.size().boundedTo(screen.size());
    const int x = qBound(screen.left(), place.x(), screen.right() + 1 - size.width());
    const int y = qBound(screen.top(), place.y(), screen.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}
