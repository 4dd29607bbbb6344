// The chart widget: a TDiagramModel drawn into a picture of the widget's
// size, with a crosshair that follows the mouse, print colours, clipboard
// and bitmap export.
#pragma once

#include "charting/TDiagramModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

class QPainter;

namespace orvane {

class TDiagram : public QWidget, public TDiagramModel
{
    Q_OBJECT
public:
    explicit TDiagram(QWidget *parent = nullptr);
    ~TDiagram() override;

    // Redraws the whole picture at once from the model and its series.
    void ShowDiagram() override;
    // A blank picture of the widget's current size.
    void FullSize();

    // Fonts of the x name, the y name, the title and the tick labels, with
    // their text colours; each setter redraws.
    void SetFontNameX(const QFont &font, const QColor &color = Qt::black);
    void SetFontNameY(const QFont &font, const QColor &color = Qt::black);
    void SetFontName(const QFont &font, const QColor &color = Qt::black);
    void SetFontNet(const QFont &font, const QColor &color = Qt::black);
    QFont GetFontNet() const { return fonts[int(TDiagramFont::Net)].font; }
    QFont GetFontName() const { return fonts[int(TDiagramFont::Name)].font; }
    // Corner pictures: BitmapY top left, BitmapX bottom right inside the
    // net; a null image empties them. Each setter redraws.
    void SetBitmapX(const QImage *image);
    void SetBitmapY(const QImage *image);
    const QImage &GetBitmapX() const { return bitmapX; }
    const QImage &GetBitmapY() const { return bitmapY; }
    // Redraws; the argument has no meaning.
    void SetLeftTopX(int);
    int GetWidth() const { return width(); }
    // The font the picture was last written with: the tick labels' font.
    QFont GetFont() const { return GetFontNet(); }
    int GetHeight() const { return height(); }

    // The crosshair; switching it off erases one that is shown. The pen
    // setters only store.
    void SetShowFeeler(bool on);
    bool GetShowFeeler() const { return showFeeler; }
    void SetPenStyleFeeler(TPenStyle s) { penStyleFeeler = s; }
    void SetPenWidthFeeler(int w) { penWidthFeeler = w; }
    void SetColorFeeler(TColor c) { colorFeeler = c; }
    bool IsFeelerShown() const { return feelerShown; }
    // Cursor over the net while the crosshair is off.
    void SetNetCursor(Qt::CursorShape shape) { netCursor = shape; }

    // One series drawn over the picture in its own pen (nothing for a
    // hidden one): a continuous curve, stems with marks, an envelope
    // symmetric about zero, or bars. ShowDiagram draws every series by its
    // form; these draw one whatever its form.
    void ShowAnalog(TKeeper &keeper);
    void ShowDiscret(TKeeper &keeper);
    void ShowRadio(TKeeper &keeper);
    void ShowHistogram(TKeeper &keeper);

    // Sets one pixel of the picture at (x, y) in values, inside the ranges.
    void ShowPoint(double x, double y, TColor color);

    // The picture, for owners that draw on it (with a QPainter of their
    // own) between redraws; Refresh shows the result at once. The reference
    // stays valid for the widget's life; its size follows the widget's.
    QImage &Picture() { return picture; }
    void Refresh();

    // Print colours (white backgrounds, black lines and series) on or off;
    // each redraws.
    void SetPrintMode();
    void ResetPrintMode();
    // The picture in print colours onto the clipboard.
    void CopyToClipboard();
    // Asks for a file name ("Диаграмма.bmp" proposed) and saves.
    void SaveBmpFile();
    // Saves the picture in print colours as a BMP file; another extension
    // is corrected with a message. False when the file could not be written.
    bool SaveBmpFile(const QString &name);

    QSize sizeHint() const override { return QSize(300, 200); }
    QSize minimumSizeHint() const override { return QSize(40, 30); }

signals:
    // After the crosshair has followed a mouse move at (x, y).
    void OnMouseMove(orvane::TDiagram *diagram, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct FontSpec
    {
        QFont font;
        QColor color;
    };
    class Measure;

    void SetFontSpec(TDiagramFont which, const QFont &font, const QColor &color);
    void DrawBackground(QPainter &p);
    void DrawXAxis(QPainter &p, const TAxisTicks &ticks);
    void DrawYAxis(QPainter &p, const TAxisTicks &ticks);
    void DrawNames(QPainter &p);
    void DrawSeries(QPainter &p);
    void SeriesPainter(QPainter &p, const TKeeper &keeper) const;
    void DrawOne(TKeeper &keeper, void (TDiagram::*draw)(QPainter &, TKeeper &));
    void DrawAnalog(QPainter &p, TKeeper &keeper);
    void DrawDiscret(QPainter &p, TKeeper &keeper);
    void DrawRadio(QPainter &p, TKeeper &keeper);
    void DrawHistogram(QPainter &p, TKeeper &keeper);
    int ZeroLine(QPainter &p, const TKeeper &keeper);
    QImage MarkSprite(const QPainter &p, int penWidth) const;
    void DrawSample(QPainter &p, TKeeper &keeper, int i, double v, int y0, const QImage &mark);
    void DrawHistogramBar(QPainter &p, TKeeper &keeper, int i, double v, int y0);
    void ShowBitmap(QPainter &p);
    void DrawText(QPainter &p, TDiagramFont font, int x, int y, const QString &text, const QColor &background);
    void DrawFeeler(int x, int y);
    void EraseFeeler();

    QColor BackgroundColor() const;
    QColor NetBackgroundColor() const;
    QColor LineColor() const;
    QColor SeriesColor(const TKeeper &keeper) const;
    QColor TextBackground() const;

    QImage picture;
    FontSpec fonts[4];
    QImage bitmapX;
    QImage bitmapY;

    bool showFeeler = true;
    bool feelerShown = false;
    bool cursorSaved = false;
    int feelerX = 0;
    int feelerY = 0;
    Qt::CursorShape netCursor = Qt::CrossCursor;
    QCursor savedCursor;
    TPenStyle penStyleFeeler = psSolid;
    int penWidthFeeler = 1;
    TColor colorFeeler = clBlack;
};

} // namespace orvane
