// moravelle-icon-render FOLDER SIZES PICTURE...: the build step that draws each SVG picture as
// its shape (the coverage of each pixel, one byte) at each size of SIZES ("16,64"). Each picture
// gives FOLDER/<name>.shape: per size, one byte for the size and then its rows; FOLDER/icons.qrc
// lists them. The player then needs neither the SVG library nor an image decoder for its icons.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: moravelle-icon-render FOLDER SIZES PICTURE...\n", stderr);
        return 1;
    }
    const QString folder = arguments[1] + "/";
    QList<int> sizes;
    for (const QString& size : arguments[2].split(',')) sizes << size.toInt();
    std::sort(sizes.begin(), sizes.end());
    if (sizes.isEmpty() || sizes.first() < 1 || sizes.last() > 255) {
        std::fputs("sizes from 1 to 255\n", stderr);
        return 1;
    }
    QString list = "<RCC><qresource prefix=\"/icons\">\n";
    for (const QString& picture : arguments.mid(3)) {
        QSvgRenderer renderer(picture);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "not a picture: %s\n", qPrintable(picture));
            return 1;
        }
        QByteArray shapes;
        for (int size : sizes) {
            QImage shape(size, size, QImage::Format_Alpha8);
            shape.fill(Qt::transparent);
            QPainter painter(&shape);
            renderer.render(&painter);
            painter.end();
            shapes += char(size);
            for (int y = 0; y < size; ++y) shapes.append(reinterpret_cast<const char*>(shape.constScanLine(y)), size);
        }
        const QString name = QFileInfo(picture).completeBaseName() + ".shape";
        QFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(shapes) != shapes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder + name));
            return 1;
        }
        list += "  <file>" + name + "</file>\n";
    }
    list += "</qresource></RCC>\n";
    QFile qrc(folder + "icons.qrc");
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrc.write(list.toUtf8()) < 0) return 1;
    return 0;
}
