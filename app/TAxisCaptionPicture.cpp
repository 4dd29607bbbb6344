// Axis caption pictures, laid out by Qt's rich text.
#include "app/TAxisCaptionPicture.h"

#include "common/Fonts.h"

#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace orvane {

QImage TAxisCaptionPicture::Draw(const QString &richText, const QString &plainText)
{
    QTextDocument document;
    QFont font = SerifFont(10);
    font.setBold(true);
    font.setItalic(true);
    document.setDefaultFont(font);
    // document.size() includes this one-pixel margin, so the picture keeps a pixel of transparent
    // ground around the text on every side.
    document.setDocumentMargin(1);
    document.setHtml(richText);
    const QSizeF size = document.size();
    // The layout size is fractional, and ceil rounds it up so the image is never narrower or
    // shorter than the drawn text: for example, 57.3 × 14.6 becomes 58 × 15.
    QImage image(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are not set, so the ground is filled first; only the glyphs then cover
    // the chart behind the caption.
    image.fill(Qt::transparent);
    QPainter p(&image);
    document.drawContents(&p);
    // Painting is ended before the text entry is set and the image is returned.
    p.end();
    image.setText(CaptionKey, plainText);
    return image;
}

QImage TAxisCaptionPicture::Image1()
{
    return Draw("|S(ω)|, T|S<sub>д</sub>(ω)|, T|S<sub>д</sub>(kΩ)|", "|S(ω)|, T|Sд(ω)|, T|Sд(kΩ)|");
}

QImage TAxisCaptionPicture::Image2()
{
    return Draw("ω, рад/с", "ω, рад/с");
}

QImage TAxisCaptionPicture::Image3()
{
    return Draw("φ(ω), φ<sub>д</sub>(ω), φ<sub>д</sub>(kΩ) рад", "φ(ω), φд(ω), φд(kΩ) рад");
}

QImage TAxisCaptionPicture::Image4()
{
    return Draw("φ(f), φ<sub>д</sub>(f), φ<sub>д</sub>(kF) рад", "φ(f), φд(f), φд(kF) рад");
}

} // namespace orvane
