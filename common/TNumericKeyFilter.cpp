// Numeric key filter.
#include "common/TNumericKeyFilter.h"

#include "common/NumberText.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orvane {

// The constructor is private, so Install is the only way to make a filter, and the filter, as a
// child of edit, is deleted together with the field.
TNumericKeyFilter::TNumericKeyFilter(QLineEdit *edit, Mode mode) : QObject(edit), edit(edit), mode(mode) {}

TNumericKeyFilter *TNumericKeyFilter::Install(QLineEdit *edit, Mode mode)
{
    auto *filter = new TNumericKeyFilter(edit, mode);
    edit->installEventFilter(filter);
    return filter;
}

bool TNumericKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit || event->type() != QEvent::KeyPress)
        return false;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const QString text = keyEvent->text();
    // Only typed characters are filtered; editing and navigation keys,
    // shortcuts and Backspace keep their usual meaning.
    if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() == 0x7f
        || (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // A character outside ASCII reaches the mode's filter as '\0'. Below, key is read back after
    // that call: '\0' swallows the key press, a different character is typed in its place, and an
    // unchanged one goes on to the field.
    const char16_t typed = text[0].unicode();
    char key = typed < 0x80 ? static_cast<char>(typed) : '\0';
    if (mode == Decimal)
        DecimalKeyFilter(key, edit->text().toStdString());
    else
        DigitKeyFilter(key);
    if (key == '\0')
        return true;
    // For example, a typed '.' that comes back as ',' is inserted at the cursor (replacing any
    // selection), and the original key press is consumed.
    if (key != typed) {
        edit->insert(QString(QChar(key)));
        return true;
    }
    return false;
}

} // namespace orvane
