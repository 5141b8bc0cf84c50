// moravelle-icon-render FOLDER SIZES PICTURE...: the build step that draws each SVG picture
// as its shape on transparency at each size of SIZES ("16,64") as FOLDER/<name>-<size>.png and
// lists them in FOLDER/icons.qrc, so that the player itself needs no SVG library.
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
    QString list = "<RCC><qresource prefix=\"/icons\">\n";
    for (const QString& picture : arguments.mid(3)) {
        QSvgRenderer renderer(picture);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "not a picture: %s\n", qPrintable(picture));
            return 1;
        }
        for (const QString& size : arguments[2].split(',', Qt::SkipEmptyParts)) {
            QImage shape(size.toInt(), size.toInt(), QImage::Format_ARGB32_Premultiplied);
            shape.fill(Qt::transparent);
            QPainter painter(&shape);
            renderer.render(&painter);
            painter.end();
            const QString name = QFileInfo(picture).completeBaseName() + "-" + size + ".png";
            if (!shape.save(folder + name)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(folder + name));
                return 1;
            }
            list += "  <file>" + name + "</file>\n";
        }
    }
    list += "</qresource></RCC>\n";
    QFile qrc(folder + "icons.qrc");
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrc.write(list.toUtf8()) < 0) return 1;
    return 0;
}
