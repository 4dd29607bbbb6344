// Formula pictures: rich text with sub- and superscripts laid out by
// QTextDocument and drawn into an image.
#include "library/TFormulaPicture.h"

#include "common/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace orvane {

namespace {

// The closing line of every family's formula, shared by cases 1 to 7, stating how A is set from
// V0.
const char *const kAmplitudeLine = "<i>A</i> таково, что max|<i>s</i>(<i>t</i>)| = <i>V</i><sub>0</sub>";

// Stacks the given strings as one-column table rows, one per line, keeping their order; an empty
// list gives an empty table.
QString Lines(std::initializer_list<QString> lines)
{
    // A table with no cell spacing lets QTextDocument put each formula on its own line with the
    // same small padding.
    QString html = "<table cellspacing=\"0\" cellpadding=\"2\">";
    for (const QString &line : lines)
        html += "<tr><td>" + line + "</td></tr>";
    return html + "</table>";
}

// The sum over the terms of the exponential families: Σ C(m,i)·(k+i)!·g,
// g given as the text of one term.
QString ExponentialSum(const QString &term)
{
    // Only the summation sign and its C and factorial factors are fixed here; the caller's term
    // text is appended last, so families 5 and 6 can wrap the shared term in Re[…] or Im[…].
    return "&Sigma;<sub><i>i</i>=0</sub><sup><i>m</i></sup> <i>C</i><sub><i>m</i></sub><sup><i>i</i></sup>"
           "&middot;(<i>k</i>+<i>i</i>)!&middot;"
           + term;
}

// The term shared by the spectra of families 4, 5 and 6; 4 uses it bare, 5 inside Re[…] and 6
// inside Im[…].
const char *const kExponentialTerm =
    "1/(1 + <i>j&omega;</i>/<i>&alpha;</i>)<sup><i>k</i>+<i>i</i>+1</sup>";

} // namespace

