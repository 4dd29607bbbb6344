// Key filter of numeric edit fields: installed on a QLineEdit, it lets only
// digits (and, for decimals, one comma, typed as '.' or ',') through.
#pragma once

#include <QObject>

class QLineEdit;

namespace orvane {

class TNumericKeyFilter : public QObject
{
    Q_OBJECT
public:
    enum Mode { Digits, Decimal };

    // Filters edit's typed characters; the filter is a child of edit.
    static TNumericKeyFilter *Install(QLineEdit *edit, Mode mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TNumericKeyFilter(QLineEdit *edit, Mode mode);

    QLineEdit *edit;
    Mode mode;
};

} // namespace orvane
