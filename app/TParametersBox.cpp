// Parameter box: fixed positions at the design width of 785 pixels, the
// left part for the sampling, the right part for the spectrum width.
#include "app/TParametersBox.h"

#include "common/Fonts.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace orvane {

TParametersBox::TParametersBox(QWidget *parent) : QGroupBox(" Параметры сигнала ", parent)
{
    setObjectName("GroupBox1");
    setFont(SansFont(8));
    // The box starts at its design size of 785 × 138, and every child below sits at a fixed pixel
    // position within it; ScaleBy later scales all of these together.
    resize(DesignWidth, DesignHeight);

    addLabel(1, "Количество отсчётов", 10, 16);
    editN = addEdit("EditN", EditNLength, 10, 32, 70);
    addLabel(2, "Добавить нулевых отсчётов", 10, 60);
    editM = addEdit("EditM", EditMLength, 10, 76, 70);
    addLabel(3, "Период дискретизации T[c]:", 10, 110);
    editT = addEdit("EditT", EditTLength, 160, 106, 70);

    addLabel(4, "Частота дискретизации:", 250, 16);
    // Labels with empty text hold values that are filled in later; they are placed here with no
    // caption of their own.
    addLabel(7, "", 260, 32);
    addSymbol(6, "ω<sub>д</sub>", 260, 47);
    addLabel(12, "", 284, 50);
    addLabel(8, "Шаг дискретизации спектра при ДПФ:", 250, 72);
    addLabel(10, "", 260, 88);
    addSymbol(11, "Ω<sub>F</sub>", 260, 103);
    addLabel(17, "", 284, 106);

    addLabel(13, "Максимальная частота в спектре сигнала:", 480, 14);
    addSymbol(18, "ω", 490, 27);
    addLabel(19, "m", 500, 36);
    addLabel(20, "", 512, 32);
    addLabel(21, "", 650, 32);
    addLabel(14, "Максимальный период дискретизации:", 480, 52);
    addLabel(22, "", 685, 52);
    addLabel(15, "Минимальное число отсчётов:", 480, 70);
    addLabel(23, "", 685, 70);
    addLabel(16, "Максимальный шаг дискретизации спектра", 480, 88);
    addSymbol(25, "Ω", 490, 101);
    addLabel(26, "max", 502, 110);
    addLabel(27, "", 527, 106);
    addLabel(24, "", 650, 106);
    // Labels 19 and 26 are the subscripts "m" and "max" next to the symbols, so they get a smaller
    // face than the box's 8.
    labels[19]->setFont(SansFont(7));
    labels[26]->setFont(SansFont(7));
}

QLabel *TParametersBox::addLabel(int number, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QString("Label%1").arg(number));
    label->move(x, y);
    // An empty label is given a width of at least 100, so adjustSize does not shrink it to nothing
    // before its value arrives.
    label->setMinimumWidth(text.isEmpty() ? 100 : 0);
    label->adjustSize();
    // Slots are filled by caption number, so numbers never added, such as 5 or 9, stay null.
    labels[number] = label;
    return label;
}

// The Greek letters of the quantities, in the serif face like a formula.
QLabel *TParametersBox::addSymbol(int number, const QString &richText, int x, int y)
{
    QLabel *label = addLabel(number, richText, x, y);
    label->setTextFormat(Qt::RichText);
    QFont font = SerifFont(10);
    font.setItalic(true);
    label->setFont(font);
    // The size is taken again because the serif face of 10 replaced the font that addLabel
    // measured with.
    label->adjustSize();
    return label;
}

void TParametersBox::ShowTexts(const std::string &n, const std::string &m, const std::string &t)
{
    showText(editN, n, EditNLength);
    showText(editM, m, EditMLength);
    showText(editT, t, EditTLength);
}

void TParametersBox::showText(QLineEdit *edit, const std::string &text, int typedLength)
{
    const QString shown = QString::fromStdString(text);
    // The limit is raised before setText, because setText would otherwise cut the text to the old
    // limit; for example, a 9-character exponent text of T against the typed limit of 8 makes the
    // limit 9.
    edit->setMaxLength(std::max(typedLength, static_cast<int>(shown.size())));
    edit->setText(shown);
}

QLineEdit *TParametersBox::addEdit(const char *name, int maxLength, int x, int y, int width)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setGeometry(x, y, width, 21);
    return edit;
}

QLabel *TParametersBox::Label(int number) const
{
    // Numbers outside 0 … 27 return null instead of reading past the array.
    return number >= 0 && number < 28 ? labels[number] : nullptr;
}

QList<QLabel *> TParametersBox::WidthLabels() const
{
    QList<QLabel *> list;
    for (int number : {13, 18, 19, 20, 21, 14, 22, 15, 23, 16, 25, 26, 27, 24})
        list << labels[number];
    return list;
}

void TParametersBox::SetEditable(QLineEdit *edit, bool editable)
{
    edit->setReadOnly(!editable);
    QPalette palette = edit->palette();
    const QWidget *parent = edit->parentWidget();
    // A read-only edit takes the window colour of its parent box, so it blends in; an editable one
    // is white.
    palette.setColor(QPalette::Base, editable ? QColor(Qt::white) : parent->palette().color(QPalette::Window));
    edit->setPalette(palette);
}

void TParametersBox::ScaleBy(double factor)
{
    // Results are truncated: with a factor of 0.5, the edit height of 21 becomes 10.
    auto scaled = [factor](int v) { return static_cast<int>(v * factor); };
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect g = child->geometry();
        QFont font = child->font();
        // Only fonts sized in pixels are scaled; a font sized in points keeps its size. The floor
        // of 1 keeps each size positive.
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, scaled(font.pixelSize())));
        child->setFont(font);
        child->setGeometry(scaled(g.x()), scaled(g.y()), std::max(1, scaled(g.width())), std::max(1, scaled(g.height())));
    }
    QFont own = font();
    if (own.pixelSize() > 0)
        own.setPixelSize(std::max(1, scaled(own.pixelSize())));
    setFont(own);
    // The box itself is resized last, after its direct children; with a factor of 0.8 the width of
    // 785 becomes 628.
    resize(scaled(width()), scaled(height()));
}

} // namespace orvane