// Each family gets three or four lines: the signal, the spectrum, the family 7 polynomial list
// where present, and the amplitude line.
QString TFormulaPicture::FamilyHtml(int family)
{
    // Signal body shared by the power families 1 to 3; they differ only in x, the interval and the
    // sgn factor.
    const QString power = "<i>A</i>&middot;<i>x</i><sup><i>k</i></sup>&middot;(1 &minus; <i>x</i><sup><i>l</i></sup>)"
                          "<sup><i>m</i></sup>";
    // Signal body shared by the exponential families 4 to 6.
    const QString exponential = "<i>A</i>&middot;<i>z</i><sup><i>k</i></sup>&middot;(1 + <i>z</i>)<sup><i>m</i></sup>"
                                "&middot;<i>e</i><sup>&minus;<i>z</i></sup>";
    // The same τ-at-0,01 symbol that the Tau001 label shows.
    const QString tau001 = "<i>&tau;</i><sub>0,01</sub>";
    switch (family) {
    case 1:
        return Lines({"<i>s</i>(<i>t</i>) = " + power + ",&nbsp;&nbsp; <i>x</i> = <i>t</i>/<i>&tau;</i>,&nbsp;&nbsp; "
                      "0 &le; <i>t</i> &le; <i>&tau;</i>;&nbsp;&nbsp; <i>s</i>(<i>t</i>) = 0 вне [0, <i>&tau;</i>]",
                      "<i>S</i>(<i>&omega;</i>) = &int;<sub>0</sub><sup><i>&tau;</i></sup> <i>s</i>(<i>t</i>)&middot;"
                      "<i>e</i><sup>&minus;<i>j&omega;t</i></sup> <i>dt</i>,&nbsp;&nbsp; <i>&omega;</i> = 2&pi;<i>f</i>",
                      kAmplitudeLine});
    case 2:
        // The even power form: x runs over |t| and the spectrum is a cosine integral over half the
        // pulse.
        return Lines({"<i>s</i>(<i>t</i>) = " + power + ",&nbsp;&nbsp; <i>x</i> = 2|<i>t</i>|/<i>&tau;</i>,&nbsp;&nbsp; "
                      "|<i>t</i>| &le; <i>&tau;</i>/2;&nbsp;&nbsp; <i>s</i>(<i>t</i>) = 0 при |<i>t</i>| &gt; <i>&tau;</i>/2",
                      "<i>S</i>(<i>&omega;</i>) = 2&int;<sub>0</sub><sup><i>&tau;</i>/2</sup> <i>s</i>(<i>t</i>)&middot;"
                      "cos <i>&omega;t</i> <i>dt</i>,&nbsp;&nbsp; <i>&omega;</i> = 2&pi;<i>f</i>",
                      kAmplitudeLine});
    case 3:
        // The odd power form: sgn t flips the left half, so only a sine integral remains and its
        // magnitude is shown.
        return Lines({"<i>s</i>(<i>t</i>) = sgn <i>t</i>&middot;" + power + ",&nbsp;&nbsp; <i>x</i> = 2|<i>t</i>|/<i>&tau;</i>,"
                      "&nbsp;&nbsp; |<i>t</i>| &le; <i>&tau;</i>/2;&nbsp;&nbsp; <i>s</i>(<i>t</i>) = 0 при |<i>t</i>| &gt; "
                      "<i>&tau;</i>/2",
                      "|<i>S</i>(<i>&omega;</i>)| = 2|&int;<sub>0</sub><sup><i>&tau;</i>/2</sup> <i>s</i>(<i>t</i>)&middot;"
                      "sin <i>&omega;t</i> <i>dt</i>|,&nbsp;&nbsp; <i>&omega;</i> = 2&pi;<i>f</i>",
                      kAmplitudeLine});
    case 4:
        return Lines({"<i>s</i>(<i>t</i>) = " + exponential + ",&nbsp;&nbsp; <i>z</i> = <i>a</i>&middot;<i>t</i>/" + tau001
                          + ",&nbsp;&nbsp; <i>t</i> &ge; 0;&nbsp;&nbsp; <i>s</i>(<i>t</i>) = 0 при <i>t</i> &lt; 0",
                      "<i>S</i>(<i>&omega;</i>) = (<i>A</i>/<i>&alpha;</i>)&middot;" + ExponentialSum(kExponentialTerm)
                          + ",&nbsp;&nbsp; <i>&alpha;</i> = <i>a</i>/" + tau001,
                      kAmplitudeLine});
    case 5:
        // The even exponential form uses 2a and only the real part of the shared term.
        return Lines({"<i>s</i>(<i>t</i>) = " + exponential + ",&nbsp;&nbsp; <i>z</i> = 2<i>a</i>&middot;|<i>t</i>|/"
                          + tau001,
                      "<i>S</i>(<i>&omega;</i>) = (2<i>A</i>/<i>&alpha;</i>)&middot;"
                          + ExponentialSum(QString("Re[") + kExponentialTerm + "]") + ",&nbsp;&nbsp; <i>&alpha;</i> = 2<i>a</i>/"
                          + tau001,
                      kAmplitudeLine});
    case 6:
        return Lines({"<i>s</i>(<i>t</i>) = sgn <i>t</i>&middot;" + exponential + ",&nbsp;&nbsp; <i>z</i> = "
                          "2<i>a</i>&middot;|<i>t</i>|/" + tau001,
                      "|<i>S</i>(<i>&omega;</i>)| = (2<i>A</i>/<i>&alpha;</i>)&middot;|"
                          + ExponentialSum(QString("Im[") + kExponentialTerm + "]") + "|,&nbsp;&nbsp; <i>&alpha;</i> = "
                          "2<i>a</i>/" + tau001,
                      kAmplitudeLine});
    case 7:
        // The Gaussian-type family: its spectrum has one polynomial per k, and the third line
        // lists them for k 0 to 4.
        return Lines({"<i>s</i>(<i>t</i>) = <i>A</i>&middot;<i>z</i><sup><i>k</i></sup>&middot;<i>e</i><sup>&minus;<i>z</i>&sup2;</sup>,&nbsp;&nbsp; <i>z</i> = <i>b</i>&middot;<i>t</i>/" + tau001,
                      "|<i>S</i>(<i>&omega;</i>)| = (<i>A</i>&radic;&pi;/<i>&beta;</i>)&middot;<i>e</i><sup>&minus;"
                      "<i>v</i>&sup2;/4</sup>&middot;|<i>H</i><sub><i>k</i></sub>(<i>v</i>)|,&nbsp;&nbsp; "
                      "<i>&beta;</i> = <i>b</i>/" + tau001 + ",&nbsp;&nbsp; <i>v</i> = <i>&omega;</i>/<i>&beta;</i>",
                      "<i>H</i><sub>0</sub> = 1,&nbsp; <i>H</i><sub>1</sub> = <i>v</i>/2,&nbsp; <i>H</i><sub>2</sub> = "
                      "(<i>v</i>&sup2; &minus; 2)/4,&nbsp; <i>H</i><sub>3</sub> = <i>v</i>(<i>v</i>&sup2; "
                      "&minus; 6)/8,&nbsp; <i>H</i><sub>4</sub> = (<i>v</i><sup>4</sup> &minus; 12<i>v</i>&sup2; "
                      "+ 12)/16",
                      kAmplitudeLine});
    default:
        // An empty string, which Family turns into a null image.
        return {};
    }
}

QImage TFormulaPicture::Render(const QString &html, int pixels, bool opaque)
{
    QTextDocument document;
    QFont font = SerifFont();
    // Pixels, not points: the picture must read the same at any screen's dpi.
    font.setPixelSize(pixels);
    document.setDefaultFont(font);
    document.setDocumentMargin(4);
    document.setHtml(html);
    // The height is read while the text width is still unset, so lines are not wrapped; adding 8
    // and rounding idealWidth up keeps the last glyph from being clipped, e.g. 311.2 becomes 312 +
    // 8 = 320 px.
    const QSize size(int(std::ceil(document.idealWidth())) + 8, int(std::ceil(document.size().height())));
    // Fixing the width to the image width keeps the drawn layout as wide as the measured one.
    document.setTextWidth(size.width());
    // Opaque pictures need no alpha; labels get premultiplied ARGB and a transparent fill so the
    // window shows through.
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QAbstractTextDocumentLayout::PaintContext context;
    // Text is set to black explicitly so the picture does not depend on the palette the paint
    // context starts with.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    return image;
}

QImage TFormulaPicture::Family(int family)
{
    const QString html = FamilyHtml(family);
    // Any family outside 1 to 7 yields empty HTML and therefore a null image instead of an empty
    // render.
    return html.isEmpty() ? QImage() : Render(html, 20);
}

QImage TFormulaPicture::Tau()
{
    // Edit labels use 19 px on a clear background and end with " =" so they read straight into the
    // edit placed beside them.
    return Render("<i>&tau;</i>, с =", 19, false);
}

QImage TFormulaPicture::Tau001()
{
    return Render("<i>&tau;</i><sub>0,01</sub>, с =", 19, false);
}

QImage TFormulaPicture::V0()
{
    return Render("<i>V</i><sub>0</sub>, В =", 19, false);
}

} // namespace orvane
