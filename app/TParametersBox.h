// The group box " Параметры сигнала " of the page "Сигнал": the edits of N,
// M and T with their captions and the labels of the derived quantities.
// It shows texts; the window fills them from the analysis.
#pragma once

#include <QGroupBox>

#include <string>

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

    // Shows what the analysis gives for N, M and T. A user types at most 3,
    // 3 and 8 characters; a text of the program's that is longer (a tiny T
    // in exponent form) raises the field's limit instead of being cut.
    void ShowTexts(const std::string &n, const std::string &m, const std::string &t);

    // An edit is editable with the window colour or read-only with the box's.
    static void SetEditable(QLineEdit *edit, bool editable);

    // Scales positions, sizes and fonts of the contents and the box itself.
    void ScaleBy(double factor);

private:
    static constexpr int EditNLength = 3;
    static constexpr int EditMLength = 3;
    static constexpr int EditTLength = 8;

    static void showText(QLineEdit *edit, const std::string &text, int typedLength);
    QLabel *addLabel(int number, const QString &text, int x, int y);
    QLineEdit *addEdit(const char *name, int maxLength, int x, int y, int width);
    QLabel *addSymbol(int number, const QString &richText, int x, int y);

    QLineEdit *editN;
    QLineEdit *editM;
    QLineEdit *editT;
    QLabel *labels[28] = {};
};

} // namespace orvane
