// Draws the two start pictures of the splash window, StartE.jpg (English) and StartC.jpg
// (Chinese), into the folder given on the command line. Run at build time on the offscreen
// platform; the pictures hold the product name on a plain design.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <cstdio>

namespace {
// The splash window's picture box: 9495 by 6675 twips, 15 twips to a pixel.
constexpr int kWidth = 9495 / 15;
constexpr int kHeight = 6675 / 15;

QFont PictureFont(int pixelSize, int weight) {
    QFont font;
    font.setFamilies({"Noto Sans CJK SC", "Noto Serif CJK SC", "WenQuanYi Zen Hei", "DejaVu Sans"});
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QImage Draw(const QString& subtitle) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(18, 52, 96));
    sky.setColorAt(1.0, QColor(40, 110, 170));
    p.fillRect(image.rect(), sky);

    // The name alone in the middle; with a subtitle the name moves up and the subtitle stands
    // on a band of lighter colour across the lower third, with a thin rule above it.
    const int band = subtitle.isEmpty() ? kHeight : kHeight * 2 / 3;
    if (!subtitle.isEmpty()) {
        p.fillRect(QRect(0, band, kWidth, kHeight - band), QColor(232, 238, 245));
        p.fillRect(QRect(0, band - 4, kWidth, 4), QColor(245, 170, 40));
    }

    p.setPen(Qt::white);
    p.setFont(PictureFont(88, QFont::Bold));
    p.drawText(QRect(0, 0, kWidth, band - 8), Qt::AlignCenter, QStringLiteral("Travune"));

    if (!subtitle.isEmpty()) {
        p.setPen(QColor(18, 52, 96));
        p.setFont(PictureFont(34, QFont::Medium));
        p.drawText(QRect(0, band, kWidth, kHeight - band), Qt::AlignCenter, subtitle);
    }
    p.end();
    return image;
}

bool Save(const QImage& image, const QString& path) {
    if (image.save(path, "JPG", 92)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = Save(Draw(QString()), folder + "/StartE.jpg");
    ok = Save(Draw(QStringLiteral("对讲机写频软件")), folder + "/StartC.jpg") && ok;
    return ok ? 0 : 1;
}
