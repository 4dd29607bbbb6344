// Renders the table editor to PNG files for a person to judge: the table
// page with a few values typed and the plot page:
// render_table_editor [output folder].
#include "editors/TTabEditorForm.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <cstdio>

using namespace orvane;

namespace {

void save(QWidget &widget, const QDir &dir, const char *name)
{
    const QString path = dir.filePath(QString(name) + ".png");
    if (!widget.grab().save(path, "PNG"))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Types text into the open cell editor the way a user does; '\n' is Enter.
void type(TTabEditorForm &form, const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = form.StringGrid1();
        for (QLineEdit *edit : form.StringGrid1()->viewport()->findChildren<QLineEdit *>())
            if (edit->isVisible())
                target = edit;
        const int key = c == u'\n' ? int(Qt::Key_Return) : int(c.unicode());
        const QString chars = c == u'\n' ? QString("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, chars);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, chars);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("out/pictures"));
    QDir().mkpath(dir.path());

    TTabEditorForm form;
    form.show();
    QApplication::processEvents();
    type(form, "1\n2,5\n3.75\n2\n0,5\n-1\n-2,25\n-1,5\n-0.5\n0\n1\n0,75\n-12");
    QApplication::processEvents();
    save(form, dir, "table_editor_table");

    form.PageControl1()->setCurrentIndex(1);
    QApplication::processEvents();
    save(form, dir, "table_editor_plot");
    return 0;
}
