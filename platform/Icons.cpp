#include "platform/Icons.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

static void loadIconResources() { Q_INIT_RESOURCE(icons); }   // kept by the linker from a static library

// The shape drawn at build time at this size, or scaled from the nearest larger one
// (the largest when none is larger).
static QImage shapeOf(const QString& name, int size)
{
    const QString prefix = name + "-";
    QList<int> drawn;
    for (const QString& file : QDir(":/icons").entryList({prefix + "*.png"})) drawn << file.mid(prefix.size()).chopped(4).toInt();
    if (drawn.isEmpty()) return {};
    std::sort(drawn.begin(), drawn.end());
    const auto larger = std::find_if(drawn.begin(), drawn.end(), [size](int d) { return d >= size; });
    const int chosen = larger != drawn.end() ? *larger : drawn.last();
    const QImage shape(":/icons/" + prefix + QString::number(chosen) + ".png");
    return chosen == size ? shape : shape.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon Icon(const QString& name, const QColor& color, int size)
{
    static const bool loaded = (loadIconResources(), true);
    Q_UNUSED(loaded);
    static QHash<QString, QIcon> made;
    const QString key = name + color.name(QColor::HexArgb) + QString::number(size);
    if (auto found = made.constFind(key); found != made.constEnd()) return *found;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(0, 0, shapeOf(name, size));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);   // the shape, in the wanted colour
    painter.fillRect(picture.rect(), color);
    painter.end();
    return made[key] = QIcon(picture);
}
