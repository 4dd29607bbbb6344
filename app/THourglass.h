// The hourglass cursor for the length of a computation: shown on
// construction, the previous cursor back on destruction.
#pragma once

#include <QApplication>
#include <QCursor>

namespace orvane {

class THourglass
{
public:
    THourglass() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~THourglass() { QApplication::restoreOverrideCursor(); }
    THourglass(const THourglass &) = delete;
    THourglass &operator=(const THourglass &) = delete;
};

} // namespace orvane
