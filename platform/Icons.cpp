#include "platform/Icons.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <cstring>

static void loadIconResources() { Q_INIT_RESOURCE(icons); }   // kept by the linker from a static library

// The shape drawn at build time at this size, or scaled from the nearest larger one (the
// largest when none is larger). A shape file holds, per size, a byte for the size and its rows.
static QImage shapeOf(const QString& name, int size)
{
    const QByteArray shapes = QResource(":/icons/" + name + ".shape").uncompressedData();
    QImage chosen;
    for (qsizetype at = 0; at < shapes.size();) {
        const int drawn = quint8(shapes[at]);
        if (drawn == 0 || at + 1 + drawn * drawn > shapes.size()) break;   // not a shape file
        if (chosen.isNull() || chosen.width() < size) {
            chosen = QImage(drawn, drawn, QImage::Format_Alpha8);
            for (int y = 0; y < drawn; ++y) std::memcpy(chosen.scanLine(y), shapes.constData() + at + 1 + y * drawn, drawn);
        }
        at += 1 + drawn * drawn;
    }
    if (chosen.isNull() || chosen.width() == size) return chosen;
    return chosen.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
