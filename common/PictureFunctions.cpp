// Picture helpers.
#include "common/PictureFunctions.h"

#include "common/Message.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QWidget>

namespace orvane {

QString CorrectBmpName(const QString &name)
{
    // The extension of the file's own name, never a point in a folder name.
    const QFileInfo info(name);
    const QString fileName = info.fileName();
    const int dot = fileName.lastIndexOf('.');
    // The extension keeps its point and is lower-cased, so "pic.BMP" is kept as it is.
    const QString ext = dot >= 0 ? fileName.mid(dot).toLower() : QString();
    if (ext == ".bmp")
        return name;
    ShowMessage((name + ":\nФормат файлов " + ext + " не поддерживается.Произведена коррекция.").toStdString());
    // A name with no point has an empty extension and simply gets ".bmp" appended: "pic" becomes
    // "pic.bmp".
    const QString stem = dot >= 0 ? fileName.left(dot) : fileName;
    // The folder part is taken from name itself, so "a.b/pic.png" becomes "a.b/pic.bmp".
    const QString folder = name.left(name.size() - fileName.size());
    return folder + stem + ".bmp";
}

bool WriteBmpFile(const QImage &image, const QString &name)
{
    QSaveFile file(name);
    // Any of the three steps failing shows the message; an uncommitted QSaveFile discards its
    // temporary file, leaving the target untouched.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit()) {
        ShowMessage(("Не удаётся сохранить файл " + name + ".").toStdString());
        return false;
    }
    return true;
}

QString AskBmpFileName(QWidget *parent, const QString &proposedName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter("Bitmaps (*.bmp)");
    dialog.setDefaultSuffix("bmp");
    dialog.selectFile(proposedName);
    // An accepted dialog with no selected file is treated as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void SaveImageAsBitmap(QWidget *parent, const QImage &image)
{
    const QString name = AskBmpFileName(parent, "Рисунок.bmp");
    if (!name.isEmpty())
        WriteBmpFile(image, CorrectBmpName(name));
}

void CopyFormRectToClipboard(QWidget *form, int left, int top, int right, int bottom)
{
    // right and bottom are exclusive: the grabbed size is right − left by bottom − top.
    const QImage picture = form->grab(QRect(left, top, right - left, bottom - top)).toImage();
    QGuiApplication::clipboard()->setImage(picture);
}

void PlaceEditBesideImage(const QWidget *image, QWidget *edit)
{
    // Integer division rounds the centring down; the extra pixel shifts edit one further down.
    edit->move(image->x() + image->width(), image->y() + (image->height() - edit->height()) / 2 + 1);
}

} // namespace orvane
