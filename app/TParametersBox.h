// The group box " Параметры сигнала " of the page "Сигнал": the edits of N,
// M and T with their captions and the labels of the derived quantities.
// It shows texts; the window fills them from the analysis.
#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace orvane {

class TParametersBox : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 785;
    static constexpr int DesignHeight = 138;

    explicit TParametersBox(QWidget *parent = nullptr);

    QLineEdit *EditN() const { return editN; }
    QLineEdit *EditM() const { return editM; }
    QLineEdit *EditT() const { return editT; }
    // Label1 … Label27 by number; null for numbers the box does not hold.
    QLabel *Label(int number) const;
    // The labels that belong to the spectrum width (analog signals only).
    QList<QLabel *> WidthLabels() const;

    // An edit is editable with the window colour or read-only with the box's.
    static void SetEditable(QLineEdit *edit, bool editable);

    // Scales positions, sizes and fonts of the contents and the box itself.
    void ScaleBy(double factor);

private:
    QLabel *addLabel(int number, const QString &text, int x, int y);
    QLineEdit *addEdit(const char *name, int maxLength, int x, int y, int width);
    QLabel *addSymbol(int number, const QString &richText, int x, int y);

    QLineEdit *editN;
    QLineEdit *editM;
    QLineEdit *editT;
    QLabel *labels[28] = {};
};

} // namespace orvane
