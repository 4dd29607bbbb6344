// The timing page: the chart DFTime, the controls below it and the
// measurement that "Измерение" runs with the engine.
#include "app/TTimingPage.h"

#include "charting/TDiagram.h"
#include "common/Fonts.h"
#include "common/Message.h"
#include "editors/TDiagramFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace orvane {

namespace {

// Converts a UTF-8 literal to a QString; every Cyrillic label on the page goes through it so the
// text is read as UTF-8 and not as the local 8-bit encoding.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Builds an opaque QColor from the red, green and blue parts of a TColor; no alpha is carried
// over.
QColor toQColor(TColor c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// Writes a formula left to right: plain runs, subscripts and superscripts.
class FormulaWriter
{
public:
    // Both fonts are italic serif: 13 for the main runs and 9 for indices. The pen starts at x =
    // 2.
    explicit FormulaWriter(QPainter &painter) : p(painter), base(SerifFont(13)), small(SerifFont(9))
    {
        base.setItalic(true);
        small.setItalic(true);
    }
    // Each call draws one run and returns the writer so that runs chain. Sub draws 5 pixels below
    // the baseline and Sup 8 pixels above it.
    FormulaWriter &Text(const QString &text) { return Run(text, base, 0); }
    FormulaWriter &Sub(const QString &text) { return Run(text, small, 5); }
    FormulaWriter &Sup(const QString &text) { return Run(text, small, -8); }
    // The pen position after the last run, which is the written width plus the 2-pixel start.
    int X() const { return x; }

private:
    // Draws at the current pen, then advances x by the run's advance in its own font, so the next
    // run starts right after it whichever font either run uses.
    FormulaWriter &Run(const QString &text, const QFont &font, int dy)
    {
        p.setFont(font);
        p.drawText(x, kBaseline + dy, text);
        x += QFontMetrics(font).horizontalAdvance(text);
        return *this;
    }

    // With a 28-pixel picture, baseline 20 puts superscripts on 12 and subscripts on 25, which
    // keeps both inside the image.
    static constexpr int kBaseline = 20;
    QPainter &p;
    QFont base;
    QFont small;
    int x = 2;
};

// A formula picture, black on a transparent ground, drawn by write; the
// picture is cut to what was written.
template <typename Write>
QPixmap FormulaPicture(Write write)
{
    // The canvas is a fixed 200 × 28; anything written past column 200 is lost, because the copy
    // below is clamped to the image width.
    QImage image(200, 28, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    int width = 0;
    {
        // The painter lives in this block, so it has ended before the image is copied.
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(Qt::black);
        FormulaWriter w(p);
        write(w);
        // Adds a 3-pixel margin after the pen; a formula ending at x = 120 gives a 123-pixel-wide
        // picture.
        width = w.X() + 3;
    }
    return QPixmap::fromImage(image.copy(0, 0, std::min(width, image.width()), image.height()));
}

// Ω = Ωmax / 2ⁿ
QPixmap SpectrumStepPicture()
{
    return FormulaPicture([](FormulaWriter &w) {
        // Gives Ω = Ω, then the index max, then " / 2" and the exponent n, each placed after the
        // previous run.
        w.Text(u("Ω = Ω")).Sub(u("max")).Text(u(" / 2")).Sup(u("n"));
    });
}

// Ωmax = 2π / NT
QPixmap LargestStepPicture()
{
    return FormulaPicture([](FormulaWriter &w) { w.Text(u("Ω")).Sub(u("max")).Text(u(" = 2π / NT")); });
}

// A legend square: a black-edged rectangle filled with the curve's colour.
QFrame *LegendSquare(TColor color, QWidget *parent)
{
    // The frame is owned by parent. The Window colour fills it through auto-fill, and WindowText
    // draws its 1-pixel box edge in black.
    auto *shape = new QFrame(parent);
    shape->setFrameShape(QFrame::Box);
    shape->setLineWidth(1);
    shape->setFixedSize(22, 14);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    palette.setColor(QPalette::WindowText, Qt::black);
    shape->setPalette(palette);
    return shape;
}

} // namespace

// The chart frame and the group box are children of the page, so Qt deletes them with it. The
// engine reference is stored, not copied, which is why the engine must outlive the page.
TTimingPage::TTimingPage(TSpAnEngine &engine, QWidget *parent)
    : QWidget(parent), engine(engine), dfTime(new TDiagramFrame(this)), groupBox2(new QGroupBox(this))
{
    TDiagram *d = dfTime->Diagram();
    d->SetNameDiagram("Время выполнения ДПФ и БПФ");
    d->SetNameY("t, мс");
    d->SetNameX("n");
    // Must run before the loop below, which installs the filter only on the children that exist at
    // that moment; a widget added later gets no filter and no mouse tracking.
    BuildGroupBox();

    // The chart's tools hide when the mouse leaves it for the page.
    setMouseTracking(true);
    installEventFilter(this);
    // findChildren searches recursively. Mouse tracking makes moves without a pressed button reach
    // the filter.
    for (QWidget *w : groupBox2->findChildren<QWidget *>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    groupBox2->setMouseTracking(true);
    groupBox2->installEventFilter(this);
}

void TTimingPage::BuildGroupBox()
{
    groupBox2->setTitle(u(" Параметры и управление "));
    label28 = new QLabel(u("Ненулевых отсчётов в сигнале N"), groupBox2);
    comboBox1 = new QComboBox(groupBox2);
    // BitBtn1Click parses the selected text as the sample count, so the items must stay plain
    // unsigned numbers; a non-numeric text would give 0.
    comboBox1->addItems({u("256"), u("512"), u("1024"), u("2048")});
    comboBox1->setMinimumWidth(80);
    label28->setBuddy(comboBox1);
    bitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), u("Измерение"), groupBox2);
    bitBtn1->setMinimumWidth(110);
    connect(bitBtn1, &QPushButton::clicked, this, &TTimingPage::BitBtn1Click);

    measureLabel = new QLabel(groupBox2);
    measureProgress = new QProgressBar(groupBox2);
    // The range 0 … 12 matches the done values that Run reports, so the bar is full after the last
    // fast transform.
    measureProgress->setRange(0, TTimingMeasurement::kTransforms);
    measureProgress->setTextVisible(false);
    measureProgress->setFixedHeight(14);
    // The label and the bar stay hidden until the first progress call shows them, and they are
    // hidden again when the measurement ends.
    measureLabel->hide();
    measureProgress->hide();

    label29 = new QLabel(u("Шаг дискретизации спектра"), groupBox2);
    image5 = new QLabel(groupBox2);
    image5->setPixmap(SpectrumStepPicture());
    label30 = new QLabel(u("n - степень детализации спектра"), groupBox2);
    image6 = new QLabel(groupBox2);
    image6->setPixmap(LargestStepPicture());

    shape2 = LegendSquare(kShape2Color, groupBox2);
    label31 = new QLabel(u("ДПФ"), groupBox2);
    shape1 = LegendSquare(kShape1Color, groupBox2);
    label32 = new QLabel(u("БПФ"), groupBox2);

    // Columns 0–2 hold the length and the button, with the progress bar spanning columns 1–2 on
    // the second row. Column 3 is a 24-pixel gap and columns 4–5 hold the formulas. The stretch in
    // column 6 pushes the legend in columns 7–8 to the right edge.
    auto *grid = new QGridLayout(groupBox2);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(label28, 0, 0);
    grid->addWidget(comboBox1, 0, 1);
    grid->addWidget(bitBtn1, 0, 2);
    grid->addWidget(measureLabel, 1, 0);
    grid->addWidget(measureProgress, 1, 1, 1, 2);
    grid->setColumnMinimumWidth(3, 24);
    grid->addWidget(label29, 0, 4);
    grid->addWidget(image5, 0, 5);
    grid->addWidget(label30, 1, 4);
    grid->addWidget(image6, 1, 5);
    grid->setColumnStretch(6, 1);
    grid->addWidget(shape2, 0, 7);
    grid->addWidget(label31, 0, 8);
    grid->addWidget(shape1, 1, 7);
    grid->addWidget(label32, 1, 8);
    // Gives the box a size before FirstPaintLayout places it.
    groupBox2->resize(groupBox2->sizeHint());
}

void TTimingPage::FirstPaintLayout()
{
    // Puts the group box 5 pixels above the page's bottom and 2 pixels short of its right edge.
    // The chart fills the space above it with a 2-pixel gap.
    const int height = groupBox2->sizeHint().height();
    groupBox2->setGeometry(0, this->height() - height - 5, width() - 2, height);
    dfTime->setGeometry(0, 0, width() - 2, groupBox2->y() - 2);
    // Index 0 is 256 samples.
    comboBox1->setCurrentIndex(0);
    CreateSeries();
}

void TTimingPage::SetZoomWindow(TDiagramIncrease *window)
{
    dfTime->SetZoomWindow(window);
}

// Keeper 0 takes the direct transform's colour and keeper 1 the fast one's, matching the legend
// squares. LoadCurves relies on this order.
void TTimingPage::CreateSeries()
{
    TDiagram *d = dfTime->Diagram();
    d->NewKeeperList(2);
    d->GetKeeper(0)->SetColor(kShape2Color);
    d->GetKeeper(1)->SetColor(kShape1Color);
    d->ShowDiagram();
}

void TTimingPage::BitBtn1Click()
{
    // A call that arrives while a measurement is running returns at once. Only user input is held
    // back during the run, so other calls can still reach this method.
    if (measuring)
        return;
    // The wait cursor is set before Prepare, so both exits below must restore it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const unsigned count = comboBox1->currentText().toUInt();
    if (!measurement.Prepare(count)) {
        // Nothing has been disabled yet, so the window stays as it was.
        ShowMessage("Недостаточно памяти для выполения измерений.");
        QApplication::restoreOverrideCursor();
        return;
    }
    // Run is synchronous: the whole measurement happens inside this call. The controls stay
    // disabled, and the progress callback keeps the window painted between transforms.
    measuring = true;
    emit measurementStarted();
    bitBtn1->setEnabled(false);
    comboBox1->setEnabled(false);
    measurement.Run(engine, [this](int done) { ShowMeasureProgress(done); });
    measureLabel->hide();
    measureProgress->hide();
    bitBtn1->setEnabled(true);
    comboBox1->setEnabled(true);
    // The curves are loaded before measuring is cleared and measured is emitted, so the owner sees
    // the new times when the signal arrives.
    LoadCurves();
    measuring = false;
    emit measured();
    QApplication::restoreOverrideCursor();
}

void TTimingPage::ShowMeasureProgress(int done)
{
    constexpr int half = TTimingMeasurement::kPowers;
    // done counts finished transforms, and the label names the one about to run. For example, done
    // = 7 gives the fast transform with n = 1, since 7 ≥ 6 and 7 % 6 = 1. At done = 12 nothing is
    // left, so the label keeps its last text and only the bar moves.
    if (done < TTimingMeasurement::kTransforms) {
        const QString kind = done < half ? u("ДПФ") : u("БПФ");
        measureLabel->setText(u("Измерение: %1, n = %2").arg(kind).arg(done % half));
    }
    measureProgress->setValue(done);
    measureLabel->show();
    measureProgress->show();
    // Keep the window painted between transforms; clicks and keys wait
    // until the measurement is over.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TTimingPage::LoadCurves()
{
    TDiagram *d = dfTime->Diagram();
    // Recreates the two series if the chart does not have them yet, for example before
    // FirstPaintLayout has run.
    if (d->GetKeeperListLength() < 2)
        CreateSeries();
    TKeeper *dft = d->GetKeeper(0);
    TKeeper *fft = d->GetKeeper(1);
    // Each curve spans x = 0 … 6 over 7 points, so point k sits at x = k. The repeated point at x
    // = 6 lies outside the x limits 0 … 5 set below.
    const double last = TTimingMeasurement::kPoints - 1;
    dft->SetArray(measurement.DftTimes(), TTimingMeasurement::kPoints, 0, last);
    fft->SetArray(measurement.FftTimes(), TTimingMeasurement::kPoints, 0, last);
    d->EnableLine(false);
    d->SetLimitX(0, TTimingMeasurement::kPowers - 1);
    d->SetRangeX(0, TTimingMeasurement::kPowers - 1);
    // The y range runs from 0 to the larger of the two maxima, so both curves fit under one scale.
    const double top = std::max(dft->GetYmax(), fft->GetYmax());
    d->EnableLine(true);
    d->SetRangeY(0, top);
    // Records the ranges just set as the frame's home limits.
    dfTime->SaveHomeLimits();
}

bool TTimingPage::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse move over the page or its group-box widgets hides the chart's tools. The event
    // then goes on to the base class and is not consumed here.
    if (event->type() == QEvent::MouseMove)
        dfTime->HideTools();
    return QWidget::eventFilter(watched, event);
}

} // namespace orvane
