#include "platform/Icons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

static void loadIconResources() { Q_INIT_RESOURCE(moravelle); }   // kept by the linker from a static library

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
    QSvgRenderer(":/icons/" + name + ".svg").render(&painter);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);   // the shape, in the wanted colour
    painter.fillRect(picture.rect(), color);
    painter.end();
    return made[key] = QIcon(picture);
}
