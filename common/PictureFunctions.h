// Picture helpers shared by every window: the ".bmp" name correction, safe
// bitmap writing, the save dialog, clipboard copies and edit placement.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace orvane {

// A name whose extension (in any case) is ".bmp" is kept; any other gets
// the correction message and ".bmp" in place of its extension.
QString CorrectBmpName(const QString &name);

// Writes image as a BMP file through a temporary file that replaces the
// target only when complete; on failure shows a message, leaves any
// earlier file intact and returns false.
bool WriteBmpFile(const QImage &image, const QString &name);

// Asks for a bitmap file name, proposing proposedName; asks before
// overwriting. Empty when cancelled.
QString AskBmpFileName(QWidget *parent, const QString &proposedName);

// Asks for a name (proposing "Рисунок.bmp"), corrects it and saves image.
void SaveImageAsBitmap(QWidget *parent, const QImage &image);

// Copies the rectangle (left, top)–(right, bottom) of form to the clipboard.
void CopyFormRectToClipboard(QWidget *form, int left, int top, int right, int bottom);

// Puts edit to the right of image, centred on it vertically.
void PlaceEditBesideImage(const QWidget *image, QWidget *edit);

} // namespace orvane
