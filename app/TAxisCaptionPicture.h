// Axis captions with Greek letters and subscripts, drawn as small
// pictures that the spectrum charts show in the corners of their nets.
#pragma once

#include <QImage>
#include <QString>

namespace orvane {

class TAxisCaptionPicture
{
public:
    // Key of the picture's text entry that holds the caption as plain text
    // (for data files, which cannot hold a picture).
    static constexpr const char *CaptionKey = "Caption";

    // richText drawn on a transparent ground, sized to fit; plainText is
    // stored under CaptionKey.
    static QImage Draw(const QString &richText, const QString &plainText);

    // The four captions of the spectrum charts: |S(ω)|…, ω, рад/с,
    // φ(ω)… рад and φ(f)… рад.
    static QImage Image1();
    static QImage Image2();
    static QImage Image3();
    static QImage Image4();
};

} // namespace orvane
