// Painting of label cells and key filtering of the value cells' editor.
#include "editors/TTabCellDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace orvane {

TTabCellDelegate::TTabCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

// A full remaining text (8 or more characters) refuses every character. With remaining "12,5", a
// '.' typed anywhere becomes ',' and is then refused because a comma is already there.
bool TTabCellDelegate::AcceptCharacter(QChar &ch, const QString &remaining, int position)
{
    if (remaining.size() >= maxCellLength)
        return false;
    if (ch == u'.')
        ch = u',';
    if (ch == u',')
        return !remaining.contains(u',');
    if (ch == u'-')
        return !remaining.contains(u'-') && position == 0;
    // isDigit also accepts digits of other scripts; the code-point test keeps only '0' to '9'.
    if (!ch.isDigit() || ch.unicode() > u'9')
        return false;
    // A minus stands only in first place, so nothing is typed in front of it.
    return !(position == 0 && remaining.startsWith(u'-'));
}

QWidget *TTabCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *widget = QStyledItemDelegate::createEditor(parent, option, index);
    // Only a QLineEdit editor is adjusted; any other editor is returned as the base class made it.
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setFrame(false);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setDragEnabled(false);
        edit->setAcceptDrops(false);
        // The cell follows every keystroke, so that the table always reads
        // what the user sees.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            // createEditor is const while emitting a signal needs a non-const object, hence the
            // cast.
            emit const_cast<TTabCellDelegate *>(this)->commitData(edit);
        });
    }
    return widget;
}

void TTabCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Each keystroke commits to the model, which can call back here; reloading equal text would
    // move the cursor to the end of the line.
    if (edit && edit->text() == text)
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void TTabCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Odd rows hold value cells and get default painting; even rows are labels.
    if (index.row() % 2 != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    const QRect r = option.rect;
    // Label cells are disabled items, but their text reads as plain text.
    painter->fillRect(r, option.palette.color(QPalette::Active, QPalette::Window));
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Active, QPalette::WindowText));
    const QFontMetrics metrics(option.font);
    // Centres the text vertically, then lifts it 2 px.
    const int top = r.top() + r.height() / 2 - metrics.height() / 2 - 2;
    painter->drawText(r.left() + 5, top + metrics.ascent(), index.data(Qt::DisplayRole).toString());
    painter->restore();
}

bool TTabCellDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The editor form's handler sees the key first; when it consumes the key, no character
        // check is made.
        if (keyDown && keyDown(key, edit))
            return true;
        if (FilterCharacter(edit, key))
            return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// True when the key is refused (or typed here in its corrected form).
bool TTabCellDelegate::FilterCharacter(QLineEdit *edit, QKeyEvent *event)
{
    // Pasting is refused outright, both by the platform's paste keys and by Shift+Insert, so only
    // typed characters are ever checked.
    if (event->matches(QKeySequence::Paste) || (event->key() == Qt::Key_Insert && event->modifiers() & Qt::ShiftModifier))
        return true;
    const QString typed = event->text();
    // Keys that type no single printable character, such as arrows or Backspace, pass on to the
    // editor.
    if (typed.size() != 1 || !typed.at(0).isPrint())
        return false;
    QString remaining = edit->text();
    int position = edit->cursorPosition();
    // A selection is replaced by the typed key, so the check uses the text without it and its
    // start as the position.
    if (edit->hasSelectedText()) {
        position = edit->selectionStart();
        remaining.remove(position, edit->selectedText().size());
    }
    QChar ch = typed.at(0);
    if (!AcceptCharacter(ch, remaining, position))
        return true;
    // A corrected character (',' for '.') is inserted here, and the original key is consumed.
    if (ch != typed.at(0)) {
        edit->insert(QString(ch));
        return true;
    }
    return false;
}

} // namespace orvane
