// The table editor's cells: label rows painted in the menu colour, and the
// in-place editor of value cells, which lets only number keys through.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QKeyEvent;
class QLineEdit;

namespace orvane {

class TTabCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // A cell holds at most this many typed characters.
    static constexpr int maxCellLength = 8;

    explicit TTabCellDelegate(QObject *parent = nullptr);

    // Called with each key pressed in an open editor before the editor sees
    // it; returning true consumes the key.
    void SetKeyDownHandler(std::function<bool(QKeyEvent *, QLineEdit *)> handler) { keyDown = std::move(handler); }

    // Whether character ch may be typed into an editor whose text, less the
    // selection it replaces, is `remaining`, at `position`; '.' is turned
    // into ','. Digits, one comma and one leading minus pass, up to
    // maxCellLength characters.
    static bool AcceptCharacter(QChar &ch, const QString &remaining, int position);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool FilterCharacter(QLineEdit *edit, QKeyEvent *event);

    std::function<bool(QKeyEvent *, QLineEdit *)> keyDown;
};

} // namespace orvane
